// The results screen: the main-line results beside the exhauster chart.
// It shows what the calculations write into its labels and computes nothing.
#pragma once

#include "ui/screen.h"

namespace ui {

class StartUpWork;

class Form3 : public Screen {
    Q_OBJECT
public:
    // With start-up work, the chart comes decoded from it and the buffer of
    // the first paint is paged in while the screen is built; without, the
    // chart is decoded here.
    explicit Form3(StartUpWork *prepared = nullptr);

    // With start-up work, waits for the font database, names the serif
    // stand-in in the screen's fonts and lays out every caption, while the
    // window manager frames the window just shown and before the first
    // paint. Qt keeps font engines per thread, so those of the
    // user-interface thread are loaded now, not in the paint.
    void prepareFirstPaint();

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Restored from maximized, the window stands in the middle of the screen
    // with its frame, which is known only once the window manager has put
    // the restored window in place.
    void centreOnScreen();
    void centreOnceRestored();

    StartUpWork *m_prepared;
    bool m_centreWhenPlaced = false;
};

} // namespace ui

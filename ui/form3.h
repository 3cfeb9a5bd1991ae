// The results screen: the main-line results beside the exhauster chart.
// It shows what the calculations write into its labels and computes nothing.
#pragma once

#include "ui/screen.h"

#include <QImage>

namespace ui {

class Form3 : public Screen {
    Q_OBJECT
public:
    Form3();

    // The exhauster chart, decoded wherever the caller chose: the screen
    // only shows it.
    void setChart(const QImage &chart);

protected:
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Restored from maximized, the window stands in the middle of the screen
    // with its frame, which is known only once the window manager has put
    // the restored window in place.
    void centreOnScreen();
    void centreOnceRestored();

    bool m_centreWhenPlaced = false;
};

} // namespace ui

// What the results screen needs for its first paint that touches no widget
// and no screen state: the exhauster chart decoded, and fontconfig, Qt's font
// database and the screen's three serif fonts made ready. Each runs on a
// thread of its own while the user-interface thread builds the screen and
// the window manager maps it; each is waited for before its result is used.
//
// Start it only once QApplication exists: Qt loads its plug-ins in that
// constructor, and image decoding or font lookup racing that load crashes.
#pragma once

#include <QImage>

#include <latch>
#include <thread>

namespace ui {

class StartUpWork {
public:
    StartUpWork();
    ~StartUpWork();
    StartUpWork(const StartUpWork &) = delete;
    StartUpWork &operator=(const StartUpWork &) = delete;

    // The decoded exhauster chart; waits for it. Once only.
    QImage takeChart();
    // Returns once the fonts are ready. The font thread may still be ending:
    // dropping its own font caches takes milliseconds that the first paint
    // need not wait for.
    void waitForFonts();

private:
    QImage m_chart;
    std::latch m_fontsReady{1};
    std::thread m_picture;
    std::thread m_fonts;
};

} // namespace ui

// What the results screen needs for its first paint that touches no widget
// and no screen state: the exhauster chart decoded, and fontconfig and Qt's
// font database made ready. Each runs on a thread of its own while the
// user-interface thread builds the screen; each is waited for before its
// result is used.
//
// Start it only once QApplication exists: Qt loads its plug-ins in that
// constructor, and image decoding or font lookup racing that load crashes.
#pragma once

#include <QImage>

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
    // Returns once the font database is filled.
    void waitForFonts();

private:
    QImage m_chart;
    std::thread m_picture;
    std::thread m_fonts;
};

} // namespace ui

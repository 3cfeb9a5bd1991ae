#include "ui/start_platform.h"
#include "ui/start_up.h"

#include <QImageReader>

namespace ui {

// A Windows GUI program starts with no standard streams and its messages go
// to the debugger; there is no session bus; the decimal separator comes
// from the user's regional settings through Qt. Nothing is left to set up.
std::string prepareProcessStart() { return {}; }

// Qt finds its image plug-ins by listing their folders, with a regular
// expression. Done first on the chart's start-up thread, that left Qt's
// thread-local regular-expression stack in MinGW's emulated thread-local
// storage, and the program crashed as that thread ended. Done here, on the
// interface thread, the chart's thread finds the JPEG reader loaded.
void prepareStartUpThreads()
{
    QImageReader::supportedImageFormats();
}

// Windows sets no per-process limit on address space, data or stacks that a
// thread could run into; where no thread can be had at all, the start-up
// work sees it.
bool threadsLimited() { return false; }
std::string whyNoRoom(const RunRoom &) { return {}; }
std::string threadLimitsSet() { return {}; }
int threadCount() { return 0; }

} // namespace ui

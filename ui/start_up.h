// What makes the results screen's first paint come sooner, each a named
// piece that says which rule of the toolkit makes it pay. Every one fails
// soft: where a thread or a buffer cannot be had, the same work is done the
// plain way, on the user-interface thread or not at all.
#pragma once

#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <string>
#include <thread>

class QWidget;

namespace ui {

// Work on a thread of its own, or at once on the calling thread where the
// program should not start one (see startUpThreadsAllowed) or none can be
// created. finish() returns once the work is done.
class StartUpThread {
public:
    explicit StartUpThread(std::function<void()> work);
    ~StartUpThread() { finish(); }
    StartUpThread(const StartUpThread &) = delete;
    StartUpThread &operator=(const StartUpThread &) = delete;

    void finish();

private:
    std::thread m_thread;
};

// False where a limit that thread creation meets is set (address space,
// data, a small stack: each thread's stack counts, and is kept for reuse
// after the thread ends), or where the system does not give three threads at
// once (processes per user, a control group's task limit). Under such
// limits the room is for Qt's own threads (X events, D-Bus) and a whole run:
// Qt waits for ever on a D-Bus thread that it could not start.
bool startUpThreadsAllowed();

// Where start-up threads are not allowed, checks that a thread can still be
// started and, if so, has Qt start its D-Bus thread for assistive tools at
// once, while there is room for it: where Qt cannot start that thread it
// waits for it for ever. Then checks that the limits leave room for a whole
// run: short of that, a screen or a message would fail half-made, with a
// crash or a window that never comes. Empty where the program can run;
// otherwise why not, for the user.
std::string whyCannotStart();

// Qt says "QThread::start: Thread creation error" where a thread of its own
// cannot start, and goes on without it; without the X events thread that
// the application object starts, windows show but no input reaches them.
// The program's message handler shows each of Qt's messages here, from any
// thread; where one says so before whyCannotStart, that says the program
// cannot start.
void noteQtMessage(const QString &text);

// The two start-up threads, started as soon as the flow is made, each
// waited for just before its result is used. Start them only once
// QApplication exists: Qt loads its plug-ins in that constructor, and image
// decoding or font lookup racing that load crashes.
class StartUpWork {
public:
    StartUpWork();

    // QImage, unlike QPixmap, may be made on any thread: the exhauster
    // chart's JPEG is decoded beside the building of the screen. Once only.
    QImage takeChart();
    // Qt's font database is one for all threads and is filled on first use,
    // which starts fontconfig: tens of milliseconds that run beside the
    // building of the screen. Font engines stay per thread, so the fonts
    // themselves are left to the user-interface thread.
    void waitForFonts() { m_fonts.finish(); }

private:
    // What the system needs done on the interface thread before any
    // start-up thread runs (ui/start_platform.h); made first.
    [[maybe_unused]] bool m_systemReady;
    QImage m_chart;
    StartUpThread m_chartDecode;
    StartUpThread m_fonts;
};

// QWidget::create() makes the platform window without showing it, and a
// window's backing store exists only once its platform window does: made
// before the controls, the native window lets the buffer of the first paint
// be paged in while they are built, and gives the chart's thread time to
// finish before the picture is needed.
void createNativeWindowFirst(QWidget &screen);

// Qt's X11 backing store is a shared-memory image the size of the window,
// and the system hands over its pages only when each is first written: the
// first paint of a maximized window spends a large part of its time on
// that. Made the size of the work area (a maximized window is no larger, so
// it is kept) before the window is mapped, and filled with the back colour
// on a thread while the controls are built; the real paint covers it all.
// Only on X11, and only for a window already created.
class BufferPageIn {
public:
    explicit BufferPageIn(QWidget &screen);
    ~BufferPageIn() { finish(); }
    BufferPageIn(const BufferPageIn &) = delete;
    BufferPageIn &operator=(const BufferPageIn &) = delete;

    // Must come before the window is shown.
    void finish();

private:
    QWidget *m_screen = nullptr;   // null: nothing begun
    std::unique_ptr<StartUpThread> m_fill;
};

// Qt keeps font engines per thread and lays text out on first paint; a
// mapped window waits for the window manager's frame and the server's
// expose before it is painted. Laid out meanwhile, every caption of the
// screen is ready when the paint comes.
void layOutForFirstPaint(QWidget &screen);

} // namespace ui

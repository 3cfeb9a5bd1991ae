#include "ui/start_up.h"

#include "ui/caption_label.h"
#include "ui/graphic_button.h"
#include "ui/look.h"
#include "ui/start_platform.h"

#include <QAccessible>
#include <QBackingStore>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QScreen>
#include <QVersionNumber>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <new>
#include <system_error>
#include <vector>

namespace ui {

StartUpThread::StartUpThread(std::function<void()> work)
{
    if (startUpThreadsAllowed()) {
        try {
            m_thread = std::thread(work);
            return;
        } catch (const std::system_error &) {
            // No thread to be had: the work is done here instead.
        }
    }
    work();
}

void StartUpThread::finish()
{
    if (m_thread.joinable())
        m_thread.join();
}

namespace {

// A joined thread still counts against a limit on processes until the
// system has reaped it, a moment after the join returns; Qt's next thread
// would find no room. Made before threads are started, waits on leaving
// scope until the threads since then are gone (a second at most).
class ThreadsReaped {
public:
    ThreadsReaped() : m_before(threadCount()) {}
    ~ThreadsReaped()
    {
        for (int i = 0; m_before > 0 && i < 1000 && threadCount() > m_before; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ThreadsReaped(const ThreadsReaped &) = delete;
    ThreadsReaped &operator=(const ThreadsReaped &) = delete;

private:
    int m_before;
};

// Starts n threads that are all alive at once, as Qt's D-Bus thread and the
// two start-up threads may be, then ends them: false where the system gives
// fewer (a limit on processes per user, a control group's task limit).
bool threadsCanBeHad(int n)
{
    const ThreadsReaped reaped;
    std::mutex mutex;
    std::condition_variable released;
    bool release = false;
    std::vector<std::thread> threads;
    bool all = true;
    try {
        threads.reserve(std::size_t(n));
        for (int i = 0; i < n; ++i)
            threads.emplace_back([&] {
                std::unique_lock<std::mutex> lock(mutex);
                released.wait(lock, [&] { return release; });
            });
    } catch (const std::system_error &) {
        all = false;
    } catch (const std::bad_alloc &) {
        all = false;
    }
    {
        std::lock_guard<std::mutex> lock(mutex);
        release = true;
    }
    released.notify_all();
    for (std::thread &thread : threads)
        thread.join();
    return all;
}

std::atomic<bool> qtThreadFailed{false};

bool bufferIsShared()
{
    const QString platform = QGuiApplication::platformName();
    if (platform == QLatin1StringView("wayland"))
        return true;
    const QByteArray display = qgetenv("DISPLAY");
    return platform == QLatin1StringView("xcb") && (display.startsWith(':') || display.startsWith("unix:"));
}

// Decided once, on the interface thread, before the first start-up thread.
bool tightStart()
{
    static const bool tight = threadsLimited() || !threadsCanBeHad(3);
    return tight;
}

} // namespace

bool startUpThreadsAllowed() { return !tightStart(); }

void noteQtMessage(const QString &text)
{
    if (text.startsWith(QLatin1StringView("QThread::start: Thread creation error")))
        qtThreadFailed = true;
}

std::string whyCannotStart()
{
    const auto noThread = [] {
        const std::string limits = threadLimitsSet();
        return "cannot start: the system gives it no thread" + (limits.empty() ? "" : " (" + limits + ")");
    };
    // Qt's X events thread, made with the application object: without it no
    // input reaches a window.
    if (qtThreadFailed)
        return noThread();
    if (!tightStart())
        return {};
    // Qt 6.4 starts its D-Bus thread for assistive tools with the bridge
    // below and waits for ever where it cannot (so does a bare Qt window
    // under the same limit). Qt 6.8 has started it with the application
    // object and goes on without it.
    if (QLibraryInfo::version() < QVersionNumber(6, 8)) {
        try {
            // A joined thread's stack is kept for the next thread to take.
            const ThreadsReaped reaped;
            std::thread([] {}).join();
        } catch (const std::system_error &) {
            return noThread();
        }
    }
    QAccessible::isActive();
    // What a whole run maps beyond this point, measured to the end of a
    // separator run at 1920 x 1080 on Qt 6.4 and 6.8: 14 to 15.5 MB in all,
    // of which one buffer is the size of the work area for the screen shown,
    // since a maximized screen fills it (a hidden screen's buffer shrinks to
    // its restored size). Of data (private writable mappings) 4.5 MB, and the
    // buffer where Qt has no shared memory for it: with a Wayland compositor
    // and a local X server it has. With 2 MB to spare.
    std::size_t buffer = 0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->availableGeometry().size() * screen->devicePixelRatio();
        buffer = std::size_t(area.width()) * std::size_t(area.height()) * 4;
    }
    RunRoom need;
    need.addressSpace = (std::size_t(9) << 20) + buffer;
    need.data = (std::size_t(6) << 20) + (bufferIsShared() ? 0 : buffer);
    if (const std::string why = whyNoRoom(need); !why.empty())
        return "too little memory to start: " + why;
    return {};
}

StartUpWork::StartUpWork()
    : m_systemReady((prepareStartUpThreads(), true)),
      m_chartDecode([this] { m_chart = ownPicture(QStringLiteral(":/exhauster_chart.jpg"), "jpeg"); }),
      m_fonts([] { QFontDatabase::families(); })
{
}

QImage StartUpWork::takeChart()
{
    m_chartDecode.finish();
    return std::move(m_chart);
}

void createNativeWindowFirst(QWidget &screen)
{
    screen.winId();   // creates it, public where create() is not
}

BufferPageIn::BufferPageIn(QWidget &screen)
{
    if (QGuiApplication::platformName() != QLatin1StringView("xcb") || !startUpThreadsAllowed())
        return;
    QBackingStore *store = screen.backingStore();
    const QScreen *where = screen.screen();
    if (!store || !where)
        return;
    const QRect area(QPoint(), where->availableGeometry().size().boundedTo(screen.maximumSize()));
    store->resize(area.size());
    store->beginPaint(area);
    m_screen = &screen;
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    // Only the filler touches the buffer until finish().
    m_fill = std::make_unique<StartUpThread>(
        [image = static_cast<QImage *>(device), back = screen.palette().color(QPalette::Window)] {
            image->fill(back);
        });
}

void BufferPageIn::finish()
{
    if (!m_screen)
        return;
    m_fill.reset();
    m_screen->backingStore()->endPaint();
    m_screen = nullptr;
}

void layOutForFirstPaint(QWidget &screen)
{
    for (CaptionLabel *label : screen.findChildren<CaptionLabel *>(Qt::FindDirectChildrenOnly))
        label->layOutCaption();
    for (GraphicButton *button : screen.findChildren<GraphicButton *>(Qt::FindDirectChildrenOnly))
        button->layOutCaption();
}

} // namespace ui

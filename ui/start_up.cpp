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

#include <cstddef>
#include <system_error>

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

std::string whyTooLittleMemory()
{
    if (startUpThreadsAllowed())
        return {};
    try {
        // A joined thread's stack is kept for the next thread to take.
        std::thread([] {}).join();
    } catch (const std::system_error &) {
        // Qt 6.4 waits for ever for a D-Bus thread it could not start (so
        // does a bare Qt window under the same limit); Qt 6.8 goes on
        // without it, and so does the program.
        if (QLibraryInfo::version() < QVersionNumber(6, 8))
            return "no thread can be created";
    }
    QAccessible::isActive();
    // What a whole run maps beyond this point, measured to the end of a
    // separator run at two screen sizes: about 7 MB for the fonts, the chart,
    // the screens and the messages, and one buffer the size of the work area
    // for the screen shown, since a maximized screen fills it. A hidden
    // screen's buffer shrinks to its restored size. With 3 MB to spare.
    std::size_t buffer = 0;
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QSize area = screen->availableGeometry().size() * screen->devicePixelRatio();
        buffer = std::size_t(area.width()) * std::size_t(area.height()) * 4;
    }
    const std::size_t need = (std::size_t(10) << 20) + buffer;
    const std::size_t left = addressSpaceLeft();
    if (left >= need)
        return {};
    return "the limit on its address space leaves " + std::to_string(left >> 20) + " MB, a run needs " +
           std::to_string((need + (1 << 20) - 1) >> 20) + " MB";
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

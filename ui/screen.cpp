#include "ui/screen.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QImage>
#include <QResizeEvent>
#include <QScreen>

namespace ui {

Screen::Screen(const QString &name, const QString &title, const QColor &back, QSize clientSize,
               Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
{
    setObjectName(name);
    setWindowTitle(title);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    setPalette(pal);
    resize(clientSize);
}

Screen::~Screen()
{
    endPageIn();
}

void Screen::open()
{
    if (m_shownBefore) {
        show();
    } else {
        showMaximized();
        m_shownBefore = true;
    }
    activateWindow();
}

void Screen::beginPageIn()
{
    // The first paint of a maximized window fills megabytes of freshly
    // allocated shared memory, and taking those pages from the system is a
    // large part of its time. The buffer is made the size of the work area
    // (the maximized window is no larger, so it is kept), or of the window
    // itself where its size is fixed, and filled with the back colour, which
    // the real paint covers in full. It is made before the window is mapped:
    // making it costs the X server milliseconds, and while the window manager
    // frames the window it waits on every answer from the server.
    if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
        return;
    QBackingStore *store = backingStore();
    const QScreen *where = screen();
    if (!store || !where || m_pageIn.joinable())
        return;
    const QRect area(QPoint(), where->availableGeometry().size().boundedTo(maximumSize()));
    store->resize(area.size());
    store->beginPaint(area);
    QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image) {
        store->endPaint();
        return;
    }
    // Only the filler touches the buffer until endPageIn().
    m_pageIn = std::thread([image = static_cast<QImage *>(device), back = palette().color(QPalette::Window)] {
        image->fill(back);
    });
}

void Screen::endPageIn()
{
    if (!m_pageIn.joinable())
        return;
    m_pageIn.join();
    backingStore()->endPaint();
}

void Screen::closeEvent(QCloseEvent *event)
{
    // The screens are kept for the whole run; what a frame close means is
    // the flow's to decide.
    event->ignore();
    emit closeRequested();
}

void Screen::resizeEvent(QResizeEvent *event)
{
    // A window manager shrinks a hidden maximized window to its restored
    // size and maximizes it again when the window is shown. Qt leaves the
    // backing store of a hidden window as it was, so on the way back the
    // store already has the maximized size: Qt takes the window for one that
    // kept its size, repaints only what it invalidated at the restored size
    // and shows the store's old pixels for the rest (a banner cut at the
    // restored width, a column of a warning hidden meanwhile). Kept at the
    // window's size, the store makes the return a change of size, on which
    // Qt paints the whole window anew. A window never shown has no old
    // pixels, and its buffer may be paged in already.
    if (!isVisible() && m_shownBefore) {
        if (QBackingStore *store = backingStore())
            store->resize(event->size());
    }
    QWidget::resizeEvent(event);
}

} // namespace ui

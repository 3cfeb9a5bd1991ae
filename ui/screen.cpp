#include "ui/screen.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QPainter>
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

void Screen::open()
{
    if (m_shownBefore) {
        show();
    } else {
        m_shownBefore = true;
        showMaximized();
    }
    activateWindow();
}

void Screen::pageInBackingStore()
{
    // The first paint of a maximized window fills megabytes of freshly
    // allocated shared memory, and taking those pages from the system is a
    // large part of its time. While the window manager frames and maps the
    // window, the buffer is made the size of the work area (the maximized
    // window is no larger, so it is kept), or of the window itself where its
    // size is fixed, and filled with the back colour. Nothing reaches the
    // screen until the real paint, which covers it all.
    if (QGuiApplication::platformName() != QLatin1StringView("xcb"))
        return;
    QBackingStore *store = backingStore();
    const QScreen *where = screen();
    if (!store || !where)
        return;
    const QRect area(QPoint(), where->availableGeometry().size().boundedTo(maximumSize()));
    store->resize(area.size());
    store->beginPaint(area);
    if (QPaintDevice *device = store->paintDevice()) {
        QPainter painter(device);
        painter.fillRect(area, palette().window());
    }
    store->endPaint();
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
    // Qt paints the whole window anew.
    if (!isVisible()) {
        if (QBackingStore *store = backingStore())
            store->resize(event->size());
    }
    QWidget::resizeEvent(event);
}

} // namespace ui

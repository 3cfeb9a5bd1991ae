#include "ui/screen.h"

#include <QBackingStore>
#include <QCloseEvent>
#include <QResizeEvent>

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
        showMaximized();
        m_shownBefore = true;
    }
    activateWindow();
}

void Screen::setTabChain(std::span<const char *const> names)
{
    QWidget *previous = nullptr;
    for (const char *name : names) {
        QWidget *next = control(name);
        if (previous && next)
            QWidget::setTabOrder(previous, next);
        previous = next;
    }
}

void Screen::lowerInOrder(std::span<const char *const> names)
{
    for (const char *name : names)
        if (QWidget *w = control(name))
            w->lower();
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
    // pixels, and the buffer of its first paint may be made already.
    if (!isVisible() && m_shownBefore) {
        if (QBackingStore *store = backingStore())
            store->resize(event->size());
    }
    QWidget::resizeEvent(event);
}

} // namespace ui

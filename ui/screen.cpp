#include "ui/screen.h"

#include <QCloseEvent>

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

void Screen::closeEvent(QCloseEvent *event)
{
    // The screens are kept for the whole run; what a frame close means is
    // the flow's to decide.
    event->ignore();
    emit closeRequested();
}

} // namespace ui

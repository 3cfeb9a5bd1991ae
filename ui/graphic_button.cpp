#include "ui/graphic_button.h"

#include "ui/caption_label.h"
#include "ui/look.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPainter>
#include <qdrawutil.h>

#include <algorithm>

namespace ui {

namespace {
// Inside the two-pixel bevel, with a pixel's air on each side.
constexpr int kInset = 4;
} // namespace

GraphicButton::GraphicButton(const QString &name, const QString &caption, const QColor &face,
                             const QFont &font, QWidget *parent, const QPixmap &picture)
    : QPushButton(caption, parent), m_face(face), m_picture(picture)
{
    setObjectName(name);
    setFont(font);
    setAutoDefault(false);
    setDefault(false);
}

void GraphicButton::setFaceColor(const QColor &face)
{
    m_face = face;
    update();
}

void GraphicButton::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        m_layout.forget();
    QPushButton::changeEvent(event);
}

void GraphicButton::keyPressEvent(QKeyEvent *event)
{
    // Enter presses the button that has the focus, as Space does; there is
    // no default button that Enter would press from elsewhere.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        && modifiers == Qt::NoModifier) {
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

QRect GraphicButton::contentRect() const
{
    return rect().adjusted(kInset, kInset, -kInset, -kInset);
}

const CaptionLines &GraphicButton::laidOut() const
{
    return m_layout.lines(text(), fontMetrics(), contentRect().width());
}

QRect GraphicButton::captionRect() const
{
    const QRect content = contentRect();
    const int height = linesHeight(laidOut().texts.size(), fontMetrics());
    if (m_picture.isNull())
        return {content.left(), content.top() + (content.height() - height) / 2, content.width(),
                height};
    return {content.left(), content.bottom() + 1 - height, content.width(), height};
}

QRect GraphicButton::pictureRect() const
{
    if (m_picture.isNull())
        return {};
    const QRect content = contentRect();
    const QRect area(content.topLeft(), QPoint(content.right(), captionRect().top() - 1));
    // Drawn at its own size where it fits, smaller where the caption needs the room.
    const QSize own = m_picture.deviceIndependentSize().toSize();
    const int side = std::max(0, std::min({own.width(), own.height(), area.width(), area.height()}));
    QRect r(0, 0, side, side);
    r.moveCenter(area.center());
    return r;
}

void GraphicButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPalette pal = palette();
    pal.setColor(QPalette::Button, m_face);
    setClassicEdges(pal);
    const bool sunken = isDown() || isChecked();
    const QBrush face(m_face);
    qDrawWinButton(&painter, rect(), pal, sunken, &face);

    // A pressed face shows its contents one pixel down and right.
    const QPoint shift = sunken ? QPoint(1, 1) : QPoint();
    if (!m_picture.isNull())
        painter.drawPixmap(pictureRect().translated(shift), m_picture);

    const QRect caption = captionRect().translated(shift);
    const CaptionLines &lines = laidOut();
    // Inside the bevel: a caption wider than the face is cut at its sides.
    painter.save();
    painter.setClipRect(rect().adjusted(2, 2, -2, -2));
    if (isEnabled()) {
        painter.setPen(QColor(0, 0, 0));
        drawCentredLines(painter, caption, lines);
    } else {
        painter.setPen(QColor(255, 255, 255));
        drawCentredLines(painter, caption.translated(1, 1), lines);
        painter.setPen(QColor(128, 128, 128));
        drawCentredLines(painter, caption, lines);
    }
    painter.restore();

    // A dotted rectangle inside the bevel, visible on any face colour.
    if (hasFocus()) {
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(rect().adjusted(kInset - 1, kInset - 1, -kInset, -kInset));
    }
}

} // namespace ui

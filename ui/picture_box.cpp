/*
 * Paints a picture at its own size inside a sunken frame, with straight lines over it. A line
 * keeps its end points in twips and converts them each time it is painted. Its setters emit a
 * signal that the box ties to its own repaint, so whoever changes a line need not call update. The
 * lines are children of the box, which frees them; the vector only keeps the order of painting.
 */
#include "ui/picture_box.h"

#include "ui/look.h"

#include <QAccessibleWidget>
#include <QPainter>

namespace ui {

namespace {
// Qt sees a plain frame in a picture box; a screen reader should say "picture".
QAccessibleInterface *pictureAccessible(const QString &className, QObject *object)
{
    if (className == QLatin1StringView(PictureBox::staticMetaObject.className())
        && object && object->isWidgetType())
        return new QAccessibleWidget(static_cast<QWidget *>(object), QAccessible::Graphic);
    // Null lets Qt go on to its other factories for this class name.
    return nullptr;
}
} // namespace

PictureLine::PictureLine(const QString &name, QLine twips, const QColor &colour, int width,
                         QObject *parent)
    : QObject(parent), m_twips(twips), m_colour(colour), m_width(width)
{
    setObjectName(name);
}

QLine PictureLine::pixels() const
{
    return {twipsToPixels(m_twips.x1()), twipsToPixels(m_twips.y1()),
            twipsToPixels(m_twips.x2()), twipsToPixels(m_twips.y2())};
}

void PictureLine::setBorderWidth(int width)
{
    m_width = width;
    emit changed();
}

void PictureLine::setVisible(bool visible)
{
    m_visible = visible;
    emit changed();
}

PictureBox::PictureBox(const QString &name, const QColor &back, const QPixmap &picture,
                       QWidget *parent)
    : QFrame(parent), m_picture(picture)
{
    // A static initializer runs once, so the factory is installed with the first box and not again
    // for later ones.
    static const bool accessibleAsPicture = (QAccessible::installFactory(pictureAccessible), true);
    Q_UNUSED(accessibleAsPicture);
    setObjectName(name);
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, back);
    setClassicEdges(pal);
    setPalette(pal);
}

PictureLine *PictureBox::addLine(const QString &name, QLine twips, const QColor &colour, int width)
{
    auto *line = new PictureLine(name, twips, colour, width, this);
    connect(line, &PictureLine::changed, this, qOverload<>(&QWidget::update));
    m_lines.push_back(line);
    return line;
}

void PictureBox::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);   // the frame
    QPainter painter(this);
    const QRect inner = contentsRect();
    painter.setClipRect(inner);
    painter.drawPixmap(inner.topLeft(), m_picture);
    // The clip was set before this shift and stays in place; line ends now count from the inner
    // corner.
    painter.translate(inner.topLeft());
    for (const PictureLine *line : m_lines) {
        if (!line->isVisible())
            continue;
        // Round ends, no smoothing: how the lines have always been drawn.
        painter.setPen(QPen(line->borderColor(), line->borderWidth(), Qt::SolidLine,
                            Qt::RoundCap, Qt::RoundJoin));
        painter.drawLine(line->pixels());
    }
    // It takes the focus in the tab order: a dotted rectangle just inside
    // the frame says so, as on the buttons.
    if (hasFocus()) {
        // inner is in widget coordinates, so the shift must be undone first.
        painter.resetTransform();
        painter.setPen(QPen(QColor(0, 0, 0), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width: for inner columns 2 to
        // 101 it is drawn at columns 3 and 100.
        painter.drawRect(inner.adjusted(1, 1, -2, -2));
    }
}

} // namespace ui

/*
 * Sets up fonts, canvases and pens, and places arrows and text for the pictures. Text drawn by a
 * painter and text turned into outlines get their position from the same baseline calculation, so
 * both land on the same spot for the same font. The rotated variant only moves the painter's axes
 * and then draws as usual. Helpers that change the painter's pen, brush or axes for one shape
 * restore them afterwards, while prepare leaves its render hints on.
 */
#include "paint_kit.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

#include <cstdio>
#include <cstdlib>

namespace gen {

QFont pixelFont(const QString &family, int pixelSize, bool bold, bool italic)
{
    if (!QFontDatabase::families().contains(family)) {
        std::fprintf(stderr, "asset_generator: font family \"%s\" is not installed\n",
                     qPrintable(family));
        std::exit(2);
    }
    QFont f(family);
    f.setPixelSize(pixelSize);
    f.setBold(bold);
    f.setItalic(italic);
    // Without merging, a glyph the family lacks is not borrowed from another font.
    f.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoFontMerging));
    f.setKerning(true);
    return f;
}

QImage whiteCanvas(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::white);
    // 96 dpi, so the JPEG header carries the density the screens assume.
    image.setDotsPerMeterX(3780);
    image.setDotsPerMeterY(3780);
    return image;
}

void prepare(QPainter &p)
{
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
}

QPen pen(const QColor &colour, double width, Qt::PenStyle style)
{
    // Flat caps end a line exactly at its end points, and mitred joins keep corners sharp.
    return QPen(colour, width, style, Qt::FlatCap, Qt::MiterJoin);
}

void arrowHead(QPainter &p, QPointF from, QPointF tip, double length, double halfWidth)
{
    const QLineF axis(tip, from);
    // Coinciding points give no direction and would divide by zero below.
    if (axis.length() <= 0)
        return;
    // u runs from the tip back along the shaft and n across it. From (0,0) to tip (10,0) with
    // length 7 and halfWidth 2.4, the base centre is (3,0) and the corners are (3,-2.4) and
    // (3,2.4).
    const QPointF u = (from - tip) / axis.length();
    const QPointF n(-u.y(), u.x());
    const QPointF base = tip + u * length;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(base + n * halfWidth);
    head.lineTo(base - n * halfWidth);
    head.closeSubpath();
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(p.pen().color());
    p.drawPath(head);
    p.restore();
}

void dimensionLine(QPainter &p, QPointF a, QPointF b, const QColor &colour)
{
    p.save();
    p.setPen(pen(colour, weight::thin));
    p.setBrush(colour);
    p.drawLine(a, b);
    arrowHead(p, b, a);
    arrowHead(p, a, b);
    p.restore();
}

namespace {

// Where the text's baseline starts so that the point `anchor` is the one
// `align` names.
QPointF textOrigin(const QFontMetricsF &fm, QPointF anchor, const QString &text,
                   Qt::Alignment align)
{
    const double x = alignedLeft(anchor.x(), fm.horizontalAdvance(text), align);
    const double ascent = fm.ascent();
    const double descent = fm.descent();

    // Vertical placement by the font's ascent and descent, so that rows of
    // labels share one baseline whatever letters they hold.
    double baseline = anchor.y();
    // With ascent 20 and descent 6, centring puts the baseline 7 below the anchor, so the box
    // reaches 13 either way. With no vertical flag the anchor lies on the baseline itself.
    if (align & Qt::AlignTop)
        baseline += ascent;
    else if (align & Qt::AlignVCenter)
        baseline += (ascent - descent) / 2;
    else if (align & Qt::AlignBottom)
        baseline -= descent;
    return QPointF(x, baseline);
}

}  // namespace

double alignedLeft(double anchorX, double width, Qt::Alignment align)
{
    if (align & Qt::AlignHCenter)
        return anchorX - width / 2;
    if (align & Qt::AlignRight)
        return anchorX - width;
    // No horizontal flag counts as left-aligned.
    return anchorX;
}

QRectF textAt(QPainter &p, QPointF anchor, const QString &text, Qt::Alignment align)
{
    const QFontMetricsF fm(p.font());
    const QRectF tight = fm.boundingRect(text);
    const QPointF origin = textOrigin(fm, anchor, text, align);
    p.drawText(origin, text);
    // The advance box joined with the ink box, since slanted glyphs can reach outside their
    // advance.
    return QRectF(origin.x(), origin.y() - fm.ascent(), fm.horizontalAdvance(text),
                  fm.ascent() + fm.descent())
           | tight.translated(origin);
}

QPainterPath textPathAt(const QFont &font, QPointF anchor, const QString &text,
                        Qt::Alignment align)
{
    QPainterPath path;
    path.addText(textOrigin(QFontMetricsF(font), anchor, text, align), font, text);
    return path;
}

void rotatedTextAt(QPainter &p, QPointF anchor, const QString &text, double degrees,
                   Qt::Alignment align)
{
    p.save();
    p.translate(anchor);
    // QPainter turns clockwise for positive angles, hence the minus sign. Translating first makes
    // the anchor the pivot.
    p.rotate(-degrees);
    textAt(p, QPointF(0, 0), text, align);
    p.restore();
}

int fitPixelSize(const QFont &base, const QString &text, double width)
{
    // The floor: 4 is returned even when the text is too wide at that size. The search stops at
    // the first size that overflows and goes no higher than 199.
    int size = 4;
    for (int s = 4; s < 200; ++s) {
        QFont f = base;
        f.setPixelSize(s);
        if (QFontMetricsF(f).horizontalAdvance(text) > width)
            break;
        size = s;
    }
    return size;
}

}  // namespace gen

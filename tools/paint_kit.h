// Shared drawing vocabulary of the pictures: fonts picked by family name,
// one set of line weights, arrows, dimension lines and text placement.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QString>

namespace gen {

// A font of an installed family, sized in pixels so output does not depend
// on the screen's dpi. Exits with a message if the family is missing, since a
// fontconfig fallback would silently change every caption.
QFont pixelFont(const QString &family, int pixelSize, bool bold = false,
                bool italic = false);

// White, 96 dpi canvas of the given size.
QImage whiteCanvas(int width, int height);

// A painter with antialiasing for lines, text and smooth pixmap scaling.
void prepare(QPainter &p);

// Line weights shared by the drawings, in pixels.
namespace weight {
constexpr double thin = 0.8;     // construction, hatching, extension lines
constexpr double normal = 1.2;   // outlines of buildings, text leaders
constexpr double heavy = 1.8;    // main outlines
}  // namespace weight

QPen pen(const QColor &colour, double width, Qt::PenStyle style = Qt::SolidLine);

// Filled arrowhead with its tip at `tip`, pointing away from `from`.
void arrowHead(QPainter &p, QPointF from, QPointF tip, double length = 7.0,
               double halfWidth = 2.4);

// Dimension line between two points with arrowheads at both ends.
void dimensionLine(QPainter &p, QPointF a, QPointF b, const QColor &colour);

// Where a text `width` wide starts so that `anchorX` is the point that
// `align` names: its left end, its middle or its right end.
double alignedLeft(double anchorX, double width, Qt::Alignment align);

// Text placed by its bounding box: `anchor` is the point named by `align`
// (e.g. Qt::AlignHCenter | Qt::AlignBottom puts the box above the point).
QRectF textAt(QPainter &p, QPointF anchor, const QString &text,
              Qt::Alignment align);

// The same, rotated by `degrees` about the anchor (90 = reading upwards).
void rotatedTextAt(QPainter &p, QPointF anchor, const QString &text,
                   double degrees, Qt::Alignment align);

// The outline of the text textAt draws, for drawings whose text must not depend on the
// fonts of the machine that shows them.
QPainterPath textPathAt(const QFont &font, QPointF anchor, const QString &text,
                        Qt::Alignment align);

// Largest whole pixel size at which `text` fits `width`.
int fitPixelSize(const QFont &base, const QString &text, double width);

}  // namespace gen

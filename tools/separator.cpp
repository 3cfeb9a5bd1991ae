// The separator drawing of the input screen: the seven sections in series as
// a side view, their diameters D1..D7 and lengths L1..L7, and the reminder to
// check the input data. Proportions are schematic, not to scale.
#include "paint_kit.h"
#include "pictures.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

#include <algorithm>
#include <array>

namespace gen {
namespace {

constexpr int kWidth = 371;
constexpr int kHeight = 171;
constexpr double kAxis = 52.5;  // centre line, y; on a pixel centre so edges stay crisp

const QColor kOutline(0, 0, 140);
const QColor kConstruction(168, 168, 176);
const QColor kLabel(210, 0, 0);
const QColor kWarning(139, 0, 0);

struct Section {
    double x0, x1;     // joints, x
    double r0, r1;     // inner half-heights at the joints, px
    bool smooth;       // cosine profile instead of a straight cone
    double labelX;     // where the diameter dimension stands
    bool labelLeft;    // caption on the left of the dimension line
};

// Pipe, widening cone, largest pipe, smooth narrowing, widening cone,
// narrowing cone, separation channel.
constexpr std::array<Section, 7> kSections{{
    {8, 44, 14, 14, false, 22, false},
    {44, 104, 14, 40, false, 98, true},
    {104, 146, 40, 40, false, 118, false},
    {146, 204, 40, 20, true, 198, true},
    {204, 254, 20, 32, false, 248, true},
    {254, 304, 32, 14, false, 298, true},
    {304, 362, 14, 14, false, 318, false},
}};

double halfHeight(const Section &s, double x)
{
    const double t = std::clamp((x - s.x0) / (s.x1 - s.x0), 0.0, 1.0);
    if (s.smooth)
        return s.r1 + (s.r0 - s.r1) * (1 + std::cos(M_PI * t)) / 2;
    return s.r0 + (s.r1 - s.r0) * t;
}

// One side of the outline (sign -1 top, +1 bottom), offset inwards by `inset`.
QPainterPath profile(double sign, double inset)
{
    QPainterPath path;
    bool first = true;
    for (const Section &s : kSections) {
        const int steps = s.smooth ? 40 : 1;
        for (int i = 0; i <= steps; ++i) {
            const double x = s.x0 + (s.x1 - s.x0) * i / steps;
            const QPointF pt(x, kAxis + sign * (halfHeight(s, x) - inset));
            if (first)
                path.moveTo(pt);
            else
                path.lineTo(pt);
            first = false;
        }
    }
    return path;
}

// Flange height beyond the pipe wall; the two around the largest pipe are
// the heavy ones that carry the column.
double flangeReach(int joint) { return (joint == 2 || joint == 3) ? 7.0 : 5.0; }
double flangeWidth(int joint) { return (joint == 2 || joint == 3) ? 7.0 : 4.0; }

double jointX(int joint) { return joint < 7 ? kSections[size_t(joint)].x0 : kSections[6].x1; }
double jointR(int joint) { return joint < 7 ? kSections[size_t(joint)].r0 : kSections[6].r1; }

void drawText(QPainter &p, const QPainterPath &text, const QColor &fill, double halo)
{
    p.save();
    p.setPen(QPen(Qt::white, halo, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(text);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPath(text);
    p.restore();
}

}  // namespace

QImage drawSeparator()
{
    QImage image = whiteCanvas(kWidth, kHeight);
    QPainter p(&image);
    prepare(p);

    // Lengths: thin verticals from under each flange to the bottom edge.
    p.setPen(pen(Qt::black, 1.0));
    for (int j = 0; j <= 7; ++j) {
        const double x = jointX(j) + 0.5;  // one crisp pixel column
        p.drawLine(QPointF(x, kAxis + jointR(j) + flangeReach(j) + 2), QPointF(x, kHeight));
    }

    // Construction lines: the centre line and the inner face of the wall.
    p.setPen(pen(kConstruction, weight::thin, Qt::DashDotLine));
    p.drawLine(QPointF(2, kAxis), QPointF(kWidth - 2, kAxis));
    p.setPen(pen(kConstruction, weight::thin, Qt::DashLine));
    p.setBrush(Qt::NoBrush);
    p.drawPath(profile(-1, 3));
    p.drawPath(profile(+1, 3));

    // The outline.
    p.setPen(QPen(kOutline, 1.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.drawPath(profile(-1, 0));
    p.drawPath(profile(+1, 0));

    // Side branch of the separation channel, with its own small flange.
    const double branchX0 = 330, branchX1 = 342, branchTop = 22;
    const double channelTop = kAxis - kSections[6].r0;
    p.setBrush(Qt::white);
    p.drawLine(QPointF(branchX0, channelTop), QPointF(branchX0, branchTop));
    p.drawLine(QPointF(branchX1, channelTop), QPointF(branchX1, branchTop));
    p.drawRect(QRectF(branchX0 - 3, branchTop - 3.5, branchX1 - branchX0 + 6, 3.5));
    p.setPen(pen(kConstruction, weight::thin, Qt::DashDotLine));
    p.drawLine(QPointF((branchX0 + branchX1) / 2, branchTop - 6),
               QPointF((branchX0 + branchX1) / 2, channelTop - 1));

    // Flanges at every joint and at both open ends.
    p.setPen(QPen(kOutline, 1.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(226, 230, 248));
    for (int j = 0; j <= 7; ++j) {
        const double w = flangeWidth(j);
        const double reach = jointR(j) + flangeReach(j);
        double x = jointX(j) - w / 2;
        if (j == 0)
            x = jointX(j) - w;  // end flanges stay inside the pipe's length
        else if (j == 7)
            x = jointX(j);
        p.drawRect(QRectF(x, kAxis - reach, w, 2 * reach));
    }

    // Diameters: a grey dimension across the bore and a red name beside it.
    QFont labelFont = pixelFont("DejaVu Sans Condensed", 11, true);
    p.setFont(labelFont);
    for (size_t i = 0; i < kSections.size(); ++i) {
        const Section &s = kSections[i];
        const double r = halfHeight(s, s.labelX) - 1.2;
        dimensionLine(p, QPointF(s.labelX, kAxis - r), QPointF(s.labelX, kAxis + r),
                      QColor(120, 120, 130));
        const QString name = QStringLiteral("D%1").arg(i + 1);
        const QFontMetricsF fm(labelFont);
        const double w = fm.horizontalAdvance(name);
        const double x = s.labelLeft ? s.labelX - 2.5 - w : s.labelX + 2.5;
        const QRectF box(x - 0.5, kAxis - fm.ascent() / 2 - 2, w + 1, fm.ascent() + 2);
        p.fillRect(box, Qt::white);  // interrupts the centre line under the name
        p.setPen(kLabel);
        textAt(p, QPointF(x, kAxis), name, Qt::AlignLeft | Qt::AlignVCenter);
    }

    // Lengths: L1..L7 between the verticals, on one baseline at the bottom.
    p.setFont(pixelFont("DejaVu Sans Condensed", 12, true));
    p.setPen(kLabel);
    for (size_t i = 0; i < kSections.size(); ++i) {
        const Section &s = kSections[i];
        textAt(p, QPointF((s.x0 + s.x1) / 2, kHeight - 3), QStringLiteral("L%1").arg(i + 1),
               Qt::AlignHCenter | Qt::AlignBottom);
    }

    // The reminder, as wide as the drawing between the outer verticals.
    const QString warning = QStringLiteral("ПРОВЕРЬТЕ ИСХОДНЫЕ ДАННЫЕ");
    QFont warnFont = pixelFont("Liberation Serif", 10, true, true);
    const double span = jointX(7) - jointX(0) - 4;
    warnFont.setPixelSize(fitPixelSize(warnFont, warning, span));
    const QFontMetricsF wfm(warnFont);
    QPainterPath text;
    const double textWidth = wfm.horizontalAdvance(warning);
    text.addText(QPointF((jointX(0) + jointX(7) - textWidth) / 2, 131), warnFont, warning);
    drawText(p, text, kWarning, 3.0);

    p.end();
    return image;
}

}  // namespace gen

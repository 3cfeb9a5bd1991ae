// The installation plan of the scheme screen: two workshops with their
// furnaces, the inlet duct to the gas-cleaning column, the outlet duct through
// the smoke exhauster to the chimney, and the site around them.
//
// The scheme screen draws two lines over this picture that end at fixed
// pixels: (480, 616) must be the exhauster and (312, 424) the outlet duct just
// below the foot of the column. Its two buttons cover x 646..816, y 238..336,
// so that corner stays empty, and the frame hides the lowest rows.
#include "paint_kit.h"
#include "pictures.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QtMath>

namespace gen {
namespace {

constexpr int kWidth = 817;
constexpr int kHeight = 697;

// Where the screen's lines end.
constexpr QPointF kExhauster(480, 616);
// Axis of the column and of the outlet duct that drops from its foot. The duct runs down this line
// to y 616, which keeps the screen's end point at y 424 on it.
constexpr double kColumnX = 312;

const QColor kInk(0, 0, 0);
const QColor kInletEdge(0, 104, 104);
const QColor kInletFill(56, 170, 162);
const QColor kColumnFill(214, 238, 235);
const QColor kOutletFill(140, 140, 140);
const QColor kDimension(40, 40, 40);
const QColor kHatch(90, 90, 90);

// Workshops, wall and road at the left.
constexpr double kShopLeft = 12, kShopRight = 146;
constexpr QRectF kShop1(kShopLeft, 52, kShopRight - kShopLeft, 196);
constexpr QRectF kShop2(kShopLeft, 264, kShopRight - kShopLeft, 196);
// Shares its left edge with the shops' right edge and reaches 6 pixels past them at both ends: 52
// - 6 = 46 above, 460 + 6 = 466 below.
constexpr QRectF kWall(146, 46, 12, 420);
constexpr double kRoadLeft = 168, kRoadRight = 200;
// The y values also set the heights of the two duct branches, which leave the furnaces
// horizontally.
constexpr QPointF kFurnace1(68, 160), kFurnace2(68, 376);
constexpr double kFurnaceRadius = 27;

// Inlet duct: branches from the furnaces to a header, over to the column top.
constexpr double kHeaderX = 236, kInletTopY = 100, kDuctWidth = 10;
// Column.
constexpr double kColumnTop = 124, kBodyTop = 140, kBodyBottom = 390, kFoot = 408;
constexpr double kColumnHalf = 22;
// Outlet duct and chimney.
constexpr double kOutletWidth = 12;
constexpr double kChimneyX = 746, kChimneyBase = 660, kChimneyTop = 432;
constexpr double kChimneyBaseHalf = 28, kChimneyTopHalf = 13;
constexpr double kExhausterRadius = 22;

// Half-width of the tapering trunk at height y, linear between base and top. At the duct's axis, y
// = 616, t = 44 / 228 = 0.19 and the result is about 25.1. Nothing clamps t, so y has to lie
// between the top and the base.
double chimneyHalfAt(double y)
{
    const double t = (kChimneyBase - y) / (kChimneyBase - kChimneyTop);
    return kChimneyBaseHalf + (kChimneyTopHalf - kChimneyBaseHalf) * t;
}

// A polyline through `pts` with its corners rounded to `radius`, the way a
// duct bends.
QPainterPath bends(const QList<QPointF> &pts, double radius)
{
    // The list must not be empty. With two points the loop has no inner point to visit and the
    // path is one straight line.
    QPainterPath path(pts.first());
    for (int i = 1; i + 1 < pts.size(); ++i) {
        const QPointF a = pts[i - 1], b = pts[i], c = pts[i + 1];
        const QLineF in(b, a), out(b, c);
        // A bend takes at most half of each adjoining leg, so two bends on one leg cannot overlap.
        // On the inlet duct's last corner the final leg is 25 long, which cuts the requested 14 to
        // 12.5.
        const double r = std::min({radius, in.length() / 2, out.length() / 2});
        // The division needs neighbouring points to differ. With radius 0 both p1 and p2 fall on
        // the corner, which leaves it sharp.
        const QPointF p1 = b + (a - b) * (r / in.length());
        const QPointF p2 = b + (c - b) * (r / out.length());
        path.lineTo(p1);
        path.quadTo(b, p2);
    }
    path.lineTo(pts.last());
    return path;
}

// Ducts as a filled band with an outline: all edges first, then all fills,
// so that tees merge without a seam.
void drawDucts(QPainter &p, const QList<QPainterPath> &paths, double width, const QColor &fill,
               const QColor &edge)
{
    p.save();
    p.setBrush(Qt::NoBrush);
    // The extra 2.6 leaves 1.3 pixels of edge showing on each side of the fill. Flat caps add no
    // length, so the ends stay open and have to be covered by whatever the duct runs into.
    p.setPen(QPen(edge, width + 2.6, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const QPainterPath &path : paths)
        p.drawPath(path);
    p.setPen(QPen(fill, width, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    for (const QPainterPath &path : paths)
        p.drawPath(path);
    p.restore();
}

// Diagonal hatching inside `area`, at 45 degrees.
void hatch(QPainter &p, const QRectF &area, double spacing)
{
    p.save();
    // The lines run past the left and right sides of the area, and only this clip trims them; the
    // restore below lifts it again.
    p.setClipRect(area);
    p.setPen(pen(kHatch, weight::thin));
    // Each line rises by the height while moving right by the same amount, so starting one height
    // to the left is what fills the upper left corner. For an area 74 wide and 8 high with spacing
    // 5, d runs from -8 to 72.
    for (double d = -area.height(); d < area.width(); d += spacing)
        p.drawLine(QPointF(area.left() + d, area.bottom()),
                   QPointF(area.left() + d + area.height(), area.top()));
    p.restore();
}

// Caption on a white patch, so that lines under it do not cross the letters.
QRectF label(QPainter &p, QPointF anchor, const QString &text, Qt::Alignment align)
{
    // Measures with the painter's current font and later writes with its current pen, so the
    // caller sets both first.
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    const double x = alignedLeft(anchor.x(), w, align);
    // The anchor is taken as the top edge unless the alignment says centre or bottom. Once the top
    // is worked out, the text is drawn top-aligned so that it matches the patch.
    double top = anchor.y();
    if (align & Qt::AlignVCenter)
        top -= fm.height() / 2;
    else if (align & Qt::AlignBottom)
        top -= fm.height();
    const QRectF patch(x - 2, top, w + 4, fm.height());
    p.fillRect(patch, Qt::white);
    textAt(p, QPointF(x, top), text, Qt::AlignLeft | Qt::AlignTop);
    return patch;
}

// A dimension between a and b, measured along the line `offset` pixels to
// the side, with extension lines and the value written over its middle.
void dimension(QPainter &p, QPointF a, QPointF b, QPointF offset, const QString &value,
               double textShift = 0)
{
    p.save();
    p.setPen(pen(kDimension, weight::thin));
    const QLineF ab(a, b);
    // Direction from the measured points towards the dimension line. The offset must not be zero,
    // as it is divided by its own length.
    const QPointF unit = offset / std::hypot(offset.x(), offset.y());
    // Extension lines start 3 pixels clear of the object and overshoot the dimension line by 4:
    // with an offset of 20 they run from 3 to 24.
    p.drawLine(a + unit * 3, a + offset + unit * 4);
    p.drawLine(b + unit * 3, b + offset + unit * 4);
    dimensionLine(p, a + offset, b + offset, kDimension);
    p.setPen(kInk);
    const QPointF mid = (a + b) / 2 + offset;
    // The larger extent decides how the value is written: a steep dimension gets rotated text, a
    // flat one gets level text.
    const bool vertical = std::abs(ab.dx()) < std::abs(ab.dy());
    if (vertical) {
        const double side = offset.x() >= 0 ? 1 : -1;
        p.save();
        // The shift is applied before the rotation, so for a vertical dimension it still moves the
        // text along the line, in picture coordinates.
        p.translate(mid + QPointF(side * 2, textShift));
        p.rotate(-90);
        // After the turn by -90 degrees the text's own downward direction points right. Top
        // alignment therefore puts the value to the right of the line and bottom alignment to the
        // left, away from the object in both cases.
        textAt(p, QPointF(0, 0), value,
               Qt::AlignHCenter | (side > 0 ? Qt::AlignTop : Qt::AlignBottom));
        p.restore();
    } else {
        const bool above = offset.y() <= 0;
        textAt(p, mid + QPointF(textShift, above ? -2 : 2), value,
               Qt::AlignHCenter | (above ? Qt::AlignBottom : Qt::AlignTop));
    }
    p.restore();
}

// A leader from a caption to the thing it names, ending in a dot.
void leader(QPainter &p, QPointF from, QPointF to)
{
    // The dot is drawn with no pen, so the state has to be restored for callers that go on to
    // write text.
    p.save();
    p.setPen(pen(kInk, weight::thin));
    p.drawLine(from, to);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    p.drawEllipse(to, 1.6, 1.6);
    p.restore();
}

// Draws one building with its furnace and captions. Pen, brush and font are left changed for the
// caller.
void drawWorkshop(QPainter &p, const QRectF &shop, QPointF furnace, int number)
{
    p.setPen(pen(kInk, weight::heavy));
    p.setBrush(Qt::NoBrush);
    p.drawRect(shop);
    // Building columns along both long walls.
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    // For a shop from x 12 to 146 this gives columns at 26, 56, 86 and 116; the next, at 146,
    // would stand in the wall.
    for (double x = shop.left() + 14; x < shop.right() - 6; x += 30) {
        p.drawRect(QRectF(x - 2, shop.top() + 2, 4, 4));
        p.drawRect(QRectF(x - 2, shop.bottom() - 6, 4, 4));
    }
    // Arc furnace in plan: shell, roof ring and three electrodes.
    p.setPen(pen(kInk, 1.4));
    p.setBrush(QColor(236, 236, 236));
    p.drawEllipse(furnace, kFurnaceRadius, kFurnaceRadius);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kInk, weight::thin));
    p.drawEllipse(furnace, kFurnaceRadius - 7, kFurnaceRadius - 7);
    p.setBrush(QColor(60, 60, 60));
    for (int k = 0; k < 3; ++k) {
        // The angles are 90, 210 and 330 degrees. The sine is negated because y grows downwards,
        // which puts the first electrode at the top.
        const double a = qDegreesToRadians(90.0 + 120.0 * k);
        p.drawEllipse(furnace + QPointF(7 * std::cos(a), -7 * std::sin(a)), 3.2, 3.2);
    }
    p.setPen(kInk);
    p.setFont(pixelFont("DejaVu Sans Condensed", 13, true));
    textAt(p, QPointF(shop.left() + 8, shop.top() + 10), QStringLiteral("ЦЕХ № %1").arg(number),
           Qt::AlignLeft | Qt::AlignTop);
    p.setFont(pixelFont("DejaVu Sans Condensed", 11));
    textAt(p, furnace - QPointF(0, kFurnaceRadius + 4), QStringLiteral("Печь № %1").arg(number),
           Qt::AlignHCenter | Qt::AlignBottom);
}

// The shell is a single outline that narrows to the inlet duct's width at the top and the outlet
// duct's at the foot, so the ducts join without a step. The collectors are painted before it, and
// the shell's outline then covers the ends of their connecting pipes.
void drawColumn(QPainter &p)
{
    const double l = kColumnX - kColumnHalf, r = kColumnX + kColumnHalf;
    const double outletHalf = kOutletWidth / 2 + 1;
    QPainterPath shell;
    shell.moveTo(kColumnX - kDuctWidth / 2 - 1, kColumnTop);
    shell.lineTo(kColumnX + kDuctWidth / 2 + 1, kColumnTop);
    shell.lineTo(r, kBodyTop);
    shell.lineTo(r, kBodyBottom);
    shell.lineTo(kColumnX + outletHalf, kFoot);
    shell.lineTo(kColumnX - outletHalf, kFoot);
    shell.lineTo(l, kBodyBottom);
    shell.lineTo(l, kBodyTop);
    shell.closeSubpath();

    // Inertial-vacuum dust collectors on the column's side, each a small
    // cyclone body with its hopper.
    for (double y : {168.0, 238.0, 308.0}) {
        p.setPen(QPen(kInletEdge, 1.4, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        p.setBrush(kColumnFill);
        // Short pipe from the shell's side to the collector body, which spans x 342 to 360.
        p.drawLine(QPointF(r, y + 8), QPointF(r + 8, y + 8));
        QPainterPath unit;
        unit.moveTo(r + 8, y);
        unit.lineTo(r + 26, y);
        unit.lineTo(r + 26, y + 24);
        unit.lineTo(r + 20, y + 36);
        unit.lineTo(r + 14, y + 36);
        unit.lineTo(r + 8, y + 24);
        unit.closeSubpath();
        p.drawPath(unit);
        p.drawLine(QPointF(r + 17, y + 36), QPointF(r + 17, y + 42));
    }

    p.setPen(QPen(kInletEdge, weight::heavy, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(kColumnFill);
    p.drawPath(shell);
    // Stages of the gradient separator.
    p.setPen(pen(kInletEdge, weight::thin, Qt::DashLine));
    // Seven dashed lines, from y 170 to 362; the upper limit keeps them clear of the tapering
    // foot.
    for (double y = kBodyTop + 30; y < kBodyBottom - 10; y += 32)
        p.drawLine(QPointF(l + 3, y), QPointF(r - 3, y));
    // Supports at the foot.
    p.setPen(pen(kInk, 1.4));
    p.drawLine(QPointF(l + 2, kBodyBottom), QPointF(l - 6, kFoot + 2));
    p.drawLine(QPointF(r - 2, kBodyBottom), QPointF(r + 6, kFoot + 2));
    // Each foot plate is 8 pixels wide and centred on the lower end of its leg.
    p.drawLine(QPointF(l - 10, kFoot + 2), QPointF(l - 2, kFoot + 2));
    p.drawLine(QPointF(r + 2, kFoot + 2), QPointF(r + 10, kFoot + 2));
}

void drawExhauster(QPainter &p)
{
    // The scroll discharges tangentially along its bottom into the duct to
    // the chimney, so its centre sits above the duct's axis.
    const double outletHigh = kOutletWidth + 2;
    // With an outlet 14 high the centre moves up by 22 - 7 = 15 to y 601. The outlet then spans y
    // 609 to 623, centred on the duct's axis at 616.
    const QPointF c = kExhauster - QPointF(0, kExhausterRadius - outletHigh / 2);
    QPainterPath casing;
    constexpr int steps = 72;
    const double rStart = kExhausterRadius - outletHigh;
    for (int i = 0; i <= steps; ++i) {
        // One full turn from straight below the centre, anticlockwise on screen, while the radius
        // grows evenly from 8 to 22. At the top, half way round, it is 15, so the casing reaches
        // up to y 586.
        const double t = double(i) / steps;
        const double a = qDegreesToRadians(-90.0 + 360.0 * t);
        const double radius = rStart + (kExhausterRadius - rStart) * t;
        const QPointF pt = c + QPointF(radius * std::cos(a), -radius * std::sin(a));
        if (i == 0)
            casing.moveTo(pt);
        else
            casing.lineTo(pt);
    }
    // The spiral ends at the outlet's lower edge. The path goes right to x 506, up to the upper
    // edge, and closing it leads back to the spiral's start at y 609.
    const double outletEnd = c.x() + kExhausterRadius + 4;
    casing.lineTo(QPointF(outletEnd, c.y() + kExhausterRadius));
    casing.lineTo(QPointF(outletEnd, c.y() + rStart));
    casing.closeSubpath();

    // Motor on the shaft, drawn below the casing.
    p.setPen(pen(kInk, 1.4));
    p.drawLine(c + QPointF(0, kExhausterRadius), c + QPointF(0, kExhausterRadius + 8));
    const QRectF motor(c.x() - 12, c.y() + kExhausterRadius + 8, 24, 20);
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(motor);
    p.setPen(pen(kInk, weight::thin));
    for (double y = motor.top() + 4; y < motor.bottom() - 1; y += 4)
        p.drawLine(QPointF(motor.left() + 3, y), QPointF(motor.right() - 3, y));

    p.setPen(QPen(kInk, weight::heavy, Qt::SolidLine, Qt::FlatCap, Qt::RoundJoin));
    p.setBrush(QColor(176, 176, 176));
    p.drawPath(casing);
    // Impeller: ring, backward-curved blades and the hub.
    p.setBrush(QColor(226, 226, 226));
    p.setPen(pen(kInk, 1.0));
    // The ring's radius of 12 exceeds the 8 at which the spiral starts, so it has to be painted
    // after the casing to cover the inner end of the outlet's upper edge.
    p.drawEllipse(c, 12.0, 12.0);
    for (int k = 0; k < 8; ++k) {
        const double a = qDegreesToRadians(45.0 * k);
        // The outer end of a blade sits 30 degrees behind its inner end, which gives the slant.
        // The blades begin at radius 5, just outside the hub of 4.
        const double b = a - qDegreesToRadians(30.0);
        p.drawLine(c + QPointF(5 * std::cos(a), 5 * std::sin(a)),
                   c + QPointF(12 * std::cos(b), 12 * std::sin(b)));
    }
    p.setBrush(kInk);
    p.drawEllipse(c, 4.0, 4.0);
}

// Painted after the duct, because the filled trunk has to hide the duct's open end.
void drawChimney(QPainter &p)
{
    QPainterPath trunk;
    trunk.moveTo(kChimneyX - kChimneyBaseHalf, kChimneyBase);
    trunk.lineTo(kChimneyX - kChimneyTopHalf, kChimneyTop);
    trunk.lineTo(kChimneyX + kChimneyTopHalf, kChimneyTop);
    trunk.lineTo(kChimneyX + kChimneyBaseHalf, kChimneyBase);
    trunk.closeSubpath();
    p.setPen(QPen(kInk, weight::heavy, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(QColor(238, 238, 238));
    p.drawPath(trunk);
    // Courses of the brickwork.
    p.setPen(pen(QColor(150, 150, 150), weight::thin));
    for (double y = kChimneyTop + 24; y < kChimneyBase - 4; y += 24) {
        // Each course takes the trunk's width at its own height, less one pixel a side to stay
        // within the outline. The first, at y 456, is about 14.6 to each side before that trim.
        const double h = chimneyHalfAt(y);
        p.drawLine(QPointF(kChimneyX - h + 1, y), QPointF(kChimneyX + h - 1, y));
    }
    // Head ring and foundation.
    p.setPen(pen(kInk, 1.4));
    p.setBrush(QColor(200, 200, 200));
    // The ring rises 5 pixels above the trunk, and the height dimension starts from this upper
    // edge, so the two must change together.
    p.drawRect(QRectF(kChimneyX - kChimneyTopHalf - 3, kChimneyTop - 5, 2 * kChimneyTopHalf + 6, 5));
    const QRectF foundation(kChimneyX - kChimneyBaseHalf - 10, kChimneyBase, 2 * kChimneyBaseHalf + 20, 10);
    p.setBrush(Qt::white);
    p.drawRect(foundation);
    // The inset of one pixel keeps the hatching off the outline just drawn.
    hatch(p, foundation.adjusted(1, 1, -1, -1), 5);
}

void drawRoad(QPainter &p)
{
    p.setPen(pen(kInk, weight::normal));
    p.drawLine(QPointF(kRoadLeft, 40), QPointF(kRoadLeft, 688));
    p.drawLine(QPointF(kRoadRight, 40), QPointF(kRoadRight, 688));
    QPen centre = pen(QColor(110, 110, 110), weight::thin, Qt::CustomDashLine);
    // Dash lengths count in pen widths, so a change to the pen's weight also stretches the
    // pattern.
    centre.setDashPattern({10, 8});
    p.setPen(centre);
    p.drawLine(QPointF((kRoadLeft + kRoadRight) / 2, 40), QPointF((kRoadLeft + kRoadRight) / 2, 688));
}

// The track runs from x0 to a buffer stop at x1, centred on y. Only the right end is closed, so x0
// suits a picture edge or a cut. The legend draws its sample with this same function.
void drawRailway(QPainter &p, double y, double x0, double x1)
{
    p.setPen(pen(QColor(70, 70, 70), 1.0));
    // Sleepers reach 8 pixels either way and the rails lie at 4, drawn afterwards so that they
    // pass over the sleepers.
    for (double x = x0 + 3; x < x1; x += 8)
        p.drawLine(QPointF(x, y - 8), QPointF(x, y + 8));
    p.setPen(pen(kInk, 1.6));
    p.drawLine(QPointF(x0, y - 4), QPointF(x1, y - 4));
    p.drawLine(QPointF(x0, y + 4), QPointF(x1, y + 4));
    // Buffer stop at the dead end.
    p.setPen(pen(kInk, 2.4));
    p.drawLine(QPointF(x1, y - 9), QPointF(x1, y + 9));
}

void drawNorthArrow(QPainter &p, QPointF c)
{
    p.setPen(pen(kInk, weight::normal));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 14.0, 14.0);
    QPainterPath arrow;
    // The tip stands 18 above the centre, 4 beyond the ring, and the letter is set just above the
    // tip.
    arrow.moveTo(c + QPointF(0, -18));
    arrow.lineTo(c + QPointF(6, 10));
    arrow.lineTo(c + QPointF(0, 5));
    arrow.lineTo(c + QPointF(-6, 10));
    arrow.closeSubpath();
    p.setBrush(kInk);
    p.drawPath(arrow);
    p.setFont(pixelFont("DejaVu Sans Condensed", 12, true));
    textAt(p, c + QPointF(0, -20), "С", Qt::AlignHCenter | Qt::AlignBottom);
}

// Rows are laid out from the box's top left corner and do not adapt to its size, so a smaller box
// would be overrun.
void drawLegend(QPainter &p, const QRectF &box)
{
    p.setPen(pen(kInk, weight::normal));
    p.setBrush(Qt::white);
    p.drawRect(box);
    p.setFont(pixelFont("DejaVu Sans Condensed", 11, true));
    p.setPen(kInk);
    textAt(p, QPointF(box.center().x(), box.top() + 5), "УСЛОВНЫЕ ОБОЗНАЧЕНИЯ",
           Qt::AlignHCenter | Qt::AlignTop);
    p.setFont(pixelFont("DejaVu Sans Condensed", 11));

    const double sx = box.left() + 10, sw = 34, tx = sx + sw + 10;
    double y = box.top() + 36;
    // Writes the text beside the current sample and then moves y to the next row, so each sample
    // must be drawn before its caption. For a box at y 52 the six rows fall at 88, 112 and so on
    // to 208, inside the lower edge at 222.
    auto caption = [&](const QString &text) {
        p.setPen(kInk);
        textAt(p, QPointF(tx, y), text, Qt::AlignLeft | Qt::AlignVCenter);
        y += 24;
    };
    // Width and colours are the constants used for the real ducts, which keeps the sample matching
    // the plan.
    drawDucts(p, {bends({QPointF(sx, y), QPointF(sx + sw, y)}, 0)}, kDuctWidth, kInletFill, kInletEdge);
    caption("входной газоход");
    drawDucts(p, {bends({QPointF(sx, y), QPointF(sx + sw, y)}, 0)}, kOutletWidth, kOutletFill, kInk);
    caption("выходной газоход");
    p.setPen(pen(kInk, weight::normal));
    p.drawLine(QPointF(sx, y - 6), QPointF(sx + sw, y - 6));
    p.drawLine(QPointF(sx, y + 6), QPointF(sx + sw, y + 6));
    caption("автодорога");
    p.save();
    drawRailway(p, y, sx, sx + sw);
    p.restore();
    caption("железная дорога");
    const QRectF wall(sx, y - 5, sw, 10);
    p.setPen(pen(kInk, weight::normal));
    p.setBrush(Qt::white);
    p.drawRect(wall);
    hatch(p, wall, 5);
    caption("стена цеха");
    p.setPen(pen(kInk, 1.4));
    p.setBrush(QColor(176, 176, 176));
    p.drawEllipse(QPointF(sx + sw / 2, y), 8.0, 8.0);
    p.setBrush(kInk);
    p.drawEllipse(QPointF(sx + sw / 2, y), 2.5, 2.5);
    caption("дымосос");
}

}  // namespace

// Paints from back to front: site, buildings, ducts and equipment, then dimensions and captions.
// The order matters, since later shapes hide the open ends of earlier ones. Several helpers leave
// their own pen, brush and font behind, so code after them sets what it needs.
QImage drawInstallationPlan()
{
    QImage image = whiteCanvas(kWidth, kHeight);
    QPainter p(&image);
    prepare(p);

    // Title line.
    p.setPen(kInk);
    p.setFont(pixelFont("DejaVu Sans", 17, true));
    textAt(p, QPointF(kWidth / 2.0, 8), "ОСНОВНАЯ СХЕМА ГАЗООТБОРНОЙ МАГИСТРАЛИ",
           Qt::AlignHCenter | Qt::AlignTop);
    p.setFont(pixelFont("DejaVu Sans Condensed", 11, false, true));
    textAt(p, QPointF(kWidth / 2.0, 30), "план участка газоочистки, без масштаба",
           Qt::AlignHCenter | Qt::AlignTop);

    // Site: road, railway, the wall strip and the buildings.
    drawRoad(p);
    constexpr double railY = 560;
    // Drawn after the road, so the rails cross over it between x 168 and 200. The track stops at
    // 258, well short of the outlet duct at 312.
    drawRailway(p, railY, 0, 258);

    p.setPen(pen(kInk, weight::normal));
    p.setBrush(Qt::white);
    p.drawRect(kWall);
    hatch(p, kWall.adjusted(1, 1, -1, -1), 5);

    drawWorkshop(p, kShop1, kFurnace1, 1);
    drawWorkshop(p, kShop2, kFurnace2, 2);

    const QRectF compressor(420, 56, 180, 72);
    const QRectF pumps(384, 456, 116, 84);
    p.setBrush(Qt::NoBrush);
    for (const QRectF &b : {compressor, pumps}) {
        p.setPen(pen(kInk, weight::heavy));
        p.drawRect(b);
        p.setPen(pen(kInk, weight::thin));
        p.drawRect(b.adjusted(4, 4, -4, -4));
    }
    p.setFont(pixelFont("DejaVu Sans Condensed", 12, true));
    p.setPen(kInk);
    textAt(p, compressor.center(), "КОМПРЕССОРНАЯ", Qt::AlignHCenter | Qt::AlignVCenter);
    textAt(p, pumps.center(), "НАСОСНАЯ", Qt::AlignHCenter | Qt::AlignVCenter);

    // Inlet duct.
    const double hood = kFurnaceRadius - 2;
    const QPainterPath branch1 =
        bends({kFurnace1 + QPointF(hood, 0), QPointF(kHeaderX, kFurnace1.y())}, 0);
    // The main line runs from the second furnace along the header to one pixel inside the column's
    // top. The column is drawn next and covers that end.
    const QPainterPath main = bends({kFurnace2 + QPointF(hood, 0), QPointF(kHeaderX, kFurnace2.y()),
                                     QPointF(kHeaderX, kInletTopY), QPointF(kColumnX, kInletTopY),
                                     QPointF(kColumnX, kColumnTop + 1)},
                                    14);
    // Both paths go in one call: the branch ends on the header's axis, and the shared fill pass
    // wipes out the edges where they meet. Two calls would leave a line across the joint.
    drawDucts(p, {main, branch1}, kDuctWidth, kInletFill, kInletEdge);

    drawColumn(p);

    // Outlet duct from the foot of the column through the exhauster.
    const double outletY = kExhauster.y();
    // The trunk is sloped, so its side is looked up at the duct's height: 746 - 25.1 is about
    // 720.9. The run ends one pixel further in, beneath the trunk.
    const double chimneyEdge = kChimneyX - chimneyHalfAt(outletY);
    const QPainterPath outlet = bends({QPointF(kColumnX, kFoot - 1), QPointF(kColumnX, outletY),
                                       QPointF(kExhauster.x() - kExhausterRadius + 4, outletY)},
                                      16);
    // Begins at x 504, two pixels inside the casing's outlet end at 506, so the exhauster has to
    // be drawn after it to hide the seam.
    const QPainterPath toChimney = bends(
        {QPointF(kExhauster.x() + kExhausterRadius + 2, outletY), QPointF(chimneyEdge + 1, outletY)}, 0);
    // Follows the column, because the outlet starts one pixel above the foot and must lie over its
    // lower edge.
    drawDucts(p, {outlet, toChimney}, kOutletWidth, kOutletFill, kInk);

    drawChimney(p);
    drawExhauster(p);

    // Dimensions: the three straight sections of the main line, the outlet
    // runs and the chimney height. Lengths in metres, diameters in mm.
    p.setFont(pixelFont("DejaVu Sans Condensed", 11));
    // The shift moves the value's centre from x 152, which is on the hatched wall, to 108 inside
    // the workshop.
    dimension(p, QPointF(kFurnace2.x(), kFurnace2.y() + 6), QPointF(kHeaderX, kFurnace2.y() + 6),
              QPointF(0, 20), "L1 = 35 м", -44);
    dimension(p, QPointF(kHeaderX + 6, kFurnace2.y()), QPointF(kHeaderX + 6, kInletTopY),
              QPointF(16, 0), "L2 = 55 м");
    dimension(p, QPointF(kHeaderX, kInletTopY - 6), QPointF(kColumnX, kInletTopY - 6),
              QPointF(0, -14), "L3 = 28 м");
    dimension(p, QPointF(kColumnX - 8, kFoot + 3), QPointF(kColumnX - 8, outletY - 8),
              QPointF(-16, 0), "18 м");
    // Measured above the exhauster's casing, which rises above the duct, and
    // from the duct's outer face so no extension line runs along it.
    const double runY = outletY - 42;
    dimension(p, QPointF(kColumnX + kOutletWidth / 2 + 1.3, runY),
              QPointF(kExhauster.x(), runY), QPointF(0, -8), "24 м");
    dimension(p, QPointF(kExhauster.x(), runY), QPointF(kChimneyX, runY), QPointF(0, -8),
              "36 м", 20);
    {
        // Chimney height: extension lines from the head and the base, which
        // lie at different distances from the axis.
        const double x = kWidth - 24;
        const double top = kChimneyTop - 5;
        p.setPen(pen(kDimension, weight::thin));
        // Both extension lines leave a gap of 3 pixels: the head ring ends at x 762 and the line
        // starts at 765, the foundation ends at 784 and the line starts at 787.
        p.drawLine(QPointF(kChimneyX + kChimneyTopHalf + 6, top), QPointF(x + 4, top));
        p.drawLine(QPointF(kChimneyX + kChimneyBaseHalf + 13, kChimneyBase), QPointF(x + 4, kChimneyBase));
        dimensionLine(p, QPointF(x, top), QPointF(x, kChimneyBase), kDimension);
        p.setPen(kInk);
        rotatedTextAt(p, QPointF(x + 2, (top + kChimneyBase) / 2), "H = 45 м", 90,
                      Qt::AlignHCenter | Qt::AlignTop);
    }

    // Captions with leaders.
    p.setFont(pixelFont("DejaVu Sans Condensed", 11));
    p.setPen(kInk);
    textAt(p, QPointF(104, kFurnace1.y() - kDuctWidth / 2 - 3), "Ø 1250",
           Qt::AlignLeft | Qt::AlignBottom);
    textAt(p, QPointF(646, outletY + 18), "Ø 1000", Qt::AlignLeft | Qt::AlignTop);
    // Ends on the lower face of the duct, at y 623, rather than on its axis.
    leader(p, QPointF(644, outletY + 24), QPointF(632, outletY + kOutletWidth / 2 + 1));

    p.setFont(pixelFont("DejaVu Sans Condensed", 12, true));
    textAt(p, QPointF(384, 150), "КОЛОННА ГАЗООЧИСТКИ", Qt::AlignLeft | Qt::AlignVCenter);
    p.setFont(pixelFont("DejaVu Sans Condensed", 11, false, true));
    textAt(p, QPointF(384, 166), "(градиентный сепаратор)", Qt::AlignLeft | Qt::AlignVCenter);
    leader(p, QPointF(382, 150), QPointF(kColumnX + 10, 150));

    p.setFont(pixelFont("DejaVu Sans Condensed", 12, true));
    textAt(p, QPointF(384, 250), "ПЫЛЕУЛОВИТЕЛИ", Qt::AlignLeft | Qt::AlignVCenter);
    p.setFont(pixelFont("DejaVu Sans Condensed", 11, false, true));
    textAt(p, QPointF(384, 266), "инерционно-вакуумные", Qt::AlignLeft | Qt::AlignVCenter);
    // The end point (356, 250) falls inside the middle collector, which covers x 342 to 360 and
    // starts at y 238.
    leader(p, QPointF(382, 250), QPointF(kColumnX + kColumnHalf + 22, 250));

    p.setFont(pixelFont("DejaVu Sans Condensed", 12, true));
    // Starts at x 500 to clear the motor, whose right side is at 492.
    textAt(p, kExhauster + QPointF(20, 36), "ДЫМОСОС ДН-19", Qt::AlignLeft | Qt::AlignVCenter);
    textAt(p, QPointF(kChimneyX, kChimneyTop - 12), "ДЫМОВАЯ ТРУБА",
           Qt::AlignHCenter | Qt::AlignBottom);

    p.setFont(pixelFont("DejaVu Sans Condensed", 11, true));
    label(p, QPointF(20, railY - 24), "Ж/Д ПУТЬ", Qt::AlignLeft | Qt::AlignVCenter);
    p.save();
    // Moves the origin to the road's centre line, in the stretch between the wall's end at 466 and
    // the railway. The label's white patch turns with the text and interrupts the dashes beneath
    // it.
    p.translate((kRoadLeft + kRoadRight) / 2, 506);
    p.rotate(-90);
    label(p, QPointF(0, 0), "АВТОДОРОГА", Qt::AlignHCenter | Qt::AlignVCenter);
    // Without this the north arrow and the legend would be drawn rotated about the road.
    p.restore();

    drawNorthArrow(p, QPointF(60, 640));
    // The box ends at y 222, which leaves 16 pixels to the corner kept empty for the screen's
    // buttons.
    drawLegend(p, QRectF(640, 52, 170, 170));

    // Ends painting before the image is returned, so that no active painter is still attached to
    // it when it is handed over.
    p.end();
    return image;
}

}  // namespace gen

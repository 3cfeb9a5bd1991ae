// The exhauster's aerodynamic characteristic for the results screen: vane
// curves, efficiency contours and the open-vane power curve, with pressure,
// power and flow scales for 600, 750 and 1000 min^-1.
#include "exhauster_model.h"
#include "paint_kit.h"
#include "pictures.h"

#include <QFontMetricsF>
#include <QPainterPath>

#include <array>
#include <cmath>
#include <functional>

namespace gen {
namespace {

namespace ex = exhauster;

// The power curve spans the open-vane curve's working range.
constexpr double kPowerEnd = ex::kCurveEnd * ex::kBestFlow;

constexpr int kWidth = 434;
constexpr int kHeight = 450;

// Plot frame and the rated-speed ranges it spans.
constexpr double kLeft = 96, kRight = 338, kTop = 52, kBottom = 356;
constexpr double kFlowMax = 150.0;      // thousand m3/h
constexpr double kPressureMax = 600.0;  // daPa
constexpr double kPowerMax = 320.0;     // kW

constexpr double kScaleGap = 32.0;  // between the axes of the three speeds
constexpr double kRowGap = 20.0;    // between the three flow rows

const QColor kInk(0, 0, 0);
const QColor kGridMajor(200, 200, 200);
const QColor kGridMinor(228, 228, 228);
const QColor kEfficiency(0, 70, 170);
const QColor kPower(170, 0, 0);

double xOf(double q) { return kLeft + q / kFlowMax * (kRight - kLeft); }
double yOfPressure(double p) { return kBottom - p / kPressureMax * (kBottom - kTop); }
double yOfPower(double n) { return kBottom - n / kPowerMax * (kBottom - kTop); }

QPointF onChart(double q, double p) { return {xOf(q), yOfPressure(p)}; }

// One speed's scale: label step and tick step in that speed's own units.
struct Scale {
    double speed;
    double major;
    double minor;
};
// Innermost (next to the plot) is the rated speed, outward the lower ones.
constexpr std::array<Scale, 3> kPressureScales{{{1000, 100, 50}, {750, 50, 25}, {600, 40, 20}}};
constexpr std::array<Scale, 3> kPowerScales{{{1000, 40, 20}, {750, 20, 10}, {600, 10, 5}}};
constexpr std::array<Scale, 3> kFlowScales{{{1000, 20, 10}, {750, 20, 10}, {600, 10, 5}}};

QString number(double v)
{
    return QString::number(v, 'f', 0);
}

// Steps through a scale in its own units, mapped to rated-speed units.
void forTicks(const Scale &s, double ratedMax, const std::function<double(double)> &toRated,
              const std::function<void(double rated, double value, bool major)> &tick)
{
    for (int i = 0;; ++i) {
        const double value = i * s.minor;
        const double rated = toRated(value);
        if (rated > ratedMax + 1e-9)
            break;
        const bool major = std::fmod(value + 1e-9, s.major) < 1e-6;
        tick(rated, value, major);
    }
}

void drawVerticalScale(QPainter &p, double axisX, const Scale &s, double ratedMax,
                       const std::function<double(double)> &toRated,
                       const std::function<double(double)> &yOf, bool numbersLeft)
{
    p.setPen(pen(kInk, 1.0));
    p.drawLine(QPointF(axisX, kTop), QPointF(axisX, kBottom));
    const double dir = numbersLeft ? -1.0 : 1.0;
    forTicks(s, ratedMax, toRated, [&](double rated, double value, bool major) {
        const double y = std::round(yOf(rated)) + 0.5;
        p.drawLine(QPointF(axisX, y), QPointF(axisX + dir * (major ? 5.0 : 3.0), y));
        if (major)
            textAt(p, QPointF(axisX + dir * 7.0, y), number(value),
                   (numbersLeft ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    });
}

void drawFlowRow(QPainter &p, double rowY, const Scale &s)
{
    p.setPen(pen(kInk, 1.0));
    p.drawLine(QPointF(kLeft, rowY), QPointF(kRight, rowY));
    forTicks(s, kFlowMax, [&](double v) { return v * ex::kRatedSpeed / s.speed; },
             [&](double rated, double value, bool major) {
                 const double x = std::round(xOf(rated)) + 0.5;
                 p.drawLine(QPointF(x, rowY), QPointF(x, rowY + (major ? 5.0 : 3.0)));
                 if (major)
                     textAt(p, QPointF(x, rowY + 5.5), number(value),
                            Qt::AlignHCenter | Qt::AlignTop);
             });
}

// "P" with a subscript "v" followed by `rest`, centred on `centre`.
void subscripted(QPainter &p, QPointF centre, const QString &main, const QString &sub,
                 const QString &rest, const QFont &font)
{
    QFont small = font;
    small.setPixelSize(font.pixelSize() * 3 / 4);
    const QFontMetricsF fm(font), sm(small);
    const double total = fm.horizontalAdvance(main) + sm.horizontalAdvance(sub)
                         + fm.horizontalAdvance(rest);
    const double baseline = centre.y() + (fm.ascent() - fm.descent()) / 2;
    double x = centre.x() - total / 2;
    p.setFont(font);
    p.drawText(QPointF(x, baseline), main);
    x += fm.horizontalAdvance(main);
    p.setFont(small);
    p.drawText(QPointF(x, baseline + 3), sub);
    x += sm.horizontalAdvance(sub);
    p.setFont(font);
    p.drawText(QPointF(x, baseline), rest);
}

QPainterPath vaneCurve(double vane)
{
    QPainterPath path;
    constexpr int steps = 80;
    for (int i = 0; i <= steps; ++i) {
        const double x = ex::kCurveStart + (ex::kCurveEnd - ex::kCurveStart) * i / steps;
        const double q = x * ex::kBestFlow * ex::bestFlowFactor(vane);
        const QPointF pt = onChart(q, ex::pressure(q, vane));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    return path;
}

// The contour of one efficiency: where each vane curve reaches `level`, on
// the low-flow side from the open curve down to the tip, and back up on the
// high-flow side.
QPainterPath efficiencyContour(double level)
{
    const double tip = ex::vaneAtPeakEfficiency(level);
    constexpr int steps = 60;
    QList<QPointF> low, high;
    for (int i = 0; i <= steps; ++i) {
        const double u = double(i) / steps;
        const double vane = tip * (1.0 - (1.0 - u) * (1.0 - u));  // dense near the tip
        const double ratio = std::max(0.0, 1.0 - level / ex::peakEfficiency(vane));
        const double best = ex::kBestFlow * ex::bestFlowFactor(vane);
        const double q0 = best * (1.0 - std::sqrt(ratio));
        const double q1 = best * (1.0 + std::sqrt(ratio));
        low.append(onChart(q0, ex::pressure(q0, vane)));
        high.prepend(onChart(q1, ex::pressure(q1, vane)));
    }
    QPainterPath path(low.first());
    for (const QPointF &pt : low)
        path.lineTo(pt);
    for (const QPointF &pt : high)
        path.lineTo(pt);
    return path;
}

// A point on the high-flow side of a contour, where the curves stand apart.
QPointF contourLabelPoint(double level, double share)
{
    const double vane = ex::vaneAtPeakEfficiency(level) * share;
    const double ratio = 1.0 - level / ex::peakEfficiency(vane);
    const double q = ex::kBestFlow * ex::bestFlowFactor(vane) * (1.0 + std::sqrt(ratio));
    return onChart(q, ex::pressure(q, vane));
}

// Text on a white patch, so the grid and the curves do not run through it.
void knockoutText(QPainter &p, QPointF anchor, const QString &text, Qt::Alignment align)
{
    const QFontMetricsF fm(p.font());
    const double w = fm.horizontalAdvance(text);
    double x = anchor.x() - ((align & Qt::AlignHCenter) ? w / 2 : 0.0);
    p.fillRect(QRectF(x - 1.5, anchor.y() - fm.ascent() / 2 - 2.0, w + 3.0, fm.ascent() + 3.0),
               Qt::white);
    textAt(p, anchor, text, align | Qt::AlignVCenter);
}

}  // namespace

QImage drawExhausterChart()
{
    QImage image = whiteCanvas(kWidth, kHeight);
    QPainter p(&image);
    prepare(p);

    const QFont numbers = pixelFont("DejaVu Sans Condensed", 10);
    const QFont caption = pixelFont("DejaVu Sans Condensed", 11, true);
    const QFont small = pixelFont("DejaVu Sans Condensed", 10, false, true);

    // Grid on the rated-speed scales.
    for (int q = 10; q < kFlowMax; q += 10) {
        p.setPen(pen(q % 20 == 0 ? kGridMajor : kGridMinor, 1.0));
        const double x = std::round(xOf(q)) + 0.5;
        p.drawLine(QPointF(x, kTop), QPointF(x, kBottom));
    }
    for (int v = 50; v < kPressureMax; v += 50) {
        p.setPen(pen(v % 100 == 0 ? kGridMajor : kGridMinor, 1.0));
        const double y = std::round(yOfPressure(v)) + 0.5;
        p.drawLine(QPointF(kLeft, y), QPointF(kRight, y));
    }

    // Scales: pressure left, power right, flow below; one per speed.
    p.setFont(numbers);
    for (size_t i = 0; i < kPressureScales.size(); ++i) {
        const Scale s = kPressureScales[i];
        const double k = s.speed / ex::kRatedSpeed;
        drawVerticalScale(p, kLeft - kScaleGap * double(i), s, kPressureMax,
                          [k](double v) { return v / (k * k); }, yOfPressure, true);
    }
    for (size_t i = 0; i < kPowerScales.size(); ++i) {
        const Scale s = kPowerScales[i];
        const double k = s.speed / ex::kRatedSpeed;
        drawVerticalScale(p, kRight + kScaleGap * double(i), s, kPowerMax,
                          [k](double v) { return v / (k * k * k); }, yOfPower, false);
    }
    for (size_t i = 0; i < kFlowScales.size(); ++i)
        drawFlowRow(p, kBottom + kRowGap * double(i), kFlowScales[i]);

    // Headers over the scales and names of the flow rows.
    p.setPen(kInk);
    const double leftMid = (kLeft - 2 * kScaleGap + kLeft) / 2 - 8;
    const double rightMid = (kRight + kRight + 2 * kScaleGap) / 2 + 8;
    subscripted(p, QPointF(leftMid, 9), "P", "v", ", даПа", caption);
    p.setFont(caption);
    textAt(p, QPointF(rightMid, 9), "N, кВт", Qt::AlignHCenter | Qt::AlignVCenter);
    p.setFont(small);
    textAt(p, QPointF(leftMid, 24), "при n, мин⁻¹", Qt::AlignHCenter | Qt::AlignVCenter);
    textAt(p, QPointF(rightMid, 24), "при n, мин⁻¹", Qt::AlignHCenter | Qt::AlignVCenter);
    p.setFont(pixelFont("DejaVu Sans Condensed", 10, true));
    for (size_t i = 0; i < 3; ++i) {
        const double offset = kScaleGap * double(i);
        textAt(p, QPointF(kLeft - offset - 4, kTop - 8), number(kPressureScales[i].speed),
               Qt::AlignHCenter | Qt::AlignBottom);
        textAt(p, QPointF(kRight + offset + 4, kTop - 8), number(kPowerScales[i].speed),
               Qt::AlignHCenter | Qt::AlignBottom);
        textAt(p, QPointF(kLeft - 8, kBottom + kRowGap * double(i) + 11),
               QStringLiteral("%1 мин⁻¹").arg(number(kFlowScales[i].speed)),
               Qt::AlignRight | Qt::AlignVCenter);
    }
    p.setFont(caption);
    textAt(p, QPointF((kLeft + kRight) / 2, kBottom + 3 * kRowGap + 10), "Q, тыс. м³/ч",
           Qt::AlignHCenter | Qt::AlignTop);

    p.setClipRect(QRectF(kLeft, kTop, kRight - kLeft, kBottom - kTop));

    // Efficiency contours under the vane curves.
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kEfficiency, 1.0));
    for (double level : {0.5, 0.6, 0.7, 0.8})
        p.drawPath(efficiencyContour(level));

    // Power at open vanes.
    {
        QPainterPath power;
        for (int i = 0; i <= 70; ++i) {
            const double q = kPowerEnd * i / 70;
            const QPointF pt(xOf(q), yOfPower(ex::openPower(q)));
            if (i == 0)
                power.moveTo(pt);
            else
                power.lineTo(pt);
        }
        p.setPen(QPen(kPower, 1.6, Qt::DashLine, Qt::FlatCap, Qt::RoundJoin));
        p.drawPath(power);
    }

    // Vane curves, the open one heavier.
    for (int vane = 70; vane >= 0; vane -= 10) {
        p.setPen(QPen(kInk, vane == 0 ? 1.8 : 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(vaneCurve(vane));
    }
    p.setClipping(false);

    // Labels: vane angles past the right end of each curve.
    p.setFont(numbers);
    p.setPen(kInk);
    for (int vane = 0; vane <= 70; vane += 10) {
        const double q = ex::kCurveEnd * ex::kBestFlow * ex::bestFlowFactor(vane);
        const QPointF end = onChart(q, ex::pressure(q, vane));
        textAt(p, end + QPointF(1, 3), QStringLiteral("%1°").arg(vane),
               Qt::AlignHCenter | Qt::AlignTop);
    }

    // Efficiency levels under the tip of each contour, and the best point.
    p.setPen(kEfficiency);
    for (double level : {0.5, 0.6, 0.7, 0.8})
        knockoutText(p, contourLabelPoint(level, 0.5),
                     QString::number(level, 'f', 1).replace('.', ','), Qt::AlignHCenter);
    const QPointF best = onChart(ex::kBestFlow, ex::openPressure(ex::kBestFlow));
    p.setBrush(kEfficiency);
    p.setPen(Qt::NoPen);
    p.drawEllipse(best, 2.6, 2.6);
    p.setPen(kEfficiency);
    textAt(p, best + QPointF(6, -6), "η = 0,85", Qt::AlignLeft | Qt::AlignBottom);

    // Power named at its low-flow end, where no vane curve runs.
    p.setPen(kPower);
    textAt(p, QPointF(xOf(3), yOfPower(ex::openPower(3)) - 7), "N при 0°",
           Qt::AlignLeft | Qt::AlignBottom);

    // Conditions the curves hold for.
    p.setPen(kInk);
    p.setFont(numbers);
    const QRectF box(kRight - 96, kTop + 6, 90, 32);
    p.setBrush(Qt::white);
    p.setPen(pen(kInk, 0.8));
    p.drawRect(box);
    p.setPen(kInk);
    textAt(p, QPointF(box.left() + 6, box.top() + 9), "t = 100 °C", Qt::AlignLeft | Qt::AlignVCenter);
    textAt(p, QPointF(box.left() + 6, box.top() + 23), "p = 760 мм рт. ст.",
           Qt::AlignLeft | Qt::AlignVCenter);

    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kInk, 1.2));
    p.drawRect(QRectF(kLeft, kTop, kRight - kLeft, kBottom - kTop));
    p.end();
    return image;
}

}  // namespace gen

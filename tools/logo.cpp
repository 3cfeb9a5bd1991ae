// The program's icon: a light-blue disc with a three-armed whirl (gas drawn
// into the duct) and the word "Газ" in white italic across a darker band.
#include "paint_kit.h"
#include "pictures.h"

#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

namespace gen {
namespace {

constexpr int kSize = 64;
constexpr int kScale = 4;  // drawn large and reduced, for even edges at 64 px

QPointF polar(QPointF centre, double radius, double degrees)
{
    const double a = qDegreesToRadians(degrees);
    return centre + QPointF(radius * std::cos(a), -radius * std::sin(a));
}

// One arm: a tapering band that turns 150 degrees on its way out from the
// hub, so three of them read as a whirl rather than as spokes.
QPainterPath arm(QPointF centre, double startDegrees, double innerRadius, double outerRadius)
{
    constexpr int steps = 48;
    QPainterPath path;
    QList<QPointF> back;
    for (int i = 0; i <= steps; ++i) {
        const double t = double(i) / steps;
        const double r = innerRadius + (outerRadius - innerRadius) * t;
        const double turn = startDegrees + 150.0 * t;
        // Widest two thirds of the way out, pointed at the hub and at the rim.
        const double width = 4.0 + 70.0 * std::pow(std::sin(M_PI * std::pow(t, 1.6)), 0.8);
        const QPointF lead = polar(centre, r, turn);
        const QPointF trail = polar(centre, r, turn - width);
        if (i == 0)
            path.moveTo(lead);
        else
            path.lineTo(lead);
        back.prepend(trail);
    }
    for (const QPointF &pt : back)
        path.lineTo(pt);
    path.closeSubpath();
    return path;
}

}  // namespace

QImage drawLogo()
{
    const int big = kSize * kScale;
    QImage canvas = whiteCanvas(big, big);
    QPainter p(&canvas);
    prepare(p);

    const QPointF c(big / 2.0, big / 2.0);
    const double radius = big / 2.0 - 6;

    QRadialGradient disc(c - QPointF(radius * 0.3, radius * 0.35), radius * 1.4);
    disc.setColorAt(0.0, QColor(150, 206, 246));
    disc.setColorAt(0.6, QColor(108, 176, 232));
    disc.setColorAt(1.0, QColor(78, 150, 218));
    p.setPen(pen(QColor(60, 128, 200), 7.0));
    p.setBrush(disc);
    p.drawEllipse(c, radius, radius);

    QPainterPath clip;
    clip.addEllipse(c, radius - 4, radius - 4);
    p.setClipPath(clip);

    // Three arms in two lighter shades, turning anticlockwise.
    const QColor armFill(226, 243, 255);
    const QColor armEdge(66, 136, 204);
    for (int k = 0; k < 3; ++k) {
        p.setPen(QPen(armEdge, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(armFill);
        p.drawPath(arm(c, 100.0 + 120.0 * k, 8.0, radius - 8));
    }
    p.setBrush(QColor(226, 243, 255));
    p.drawEllipse(c, 14.0, 14.0);

    // The band that carries the word, a deeper blue so white reads on it.
    const QRectF band(0, c.y() - 26, big, 52);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 136, 212));
    p.drawRect(band);
    p.setPen(pen(QColor(40, 110, 186), 3.0));
    p.drawLine(band.topLeft(), band.topRight());
    p.drawLine(band.bottomLeft(), band.bottomRight());

    QFont word = pixelFont("Liberation Serif", 60, true, true);
    p.setFont(word);
    p.setPen(Qt::white);
    textAt(p, QPointF(c.x() - 2, c.y() + 2), QStringLiteral("Газ"),
           Qt::AlignHCenter | Qt::AlignVCenter);
    p.end();

    return canvas.scaled(kSize, kSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

}  // namespace gen

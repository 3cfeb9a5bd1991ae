// The program's icon: a light-blue disc with a three-armed whirl (gas drawn
// into the duct) and the word "Газ" in white italic across a darker band.
#include "paint_kit.h"
#include "pictures.h"

#include <QPainterPath>
#include <QPainterPathStroker>
#include <QRadialGradient>
#include <QSvgGenerator>
#include <QtMath>

namespace gen {
namespace {

constexpr int kScale = 4;  // drawn large and reduced, for even edges at every size
constexpr double kUnits = 256.0;  // the drawing's own square: 64 px drawn at kScale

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

// The emblem on a square of kUnits. A raster painter clips to the disc; an
// SVG one cannot (QSvgGenerator writes no clip paths), so for it every shape
// is cut to the disc before it is drawn and the word is drawn as outlines.
void paintLogo(QPainter &p, bool vector)
{
    constexpr double big = kUnits;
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
    if (!vector)
        p.setClipPath(clip);
    // Fills `shape` with `fill` and strokes it with `edge`, inside the disc.
    auto draw = [&p, &clip, vector](const QPainterPath &shape, const QPen &edge,
                                    const QBrush &fill) {
        if (!vector) {
            p.setPen(edge);
            p.setBrush(fill);
            p.drawPath(shape);
            return;
        }
        p.setPen(Qt::NoPen);
        if (fill.style() != Qt::NoBrush) {
            p.setBrush(fill);
            p.drawPath(shape.intersected(clip));
        }
        if (edge.style() != Qt::NoPen) {
            p.setBrush(edge.brush());
            p.drawPath(QPainterPathStroker(edge).createStroke(shape).intersected(clip));
        }
    };

    // Three arms in two lighter shades, turning anticlockwise.
    const QColor armFill(226, 243, 255);
    const QColor armEdge(66, 136, 204);
    const QPen armPen(armEdge, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    for (int k = 0; k < 3; ++k)
        draw(arm(c, 100.0 + 120.0 * k, 8.0, radius - 8), armPen, armFill);
    QPainterPath hub;
    hub.addEllipse(c, 14.0, 14.0);
    draw(hub, armPen, QColor(226, 243, 255));

    // The band that carries the word, a deeper blue so white reads on it.
    const QRectF band(0, c.y() - 26, big, 52);
    QPainterPath bandShape;
    bandShape.addRect(band);
    draw(bandShape, Qt::NoPen, QColor(58, 136, 212));
    for (const QLineF &edge : {QLineF(band.topLeft(), band.topRight()),
                               QLineF(band.bottomLeft(), band.bottomRight())}) {
        QPainterPath line;
        line.moveTo(edge.p1());
        line.lineTo(edge.p2());
        draw(line, pen(QColor(40, 110, 186), 3.0), Qt::NoBrush);
    }

    const QFont word = pixelFont("Liberation Serif", 60, true, true);
    const QPointF wordCentre(c.x() - 2, c.y() + 2);
    const QString text = QStringLiteral("Газ");
    if (vector) {
        draw(textPathAt(word, wordCentre, text, Qt::AlignHCenter | Qt::AlignVCenter), Qt::NoPen,
             Qt::white);
    } else {
        p.setFont(word);
        p.setPen(Qt::white);
        textAt(p, wordCentre, text, Qt::AlignHCenter | Qt::AlignVCenter);
    }
}

}  // namespace

QImage drawLogo(int size)
{
    const int big = size * kScale;
    QImage canvas = whiteCanvas(big, big);
    QPainter p(&canvas);
    p.scale(big / kUnits, big / kUnits);
    paintLogo(p, false);
    p.end();
    return canvas.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QString writeLogoSvg(const QString &path)
{
    QSvgGenerator svg;
    svg.setFileName(path);
    svg.setSize(QSize(int(kUnits), int(kUnits)));
    svg.setViewBox(QRectF(0, 0, kUnits, kUnits));
    svg.setTitle(QStringLiteral("ГАЗОРАСЧЕТ"));
    svg.setDescription(QStringLiteral("The program's icon"));
    QPainter p;
    if (!p.begin(&svg))
        return QStringLiteral("cannot write the file");
    p.fillRect(QRectF(0, 0, kUnits, kUnits), Qt::white);
    paintLogo(p, true);
    return p.end() ? QString() : QStringLiteral("cannot write the file");
}

}  // namespace gen

// The four pictures the program carries, and the icon set of the menu entry.
// Each function draws one picture at its final pixel size; main.cpp writes
// them out.
#pragma once

#include <QImage>
#include <QString>

namespace gen {

QImage drawLogo(int size = 64);  // size x size, opaque, ready to be palettised
QImage drawSeparator();         // 371 x 171
QImage drawExhausterChart();    // 434 x 450
QImage drawInstallationPlan();  // 817 x 697

// The logo as a scalable SVG for icon themes; returns an error text or "".
QString writeLogoSvg(const QString &path);

}  // namespace gen

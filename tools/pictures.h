// The four pictures the program carries. Each function draws one picture at
// its final pixel size; main.cpp writes them out.
#pragma once

#include <QImage>

namespace gen {

QImage drawLogo();              // 64 x 64, opaque, ready to be palettised
QImage drawSeparator();         // 371 x 171
QImage drawExhausterChart();    // 434 x 450
QImage drawInstallationPlan();  // 817 x 697

}  // namespace gen

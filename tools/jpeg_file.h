// JPEG output through libjpeg, because Qt's writer always halves the colour
// resolution (4:2:0), which bleeds the thin red and blue lines and captions.
#pragma once

#include <QImage>
#include <QString>

namespace gen {

// Baseline JPEG with full-resolution colour (4:4:4) and the image's density
// in the JFIF header. Returns an error text, empty on success.
QString writeJpeg(const QImage &image, const QString &path, int quality);

}  // namespace gen

// An opaque picture reduced to an 8-bit palette, and the two files written
// from it: a palette PNG and a 256-colour ICO.
#pragma once

#include <QImage>
#include <QString>

namespace gen {

// Median-cut palette of at most `colours` entries; every entry is opaque, so
// the PNG gets no transparency chunk. Pixels map to the nearest entry.
QImage toPalette(const QImage &opaque, int colours = 256);

// A single-image ICO holding an 8-bit palette DIB with an all-opaque mask.
// Written by hand because Qt's ICO writer stores 32-bit images.
bool writePaletteIco(const QImage &indexed, const QString &path);

}  // namespace gen

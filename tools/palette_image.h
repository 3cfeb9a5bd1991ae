// An opaque picture reduced to an 8-bit palette, for a palette PNG.
#pragma once

#include <QImage>

namespace gen {

// Median-cut palette of at most `colours` entries; every entry is opaque, so
// the PNG gets no transparency chunk. Pixels map to the nearest entry.
QImage toPalette(const QImage &opaque, int colours = 256);

}  // namespace gen

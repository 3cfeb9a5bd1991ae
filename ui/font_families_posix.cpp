#include "ui/font_families.h"

namespace ui {

// fontconfig resolves Times New Roman to its metric twin Liberation Serif
// (fonts-liberation), which has Cyrillic.
const char *drawnSerifFamily() { return kDesignSerif; }

// "MS Sans Serif" is a Windows raster font that Linux does not have; its
// stand-in is Liberation Sans (Arial metrics, Cyrillic, from the same font
// package as the serif).
const char *drawnSansFamily() { return "Liberation Sans"; }

} // namespace ui

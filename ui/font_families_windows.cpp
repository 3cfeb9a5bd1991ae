#include "ui/font_families.h"

namespace ui {

// Windows has Times New Roman itself.
const char *drawnSerifFamily() { return kDesignSerif; }

// Windows' "MS Sans Serif" is a raster font, and Qt lists outline fonts
// only: asked for by name, it is not found and Qt falls back to whatever
// it finds first, a serif. Every Windows since 2000 has its outline twin,
// with the same metrics and with Cyrillic.
const char *drawnSansFamily() { return "Microsoft Sans Serif"; }

} // namespace ui

#include "ui/font_families.h"

// Should a font the design is drawn in be missing all the same, Qt takes
// the first family it lists, whatever its kind: under Wine that is C059, a
// serif. So each list goes on to fonts of the same metrics and kind: Arial,
// on every Windows, and last the Linux twins, which Wine lists from the
// system where it runs the program without Windows' fonts.

namespace ui {

// Windows has Times New Roman itself.
std::span<const char *const> drawnSerifFamilies()
{
    static constexpr const char *families[] = {kDesignSerif, "Liberation Serif"};
    return families;
}

// Windows' "MS Sans Serif" is a raster font, and Qt lists outline fonts
// only: asked for by name, it is not found. Every Windows since 2000 has its
// outline twin, with the same metrics and with Cyrillic.
std::span<const char *const> drawnSansFamilies()
{
    static constexpr const char *families[] = {"Microsoft Sans Serif", "Arial", "Liberation Sans"};
    return families;
}

} // namespace ui

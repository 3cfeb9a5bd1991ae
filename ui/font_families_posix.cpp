#include "ui/font_families.h"

namespace ui {

// fontconfig resolves Times New Roman to its metric twin Liberation Serif
// (fonts-liberation), which has Cyrillic.
std::span<const char *const> drawnSerifFamilies()
{
    static constexpr const char *families[] = {kDesignSerif};
    return families;
}

// "MS Sans Serif" is a Windows raster font that Linux does not have; its
// stand-in is Liberation Sans (Arial metrics, Cyrillic, from the same font
// package as the serif).
std::span<const char *const> drawnSansFamilies()
{
    static constexpr const char *families[] = {"Liberation Sans"};
    return families;
}

} // namespace ui

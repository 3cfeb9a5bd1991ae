// The sans-serif family the screens ask for, per system.
#pragma once

namespace ui {

#ifdef _WIN32
// Windows draws the design's own bitmap font.
inline constexpr const char *kSansFamily = "MS Sans Serif";
#else
// "MS Sans Serif" is a Windows bitmap font that Linux does not have; its
// stand-in is Liberation Sans (Arial metrics, Cyrillic, from the same font
// package as the serif).
inline constexpr const char *kSansFamily = "Liberation Sans";
#endif

} // namespace ui

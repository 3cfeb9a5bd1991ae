// The design's two font families, as its tables name them, and the family
// each is drawn in on this system: the one place that chooses it is
// font_families_windows.cpp or font_families_posix.cpp, whichever CMake
// builds.
#pragma once

namespace ui {

inline constexpr const char *kDesignSerif = "Times New Roman";
inline constexpr const char *kDesignSans = "MS Sans Serif";

// The family drawn where the design names kDesignSerif or kDesignSans.
const char *drawnSerifFamily();
const char *drawnSansFamily();

} // namespace ui

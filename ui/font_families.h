// The design's two font families, as its tables name them, and the families
// each is drawn in on this system: the one place that chooses them is
// font_families_windows.cpp or font_families_posix.cpp, whichever CMake
// builds.
#pragma once

#include <span>

namespace ui {

inline constexpr const char *kDesignSerif = "Times New Roman";
inline constexpr const char *kDesignSans = "MS Sans Serif";

// The families drawn where the design names kDesignSerif or kDesignSans:
// first the one meant, then what stands in should it be missing, each of
// the same kind; a font never falls back to an unrelated family.
std::span<const char *const> drawnSerifFamilies();
std::span<const char *const> drawnSansFamilies();

} // namespace ui

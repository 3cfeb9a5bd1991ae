// What the process needs from its operating system before Qt starts. One
// source file per system implements it; CMake picks the one to build.
#pragma once

namespace ui {

void prepareProcessStart();

} // namespace ui

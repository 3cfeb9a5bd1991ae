// What the process needs from its operating system before Qt starts. One
// source file per system implements it; CMake picks the one to build.
#pragma once

namespace ui {

// Before the application object is made.
void prepareProcessStart();
// Once it is made, before the screens and their start-up threads.
void prepareApplication();

} // namespace ui

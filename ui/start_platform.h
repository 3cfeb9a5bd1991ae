// What the process needs from its operating system before Qt starts. One
// source file per system implements it; CMake picks the one to build.
#pragma once

namespace ui {

// Before the application object is made.
void prepareProcessStart();
// Once the application object is made, on the interface thread, before
// the start-up threads (StartUpWork does it).
void prepareStartUpThreads();

} // namespace ui

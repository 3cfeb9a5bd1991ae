// What the process needs from its operating system before Qt starts. One
// source file per system implements it; CMake picks the one to build.
#pragma once

#include <cstddef>

namespace ui {

// Before the application object is made.
void prepareProcessStart();
// Once the application object is made, on the interface thread, before
// the start-up threads (StartUpWork does it).
void prepareStartUpThreads();
// Bytes of address space the process may still map under its limit
// (ulimit -v); the largest size_t where there is no limit or it cannot be
// read.
std::size_t addressSpaceLeft();

} // namespace ui

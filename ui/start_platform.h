// What the process needs from its operating system before Qt starts. One
// source file per system implements it; CMake picks the one to build.
#pragma once

#include <cstddef>
#include <string>

namespace ui {

// Before the application object is made. Empty, or why the program cannot
// start at all, for the user.
std::string prepareProcessStart();
// Once the application object is made, on the interface thread, before
// the start-up threads (StartUpWork does it).
void prepareStartUpThreads();

// True where a limit that every thread's stack counts against is set: on the
// address space or on data (ulimit -v, -d). prepareProcessStart has then
// given threads small stacks.
bool threadsLimited();

// What a whole run still maps from the point where the program checks its
// room, against each kind of limit.
struct RunRoom {
    std::size_t addressSpace = 0;   // all mappings (ulimit -v)
    std::size_t data = 0;           // private writable mappings (ulimit -d)
};
// Why the limits set leave too little room for a run that needs that much,
// for the user (which limit, what it leaves, what a run needs); empty where
// there is room.
std::string whyNoRoom(const RunRoom &need);
// The threads of the process that the system still counts; 0 where that
// cannot be read.
int threadCount();
// The limits that thread creation meets, as the user sets them ("ulimit -u
// 4"), for a message; empty where none is set.
std::string threadLimitsSet();

} // namespace ui

// The processes the bench starts and watches: start and stop them, and
// what the kernel says of them (memory, CPU time, mapped files).
#pragma once

#include <set>
#include <string>
#include <sys/types.h>

namespace bench {

// Starts the program at path with the bench's environment; ends the bench if it cannot.
pid_t start(const std::string &path);
// SIGTERM, then SIGKILL after two seconds; reaps it.
void stop(pid_t pid);
// Whether the child has ended (and is reaped now).
bool exited(pid_t pid);

// Peak resident set so far (VmHWM), in KiB; the process must still be alive.
long peakKiB(pid_t pid);
// Resident set now (VmRSS), in KiB.
long residentKiB(pid_t pid);

// CPU time of all the process's threads so far, in ms to the nanosecond,
// threads that have ended included: far steadier than wall time on a busy
// machine, and it says whether a difference is work done. It never goes
// down, so a difference over a press is never negative. 0 for pid 0 or a
// process that cannot be read.
double cpuMs(pid_t pid);

// The files the process has mapped: shared libraries, plugins, fonts.
std::set<std::string> mappedFiles(pid_t pid);

// A helper process the session script names in the environment, or 0.
pid_t pidFromEnvironment(const char *name);

} // namespace bench

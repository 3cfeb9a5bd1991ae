// Rounds of starts: the program, the bare-window baseline and (if given)
// the program before a change, each started in turn in every round, so
// that all of them see the same machine state; warm-up rounds (font cache,
// page cache) are discarded.
#pragma once

#include "x_probe.h"

#include <optional>
#include <set>
#include <string>
#include <sys/types.h>
#include <utility>
#include <vector>

namespace bench {

// CPU ms from a press until the screens are idle: of the program, of the X
// server that draws what it asks for, and of the window manager. Wall time
// wanders with the machine's load; these tell whose work it was.
struct Cpu {
    double program = 0, server = 0, manager = 0;
};

// The CPU time so far of the program, the X server and the window manager
// (the last two as the session script names them).
class CpuMeter {
public:
    explicit CpuMeter(pid_t program);
    Cpu now() const;
    Cpu since(const Cpu &before) const;

private:
    pid_t m_program, m_server, m_manager;
};

// A window that the start or a press opens: ms from the exec or the press
// to its being created, mapped and first painted, and the CPU from then
// until idle.
struct Opening {
    double created = 0, mapped = 0, painted = 0;
    Cpu cpu;
};

struct Run {
    Opening start;                                // the results screen
    long startKiB = 0;
    std::pair<int, int> size;                     // the results screen's client area
    std::set<std::string> files;                  // mapped once the first screen is idle
    // The input screen, the first section message and the scheme screen.
    Opening input, message, scheme;
    long screensKiB = 0;
    std::set<std::string> screensFiles;           // mapped once the scheme screen is idle
};

// One start: exec to the first paint of the results screen; with screens,
// then "Закрыть", "Расчет сепаратора" (Enter on each section message) and
// "Основная схема", press to first paint of each.
std::optional<Run> runOnce(XProbe &x, const std::string &path, bool screens);

struct Rounds {
    // Only rounds in which every one of them succeeded count, so that
    // ratios can be taken per round: index i of each is the same round.
    std::vector<Run> program, baseline, before;
    int failures = 0;
};

// program and before may be empty: not run.
Rounds runRounds(XProbe &x, const std::string &program, const std::string &baseline, const std::string &before,
                 int warmup, int runs);

} // namespace bench

// A long session: main-line runs one after another, each a real click on
// "Расчет основной схемы" and then on "Закрыть", as a user who keeps
// calculating would. The sample runs (the first 20, the ten up to every
// 1000th, the last 10) start from a settled screen with the pointer
// already on the button; the rest move and click at once, so that 10,000
// runs take minutes.
#pragma once

#include "rounds.h"
#include "x_probe.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace bench {

struct Session {
    std::vector<double> ms;                       // press to results painted, run i at [i - 1]
    std::map<int, std::pair<long, long>> memory;  // run -> VmRSS, VmHWM in KiB, sample runs only
    // Sample runs only: CPU from the press until the results screen is idle.
    std::map<int, Cpu> cpu;
};

std::optional<Session> longSession(XProbe &x, const std::string &path, int runs);

} // namespace bench

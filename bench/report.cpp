/*
 * Reduces the measured runs to minimum, median and maximum and prints them as tables with targets
 * on standard output. A field picked by a lambda goes through over for one program, or through
 * paired for two programs round by round, and the resulting Summary goes to the row printers.
 * reportRounds prints absolute figures first and ratios last; reportSession works on run numbers
 * instead of rounds. Nothing is stored between calls, and a missed target changes only the printed
 * word.
 */
#include "report.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace bench {

namespace {

struct Summary {
    double min = 0, median = 0, max = 0;
};

// Takes its values by copy because it sorts them. An even count averages the two middle values: 4,
// 1, 3, 2 sorts to 1, 2, 3, 4 and gives 2.5; an odd count takes the middle one.
Summary summarise(std::vector<double> v)
{
    // No values give three zeros, since front and back need at least one element. A zero in a
    // table can therefore mean that nothing was measured.
    if (v.empty()) return {};
    std::sort(v.begin(), v.end());
    const std::size_t n = v.size();
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    return {v.front(), median, v.back()};
}

template <class F> Summary over(const std::vector<Run> &runs, F f)
{
    std::vector<double> v;
    for (const Run &r : runs) v.push_back(f(r));
    return summarise(std::move(v));
}

// Ratios within each round: both runs saw the same machine state.
template <class F> Summary paired(const std::vector<Run> &a, const std::vector<Run> &b, F f)
{
    // Entry i of both vectors must come from the same round. Rounds of 80 against 100 ms and 160
    // against 200 ms both give 0.80, although the machine was half as fast in the second. Entries
    // beyond the shorter vector are ignored.
    std::vector<double> v;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) v.push_back(f(a[i]) / f(b[i]));
    return summarise(std::move(v));
}

double mib(long kib) { return double(kib) / 1024.0; }

// Pads to a width in characters, not bytes: the names hold Cyrillic.
std::string padded(const std::string &text, std::size_t width)
{
    std::string s = text;
    std::size_t chars = 0;
    // UTF-8 continuation bytes have 10 as their top bits and are not counted, so a Cyrillic letter
    // of two bytes adds one. Text already wider than the column is kept whole.
    for (unsigned char c : s) chars += (c & 0xC0) != 0x80;
    if (chars < width) s.append(width - chars, ' ');
    return s;
}

void row(const std::string &name, const Summary &s, const char *unit)
{
    std::printf("  %s %9.2f %9.2f %9.2f  %s\n", padded(name, 34).c_str(), s.min, s.median, s.max, unit);
}

void verdict(const char *name, double ratio, double target)
{
    // The unrounded ratio is compared, and equality passes: 0.8504 prints as 0.850 but misses a
    // target of 0.85.
    std::printf("  %s %6.3f   target <= %.2f   %s\n", padded(name, 44).c_str(), ratio, target,
                ratio <= target ? "met" : "MISSED");
}

// Median and spread of per-round ratios.
void pairedRow(const char *name, const Summary &s, double target)
{
    // The median alone decides the verdict; the range in brackets only shows how far the rounds
    // disagree.
    std::printf("  %s %6.3f  (%.3f-%.3f)   target <= %.2f   %s\n", padded(name, 44).c_str(), s.median, s.min,
                s.max, target, s.median <= target ? "met" : "MISSED");
}

void startRows(const std::string &who, const std::vector<Run> &v)
{
    row(who + ": window created", over(v, [](const Run &r) { return r.start.created; }), "ms");
    row(who + ": window mapped", over(v, [](const Run &r) { return r.start.mapped; }), "ms");
    row(who + ": first paint", over(v, [](const Run &r) { return r.start.painted; }), "ms");
}

void pressRows(const char *who, const std::vector<Run> &v)
{
    std::printf("Press to first paint (%s)\n", who);
    // The member pointer selects which Opening of a run is read, so one lambda serves the input
    // screen, the message and the scheme screen.
    const auto openingRows = [&](const std::string &what, Opening Run::*opening, bool window) {
        if (window) {
            row(what + ": window created", over(v, [&](const Run &r) { return (r.*opening).created; }), "ms");
            row(what + ": window mapped", over(v, [&](const Run &r) { return (r.*opening).mapped; }), "ms");
        }
        row(what + ": first paint", over(v, [&](const Run &r) { return (r.*opening).painted; }), "ms");
    };
    openingRows("input screen", &Run::input, true);
    openingRows("first section message", &Run::message, false);
    openingRows("scheme screen", &Run::scheme, true);
    std::printf("CPU from the press until idle (%s): the program, then the X server\n", who);
    const auto cpuRows = [&](const std::string &what, Opening Run::*opening) {
        row(what + ": program", over(v, [&](const Run &r) { return (r.*opening).cpu.program; }), "ms");
        row(what + ": X server", over(v, [&](const Run &r) { return (r.*opening).cpu.server; }), "ms");
    };
    cpuRows("input screen", &Run::input);
    cpuRows("first message", &Run::message);
    cpuRows("scheme screen", &Run::scheme);
    row("peak memory after all screens", over(v, [](const Run &r) { return mib(r.screensKiB); }), "MiB");
}

// What one loads at start that the other does not (plugins, fonts, libraries).
void fileRows(const Run &program, const Run &baseline)
{
    const auto &pf = program.files, &bf = baseline.files;
    std::printf("Files mapped at start: program %zu, baseline %zu\n", pf.size(), bf.size());
    for (const auto &f : pf)
        if (!bf.count(f)) std::printf("  program only:  %s\n", f.c_str());
    for (const auto &f : bf)
        if (!pf.count(f)) std::printf("  baseline only: %s\n", f.c_str());
    // Compared with the program's own files at start, so this lists what opening the other screens
    // added, whether or not the baseline maps it too.
    for (const auto &f : program.screensFiles)
        if (!pf.count(f)) std::printf("  program, once the other screens are open: %s\n", f.c_str());
}

} // namespace

void reportRounds(const Rounds &rounds, int warmup)
{
    const auto &program = rounds.program, &baseline = rounds.baseline, &before = rounds.before;
    // The number of rounds is taken from the baseline, which must hold at least one run because
    // its last entry is read below.
    std::printf("%zu rounds after %d warm-up rounds, %s%s\n", baseline.size(), warmup,
                before.empty() ? "program, baseline in turn" : "program, baseline, program before in turn",
                rounds.failures ? " (some runs failed, see above)" : "");
    std::printf("  %-34s %9s %9s %9s\n", "", "min", "median", "max");
    std::printf("Exec to first paint of the results screen\n");
    // Without these tests an empty set would print rows of zeros that look like measurements.
    if (!program.empty()) startRows("program", program);
    if (!before.empty()) startRows("before", before);
    startRows("baseline", baseline);

    const auto startMiB = [](const Run &r) { return mib(r.startKiB); };
    std::printf("CPU time from exec until the first screen is idle: its own, then the X server's\n");
    const auto cpuRows = [](const std::string &who, const std::vector<Run> &v) {
        row(who, over(v, [](const Run &r) { return r.start.cpu.program; }), "ms");
        row(who + ": X server", over(v, [](const Run &r) { return r.start.cpu.server; }), "ms");
    };
    if (!program.empty()) cpuRows("program", program);
    if (!before.empty()) cpuRows("before", before);
    cpuRows("baseline", baseline);
    std::printf("Peak resident memory (VmHWM) once the first screen is idle\n");
    if (!program.empty()) row("program", over(program, startMiB), "MiB");
    if (!before.empty()) row("before", over(before, startMiB), "MiB");
    row("baseline", over(baseline, startMiB), "MiB");

    // Maximized under the window manager: the whole screen less the title bar.
    std::printf("Results screen client area: baseline %dx%d", baseline.back().size.first,
                baseline.back().size.second);
    if (!program.empty()) std::printf(", program %dx%d", program.back().size.first, program.back().size.second);
    std::printf("\n");
    // All that follows needs a program run, beginning with the last one for its file lists.
    if (program.empty()) return;

    // File lists are compared for the last run of each only, not merged over the rounds.
    fileRows(program.back(), baseline.back());
    pressRows("program", program);
    if (!before.empty()) pressRows("program before", before);

    const auto paint = [](const Run &r) { return r.start.painted; };
    std::printf("Ratios per round: median (min-max)\n");
    // The target is the largest share of the baseline's time allowed: 160 ms against 200 ms is
    // 0.80 and meets 0.85.
    pairedRow("first paint, program / baseline", paired(program, baseline, paint), 0.85);
    pairedRow("peak memory at start, program / baseline",
              paired(program, baseline, [](const Run &r) { return double(r.startKiB); }), 1.02);
    if (!before.empty()) {
        pairedRow("first paint, program / before", paired(program, before, paint), 1.00);
        pairedRow("first section message, program / before",
                  paired(program, before, [](const Run &r) { return r.message.painted; }), 0.60);
    }
    // A press and a start are different events, so these ratios divide one median by the other
    // instead of pairing rounds. A median press of 60 ms over a baseline paint of 200 ms gives
    // 0.30.
    const double baselinePaint = over(baseline, paint).median;
    std::printf("Ratios of medians\n");
    verdict("input screen press / baseline first paint",
            over(program, [](const Run &r) { return r.input.painted; }).median / baselinePaint, 0.50);
    verdict("scheme screen press / baseline first paint",
            over(program, [](const Run &r) { return r.scheme.painted; }).median / baselinePaint, 0.50);
}

void reportSession(const Session &session, int runs)
{
    const auto &t = session.ms;
    // Run numbers start at 1 and both ends are included, so 6 to 15 reads elements 5 to 14. Both
    // ends are clamped to the recorded runs; a stretch wholly beyond them gives 0.
    const auto median = [&](int from, int to) {
        std::vector<double> v(t.begin() + std::min<std::size_t>(from - 1, t.size()),
                              t.begin() + std::min<std::size_t>(to, t.size()));
        return summarise(v).median;
    };
    // Single sample runs, then medians over stretches of ten sample runs:
    // single runs wander with the machine's load.
    const auto cpuMedian = [&](int from, int to, double Cpu::*who) {
        // CPU is keyed by run number and held for sample runs only, so the stretch is filtered by
        // key rather than cut by position.
        std::vector<double> v;
        for (const auto &[r, c] : session.cpu)
            if (r >= from && r <= to) v.push_back(c.*who);
        return summarise(v).median;
    };
    std::printf("  %-13s %12s %11s %11s  %s\n", "run", "press→paint", "VmRSS", "VmHWM",
                "CPU ms, press to idle: program / X server / window manager");
    const auto sessionRow = [&](const std::string &name, int from, int to) {
        // Memory is a single reading at the last run of the row, while the times are medians. A
        // row whose last run was not reached or not sampled is dropped: with 12 runs, 6-15 does
        // not appear.
        const auto m = session.memory.find(to);
        if (to > runs || m == session.memory.end()) return;
        std::printf("  %-13s %9.2f ms %7.2f MiB %7.2f MiB  %6.2f / %6.2f / %6.2f\n", name.c_str(), median(from, to),
                    mib(m->second.first), mib(m->second.second), cpuMedian(from, to, &Cpu::program),
                    cpuMedian(from, to, &Cpu::server), cpuMedian(from, to, &Cpu::manager));
    };
    sessionRow("1", 1, 1);
    sessionRow("10", 10, 10);
    sessionRow("6-15", 6, 15);
    for (int k = 1000; k <= runs; k += 1000) {
        // For 10,000 runs the single rows are 1000, 5000 and 10000, while the ten-run rows appear
        // at every thousand.
        if (k == 1000 || k % 5000 == 0) sessionRow(std::to_string(k), k, k);
        sessionRow(std::to_string(k - 9) + "-" + std::to_string(k), k - 9, k);
    }
    // A multiple of 1000 had its last ten runs printed by the loop. Otherwise they are added here:
    // 2500 runs give 2491-2500.
    if (runs % 1000 && runs >= 20)
        sessionRow(std::to_string(runs - 9) + "-" + std::to_string(runs), runs - 9, runs);
    std::printf("  (VmRSS and VmHWM at the last run of each row)\n");
    const double early = median(6, 15);
    std::printf("  median of runs 6-15: %.2f ms", early);
    if (runs >= 20) std::printf("; of runs %d-%d: %.2f ms", runs - 9, runs, median(runs - 9, runs));
    std::printf("\n");
    // Fewer runs would leave the stretch 6 to 15 incomplete, and with fewer than 10 the lookup of
    // run 10 below would throw.
    if (runs < 15) return;
    verdict("last run / median of runs 6-15", t.back() / early, 1.20);
    if (runs >= 20) verdict("median of the last 10 runs / runs 6-15", median(runs - 9, runs) / early, 1.20);
    // Both lookups rely on sampling: run 10 is among the first 20 and the last run among the final
    // ten. The figure is current resident memory, not the peak, so it can be negative, which meets
    // the target. Growth of 4096 KiB is exactly 4 MiB and still passes.
    const long grown = session.memory.at(runs).first - session.memory.at(10).first;
    std::printf("  %s %6.2f MiB   target <= 4    %s\n", padded("VmRSS, last run - run 10", 44).c_str(), mib(grown),
                mib(grown) <= 4 ? "met" : "MISSED");
}

} // namespace bench

#include "rounds.h"

#include "calc/calculations.h"
#include "clicked_places.h"
#include "proc_readers.h"

#include <X11/keysym.h>

#include <cstdio>

namespace bench {

CpuMeter::CpuMeter(pid_t program)
    : m_program(program), m_server(pidFromEnvironment("BENCH_XVFB_PID")),
      m_manager(pidFromEnvironment("BENCH_WM_PID"))
{
}

Cpu CpuMeter::now() const { return {cpuMs(m_program), cpuMs(m_server), cpuMs(m_manager)}; }

Cpu CpuMeter::since(const Cpu &before) const
{
    const Cpu n = now();
    return {n.program - before.program, n.server - before.server, n.manager - before.manager};
}

namespace {

// Waits for the first paint of the window titled `to` and for all to be
// idle then; false if it never paints.
bool opened(XProbe &x, const char *to, Clock::time_point from, const CpuMeter &cpu, const Cpu &before,
            Opening &opening)
{
    if (!x.pump(kTimeoutMs, [&] { return x.painted(to) != nullptr; })) return false;
    const TopWindow &w = *x.painted(to);
    opening.created = msBetween(from, w.created);
    opening.mapped = w.mapped ? msBetween(from, *w.mapped) : 0;
    opening.painted = msBetween(from, *w.painted);
    x.settle();
    opening.cpu = cpu.since(before);
    return true;
}

} // namespace

std::optional<Run> runOnce(XProbe &x, const std::string &path, bool screens)
{
    x.forget();
    x.settle();
    const auto started = Clock::now();
    const pid_t pid = start(path);
    const CpuMeter cpu(pid);
    Cpu before = cpu.now();
    before.program = 0;  // all of it is the start's

    auto failed = [&](const char *what) -> std::optional<Run> {
        std::fprintf(stderr, "  %s: %s\n", path.c_str(), what);
        if (!exited(pid)) stop(pid);
        return std::nullopt;
    };

    Run run;
    if (!x.pump(kTimeoutMs, [&] { return x.painted(kResultsTitle) || exited(pid); }) || !x.painted(kResultsTitle) ||
        !opened(x, kResultsTitle, started, cpu, before, run.start))
        return failed("no paint of the results screen");
    run.startKiB = peakKiB(pid);
    run.size = x.size(x.windowTitled(kResultsTitle));
    run.files = mappedFiles(pid);

    if (screens) {
        // Clicks the button of the window titled `on`; the window titled
        // `to` opens.
        const auto open = [&](const char *on, const ButtonPlace &button, const char *to, Opening &opening) {
            x.hover(x.windowTitled(on), button.x(), button.y());
            const Cpu before = cpu.now();
            return opened(x, to, x.click(), cpu, before, opening);
        };

        if (!open(kResultsTitle, kClose, kInputTitle, run.input))
            return failed("no paint of the input screen after \"Закрыть\"");
        // The separator calculation: the first section message, then Enter
        // on each of them.
        if (!open(kInputTitle, kSeparator, kMessageTitle, run.message))
            return failed("no paint of the first section message after \"Расчет сепаратора\"");
        for (int i = 0; i < calc::kSeparatorSections; ++i) {
            // Each Enter closes one message; the next one opens a new window.
            const ::Window shown = x.windowTitled(kMessageTitle);
            x.key(XK_Return);
            const bool last = i == calc::kSeparatorSections - 1;
            x.pump(kTimeoutMs, [&] {
                const ::Window now = x.windowTitled(kMessageTitle);
                return now != shown && (last ? !now : now && x.painted(kMessageTitle));
            });
            x.settle();
        }
        if (x.windowTitled(kMessageTitle)) return failed("a section message is still open after Enter on each");
        if (!open(kInputTitle, kScheme, kSchemeTitle, run.scheme))
            return failed("no paint of the scheme screen after \"Основная схема\"");
        run.screensKiB = peakKiB(pid);
        run.screensFiles = mappedFiles(pid);
    }
    stop(pid);
    return run;
}

Rounds runRounds(XProbe &x, const std::string &program, const std::string &baseline, const std::string &before,
                 int warmup, int runs)
{
    Rounds rounds;
    for (int i = 0; i < warmup + runs; ++i) {
        const bool counted = i >= warmup;
        std::optional<Run> p, b, o;
        // Every other round the baseline goes first: a start right after
        // another one meets the server still freeing the last client's
        // windows and buffers, and that must not always fall on one side.
        if (i % 2) b = runOnce(x, baseline, false);
        if (!program.empty()) p = runOnce(x, program, true);
        if (i % 2 == 0) b = runOnce(x, baseline, false);
        if (!before.empty()) o = runOnce(x, before, true);
        const bool ok = (program.empty() || p) && b && (before.empty() || o);
        if (!ok) ++rounds.failures;
        if (counted && ok) {
            if (p) rounds.program.push_back(*p);
            rounds.baseline.push_back(*b);
            if (o) rounds.before.push_back(*o);
        }
        std::fprintf(stderr, "\r  %s %d/%d", counted ? "run" : "warm-up", counted ? i - warmup + 1 : i + 1,
                     counted ? runs : warmup);
    }
    std::fprintf(stderr, "\n");
    return rounds;
}

} // namespace bench

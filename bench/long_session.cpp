/*
 * Starts one process, waits for its results screen, closes it to reach the input screen, then
 * repeats the main-line click and the close click, timing each run from the press to the damage
 * that answers it. Memory and CPU are read only in sample runs, once the screen has settled. Any
 * wait that times out abandons the whole session and returns nothing.
 */
#include "long_session.h"

#include "clicked_places.h"
#include "proc_readers.h"

#include <cstdio>

namespace bench {

std::optional<Session> longSession(XProbe &x, const std::string &path, int runs)
{
    x.forget();
    x.settle();
    const pid_t pid = start(path);
    auto failed = [&](const std::string &what) -> std::optional<Session> {
        std::fprintf(stderr, "\n  session: %s\n", what.c_str());
        if (!exited(pid)) stop(pid);
        return std::nullopt;
    };
    // An early exit also ends the wait, so a program that dies at start does not cost the full
    // timeout. The second test tells a paint from an exit.
    if (!x.pump(kTimeoutMs, [&] { return x.painted(kResultsTitle) || exited(pid); }) || !x.painted(kResultsTitle))
        return failed("no paint of the results screen");
    x.settle();
    x.hover(x.windowTitled(kResultsTitle), kClose.x(), kClose.y());
    x.click();
    if (!x.pump(kTimeoutMs, [&] { return x.painted(kInputTitle) != nullptr; }))
        return failed("no paint of the input screen");
    x.settle();

    Session session;
    // Entry 0 is the memory before the first run, with the input screen open.
    session.memory[0] = {residentKiB(pid), peakKiB(pid)};
    const CpuMeter cpu(pid);
    for (int i = 1; i <= runs; ++i) {
        // Run 1990 leaves 990 and is no sample; 1991 to 1999 leave 991 to 999 and are, as is 2000.
        const bool sample = i <= 20 || i % 1000 == 0 || i % 1000 > 990 || i > runs - 10;
        Cpu before;
        const auto go = [&](const char *from, const ButtonPlace &button, const char *to) -> std::optional<double> {
            const ::Window w = x.windowTitled(from);
            if (sample) x.hover(w, button.x(), button.y());
            else x.point(w, button.x(), button.y());
            // Arming comes after the pointer move and before the press, so damage from the move
            // does not pass for the answer to the click.
            x.arm();
            if (sample) before = cpu.now();
            const auto pressed = x.click();
            if (!x.pump(kTimeoutMs, [&] { return x.damagedSinceArm(to).has_value(); })) return std::nullopt;
            return msBetween(pressed, *x.damagedSinceArm(to));
        };
        const auto ms = go(kInputTitle, kMainLine, kResultsTitle);
        if (!ms) return failed("no paint of the results screen at run " + std::to_string(i));
        session.ms.push_back(*ms);
        if (sample) {
            x.settle();
            // This must precede the closing press, which overwrites before in a sample run.
            session.cpu[i] = cpu.since(before);
            session.memory[i] = {residentKiB(pid), peakKiB(pid)};
        }
        if (!go(kResultsTitle, kClose, kInputTitle))
            return failed("no paint of the input screen after run " + std::to_string(i));
        if (i % 1000 == 0) std::fprintf(stderr, "  session run %d/%d\n", i, runs);
    }
    stop(pid);
    return session;
}

} // namespace bench

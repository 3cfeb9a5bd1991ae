// Start-up and screen-opening times of the program against the bare-window
// baseline, on the X server of $DISPLAY (a private Xvfb with a window
// manager; see x_session.sh).
//
// x_probe: the windows and their first paints, XTest input. proc_readers:
// memory, CPU time and mapped files of the processes. rounds: the starts,
// program and baseline in turn. long_session: one start and many clicked
// runs. report: the figures and the targets. clicked_places.h: the titles
// and button places of the screens.
#include "long_session.h"
#include "report.h"
#include "rounds.h"
#include "x_probe.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

[[noreturn]] void usage()
{
    std::fprintf(stderr, "usage: startup_bench --baseline PATH [--program PATH] [--before PATH] [--runs N] "
                         "[--warmup N] [--session-runs N]\n");
    std::exit(2);
}

} // namespace

int main(int argc, char **argv)
{
    std::string program, baseline, before;
    int runs = 15, warmup = 3, sessionRuns = 10000;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (i + 1 >= argc) usage();
        if (a == "--program") program = argv[++i];
        else if (a == "--baseline") baseline = argv[++i];
        else if (a == "--before") before = argv[++i];
        else if (a == "--runs") runs = std::atoi(argv[++i]);
        else if (a == "--warmup") warmup = std::atoi(argv[++i]);
        else if (a == "--session-runs") sessionRuns = std::atoi(argv[++i]);
        else usage();
    }
    if (baseline.empty() || runs < 1 || (!before.empty() && program.empty())) usage();
    // Figures stand in a log as soon as they are known, even if a later part fails.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);

    bench::XProbe x;
    if (!x.waitForWindowManager(10000)) bench::fail("no window manager on the display");

    const bench::Rounds rounds = bench::runRounds(x, program, baseline, before, warmup, runs);
    if (rounds.baseline.empty()) bench::fail("no complete round");
    bench::reportRounds(rounds, warmup);

    if (!program.empty() && sessionRuns > 0) {
        std::printf("Long session: %d main-line runs, each clicked, then \"Закрыть\"\n", sessionRuns);
        const auto session = bench::longSession(x, program, sessionRuns);
        if (!session) return 1;
        bench::reportSession(*session, sessionRuns);
    }
    return rounds.failures ? 1 : 0;
}

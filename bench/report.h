// The bench's report: every figure with its spread, and each ratio with its
// target beside it. Figures are printed as soon as they are known, so that
// they stand in a log even if a later part fails.
#pragma once

#include "long_session.h"
#include "rounds.h"

namespace bench {

// The rounds: start figures of each, then (with the program) the files
// mapped, the presses and the ratios per round.
void reportRounds(const Rounds &rounds, int warmup);

// The long session's table of sample runs and its verdicts.
void reportSession(const Session &session, int runs);

} // namespace bench

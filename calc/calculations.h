// The operations that the input screen's buttons start.
//
// Each runs its steps in a fixed order through the ScreenPort; the order
// is part of the behaviour (what is written before a screen changes, a
// section's message before its label). A value that cannot be computed
// (a field too large for a double, a division by zero, an overflow) stops
// the run at that step: the captions not yet written show "-" and one
// message titled kAppTitle says what failed.
#pragma once

#include "calculation_state.h"
#include "screen_port.h"

#include <string_view>

namespace calc {

inline constexpr std::string_view kAppTitle = "ГАЗОРАСЧЕТ";

// "Расчет основной схемы": hides the input screen, shows the results
// screen and fills it.
void CalculateMainLine(CalculationState &state, ScreenPort &screens);

// The separator's sections in series, one a row of the input screen: pipe,
// diffuser, pipe, confuser, diffuser, confuser, separation channel.
inline constexpr int kSeparatorSections = 7;

// "Расчет сепаратора": one modal message for each section, results on the input screen.
void CalculateSeparator(CalculationState &state, ScreenPort &screens);

// "Основная схема": appends the last main-line speed to the results
// screen's banner, hides the input screen, shows the scheme screen.
void OpenScheme(const CalculationState &state, ScreenPort &screens);

} // namespace calc

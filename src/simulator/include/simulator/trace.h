// A strategy tried by hand: visits played one at a time and told roll by
// roll, the bets put down, the dice, what each bet did and the money, with
// what a script printed where it printed it.
#pragma once

#include <string>

#include "simulator/simulation.h"

namespace stickworth {

// The first visits of the settings' run (on the run's own dice), each
// played by every strategy from every bankroll in turn.
std::string trace_run(const RunSettings& settings, long visits);

}  // namespace stickworth

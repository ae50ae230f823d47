// The run's bankrolls as pictures: one SVG file that stands alone, and the
// median path of the terminal's report.
#pragma once

#include <string>

#include "simulator/simulation.h"

namespace stickworth {

// The bankroll's fan chart over the rolls of a visit (its percentile bands
// at the checkpoints, each strategy its own colour and dashes), the
// histogram of final bankrolls and the risk of ruin over the bankrolls, with
// axes in dollars and rolls and a legend; the strategies also differ in
// dash and mark, so it reads when printed in grey. From the first bankroll,
// but for the ruin curve.
std::string plot_svg(const RunResult& result);

// Each strategy's median bankroll at the checkpoints, a column a
// checkpoint, in block characters (utf8) or ASCII; empty without checkpoints.
std::string median_paths(const RunResult& result, bool utf8);

}  // namespace stickworth

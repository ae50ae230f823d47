// The figures of a run, for a person (a table) or for plotting (csv, json).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "simulator/simulation.h"

namespace stickworth {

enum class ReportFormat { kTable, kCsv, kJson };

struct KindFigures {
  BetKind kind = BetKind::kPass;
  double wagered = 0;
  double net = 0;         // won minus lost, over the bets decided
  double decided = 0;     // wagered, less what was still on the table at the end
  double edge = 0;        // measured: lost per dollar decided
  double half_width = 0;  // of its 95% interval
  double exact = 0;       // from the payouts and the dice
};

struct HistogramBin {
  double from = 0;   // final bankrolls from this amount...
  double below = 0;  // ...to below this one
  long visits = 0;
};

// A 95% interval.
struct Interval {
  double low = 0;
  double high = 0;
};

struct RunFigures {
  std::vector<KindFigures> kinds;  // the kinds the strategy bet on, in kind order
  // The strategy's own loss, every bet followed to its decision as for the
  // edges: dollars a roll of the visits, and per dollar decided.
  double loss_per_roll = 0, loss_per_dollar = 0;
  Interval loss_per_roll_interval, loss_per_dollar_interval;
  // A visit's net at its end, with the bets still riding at their face.
  double mean_net = 0, net_deviation = 0;
  Interval mean_net_interval;
  double ahead = 0, broke = 0, stop_win = 0, stop_loss = 0, out_of_rolls = 0;  // shares
  Interval ahead_interval, broke_interval;
  double left = 0;                      // share a script took away from the table itself
  std::array<double, 5> percentiles{};  // 5, 25, 50, 75, 95 of the final bankroll
  std::vector<HistogramBin> histogram;
};

RunFigures figures_of(const RunResult& result);

// The version the reports and shard files name.
const char* program_version();

std::string format_report(const RunResult& result, ReportFormat format);

}  // namespace stickworth

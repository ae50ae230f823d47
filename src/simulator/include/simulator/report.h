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
  // A visit's largest drawdown (its bankroll's deepest fall from its
  // highest before) and its coin-in (all it wagered): mean and percentiles.
  double mean_drawdown = 0, mean_coin_in = 0;
  std::array<double, 5> drawdown_percentiles{}, coin_in_percentiles{};
  // The bankroll's percentiles at each checkpoint of the visits.
  std::vector<std::array<double, 5>> checkpoints;
  // Trips of visits, the bankroll carried over: their net and their end.
  double trip_mean_net = 0, trip_net_deviation = 0, trip_ahead = 0, trip_broke = 0;
  Interval trip_mean_net_interval, trip_broke_interval;
  std::array<double, 5> trip_percentiles{};
};

// Two strategies from one bankroll on the same dice: the first's figures
// less the second's, with the 95% interval of the difference visit by
// visit (paired) and the one it would have had from two runs apart.
struct PairFigures {
  int first = 0, second = 0;  // the strategies
  float bankroll = 0;
  double net = 0;  // mean net a visit
  Interval net_paired, net_apart;
  double loss_per_dollar = 0;
  Interval loss_paired, loss_apart;
  double first_ahead = 0, second_ahead = 0;  // shares of the visits one ended above the other
  // How many times the visits two runs apart would need to be as sure as
  // the same dice are of the loss a dollar: the apart interval's width
  // over the paired one's, squared (0 when the paired width is none).
  double visits_apart_per_paired = 0;
};

RunFigures figures_of(const RunTotals& totals, const std::array<double, kLedgerLines>& exact);
// The first arm's figures.
RunFigures figures_of(const RunResult& result);
std::vector<PairFigures> pair_figures(const RunResult& result);

// Whether the run is one strategy from one bankroll with neither
// checkpoints nor trips: its report keeps that run's own layout.
bool single_run(const RunSettings& settings);

// A strategy's name in a report of several: A, B, ... Z, then S27, S28...
std::string strategy_name(int strategy);

// The version the reports and shard files name.
const char* program_version();

// block_bars: the table's histogram drawn in Unicode eighth blocks, for a
// terminal that shows UTF-8, rather than in '#'.
std::string format_report(const RunResult& result, ReportFormat format, bool block_bars = false);

}  // namespace stickworth

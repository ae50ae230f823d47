// Many visits of one strategy at the table, on as many threads as asked,
// with the same figures whatever the number of threads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "simulator/bet_kinds.h"
#include "simulator/payouts.h"
#include "simulator/run_totals.h"
#include "simulator/standing_bets.h"
#include "simulator/strategy.h"
#include "simulator/visit_random.h"
#include "table/random_source.h"
#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

struct VisitRules {
  float bankroll = 500;            // in hand at the start of each visit
  int most_rolls = 1000;           // a visit's longest length
  std::optional<float> stop_win;   // leave once the net reaches this gain
  std::optional<float> stop_loss;  // leave once the net reaches this loss
};

// One visit's money on each ledger line.
struct VisitLedger {
  Wagered wagered{};
  std::array<double, kLedgerLines> returned{};
  std::array<double, kLedgerLines> left_on_table{};  // still riding after the playing off
};

struct VisitSummary {
  VisitEnd end = VisitEnd::kOutOfRolls;
  int rolls = 0;
  float final_bankroll = 0;  // in hand, with the bets still on the table at their face
};

// A table no one watches: the state the rules change, its dice, and what
// the last roll did to the table (no presentation is recorded).
struct VisitTable {
  explicit VisitTable(RandomSource& dice)
      : rng(dice), visit_dice(dynamic_cast<VisitRandom*>(&dice)) {}
  TableState s;
  RandomSource& rng;
  // The same dice when they are the simulator's own generator, rolled
  // directly rather than through the interface; null for other dice (a
  // test's chosen faces).
  VisitRandom* visit_dice;
  RollEvents events;
};

// Before each roll the strategy's bets go down; the roll is the table's own
// roll step. Ends broke (nothing on the table, and less in hand than the
// table's minimum or than a bet the strategy just asked for, a text
// strategy and a script alike), at a stop (checked after
// every roll, bets on the table counted at their face), or out of rolls.
// The final bankroll counts the bets still on the table at their face; for
// the ledger those bets are then played off to their decision, no new bet
// made and the rolls not counted.
// A script's strategy may also leave the table before a roll.
// after_roll, when given, sees the table after every roll of the visit, with
// that roll's events. A script is told which visit of which run it plays
// (its visit number, its own random numbers).
struct VisitNumber {
  long visit = 0;  // from 0
  std::uint64_t run_seed = 0;
};
VisitSummary run_visit(VisitTable& table, const Strategy& strategy, const VisitRules& rules,
                       VisitLedger& ledger,
                       const std::function<void(const VisitTable&)>& after_roll = {},
                       const VisitNumber& number = {});

struct RunSettings {
  Strategy strategy;
  VisitRules rules;
  long visits = 10000;  // the whole run's, over all its shards
  std::uint64_t seed = 0;
  int threads = 1;
  // This command runs shard shard_index of shard_count: a share of the
  // visits that depends on nothing else (see shard_visits).
  long shard_index = 1;
  long shard_count = 1;
};

// The visits first to end - 1 of shard index of count, in a run of visits:
// the shards of a run split its visits in order, none left out or twice.
struct VisitSpan {
  long first = 0;
  long end = 0;
};
VisitSpan shard_visits(long visits, long index, long count);

struct RunResult {
  RunSettings settings;
  RunTotals totals;
  std::array<double, kLedgerLines> exact_edges{};
};

// Runs the visits of the settings' shard. progress(done, total) is called
// now and then from the calling thread while the visits run, and once at
// the end. A script that stops in a visit ends the run with the ScriptStop
// of the earliest visit it stopped in, the same on any number of threads.
RunResult run_simulation(const RunSettings& settings,
                         const std::function<void(long done, long total)>& progress = {});

}  // namespace stickworth

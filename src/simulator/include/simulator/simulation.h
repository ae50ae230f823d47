// Many visits of one or more strategies at the table, each visit played by
// every strategy on the same dice, on as many threads as asked, with the
// same figures whatever the number of threads.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "simulator/bet_kinds.h"
#include "simulator/chosen_dice.h"
#include "simulator/payouts.h"
#include "simulator/run_totals.h"
#include "simulator/standing_bets.h"
#include "simulator/strategy.h"
#include "simulator/visit_random.h"
#include "table/random_source.h"
#include "table/roll_events.h"
#include "table/rule_set.h"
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
  // The deepest fall of that bankroll from its highest before, after any roll.
  float largest_drawdown = 0;
};

// A table no one watches: the state the rules change, its dice, and what
// the last roll did to the table (no presentation is recorded).
struct VisitTable {
  explicit VisitTable(RandomSource& dice, const ChosenDice* chosen = nullptr)
      : rng(dice), visit_dice(dynamic_cast<VisitRandom*>(&dice)), chosen(chosen) {}
  TableState s;
  RandomSource& rng;
  // The same dice when they are the simulator's own generator, rolled
  // directly rather than through the interface; null for other dice (a
  // test's chosen faces).
  VisitRandom* visit_dice;
  // When given, the rolls of every visit, in place of rng's: a visit ends
  // when they do, and what is still riding then stays on the table.
  const ChosenDice* chosen;
  // Where a script's print goes: a trace's text; none, nowhere.
  std::string* script_printing = nullptr;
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
  // The house rules the run is dealt under.
  NamedRuleSet table = classic_table();
  // Each plays every visit, on the same dice as the others.
  std::vector<Strategy> strategies;
  VisitRules rules;
  // Every visit is played from each of these bankrolls; none: from
  // rules.bankroll alone.
  std::vector<float> bankrolls;
  // The bankroll is counted after every checkpoint_every rolls of a visit
  // (0: never), a visit that ended before a checkpoint counted at its end.
  int checkpoint_every = 0;
  // Visits in a row played with the bankroll carried from one to the next:
  // the visits are handed out by whole trips.
  int trip = 1;
  std::shared_ptr<const ChosenDice> dice;  // none: the seeded dice
  long visits = 10000;                     // the whole run's, over all its shards
  std::uint64_t seed = 0;
  int threads = 1;
  // This command runs shard shard_index of shard_count: a share of the
  // visits that depends on nothing else (see shard_visits).
  long shard_index = 1;
  long shard_count = 1;
};

// The bankrolls each visit is played from.
std::vector<float> bankrolls_of(const RunSettings& settings);
// The checkpoints in a visit of the settings: at every checkpoint_every
// rolls up to the most rolls a visit.
int checkpoint_count(const RunSettings& settings);

// The visits first to end - 1 of shard index of count, in a run of visits:
// the shards of a run split its visits in order, none left out or twice.
struct VisitSpan {
  long first = 0;
  long end = 0;
};
VisitSpan shard_visits(long visits, long index, long count);
// The visits of the settings' shard: with trips, those of whole trips.
VisitSpan visits_of_shard(const RunSettings& settings);

// The most strategies one run compares and bankrolls it plays from.
constexpr std::size_t kMostStrategies = 26;
constexpr std::size_t kMostBankrolls = 16;

// A strategy played from one bankroll: arm bankroll * strategies + strategy.
// Each pair of strategies from one bankroll is compared visit by visit:
// pair bankroll * pairs + the pair's place among (0, 1), (0, 2)... (1, 2)...
struct RunResult {
  RunSettings settings;
  std::vector<RunTotals> arms = std::vector<RunTotals>(1);
  std::vector<PairTotals> pairs;
  std::array<double, kLedgerLines> exact_edges{};
};

// The strategies of pair, first and second, in a run of strategies.
std::array<int, 2> pair_strategies(int pair, int strategies);
int pair_count(int strategies);

// The first arm's figures alone: a run of one strategy from one bankroll.
inline const RunTotals& first_arm(const RunResult& result) { return result.arms.front(); }

// Runs the visits of the settings' shard (with trips, of whole trips). progress(done, total) is
// called now and then from the calling thread while the visits run, and once at the end. A script
// that stops in a visit ends the run with the ScriptStop of the earliest visit it stopped in, the
// same on any number of threads.
RunResult run_simulation(const RunSettings& settings,
                         const std::function<void(long done, long total)>& progress = {});

}  // namespace stickworth

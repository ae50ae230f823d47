// Strategies written in Lua. A script is read and checked once; each visit
// then runs it from a fresh state of its own, and before every roll its
// function play(t) looks at the table and bets through the table's own
// acceptance rules, as the menu and the text strategies do.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "simulator/standing_bets.h"
#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

// What a script's state may use.
struct ScriptLimits {
  long instructions_per_call = 1'000'000;
  std::size_t memory = std::size_t{32} << 20;               // bytes held at once
  std::size_t allocated_per_call = std::size_t{256} << 20;  // bytes taken in one call
  // A backstop for what the count cannot see (instructions on huge strings):
  // no honest call comes near it, so it never decides a figure.
  std::chrono::milliseconds time_per_call{10'000};
};

// A script as every visit starts it.
class RuleVisit;

struct StrategyScript {
  std::string name;      // as the command line gave it: each error line begins with it
  std::string source;    // its text
  std::string bytecode;  // its text compiled once, which each visit loads
  ScriptLimits limits;
};

struct CheckedScript {
  std::shared_ptr<const StrategyScript> script;
  std::optional<std::string> error;  // one line, for exit status 2
};

// Compiles the text and runs its opening once, so that a syntax error, an
// opening that fails, or a script without play is told before any visit.
CheckedScript check_script(const std::string& name, const std::string& source);

// A script that failed or was stopped in a visit: its line reads
// "molly.lua:30: attempt to ... (visit 4117, roll 23)".
class ScriptStop : public std::runtime_error {
 public:
  ScriptStop(const std::string& line, long visit) : std::runtime_error(line), visit(visit) {}
  long visit;  // counted from 0, as run_visit counts them
};

// One visit of a script, from its fresh state. Throws ScriptStop.
class ScriptVisit {
 public:
  // visit counts from 0; math.random in the script follows its own stream
  // of the run's seed and the visit.
  // printed, when given, takes what the script writes with print (a
  // trace); otherwise print writes nothing. table_name is the rule set's
  // name, as t.rules reads it.
  ScriptVisit(const StrategyScript& script, long visit, std::uint64_t run_seed,
              std::string* printed = nullptr, std::string_view table_name = "classic");
  ~ScriptVisit();
  ScriptVisit(const ScriptVisit&) = delete;
  ScriptVisit& operator=(const ScriptVisit&) = delete;

  // The script's play before a roll, after rolls rolls of the visit; false
  // when it leaves the table instead.
  bool before_roll(TableState& s, Wagered& wagered, int rolls);
  // After the roll's settlement, with what it did: what the script sees
  // of it next time. events must stay as they are until the next
  // before_roll: each bet's result is read from them only when the script
  // asks, as most scripts never do.
  void after_roll(const TableState& s, const RollEvents& events);
  // Whether the last play asked for a bet larger than the money in hand:
  // with nothing on the table, the player is broke.
  bool short_of_money() const;

  // The same at one of today's tables, whose visit holds the bets, the
  // hand and what the last roll decided.
  bool before_roll(RuleVisit& table, int rolls);
  void after_roll(const RuleVisit& table);

  struct Visit;

 private:
  std::unique_ptr<Visit> visit_;
};

}  // namespace stickworth

// A way of betting written as a short text of standing bets, each kept on
// the table whenever the table takes it:
//   "pass 10; odds double; come 10; place 6 12; place 8 12; field 5"
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "simulator/bet_kinds.h"
#include "table/rule_bets.h"
#include "table/rule_set.h"

namespace stickworth {

// Which flat bets odds go behind.
enum class OddsBehind { kPass, kDontPass, kCome, kDontCome, kPut };
constexpr int kOddsBehind = 5;
// "odds max": the most the table allows.
constexpr int kFullOdds = -1;

struct StandingBet {
  BetKind kind = BetKind::kPass;  // for odds: which of the four odds kinds is unused
  float amount = 0;               // dollars a wager; 0 for odds, which the table sizes
  int number = 0;                 // place, hard, buy, lay, put, horn high and hop bets: the number
  int second = 0;                 // a hop's second face
  int most = 0;                   // come and dontcome: at most this many on the boxes (0: no limit)
  // Odds only: 1 single, 2 double, kFullOdds the table's most, and the flat
  // bets they stand behind.
  int odds_multiple = 0;
  std::array<bool, kOddsBehind> behind{};
  bool is_odds() const { return odds_multiple != 0; }
};

struct StrategyScript;

struct Strategy {
  std::string text;      // as written; for a script, its file as named
  std::string expanded;  // its bets one by one, each preset written out
  // sha256_hex of what defines it, the text or a script's source: what
  // shards of one run must share.
  std::string digest;
  std::vector<StandingBet> bets;  // in the order written: the order they are put down
  float smallest_amount = 0;      // the smallest bet: a bankroll below it could bet nothing
  // A strategy written in Lua bets by its script instead of bets.
  std::shared_ptr<const StrategyScript> script;
};

struct ParsedStrategy {
  Strategy strategy;
  std::optional<std::string> error;  // one line naming the word at fault
};

// A standing bet as the rule set's settlement knows it (not the odds).
Bet rule_bet_of(const StandingBet& bet);

// The words and amounts as the table of rules takes them: today's bets
// only where the rule set deals them.
ParsedStrategy parse_strategy(std::string_view text, const RuleSet& rules = classic_rules());

// What --simulate help prints: the words, the presets and an example.
std::string strategy_help();

}  // namespace stickworth

// The dealer's school: a layout dealt on a table, dice thrown on it, and
// the questions a dealer must answer at once, what each winning bet pays
// or what the roll does to each bet. The answers are never written here:
// at the classic table the layout is put on a TableState, the dice go
// through the table's own roll step, and its events say what was paid, lost
// or left alone; at today's tables each bet is taken by the rule set's
// acceptance and decided by its settlement (settle_bet).
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/bet_spots.h"
#include "table/random_source.h"
#include "table/rule_bets.h"
#include "table/rule_set.h"

namespace stickworth {

enum class DrillKind : std::uint8_t {
  kPlace,         // place bets on the boxes
  kOddsTaken,     // the pass line and come bets with odds taken, the number made
  kOddsLaid,      // the don't pass and don't come bets with odds laid, a seven
  kPropositions,  // the field and the one-roll bets
  kHardways,      // the hardways, a number thrown hard
  kHorn,          // the horn and horn high, net of the units that lose
  kCeWorld,       // C&E and the world, net of the units that lose
  kHops,          // hop bets, easy and hard
  kBuyLay,        // buy and lay bets, what they pay and their commission
  kMixed,         // several kinds on one roll, the whole payout asked
  kWhatRollDoes,  // which bets win, lose or stay
  kChange,        // a payout, or a stack coloured up, in the fewest chips
};
constexpr int kDrillKinds = static_cast<int>(DrillKind::kChange) + 1;

struct DrillKindName {
  DrillKind kind;
  std::string_view key;    // as --drill= and the ledger name it
  std::string_view title;  // as the menu and the score page name it
};
extern const std::array<DrillKindName, kDrillKinds> kDrillKindNames;
std::string_view drill_key(DrillKind kind);
std::string_view drill_title(DrillKind kind);
std::optional<DrillKind> drill_from_key(std::string_view key);

// The classic table, whose drills are dealt on its own TableState; any other
// rule set is one of today's tables.
bool is_classic(const RuleSet& rules);
// Whether the table deals the bets of the kind (no hops at the classic
// table, no odds laid at a crapless one).
bool drill_dealt(DrillKind kind, const RuleSet& rules);
// The kinds the table deals, in their order.
std::vector<DrillKind> drills_dealt(const RuleSet& rules);

// The chips a payout is made in, largest first: the school's own set, the
// denominations most tables stack.
constexpr std::array<int, 5> kChipDollars = {500, 100, 25, 5, 1};

// How the stakes are dealt: a few units of each bet's own unit, or the
// amounts players bring, up to the table's maximum.
enum class StakeLevel : std::uint8_t { kFixedUnit, kMixedAmounts };

// One bet of a dealt layout: where it stands and its stake. Odds stand
// behind their flat bet as their own entries (kPassLineOdds, kComeOddsOnBox
// and the laid ones), with the multiple the player took.
struct DealtBet {
  BetSpot spot{};
  int box = 0;
  float stake = 0;
  int odds_multiple = 0;  // for an odds entry: 1 single, 2 double
};

// One bet of a layout dealt at today's tables: the bet as the rule set's
// settlement takes it, and for odds the flat bet they stand behind.
struct TodayBet {
  Bet bet;
  BetType behind = BetType::kPass;
};

struct Layout {
  std::vector<DealtBet> bets;  // at the classic table
  int point = 0;               // the point that is on; the drills deal with a point on
  int first_die = 1;
  int second_die = 1;
  std::vector<TodayBet> today{};  // at today's tables
  // For the change drill: a stack of chips to colour up, by kChipDollars;
  // all zero when the payout of the bets is to be paid.
  std::array<int, 5> stack{};
  int total() const { return first_die + second_die; }
};

// What the roll did to one bet, as the table's events told it.
enum class BetFate : std::uint8_t { kWins, kLoses, kStays };

// What an answer is: dollars, a bet's fate by its letter, or a count.
enum class AnswerKind : std::uint8_t { kDollars, kFate, kCount };

// One thing the dealer must answer. expected is typed as the answer is:
// dollars ("35"), the fate of a bet by its letter ("w", "l", "s"), or a
// count of chips ("3").
struct DrillItem {
  std::string prompt;  // "Place 6, $30"
  std::string expected;
  std::string working;  // "Place 6, $30: five units of $6 at 7 to 6, $35"
  AnswerKind answer = AnswerKind::kDollars;
  // What is asked of the bet, after its prompt: "pays", "pays, less the
  // commission", "commission", "$25 chips".
  std::string asks = "pays";
};

struct DrillQuestion {
  DrillKind kind{};
  Layout layout;
  std::vector<DrillItem> items;  // in the order the table settles the bets
};

// The bet's name as the dealer calls it: "Place 6", "Come odds on 5",
// "Field", "Hard 8".
std::string dealt_bet_name(const DealtBet& bet);
// Dollars as the answer is typed and the working says them: "35", "22.50".
std::string dollars_text(float amount);
std::string dollars_text(Cents amount);
// A stack to colour up as the question shows it: "12 of $25, 31 of $5 and
// 7 of $1".
std::string stack_text(const std::array<int, 5>& stack);

// The table's answer to a layout and its dice: each winning bet's
// winnings (what it pays beyond its stake) or, for kWhatRollDoes, each
// bet's fate; kMixed asks the whole payout in one item, its working naming
// each bet. The layout goes on a fresh table and the dice through
// roll_step; a layout the table's acceptance rules would refuse gives no
// items.
std::vector<DrillItem> settle_drill(DrillKind kind, const Layout& layout);
// The same at today's tables: each bet of layout.today asked of the rule
// set's acceptance (a flat bet, its odds by the table's multiple) and
// settled by settle_bet with the point on. A winning buy or lay asks what
// it pays, less the commission where it is charged on the win, and then
// the commission. The change drill asks the chips of the layout's payout
// or, with a stack, of the stack coloured up.
std::vector<DrillItem> settle_drill(DrillKind kind, const RuleSet& rules, const Layout& layout);

// Deals a layout of the kind at the level, and dice that make the
// question worth asking (for the payout drills, a roll that pays a bet),
// from the source of chance; then settles it.
DrillQuestion deal_drill(DrillKind kind, StakeLevel level, RandomSource& rng);
// At the table of the rule set: the classic table's own, or today's bets
// in the units and limits the rule set takes. The kind must be dealt there.
DrillQuestion deal_drill(DrillKind kind, StakeLevel level, const RuleSet& rules, RandomSource& rng);

}  // namespace stickworth

// The dealer's school: a layout dealt on a table, dice thrown on it, and
// the questions a dealer must answer at once, what each winning bet pays
// or what the roll does to each bet. The answers are never written here:
// the layout is put on a TableState, the dice go through the table's own
// roll step, and its events say what was paid, lost or left alone.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/bet_spots.h"
#include "table/random_source.h"

namespace stickworth {

enum class DrillKind : std::uint8_t {
  kPlace,         // place bets on the boxes
  kOddsTaken,     // the pass line and come bets with odds taken, the number made
  kOddsLaid,      // the don't pass and don't come bets with odds laid, a seven
  kPropositions,  // the field and the one-roll bets
  kHardways,      // the hardways, a number thrown hard
  kMixed,         // several kinds on one roll, the whole payout asked
  kWhatRollDoes,  // which bets win, lose or stay
};
constexpr int kDrillKinds = static_cast<int>(DrillKind::kWhatRollDoes) + 1;

struct DrillKindName {
  DrillKind kind;
  std::string_view key;    // as --drill= and the ledger name it
  std::string_view title;  // as the menu and the score page name it
};
extern const std::array<DrillKindName, kDrillKinds> kDrillKindNames;
std::string_view drill_key(DrillKind kind);
std::string_view drill_title(DrillKind kind);
std::optional<DrillKind> drill_from_key(std::string_view key);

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

struct Layout {
  std::vector<DealtBet> bets;
  int point = 0;  // the point that is on; the drills deal with a point on
  int first_die = 1;
  int second_die = 1;
  int total() const { return first_die + second_die; }
};

// What the roll did to one bet, as the table's events told it.
enum class BetFate : std::uint8_t { kWins, kLoses, kStays };

// One thing the dealer must answer. expected is typed as the answer is:
// dollars ("35") or, for the fate of a bet, its letter ("w", "l", "s").
struct DrillItem {
  std::string prompt;  // "Place 6, $30"
  std::string expected;
  std::string working;  // "Place 6, $30: five units of $6 at 7 to 6, $35"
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

// The table's answer to a layout and its dice: each winning bet's
// winnings (what it pays beyond its stake) or, for kWhatRollDoes, each
// bet's fate; kMixed asks the whole payout in one item, its working naming
// each bet. The layout goes on a fresh table and the dice through
// roll_step; a layout the table's acceptance rules would refuse gives no
// items.
std::vector<DrillItem> settle_drill(DrillKind kind, const Layout& layout);

// Deals a layout of the kind at the level, and dice that make the
// question worth asking (for the payout drills, a roll that pays a bet),
// from the source of chance; then settles it.
DrillQuestion deal_drill(DrillKind kind, StakeLevel level, RandomSource& rng);

}  // namespace stickworth

// The words of a drill's working, shared by the classic table's drills and
// today's: a price ("7 to 6"), a stake counted in units of it, and the
// chips a payout is made in.
// Included only by: school/drill.cpp school/today_drill.cpp
#pragma once

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "school/drill.h"
#include "table/random_source.h"
#include "table/rule_set.h"

namespace stickworth::drill_working {

// A price as won to staked, in lowest terms: 7 to 6, 1 to 1.
struct Price {
  Cents win = 0;
  Cents stake = 1;
};
Price price_of_win(Cents win, Cents stake);
// "7 to 6", "even money".
std::string price_text(Price price);

// "Place 6, $30: five units of $6 at 7 to 6, $35": the bet's prompt, its
// stake in units of the price where it divides, and the winnings.
std::string units_working(std::string_view prompt, Price price, Cents stake, Cents winnings);

// "Place 6, $30".
std::string bet_prompt(std::string_view name, Cents stake);

// The questions of the change drill: how many of each chip, largest first
// and none larger than the amount, make it in the fewest chips. prompt
// opens each question, head the working ("Pay $187", "The stack, $462").
std::vector<DrillItem> chip_items(std::string_view prompt, std::string_view head, Cents amount);
// The change drill's questions for the layout: its stack coloured up, or
// the payout of its winners (payout, whole dollars) paid; none for a
// payout in cents, which no chip makes.
std::vector<DrillItem> change_items(const Layout& layout, Cents payout);
// The mixed drill's last question: the whole payout, each winner named in
// its working ("The whole payout: Field $50, Any craps $35, $85").
DrillItem whole_payout_item(const std::string& parts, Cents whole);
// A stack of small chips a player brings to colour up.
std::array<int, 5> deal_stack(RandomSource& rng, StakeLevel level);

// A question of the kind dealt at today's table of the rules, found within
// so many layouts (or however many it takes).
std::optional<DrillQuestion> deal_today_drill(DrillKind kind, StakeLevel level,
                                              const RuleSet& rules, RandomSource& rng,
                                              std::optional<int> attempts = std::nullopt);
// Whether today's table of the rules can ask the kind at both levels.
bool deals_today(DrillKind kind, const RuleSet& rules);

// A whole number from 0 to n - 1.
int pick(RandomSource& rng, int n);

// How many of a layout's bets a roll pays, and whether it gives one back.
struct DiceCount {
  int paid = 0;
  bool returns = false;
};

// Sets the layout's dice to a roll worth asking about, found by throwing
// each pair (count(layout) settles it): one that gives no bet back and pays
// one (a mixed layout or the change drill: more than one where some roll
// does), or for the fate drill any such roll. False when no roll is.
template <typename Count>
bool choose_dice(DrillKind kind, Layout& layout, RandomSource& rng, Count&& count) {
  std::vector<std::pair<std::pair<int, int>, int>> counted;
  int most = 0;
  for (int first = 1; first <= 6; ++first) {
    for (int second = 1; second <= 6; ++second) {
      layout.first_die = first;
      layout.second_die = second;
      const DiceCount c = count(layout);
      if (c.returns) continue;
      if (kind != DrillKind::kWhatRollDoes && c.paid == 0) continue;
      counted.push_back({{first, second}, c.paid});
      most = std::max(most, c.paid);
    }
  }
  const bool several = kind == DrillKind::kMixed || kind == DrillKind::kChange;
  const int wanted = several ? std::min(most, 2) : 0;
  std::vector<std::pair<int, int>> worth;
  for (const auto& [dice, paid] : counted) {
    if (paid >= wanted) worth.push_back(dice);
  }
  if (worth.empty()) return false;
  const auto [first, second] =
      worth[static_cast<std::size_t>(pick(rng, static_cast<int>(worth.size())))];
  layout.first_die = first;
  layout.second_die = second;
  return true;
}

}  // namespace stickworth::drill_working

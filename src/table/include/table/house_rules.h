// The house rules of this table, named once: the limits, the odds it lets a
// player take, what the field pays on 2 and 12, when place bets work and what
// becomes of a paid bet. Settlement and the acceptance of bets read them
// here, so another table would be another value, not another copy of the
// rules. And the dice's own odds, which odds bets are sized and paid by.
#pragma once

#include "table/rule_set.h"

namespace stickworth {

struct HouseRules {
  // Smallest total a bet may have after a non-zero wager (dollars).
  float table_minimum;
  // Largest total a single bet may reach (dollars); the odds are outside it.
  float table_maximum;
  // The largest odds taken or laid, in multiples of the flat bet: single
  // odds are 1, double odds 2.
  int most_odds_multiple;
  // What the field returns on a 2 and on a 12, stake included (3: double).
  float field_pays_on_two;
  float field_pays_on_twelve;
  // Place bets are off on the come-out roll: none is taken then, and a
  // come-out roll neither pays nor takes one down.
  bool place_bets_off_on_come_out;
  // A hardway, big 6/8 or place bet that wins is paid and taken down, so it
  // must be made again to stay in action.
  bool paid_bet_comes_down;
};

// The classic table's settlement reads its rules from the classic rule set,
// in the dollars and factors it counts in.
constexpr HouseRules house_rules_of(const RuleSet& r) {
  const auto returned = [](Pay pay) {
    return static_cast<float>(pay.num / pay.den + (pay.for_one ? 0 : 1));
  };
  return {.table_minimum = static_cast<float>(r.minimum / kCentsPerDollar),
          .table_maximum = static_cast<float>(r.maximum / kCentsPerDollar),
          .most_odds_multiple = r.odds_multiple[4],
          .field_pays_on_two = returned(r.field[2]),
          .field_pays_on_twelve = returned(r.field[12]),
          .place_bets_off_on_come_out = r.place_on_come_out == ComeOutPlace::kRefused,
          .paid_bet_comes_down = r.paid_bets_come_down};
}
inline constexpr HouseRules kHouseRules = house_rules_of(kClassicRules);
static_assert(kHouseRules.table_minimum == 2 && kHouseRules.table_maximum == 500 &&
                  kHouseRules.most_odds_multiple == 2 && kHouseRules.field_pays_on_two == 3 &&
                  kHouseRules.field_pays_on_twelve == 3 && kHouseRules.place_bets_off_on_come_out &&
                  kHouseRules.paid_bet_comes_down,
              "the classic table is the table it has always been");

// The true odds of a point number as a fraction: 2 to 1 on 4 and 10, 3 to 2
// on 5 and 9, 6 to 5 on 6 and 8. Odds taken win num / den per dollar, odds
// laid den / num, and laying odds risks num / den of what taking them would.
struct TrueOdds {
  int num;
  int den;
};

constexpr TrueOdds true_odds(int number) {
  switch (number) {
    case 4:
    case 10:
      return {2, 1};
    case 5:
    case 9:
      return {3, 2};
    default:
      return {6, 5};
  }
}

}  // namespace stickworth

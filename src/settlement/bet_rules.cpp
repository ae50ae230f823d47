#include "settlement/bet_rules.h"

#include <string>

#include "display/bet_markers.h"
#include "game/console.h"

namespace stickworth {

namespace {

// By entry slot (field, any seven, any craps, two, twelve, three, eleven)
// and total 0-12.
constexpr float kOneRollPayouts[7][13] = {
    {0, 0, 3, 2, 2, 0, 0, 0, 0, 2, 2, 2, 3},   // field: double on 2 and 12
    {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0},   // any seven 4:1
    {0, 0, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8},   // any craps 7:1
    {0, 0, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // two 30:1
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31},  // twelve 30:1
    {0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // three 15:1
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0},  // eleven 15:1
};

int hardway_index(int number) {
  switch (number) {
    case 4:
      return 0;
    case 6:
      return 1;
    case 8:
      return 2;
    case 10:
      return 3;
    default:
      return -1;
  }
}

// The true odds of a point number as a fraction: 2 to 1, 3 to 2, 6 to 5.
// Odds taken win num / den per dollar, odds laid den / num.
struct Ratio {
  int num;
  int den;
};

Ratio true_odds_ratio(int number) {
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

// Payouts give the stake back with the winnings; 0 where the bet does not
// win on that total. A place payout, like the odds, is applied as numerator
// then denominator, where a single-precision 2.4 would leave millionths.

// By entry_bets slot 2-8.
float one_roll_multiplier(int entry_slot, int total) {
  if (entry_slot < 2 || entry_slot > 8 || total < 0 || total > 12) return 0;
  return kOneRollPayouts[entry_slot - 2][total];
}

// 8 on 4 and 10, 10 on 6 and 8.
float hardway_multiplier(int number) { return (number == 6 || number == 8) ? 10.0f : 8.0f; }

// 9 to 5, 7 to 5, 7 to 6.
float place_payout(int number, float stake) {
  switch (number) {
    case 4:
    case 10:
      return stake * 14 / 5;
    case 5:
    case 9:
      return stake * 12 / 5;
    default:
      return stake * 13 / 6;
  }
}

}  // namespace

float taken_odds_payout(int number, float odds) {
  const Ratio r = true_odds_ratio(number);
  return odds + odds * r.num / r.den;
}

float laid_odds_payout(int number, float odds) {
  const Ratio r = true_odds_ratio(number);
  return odds + odds * r.den / r.num;
}

void settle_hardway(Game& g) {
  TableState& s = g.s;
  const int index = hardway_index(s.dice_total);
  if (index < 0 || s.hardway_bets[index] <= 0) return;
  if (s.first_die * 2 == s.dice_total) {
    s.bankroll += hardway_multiplier(s.dice_total) * s.hardway_bets[index];
  }
  s.hardway_bets[index] = 0;
  erase_figure(g, kHardwayAreas[index]);
}

void pay_one_roll_bets(Game& g) {
  TableState& s = g.s;
  for (int slot = 2; slot <= 8; ++slot) {
    const float multiplier = one_roll_multiplier(slot, s.dice_total);
    if (multiplier > 0) s.bankroll += multiplier * s.entry_bets[slot];
  }
}

void settle_big_bet(Game& g) {
  TableState& s = g.s;
  float* bet = nullptr;
  Area area = Area::kBig6;
  if (s.dice_total == 6) {
    bet = &s.big6_bet;
  } else if (s.dice_total == 8) {
    bet = &s.big8_bet;
    area = Area::kBig8;
  }
  if (bet == nullptr || *bet <= 0) return;
  s.bankroll += 2 * *bet;
  *bet = 0;
  erase_figure(g, area);
}

void pay_place_bet(Game& g) {
  TableState& s = g.s;
  const int box = box_of_number(s.dice_total);
  if (box < 0 || s.place_bets[box] <= 0) return;
  s.bankroll += place_payout(s.dice_total, s.place_bets[box]);
  s.place_bets[box] = 0;
  clear_place_marker(g);
}

void show_place_bets(Game& g) {
  for (int box = 0; box < 6; ++box) {
    if (g.s.place_bets[box] > 0) {
      show_figure(g, Area::kPlaceOnBox, g.s.place_bets[box], box);
    }
  }
}

void lose_hardway_bets(Game& g) { g.s.hardway_bets.fill(0); }

void lose_big_bets(Game& g) {
  g.s.big6_bet = 0;
  g.s.big8_bet = 0;
}

void lose_place_bets(Game& g) { g.s.place_bets.fill(0); }

}  // namespace stickworth

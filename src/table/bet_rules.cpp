#include "table/bet_rules.h"

#include <bit>

#include "table/bet_spots.h"

namespace stickworth {

namespace {

// By single-roll bet (field, any seven, any craps, two, twelve, three,
// eleven) and total 0-12.
constexpr float kOneRollPayouts[7][13] = {
    {0, 0, kHouseRules.field_pays_on_two, 2, 2, 0, 0, 0, 0, 2, 2, 2,
     kHouseRules.field_pays_on_twelve},        // field
    {0, 0, 0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 0},   // any seven 4:1
    {0, 0, 8, 8, 0, 0, 0, 0, 0, 0, 0, 0, 8},   // any craps 7:1
    {0, 0, 31, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // two 30:1
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 31},  // twelve 30:1
    {0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0},  // three 15:1
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 16, 0},  // eleven 15:1
};

// 4, 6, 8, 10 -> the hardway 0..3; -1 for the other totals.
constexpr std::array<std::int8_t, 13> kHardwayOfTotal = [] {
  std::array<std::int8_t, 13> hardways{};
  hardways.fill(-1);
  for (std::size_t k = 0; k < kHardNumbers.size(); ++k) {
    hardways[static_cast<std::size_t>(kHardNumbers[k])] = static_cast<std::int8_t>(k);
  }
  return hardways;
}();

// Payouts give the stake back with the winnings. A place payout, like the
// odds, is applied as numerator then denominator, where a single-precision
// 2.4 would leave millionths.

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

// A winning standing bet, paid and, by the house's rule, taken down.
void pay_standing_bet(TableState& s, RollEvents& events, BetSpot area, int box, float& bet,
                      float returned) {
  pay_bet(s, events, area, box, bet, returned);
  if (kHouseRules.paid_bet_comes_down) {
    bet = 0;
  } else {
    s.bets_on_table += bet;  // paid, and still standing
  }
}

}  // namespace

void settle_hardway(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kHardways) == 0) return;
  const int index = kHardwayOfTotal[static_cast<std::size_t>(s.dice_total)];
  if (index < 0) return;
  float& bet = s.hardway_bets[index];
  if (bet <= 0) return;
  const BetSpot area = kHardwaySpots[index];
  if (s.first_die * 2 == s.dice_total) {
    pay_standing_bet(s, events, area, 0, bet, hardway_multiplier(s.dice_total) * bet);
  } else {
    lose_bet(s, events, area, 0, bet);
    bet = 0;
  }
}

void settle_one_roll_bets(TableState& s, RollEvents& events) {
  // The money is moved here and put back once the slots are settled: the
  // compiler cannot tell that writing an event leaves the bankroll alone,
  // and would read and write it again for every slot.
  float bankroll = s.bankroll;
  float bets_on_table = s.bets_on_table;
  const auto settle = [&](int slot) {
    const float stake = s.one_roll_bets[slot];
    if (stake <= 0) return;
    // Paid or lost without a branch on the dice: a lost bet brings back 0.
    const float returned = kOneRollPayouts[slot][s.dice_total] * stake;
    bankroll += returned;
    bets_on_table -= stake;
    events.add({.kind = returned > 0 ? RollEventKind::kBetPaid : RollEventKind::kBetLost,
                .spot = slot == 0 ? BetSpot::kField : kOneRollSpots[slot - 1],
                .amount = stake,
                .returned = returned});
  };
  // Every slot in turn, unrolled, when any may hold a bet; otherwise only
  // those that may.
  const std::uint32_t slots = s.bets_held & held::kOneRoll;
  if (slots == held::kOneRoll) {
    for (int slot = 0; slot < 7; ++slot) settle(slot);
  } else {
    for (std::uint32_t left = slots; left != 0; left &= left - 1) settle(std::countr_zero(left));
  }
  s.bankroll = bankroll;
  s.bets_on_table = bets_on_table;
}

void settle_big_bet(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kBig) == 0) return;
  if (s.dice_total != 6 && s.dice_total != 8) return;
  const bool six = s.dice_total == 6;
  float& bet = six ? s.big6_bet : s.big8_bet;
  if (bet <= 0) return;
  const BetSpot area = six ? BetSpot::kBig6 : BetSpot::kBig8;
  pay_standing_bet(s, events, area, 0, bet, 2 * bet);
}

void pay_place_bet(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kPlace) == 0) return;
  const int box = box_of_number(s.dice_total);
  if (box < 0) return;
  float& bet = s.place_bets[box];
  if (bet <= 0) return;
  pay_standing_bet(s, events, BetSpot::kPlaceOnBox, box, bet, place_payout(s.dice_total, bet));
}

void lose_hardway_bets(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kHardways) == 0) return;
  for (int index = 0; index < 4; ++index) {
    lose_bet(s, events, kHardwaySpots[index], 0, s.hardway_bets[index]);
  }
  s.hardway_bets.fill(0);
}

void lose_big_bets(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kBig) == 0) return;
  lose_bet(s, events, BetSpot::kBig6, 0, s.big6_bet);
  lose_bet(s, events, BetSpot::kBig8, 0, s.big8_bet);
  s.big6_bet = 0;
  s.big8_bet = 0;
}

void lose_place_bets(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kPlace) == 0) return;
  for (int box = 0; box < 6; ++box)
    lose_bet(s, events, BetSpot::kPlaceOnBox, box, s.place_bets[box]);
  s.place_bets.fill(0);
}

}  // namespace stickworth

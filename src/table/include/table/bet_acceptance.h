// The table's rules for taking a bet, kept apart from the keys and the
// screen that ask for it: the bet handlers and the strategy simulator both
// decide through these routines, so no rule exists twice.
#pragma once

#include <string>

#include "table/house_rules.h"
#include "table/numbers.h"
#include "table/table_state.h"

namespace stickworth {

// Why the table will not take a wager as it stands.
enum class Refusal {
  kNone,             // the wager may be placed
  kBelowMinimum,     // the bet's total would stay under the table minimum
  kAboveMaximum,     // the bet's total would pass the table maximum
  kMoreThanInHand,   // the wager is more than the bankroll
  kPlaceOnComeOut,   // no place bets on the come-out roll
  kNotWholeUnits,    // a place wager is not whole units of its number
  kSingleOddsTwice,  // single odds already lie on the bet
  kShortOfFullOdds,  // the whole odds amount is more than the bankroll
};

// What the table says when it refuses, in its own words. The amount
// question asks again in silence when the wager is more than in hand; the
// words for that are for those who cannot see the question come back.
// place_number is the number of the place bet refused for its units.
std::string refusal_warning(Refusal refusal, int place_number = 0);

// The limits apply to current_bet (already on the bet) + wager (dollars
// being added); a wager of 0 places nothing and passes. The odds are outside
// the limits.
inline Refusal table_limits_refusal(float current_bet, float wager) {
  if (wager != 0 && current_bet + wager < kHouseRules.table_minimum) {
    return Refusal::kBelowMinimum;
  }
  if (current_bet + wager > kHouseRules.table_maximum) return Refusal::kAboveMaximum;
  return Refusal::kNone;
}
// wager against bankroll; an amount equal to the bankroll is taken. Money
// as book_wager takes it.
template <typename Money>
inline Refusal money_in_hand_refusal(const Money& s, float wager) {
  return wager > s.bankroll ? Refusal::kMoreThanInHand : Refusal::kNone;
}
// Place bets only while a point is on, as they would be off on the come-out.
inline Refusal place_phase_refusal(const TableState& s) {
  return kHouseRules.place_bets_off_on_come_out && s.coming_out ? Refusal::kPlaceOnComeOut
                                                                : Refusal::kNone;
}
// Each place wager, not only the bet's total, is whole units of its
// number: $5 on 4, 5, 9 and 10, $6 on 6 and 8, so the payout of 9 to 5 or
// 7 to 6 stays in whole dollars.
Refusal place_units_refusal(int number, float wager);
int place_unit(int number);

// Odds. A slot is an odds_state entry: 0 the pass line, 1 the don't pass,
// 2-7 the come bets on boxes 0-5, 8-13 the don't come bets on boxes 0-5.
constexpr int kOddsSlots = 14;
// The bet the odds stand behind: a line bet only once it rides on a point.
inline float odds_flat_bet(const TableState& s, int slot) {
  if (slot <= 1 && s.coming_out) return 0;
  if (slot == 0) return s.pass_line_bet;
  if (slot == 1) return s.dont_pass_bet;
  if (slot <= 7) return s.come_bets[slot - 2];
  return s.dont_come_bets[slot - 8];
}
int odds_number(const TableState& s, int slot);  // the point or the box's number
float& odds_on_bet(TableState& s, int slot);     // the odds field of the slot
// The multiple of the odds on a slot: 0 none, 1 single, 2 double.
inline int odds_multiple_on(const TableState& s, int slot) {
  return static_cast<int>(s.odds_state[slot]);
}
// Odds may go behind a flat bet that stands, up to the most the house allows.
inline bool odds_offered(const TableState& s, int slot) {
  return odds_flat_bet(s, slot) > 0 && odds_multiple_on(s, slot) < kHouseRules.most_odds_multiple;
}
// Laid against the number: the don't pass and the don't come bets.
inline bool odds_laid(int slot) { return slot == 1 || slot >= 8; }
// The whole amount (dollars) of multiple (1 single, 2 double) odds on slot
// as the odds question sizes it.
float size_odds(const TableState& s, int slot, int multiple);
// The same from what the slot holds: its flat bet, the number it stands on
// and whether the odds are laid. For a caller that knows them already.
// Inline, with the rest of the odds question, as a simulated visit asks it
// on most rolls.
inline float size_odds_behind(float flat, int multiple, int number, bool laid) {
  // flat × multiple, rounded for number so the odds pay whole dollars: 3
  // to 2 on 5 and 9 wants an even amount, 6 to 5 on 6 and 8 a multiple of
  // 5: remainders 1 and 2 go down, 3 and 4 up.
  float taken = flat * static_cast<float>(multiple);
  const int c = cint(taken);
  switch (number) {
    case 4:
    case 10:
      break;
    case 5:
    case 9:
      taken = taken + static_cast<float>(c % 2);
      break;
    default: {
      const int r = c % 5;
      taken = taken - static_cast<float>(r);
      if (r > 2) taken = taken + 5;
      break;
    }
  }
  if (!laid) return taken;
  // Laying odds risks the true-odds multiple of what taking them would.
  const TrueOdds odds = true_odds(number);
  return static_cast<float>(
      cint(taken * static_cast<float>(odds.num) / static_cast<float>(odds.den)));
}
// The whole odds amount, as size_odds gives it, must be in hand, even when
// single odds already lie on the bet and only the difference would be taken.
inline Refusal odds_money_refusal(const TableState& s, float whole_odds) {
  return money_in_hand_refusal(s, whole_odds) == Refusal::kNone ? Refusal::kNone
                                                                : Refusal::kShortOfFullOdds;
}
// multiple odds on slot: single odds cannot be asked for twice.
inline Refusal odds_choice_refusal(const TableState& s, int slot, int multiple) {
  return multiple == 1 && s.odds_state[slot] == OddsTaken::kSingle ? Refusal::kSingleOddsTwice
                                                                   : Refusal::kNone;
}
// Moves odds_state of slot forward to the choice of multiple and returns
// what of the whole odds amount is put down: going from single to double,
// it drops by the odds already on the bet.
inline float apply_odds_choice(TableState& s, int slot, int multiple, float whole_odds) {
  OddsTaken& state = s.odds_state[slot];
  if (multiple == 1) state = OddsTaken::kSingle;
  if (multiple == 2 && state == OddsTaken::kSingle) whole_odds = whole_odds - odds_on_bet(s, slot);
  if (multiple == 2) state = OddsTaken::kDouble;
  return whole_odds;
}

}  // namespace stickworth

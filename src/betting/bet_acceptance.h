// The table's rules for taking a bet, kept apart from the keys and the
// screen that ask for it: the bet handlers and the strategy simulator both
// decide through these routines, so no rule exists twice.
#pragma once

#include <string>

#include "game/table_state.h"
#include "settlement/house_rules.h"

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
std::string refusal_warning(Refusal refusal, const TableState& s);

// The limits apply to current_bet + wager; a wager of 0 places nothing and
// passes. The odds are outside the limits.
inline Refusal table_limits_refusal(const TableState& s) {
  if (s.wager != 0 && s.current_bet + s.wager < kHouseRules.table_minimum) {
    return Refusal::kBelowMinimum;
  }
  if (s.current_bet + s.wager > kHouseRules.table_maximum) return Refusal::kAboveMaximum;
  return Refusal::kNone;
}
// wager against bankroll; an amount equal to the bankroll is taken.
inline Refusal money_in_hand_refusal(const TableState& s) {
  return s.wager > s.bankroll ? Refusal::kMoreThanInHand : Refusal::kNone;
}
// Place bets only while a point is on, as they would be off on the come-out.
inline Refusal place_phase_refusal(const TableState& s) {
  return kHouseRules.place_bets_off_on_come_out && s.coming_out ? Refusal::kPlaceOnComeOut
                                                                : Refusal::kNone;
}
// Each place wager, not only the bet's total, is whole units of the number
// in bet_number: $5 on 4, 5, 9 and 10, $6 on 6 and 8, so the payout of 9 to
// 5 or 7 to 6 stays in whole dollars.
Refusal place_units_refusal(const TableState& s);
int place_unit(int number);

// Odds. A slot is an odds_state entry: 0 the pass line, 1 the don't pass,
// 2-7 the come bets on boxes 0-5, 8-13 the don't come bets on boxes 0-5.
constexpr int kOddsSlots = 14;
// The bet the odds stand behind.
inline float odds_flat_bet(const TableState& s, int slot) {
  if (slot == 0) return s.pass_line_bet;
  if (slot == 1) return s.dont_pass_bet;
  if (slot <= 7) return s.come_bets[slot - 2];
  return s.dont_come_bets[slot - 8];
}
int odds_number(const TableState& s, int slot);  // the point or the box's number
float& odds_on_bet(TableState& s, int slot);     // the odds field of the slot
// The multiple of the odds on a slot: 0 none, 1 single, 2 double.
inline int odds_multiple_on(const TableState& s, int slot) {
  const char state = s.odds_state[slot];
  return state == 'd' ? 2 : state == 's' ? 1 : 0;
}
// Odds may go behind a flat bet that stands, up to the most the house allows.
inline bool odds_offered(const TableState& s, int slot) {
  return odds_flat_bet(s, slot) > 0 && odds_multiple_on(s, slot) < kHouseRules.most_odds_multiple;
}
// The whole amount of odds_multiple odds on odds_slot as the odds question
// sizes it, in wager; bet_number is left at the odds' number.
void size_odds(TableState& s);
// The whole odds amount sized in wager must be in hand, even when single
// odds already lie on the bet and only the difference would be taken.
inline Refusal odds_money_refusal(const TableState& s) {
  return money_in_hand_refusal(s) == Refusal::kNone ? Refusal::kNone : Refusal::kShortOfFullOdds;
}
// odds_multiple on odds_slot: single odds cannot be asked for twice.
Refusal odds_choice_refusal(const TableState& s);
// Moves odds_state of odds_slot forward to the choice; going from single to
// double, wager drops by the odds already on the bet.
void apply_odds_choice(TableState& s);

}  // namespace stickworth

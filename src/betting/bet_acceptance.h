// The table's rules for taking a bet, kept apart from the keys and the
// screen that ask for it: the bet handlers and the strategy simulator both
// decide through these routines, so no rule exists twice.
#pragma once

#include <string>

#include "game/game.h"

namespace stickworth {

// Why the table will not take a wager as it stands.
enum class Refusal {
  kNone,             // the wager may be placed
  kBelowMinimum,     // the bet's total would stay under table_minimum
  kAboveMaximum,     // the bet's total would pass table_maximum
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
inline Refusal table_limits_refusal(Game& g) {
  const TableState& s = g.s;
  if (s.wager != 0 && s.current_bet + s.wager < s.table_minimum) return Refusal::kBelowMinimum;
  if (s.current_bet + s.wager > s.table_maximum) return Refusal::kAboveMaximum;
  return Refusal::kNone;
}
// wager against bankroll; an amount equal to the bankroll is taken.
inline Refusal money_in_hand_refusal(Game& g) {
  return g.s.wager > g.s.bankroll ? Refusal::kMoreThanInHand : Refusal::kNone;
}
// Place bets only while a point is on (coming_out).
inline Refusal place_phase_refusal(Game& g) {
  return g.s.coming_out == 1 ? Refusal::kPlaceOnComeOut : Refusal::kNone;
}
// Each place wager, not only the bet's total, is whole units of the number
// in bet_number: $5 on 4, 5, 9 and 10, $6 on 6 and 8, so the payout of 9 to
// 5 or 7 to 6 stays in whole dollars.
Refusal place_units_refusal(Game& g);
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
// Odds may go behind a flat bet that stands, until they are double.
inline bool odds_offered(const TableState& s, int slot) {
  return odds_flat_bet(s, slot) > 0 && s.odds_state[slot] != 'd';
}
// The whole amount of odds_multiple odds on odds_slot as the odds question
// sizes it, in wager; bet_number is left at the odds' number.
void size_odds(Game& g);
// The whole odds amount sized in wager must be in hand, even when single
// odds already lie on the bet and only the difference would be taken.
inline Refusal odds_money_refusal(Game& g) {
  return money_in_hand_refusal(g) == Refusal::kNone ? Refusal::kNone : Refusal::kShortOfFullOdds;
}
// odds_multiple on odds_slot: single odds cannot be asked for twice.
Refusal odds_choice_refusal(Game& g);
// Moves odds_state of odds_slot forward to the choice; going from single to
// double, wager drops by the odds already on the bet.
void apply_odds_choice(Game& g);

}  // namespace stickworth

/*
 * Words the refusals of a bet, checks place bets for whole units, and finds the number, the stored
 * amount and the size of odds. The odds functions share one slot numbering: 0 is pass, 1 is don't
 * pass, 2 to 7 are the come boxes and 8 to 13 the don't come boxes.
 */
#include "table/bet_acceptance.h"

#include "table/bet_spots.h"
#include "table/numbers.h"

namespace stickworth {

int place_unit(int number) { return kClassicRules.place_unit[number]; }

std::string refusal_warning(Refusal refusal, int place_number) {
  switch (refusal) {
    case Refusal::kNone:
      return "";
    case Refusal::kBelowMinimum:
      return "Minimum bet is $" + number_text(kHouseRules.table_minimum);
    case Refusal::kAboveMaximum:
      return "Maximum bet is $" + number_text(kHouseRules.table_maximum);
    case Refusal::kMoreThanInHand:
      return "You don't have that much in hand.";
    case Refusal::kPlaceOnComeOut:
      return "Sorry, no PLACE bets are accepted on the come-out roll.";
    case Refusal::kNotWholeUnits:
      return place_unit(place_number) == 6 ? "Your bet must be a multiple of $6"
                                           : "Your bet must be a multiple of $5";
    case Refusal::kSingleOddsTwice:
      return "You've already laid single odds.";
    case Refusal::kShortOfFullOdds:
      return "You don't have enough for full odds.";
  }
  return "";
}

Refusal place_units_refusal(int number, float wager) {
  // Each unit written out, so the remainder is found without a division.
  const int dollars = cint(wager);
  // Where the unit is 6, $18 passes and $20 does not; where it is 5, $20 passes.
  const bool whole = place_unit(number) == 6 ? dollars % 6 == 0 : dollars % 5 == 0;
  return whole ? Refusal::kNone : Refusal::kNotWholeUnits;
}

int odds_number(const TableState& s, int slot) {
  if (slot <= 1) return s.point;
  // Slots 4 and 10 both come to index 2, the same box on either side.
  return kBoxNumbers[slot <= 7 ? slot - 2 : slot - 8];
}

// Returns a reference, so a caller can change the bet in place; slot must be 0 to 13.
float& odds_on_bet(TableState& s, int slot) {
  if (slot == 0) return s.pass_odds_bet;
  if (slot == 1) return s.dont_pass_odds_bet;
  if (slot <= 7) return s.come_odds_bets[slot - 2];
  return s.dont_come_odds_bets[slot - 8];
}

float size_odds(const TableState& s, int slot, int multiple) {
  return size_odds_behind(odds_flat_bet(s, slot), multiple, odds_number(s, slot), odds_laid(slot));
}

}  // namespace stickworth

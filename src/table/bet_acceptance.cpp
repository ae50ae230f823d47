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
  const bool whole = place_unit(number) == 6 ? dollars % 6 == 0 : dollars % 5 == 0;
  return whole ? Refusal::kNone : Refusal::kNotWholeUnits;
}

int odds_number(const TableState& s, int slot) {
  if (slot <= 1) return s.point;
  return kBoxNumbers[slot <= 7 ? slot - 2 : slot - 8];
}

float& odds_on_bet(TableState& s, int slot) {
  if (slot == 0) return s.pass_odds_bet;
  if (slot == 1) return s.dont_pass_odds_bet;
  if (slot <= 7) return s.come_odds_bets[slot - 2];
  return s.dont_come_odds_bets[slot - 8];
}

namespace {

// Laid against the number: the don't pass and the don't come bets.
bool odds_laid(int slot) { return slot == 1 || slot >= 8; }

// flat × multiple, rounded for number so the odds pay whole dollars: even
// on 5 and 9, multiples of 5 on 6 and 8.
float size_odds_multiple(float flat, int multiple, int number) {
  float wager = flat * static_cast<float>(multiple);
  // 3 to 2 on 5 and 9 wants an even amount, 6 to 5 on 6 and 8 a multiple
  // of 5: remainders 1 and 2 go down, 3 and 4 up.
  const int c = cint(wager);
  switch (number) {
    case 4:
    case 10:
      break;
    case 5:
    case 9:
      wager = wager + static_cast<float>(c % 2);
      break;
    default: {
      const int r = c % 5;
      wager = wager - static_cast<float>(r);
      if (r > 2) wager = wager + 5;
      break;
    }
  }
  return wager;
}

// Laying odds risks the true-odds multiple of what taking them would.
float laid_odds(float taken, int number) {
  const TrueOdds odds = true_odds(number);
  return static_cast<float>(
      cint(taken * static_cast<float>(odds.num) / static_cast<float>(odds.den)));
}

}  // namespace

float size_odds(const TableState& s, int slot, int multiple) {
  const int number = odds_number(s, slot);
  const float taken = size_odds_multiple(odds_flat_bet(s, slot), multiple, number);
  return odds_laid(slot) ? laid_odds(taken, number) : taken;
}

Refusal odds_choice_refusal(const TableState& s, int slot, int multiple) {
  return multiple == 1 && s.odds_state[slot] == OddsTaken::kSingle ? Refusal::kSingleOddsTwice
                                                                   : Refusal::kNone;
}

float apply_odds_choice(TableState& s, int slot, int multiple, float whole_odds) {
  OddsTaken& state = s.odds_state[slot];
  if (multiple == 1) state = OddsTaken::kSingle;
  if (multiple == 2 && state == OddsTaken::kSingle) whole_odds = whole_odds - odds_on_bet(s, slot);
  if (multiple == 2) state = OddsTaken::kDouble;
  return whole_odds;
}

}  // namespace stickworth

#include "betting/bet_acceptance.h"

#include "game/console.h"

namespace stickworth {

int place_unit(int number) { return number == 6 || number == 8 ? 6 : 5; }

std::string refusal_warning(Refusal refusal, const TableState& s) {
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
      return place_unit(s.bet_number) == 6 ? "Your bet must be a multiple of $6"
                                           : "Your bet must be a multiple of $5";
    case Refusal::kSingleOddsTwice:
      return "You've already laid single odds.";
    case Refusal::kShortOfFullOdds:
      return "You don't have enough for full odds.";
  }
  return "";
}

Refusal place_units_refusal(const TableState& s) {
  // Each unit written out, so the remainder is found without a division.
  const int wager = cint(s.wager);
  const bool whole = place_unit(s.bet_number) == 6 ? wager % 6 == 0 : wager % 5 == 0;
  return whole ? Refusal::kNone : Refusal::kNotWholeUnits;
}

int odds_number(const TableState& s, int slot) {
  if (slot <= 1) return s.point;
  return s.box_numbers[slot <= 7 ? slot - 2 : slot - 8];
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

// wager (the flat bet) × odds_multiple, rounded for bet_number so the odds
// pay whole dollars: even on 5 and 9, multiples of 5 on 6 and 8.
void size_odds_multiple(TableState& s) {
  s.wager = s.wager * static_cast<float>(s.odds_multiple);
  // 3 to 2 on 5 and 9 wants an even amount, 6 to 5 on 6 and 8 a multiple
  // of 5: remainders 1 and 2 go down, 3 and 4 up.
  const int c = cint(s.wager);
  switch (s.bet_number) {
    case 4:
    case 10:
      break;
    case 5:
    case 9:
      s.wager = s.wager + static_cast<float>(c % 2);
      break;
    default: {
      const int r = c % 5;
      s.wager = s.wager - static_cast<float>(r);
      if (r > 2) s.wager = s.wager + 5;
      break;
    }
  }
}

// Laying odds risks the true-odds multiple of what taking them would.
void convert_to_laid_odds(TableState& s) {
  const TrueOdds odds = true_odds(s.bet_number);
  s.wager = static_cast<float>(
      cint(s.wager * static_cast<float>(odds.num) / static_cast<float>(odds.den)));
}

}  // namespace

void size_odds(TableState& s) {
  s.wager = odds_flat_bet(s, s.odds_slot);
  s.bet_number = odds_number(s, s.odds_slot);
  size_odds_multiple(s);
  if (odds_laid(s.odds_slot)) convert_to_laid_odds(s);
}

Refusal odds_choice_refusal(const TableState& s) {
  return s.odds_multiple == 1 && s.odds_state[s.odds_slot] == 's' ? Refusal::kSingleOddsTwice
                                                                  : Refusal::kNone;
}

namespace {

void deduct_odds_on_bet(TableState& s) { s.wager = s.wager - odds_on_bet(s, s.odds_slot); }

}  // namespace

void apply_odds_choice(TableState& s) {
  char& state = s.odds_state[s.odds_slot];
  if (s.odds_multiple == 1) state = 's';
  if (s.odds_multiple == 2 && state == 's') deduct_odds_on_bet(s);
  if (s.odds_multiple == 2) state = 'd';
}

}  // namespace stickworth

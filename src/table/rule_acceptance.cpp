/*
 * Decides whether a bet may be made, given odds, pressed, taken down or called off, and names the
 * first reason against it as a BetRefusal. New bets, odds and presses all end in bet_refusal;
 * odds_refusal and press_refusal put a check of their own in front. No money moves here, and
 * give_word is the one routine that changes the bet it is handed.
 */
#include "table/rule_acceptance.h"

namespace stickworth {

namespace {

// The bets that stand on their number once it is found, the player's word
// given to the house: they can be neither taken down nor cut.
bool is_contract(const Bet& bet) {
  // A number of 0 means the come-out roll has not yet placed the bet, so a pass or come bet may
  // still come down.
  switch (bet.type) {
    case BetType::kPass:
    case BetType::kCome:
      return bet.number != 0;
    case BetType::kPut:
      return true;
    default:
      return false;
  }
}

}  // namespace

// For the bets split over several totals, a whole number of units lets settling divide the stake
// without a remainder: a horn high of 500 cents has 500 * 2 / 5 = 200 on its high number.
Cents bet_unit(const RuleSet& rules, const Bet& bet) {
  switch (bet.type) {
    case BetType::kPlace:
      return in_cents(rules.place_unit[bet.number]);
    case BetType::kHorn:
      return in_cents(4);
    case BetType::kHornHigh:
    case BetType::kWorld:
      return in_cents(5);
    case BetType::kCe:
      return in_cents(2);
    default:
      return in_cents(1);
  }
}

namespace {

// What the bet pays when it wins, for the check that it is whole cents.
Pay pay_of(const RuleSet& rules, const Bet& bet) {
  // Types left to the default get even money, which any stake passes, so the cents check bites on
  // place, buy, lay and odds bets.
  switch (bet.type) {
    case BetType::kBuy:
    case BetType::kOdds:
      return true_odds_of(bet.number);
    case BetType::kLay:
    case BetType::kLaidOdds:
      return lay_odds_of(bet.number);
    case BetType::kPlace:
      return rules.place[bet.number];
    default:
      return to(1);
  }
}

// At 7 to 6 a stake of 100 leaves 700 % 6 = 4 and fails, while 600 leaves 0. An unpaid Pay passes
// before its den is used.
bool in_whole_cents(Pay pay, Cents stake) { return !pay.paid() || stake * pay.num % pay.den == 0; }

// The phase a bet is taken in.
bool taken_now(const RuleSet& rules, const Bet& bet, const Phase& phase) {
  switch (bet.type) {
    case BetType::kPass:
    case BetType::kDontPass:
      return phase.coming_out;
    case BetType::kCome:
    case BetType::kDontCome:
    case BetType::kPut:
      return !phase.coming_out;
    case BetType::kPlace:
      return !phase.coming_out || rules.place_on_come_out != ComeOutPlace::kRefused;
    case BetType::kFire:
    case BetType::kAll:
    case BetType::kTall:
    case BetType::kSmall:
      return phase.new_hand;
    default:
      return true;
  }
}

bool is_odds(const Bet& bet) {
  return bet.type == BetType::kOdds || bet.type == BetType::kLaidOdds;
}

}  // namespace

// dealt() must come first: it proves that the number is a point before bet_unit and pay_of use it
// to look up a place, buy, lay or odds bet.
BetRefusal bet_refusal(const RuleSet& rules, const Bet& bet, const Phase& phase, Cents in_hand,
                       Cents already) {
  if (!dealt(rules, bet)) return BetRefusal::kNotDealt;
  if (!taken_now(rules, bet, phase)) return BetRefusal::kNotNow;
  const Cents stake = bet.stake;
  if (stake % bet_unit(rules, bet) != 0) return BetRefusal::kNotWholeUnits;
  if (!in_whole_cents(pay_of(rules, bet), stake)) return BetRefusal::kNotPaidInCents;
  if (!is_odds(bet)) {
    if (stake < rules.minimum) return BetRefusal::kBelowMinimum;
    if (stake > rules.maximum) return BetRefusal::kAboveMaximum;
  }
  if (bet.type == BetType::kBuy && stake < rules.buy_minimum) return BetRefusal::kBelowBuyMinimum;
  // A lay is measured by what it wins, not by its stake: 4000 laid on the 4 at 1 to 2 wins 2000,
  // and that 2000 is held against the buy minimum.
  if (bet.type == BetType::kLay &&
      returned_for(lay_odds_of(bet.number), stake) - stake < rules.buy_minimum) {
    return BetRefusal::kBelowBuyMinimum;
  }
  // A press passes the old stake as already, so going from 1000 to 1500 with no commission needs
  // 500 in hand.
  const Cents due = stake - already + commission_up_front(rules, bet.type, bet.number, stake);
  return due > in_hand ? BetRefusal::kMoreThanInHand : BetRefusal::kNone;
}

// With a flat bet of 1000 at triple odds on the 4, 3000 may be taken; laid, it is 3000 * 6 / 3 =
// 6000, which wins 3000 at 1 to 2. The multiplication goes first to keep the integer division
// exact where it can be.
Cents most_odds(const RuleSet& rules, BetType odds_type, int number, Cents flat) {
  const Cents taken = flat * rules.odds_multiple[number];
  if (odds_type == BetType::kOdds) return taken;
  // Laid so that it wins what the same odds taken would risk.
  return taken * 6 / ways(number);
}

// odds.number indexes the multiples before dealt() has seen it, so the caller must hand in a
// point.
BetRefusal odds_refusal(const RuleSet& rules, const Bet& odds, Cents flat, Cents in_hand) {
  if (odds.stake > most_odds(rules, odds.type, odds.number, flat)) {
    return BetRefusal::kOddsAboveMost;
  }
  return bet_refusal(rules, odds, Phase{false, odds.number, false}, in_hand);
}

BetRefusal take_down_refusal(const Bet& bet, const Phase& phase) {
  if (is_contract(bet)) return BetRefusal::kContractBet;
  // Once the shooter has thrown, these bets have begun to count.
  const bool counting = bet.type == BetType::kFire || bet.type == BetType::kAll ||
                        bet.type == BetType::kTall || bet.type == BetType::kSmall;
  // Both signs are needed: after a come-out throw the fire bet's progress is still 0, but new_hand
  // is already false.
  if (counting && (!phase.new_hand || bet.progress != 0)) return BetRefusal::kContractBet;
  return BetRefusal::kNone;
}

BetRefusal press_refusal(const RuleSet& rules, const Bet& bet, const Phase& phase, Cents stake,
                         Cents in_hand) {
  if (const BetRefusal refusal = take_down_refusal(bet, phase); refusal != BetRefusal::kNone) {
    return refusal;
  }
  Bet pressed = bet;
  pressed.stake = stake;
  // A bet already on the table stays in its phase: a place bet that works
  // on the come-out may be pressed then.
  Phase when = phase;
  if (bet.type == BetType::kPlace || bet.type == BetType::kCome || bet.type == BetType::kDontCome) {
    when.coming_out = false;
  }
  return bet_refusal(rules, pressed, when, in_hand, bet.stake);
}

// A commission paid up front comes back with the stake: 2000 with 100 paid returns 2100.
Cents taken_down_returns(const Bet& bet) { return bet.stake + bet.commission_paid; }

BetRefusal give_word(Bet& bet, Word word) {
  const BetRefusal refusal = off_refusal(bet);
  if (refusal == BetRefusal::kNone) bet.word = word;
  return refusal;
}

// The word itself is not looked at, so a bet outside the standing ones and the odds can be given
// none at all.
BetRefusal off_refusal(const Bet& bet) {
  const bool odds = bet.type == BetType::kOdds || bet.type == BetType::kLaidOdds;
  return is_standing(bet.type) || odds ? BetRefusal::kNone : BetRefusal::kAlwaysWorking;
}

std::string refusal_text(BetRefusal refusal, const RuleSet& rules, const Bet& bet) {
  const std::string name = bet_name(bet);
  switch (refusal) {
    case BetRefusal::kNone:
      return "";
    case BetRefusal::kNotDealt:
      return "This table has no " + name + " bet.";
    case BetRefusal::kBelowMinimum:
      return "Minimum bet is " + money_text(rules.minimum);
    case BetRefusal::kAboveMaximum:
      return "Maximum bet is " + money_text(rules.maximum);
    case BetRefusal::kBelowBuyMinimum:
      return bet.type == BetType::kLay ? "A lay must win at least " + money_text(rules.buy_minimum)
                                       : "Minimum buy is " + money_text(rules.buy_minimum);
    case BetRefusal::kNotWholeUnits:
      return "Your " + name + " bet must be a multiple of " + money_text(bet_unit(rules, bet));
    case BetRefusal::kNotPaidInCents:
      return "That " + name + " bet would not pay in whole cents.";
    case BetRefusal::kNotNow:
      return "No " + name + " bet is taken now.";
    case BetRefusal::kOddsAboveMost:
      return "That is more odds than this table allows.";
    case BetRefusal::kContractBet:
      return "The " + name + " bet stays until it is decided.";
    case BetRefusal::kAlwaysWorking:
      return "The " + name + " bet is always working.";
    case BetRefusal::kMoreThanInHand:
      return "You don't have that much in hand.";
  }
  return "";
}

}  // namespace stickworth

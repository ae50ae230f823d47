// Which bets a rule set's table takes, and what a player may do with a bet
// that lies there: press or regress it, take it down, turn it off or on.
// Every front end asks these routines, so no rule exists twice.
#pragma once

#include <string>

#include "table/rule_bets.h"
#include "table/rule_set.h"

namespace stickworth {

enum class BetRefusal : std::uint8_t {
  kNone,
  kNotDealt,         // the rule set has no such bet
  kBelowMinimum,     // the bet would stay under the table minimum
  kAboveMaximum,     // the bet would pass the table maximum
  kBelowBuyMinimum,  // a buy, or what a lay wins, under the buy minimum
  kNotWholeUnits,    // not whole units of the bet (place units, the horn's four)
  kNotPaidInCents,   // its pay would not come out in whole cents
  kNotNow,           // not taken in this phase of the table
  kOddsAboveMost,    // more odds than the rule set allows behind the bet
  kContractBet,      // a line bet on its number cannot be taken down or cut
  kAlwaysWorking,    // the bet cannot be turned off
  kMoreThanInHand,   // the wager is more than the bankroll
};

// Whether the table takes bet as it would stand with stake after a wager
// of stake - already (already: what lay on it before; 0 for a new bet),
// with in_hand in the bankroll. A bet's odds are sized by odds_refusal.
BetRefusal bet_refusal(const RuleSet& rules, const Bet& bet, const Phase& phase, Cents in_hand,
                       Cents already = 0);

// The most odds the rule set allows behind a flat bet of flat on number
// (laid odds: what the same odds taken would win, laid at the true odds).
Cents most_odds(const RuleSet& rules, BetType odds_type, int number, Cents flat);
// Odds of stake behind a flat bet of flat.
BetRefusal odds_refusal(const RuleSet& rules, const Bet& odds, Cents flat, Cents in_hand);

// Taking a bet down, or cutting it below what lies on it.
BetRefusal take_down_refusal(const Bet& bet, const Phase& phase);
// What comes back to the hand when a bet is taken down: its stake, and a
// commission paid up front with it, which it never used.
Cents taken_down_returns(const Bet& bet);
// Pressing or regressing a bet to stake: a bet the table takes at that
// stake, and a contract bet neither way.
BetRefusal press_refusal(const RuleSet& rules, const Bet& bet, const Phase& phase, Cents stake,
                         Cents in_hand);
// Turning a bet off for the next roll, or on for the come-out; given the
// word, it is on the bet (Bet::word) and works() reads it.
BetRefusal off_refusal(const Bet& bet);
BetRefusal give_word(Bet& bet, Word word);

// The dollars a bet is made in: place units, the horn's four, horn high's and
// the world's five, C&E's two; a dollar for the rest.
Cents bet_unit(const RuleSet& rules, const Bet& bet);

// The table's words for a refusal.
std::string refusal_text(BetRefusal refusal, const RuleSet& rules, const Bet& bet);

}  // namespace stickworth

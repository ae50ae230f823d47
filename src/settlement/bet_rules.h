// The bets off the line: the field, the propositions, the hardways, big 6
// and big 8, the place bets, and what odds pay. Each rule runs as a step of
// settle_roll and reads the roll from dice_total and first_die.
#pragma once

#include "game/game.h"

namespace stickworth {

// What odds pay, the stake included. A ratio that is not a whole number is
// applied as its numerator, then its denominator: every stake the table
// accepts then comes out in whole dollars exactly, where a single-precision
// 1 + 1/1.5 would leave millionths in the bankroll.
float taken_odds_payout(int number, float odds);  // true odds
float laid_odds_payout(int number, float odds);   // the lay ratio

// The hardway of dice_total, settled before anything else for that total:
// paid when the roll came hard, lost when easy, taken down and erased both ways.
void settle_hardway(Game& g);
// The field and the propositions that dice_total wins; the others stay in
// their slots and are lost by the closing tally.
void pay_one_roll_bets(Game& g);
// Big 6 or big 8 on its own number, paid and taken down.
void settle_big_bet(Game& g);
// The place bet on dice_total; place bets work only on point rolls.
void pay_place_bet(Game& g);
// Amounts of the place bets still on the table, written again after the
// place row has been redrawn under them.
void show_place_bets(Game& g);

// On a 7: every bet of the kind loses. The markers are the caller's.
void lose_hardway_bets(Game& g);
void lose_big_bets(Game& g);
void lose_place_bets(Game& g);

}  // namespace stickworth

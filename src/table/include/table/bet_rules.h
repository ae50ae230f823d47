// The bets off the line: the field, the propositions, the hardways, big 6
// and big 8, the place bets, and what odds pay. Each rule runs as a step of
// settle_roll, reads the roll from dice_total and first_die, moves the money
// and records what became of each bet.
#pragma once

#include "table/house_rules.h"
#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

// What odds pay, the stake included. A ratio that is not a whole number is
// applied as its numerator, then its denominator: every stake the table
// accepts then comes out in whole dollars exactly, where a single-precision
// 1 + 1/1.5 would leave millionths in the bankroll.
inline float taken_odds_payout(int number, float odds) {  // true odds
  const TrueOdds r = true_odds(number);
  return odds + odds * static_cast<float>(r.num) / static_cast<float>(r.den);
}
inline float laid_odds_payout(int number, float odds) {  // the lay ratio
  const TrueOdds r = true_odds(number);
  return odds + odds * static_cast<float>(r.den) / static_cast<float>(r.num);
}

// What becomes of one bet: the money back in hand, the stake off the
// table's count and the event. A bet of 0 is not on the table, and nothing
// happens to it. Inline, as every roll decides several.
inline void pay_bet(TableState& s, RollEvents& events, BetSpot area, int box, float stake,
                    float returned) {
  if (stake <= 0) return;
  s.bankroll += returned;
  s.bets_on_table -= stake;
  events.add({.kind = RollEventKind::kBetPaid,
              .spot = area,
              .box = static_cast<std::int8_t>(box),
              .amount = stake,
              .returned = returned});
}
inline void return_bet(TableState& s, RollEvents& events, BetSpot area, int box, float stake) {
  if (stake <= 0) return;
  s.bankroll += stake;
  s.bets_on_table -= stake;
  events.add({.kind = RollEventKind::kBetReturned,
              .spot = area,
              .box = static_cast<std::int8_t>(box),
              .amount = stake,
              .returned = stake});
}
inline void lose_bet(TableState& s, RollEvents& events, BetSpot area, int box, float stake) {
  if (stake <= 0) return;
  s.bets_on_table -= stake;
  events.add({.kind = RollEventKind::kBetLost,
              .spot = area,
              .box = static_cast<std::int8_t>(box),
              .amount = stake});
}

// The hardway of dice_total, settled before anything else for that total:
// paid when the roll came hard, lost when easy.
void settle_hardway(TableState& s, RollEvents& events);
// The field and the propositions: paid on the totals they win, lost on the
// others (their slots are emptied by the closing tally).
void settle_one_roll_bets(TableState& s, RollEvents& events);
// Big 6 or big 8 on its own number, paid.
void settle_big_bet(TableState& s, RollEvents& events);
// The place bet on dice_total, paid; place bets work on point rolls.
void pay_place_bet(TableState& s, RollEvents& events);

// On a 7: every bet of the kind loses.
void lose_hardway_bets(TableState& s, RollEvents& events);
void lose_big_bets(TableState& s, RollEvents& events);
void lose_place_bets(TableState& s, RollEvents& events);

}  // namespace stickworth

/*
 * Settles come and don't come bets for one roll, from their areas to the boxes and off the table.
 * Stakes go first to pay_bet, return_bet or lose_bet, which move the money and record the events;
 * only then are the bet fields cleared or overwritten. The box routines act on a side only if its
 * bit in bets_held is set, so that bit must be set while such a bet stands, waiting or on a box.
 */
#include "table/come_bets.h"

#include "table/bet_rules.h"
#include "table/bet_spots.h"

namespace stickworth {

namespace {

// bet and odds refer to the state's own fields, so zeroing them clears the box; that must follow
// the payments, which read the stakes through them. Laid odds of $30 on 4 return 30 + 30 * 1 / 2 =
// $45.
void pay_dont_come_bet_on_seven(TableState& s, RollEvents& events, int box) {
  float& bet = s.dont_come_bets[box];
  float& odds = s.dont_come_odds_bets[box];
  // An empty box has nothing to pay; its payouts are not worked out.
  if (bet == 0 && odds == 0) return;
  const int number = kBoxNumbers[box];
  pay_bet(s, events, BetSpot::kDontComeOnBox, box, bet, 2 * bet);
  pay_bet(s, events, BetSpot::kDontComeOddsOnBox, box, odds, laid_odds_payout(number, odds));
  bet = 0;
  odds = 0;
}

// A bet in the COME or DON'T COME area that travels onto its box.
void move_to_box(RollEvents& events, BetSpot area, int box, float stake) {
  // Records an event only: the stake stays on the table, so neither bankroll nor bets_on_table
  // changes.
  if (stake <= 0) return;
  events.add({.kind = RollEventKind::kBetMoved,
              .spot = area,
              .box = static_cast<std::int8_t>(box),
              .amount = stake});
}

}  // namespace

void settle_come_areas(TableState& s, RollEvents& events) {
  const bool coming_out = s.coming_out;
  const BetSpot pass = coming_out ? BetSpot::kPassLine : BetSpot::kComeArea;
  const BetSpot dont = coming_out ? BetSpot::kDontPass : BetSpot::kDontComeArea;
  // References let one switch serve both kinds of roll and the zeroing after it clear the pair
  // that was settled.
  float& pass_field = coming_out ? s.pass_line_bet : s.come_area_bet;
  float& dont_field = coming_out ? s.dont_pass_bet : s.dont_come_area_bet;
  const float pass_bet = pass_field;
  const float dont_bet = dont_field;
  switch (s.dice_total) {
    case 7:
    case 11:
      pay_bet(s, events, pass, 0, pass_bet, 2 * pass_bet);
      lose_bet(s, events, dont, 0, dont_bet);
      break;
    case 2:
    case 3:
      lose_bet(s, events, pass, 0, pass_bet);
      pay_bet(s, events, dont, 0, dont_bet, 2 * dont_bet);
      break;
    case 12:
      lose_bet(s, events, pass, 0, pass_bet);
      return_bet(s, events, dont, 0, dont_bet);  // bar 12: a push
      break;
    // A box number decides nothing here; returning early keeps the stakes in their fields.
    default:
      return;
  }
  pass_field = 0;
  dont_field = 0;
}

void move_come_bets_to_box(TableState& s, RollEvents& events) {
  const int box = box_of_number(s.dice_total);
  // 2, 3, 7, 11 and 12 give -1, which must not index the arrays below.
  if (box < 0) return;
  if (s.bets_held & held::kComeBets) {
    // The odds' payout is worked out only when odds lie on the box.
    pay_bet(s, events, BetSpot::kComeOnBox, box, s.come_bets[box], 2 * s.come_bets[box]);
    if (s.come_odds_bets[box] != 0) {
      pay_bet(s, events, BetSpot::kComeOddsOnBox, box, s.come_odds_bets[box],
              taken_odds_payout(s.dice_total, s.come_odds_bets[box]));
    }
    // The waiting bet may take the field only after the old one is paid, or it would be paid
    // itself. On a 6, $10 on box 2 returns $20, then a waiting $5 takes its place.
    s.come_bets[box] = s.come_area_bet;
    s.come_area_bet = 0;
    s.come_odds_bets[box] = 0;
    // The arriving bet has no odds yet; a leftover kDouble would make odds_offered turn it down.
    s.odds_state[2 + box] = OddsTaken::kNone;
    move_to_box(events, BetSpot::kComeOnBox, box, s.come_bets[box]);
  }
  if (s.bets_held & held::kDontComeBets) {
    lose_bet(s, events, BetSpot::kDontComeOnBox, box, s.dont_come_bets[box]);
    lose_bet(s, events, BetSpot::kDontComeOddsOnBox, box, s.dont_come_odds_bets[box]);
    s.dont_come_bets[box] = s.dont_come_area_bet;
    s.dont_come_area_bet = 0;
    s.dont_come_odds_bets[box] = 0;
    s.odds_state[8 + box] = OddsTaken::kNone;
    move_to_box(events, BetSpot::kDontComeOnBox, box, s.dont_come_bets[box]);
  }
}

void settle_box_on_come_out(TableState& s, RollEvents& events) {
  const int box = box_of_number(s.dice_total);
  if (box < 0) return;
  if (s.bets_held & held::kComeBets) {
    // With $10 on the box and $20 odds, the bankroll gains 20 + 20 = $40 and bets_on_table drops
    // by 30.
    pay_bet(s, events, BetSpot::kComeOnBox, box, s.come_bets[box], 2 * s.come_bets[box]);
    // The odds on a come bet are off on the come-out: returned, not paid.
    return_bet(s, events, BetSpot::kComeOddsOnBox, box, s.come_odds_bets[box]);
    s.come_bets[box] = 0;
    s.come_odds_bets[box] = 0;
    s.odds_state[2 + box] = OddsTaken::kNone;
  }
  if (s.bets_held & held::kDontComeBets) {
    lose_bet(s, events, BetSpot::kDontComeOnBox, box, s.dont_come_bets[box]);
    lose_bet(s, events, BetSpot::kDontComeOddsOnBox, box, s.dont_come_odds_bets[box]);
    s.dont_come_bets[box] = 0;
    s.dont_come_odds_bets[box] = 0;
    s.odds_state[8 + box] = OddsTaken::kNone;
  }
}

void settle_boxes_on_come_out_seven(TableState& s, RollEvents& events) {
  for (int box = 0; box < 6; ++box) {
    // Tested for each side separately, as both kinds of bet can stand on the same box.
    if (s.bets_held & held::kDontComeBets) pay_dont_come_bet_on_seven(s, events, box);
    if (s.bets_held & held::kComeBets) {
      lose_bet(s, events, BetSpot::kComeOnBox, box, s.come_bets[box]);
      return_bet(s, events, BetSpot::kComeOddsOnBox, box, s.come_odds_bets[box]);
      s.come_bets[box] = 0;
      s.come_odds_bets[box] = 0;
    }
  }
}

void pay_dont_come_bets_on_seven(TableState& s, RollEvents& events) {
  if ((s.bets_held & held::kDontComeBets) == 0) return;
  for (int box = 0; box < 6; ++box) pay_dont_come_bet_on_seven(s, events, box);
}

}  // namespace stickworth

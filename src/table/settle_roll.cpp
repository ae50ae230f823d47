#include "table/settle_roll.h"

#include "table/bet_rules.h"
#include "table/bet_spots.h"
#include "table/booking.h"
#include "table/come_bets.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

void reset_all_odds_states(TableState& s) { s.odds_state.fill(OddsTaken::kNone); }

// The pass line has been paid by the caller; the don't pass and its odds lose.
void close_point(TableState& s, RollEvents& events) {
  s.coming_out = true;
  lose_bet(s, events, BetSpot::kDontPass, 0, s.dont_pass_bet);
  lose_bet(s, events, BetSpot::kDontPassOdds, 0, s.dont_pass_odds_bet);
  s.pass_line_bet = 0;
  s.pass_odds_bet = 0;
  s.dont_pass_bet = 0;
  s.dont_pass_odds_bet = 0;
  s.odds_state[0] = OddsTaken::kNone;
  s.odds_state[1] = OddsTaken::kNone;
  events.add({.kind = RollEventKind::kPointOff, .detail = 1, .number = s.point});
}

// Come-out 2, 3, 11 or 12: the line is decided and the shooter comes out again.
void settle_come_out_craps_or_eleven(TableState& s, RollEvents& events) {
  settle_come_areas(s, events);
  settle_one_roll_bets(s, events);
  s.coming_out = true;
}

// A natural. The place bets are off on the come-out, so they stay on the
// table.
void settle_come_out_seven(TableState& s, RollEvents& events) {
  if (!kHouseRules.place_bets_off_on_come_out) lose_place_bets(s, events);
  settle_come_areas(s, events);
  settle_boxes_on_come_out_seven(s, events);
  reset_all_odds_states(s);
  settle_one_roll_bets(s, events);
  lose_hardway_bets(s, events);
  lose_big_bets(s, events);
  s.coming_out = true;
}

// Come-out 4, 5, 6, 8, 9 or 10: the number becomes the point and the line
// bets ride on it.
void settle_come_out_point_number(TableState& s, RollEvents& events) {
  settle_hardway(s, events);
  if (!kHouseRules.place_bets_off_on_come_out) pay_place_bet(s, events);
  settle_one_roll_bets(s, events);
  settle_big_bet(s, events);
  settle_box_on_come_out(s, events);
  s.point = s.dice_total;
  s.coming_out = false;
  events.add({.kind = RollEventKind::kPointOn, .number = s.point});
}

void settle_point_roll_craps_or_eleven(TableState& s, RollEvents& events) {
  settle_come_areas(s, events);
  settle_one_roll_bets(s, events);
}

void settle_point_roll_number(TableState& s, RollEvents& events) {
  settle_hardway(s, events);
  pay_place_bet(s, events);
  settle_one_roll_bets(s, events);
  settle_big_bet(s, events);
  move_come_bets_to_box(s, events);
  if (s.dice_total == s.point) {
    pay_bet(s, events, BetSpot::kPassLine, 0, s.pass_line_bet, 2 * s.pass_line_bet);
    pay_bet(s, events, BetSpot::kPassLineOdds, 0, s.pass_odds_bet,
            taken_odds_payout(s.point, s.pass_odds_bet));
    close_point(s, events);
  }
}

void seven_out(TableState& s, RollEvents& events) {
  pay_dont_come_bets_on_seven(s, events);
  reset_all_odds_states(s);
  settle_come_areas(s, events);
  settle_one_roll_bets(s, events);
  // Paid as the don't come odds are, so a seven-out pays both alike.
  pay_bet(s, events, BetSpot::kDontPass, 0, s.dont_pass_bet, 2 * s.dont_pass_bet);
  pay_bet(s, events, BetSpot::kDontPassOdds, 0, s.dont_pass_odds_bet,
          laid_odds_payout(s.point, s.dont_pass_odds_bet));
  lose_bet(s, events, BetSpot::kPassLine, 0, s.pass_line_bet);
  lose_bet(s, events, BetSpot::kPassLineOdds, 0, s.pass_odds_bet);
  s.dont_pass_bet = 0;
  s.dont_pass_odds_bet = 0;
  s.pass_line_bet = 0;
  s.pass_odds_bet = 0;
  lose_place_bets(s, events);
  if (s.bets_held & held::kComeBets) {
    for (int box = 0; box < 6; ++box) {
      lose_bet(s, events, BetSpot::kComeOnBox, box, s.come_bets[box]);
      lose_bet(s, events, BetSpot::kComeOddsOnBox, box, s.come_odds_bets[box]);
    }
    s.come_bets.fill(0);
    s.come_odds_bets.fill(0);
  }
  lose_hardway_bets(s, events);
  lose_big_bets(s, events);
  s.coming_out = true;
  events.add({.kind = RollEventKind::kPointOff, .detail = 0, .number = s.point});
}

// The three ways a roll goes, by its total: a 7, a box number, or the
// rest (2, 3, 11, 12).
using Settlement = void (*)(TableState&, RollEvents&);
void settle_by_total(TableState& s, RollEvents& events, Settlement seven, Settlement box_number,
                     Settlement other) {
  if (s.dice_total == 7) {
    seven(s, events);
  } else if (box_of_number(s.dice_total) >= 0) {
    box_number(s, events);
  } else {
    other(s, events);
  }
}

// Closes every roll: a stake still in a single-roll slot is lost, and the
// bets on the table are counted afresh when asked.
void tally_bets_on_table(TableState& s, TableCount count) {
  s.one_roll_bets.fill(0);
  if (count == TableCount::kRecount) s.bets_on_table = money_on_layout(s);
}

}  // namespace

void settle_roll(TableState& s, RollEvents& events, TableCount count) {
  if (s.coming_out) {
    settle_by_total(s, events, settle_come_out_seven, settle_come_out_point_number,
                    settle_come_out_craps_or_eleven);
  } else {
    settle_by_total(s, events, seven_out, settle_point_roll_number,
                    settle_point_roll_craps_or_eleven);
  }
  tally_bets_on_table(s, count);
}

}  // namespace stickworth

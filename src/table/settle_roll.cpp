#include "table/settle_roll.h"

#include "table/announcements.h"
#include "table/bet_rules.h"
#include "table/bet_spots.h"
#include "table/come_bets.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

// A short beat between the seven-out call and its payouts.
constexpr int kSevenOutPauseCounts = 90;

void mark(RollEvents& events, RollEventKind kind) { events.show({.kind = kind}); }

void reset_all_odds_states(TableState& s) { s.odds_state.fill('n'); }

// Any 7 takes the line, big 6/8, the hardways and the boxes off the layout;
// the place row is redrawn, which also drops the point's highlight.
void sweep_layout_on_seven(RollEvents& events) {
  mark(events, RollEventKind::kClearLineMarkers);
  mark(events, RollEventKind::kClearBigMarkers);
  mark(events, RollEventKind::kRedrawPlaceRow);
  mark(events, RollEventKind::kClearHardwayMarkers);
  mark(events, RollEventKind::kClearBoxMarkers);
}

// The pass line has been paid by the caller; the don't pass and its odds lose.
void close_point(TableState& s, RollEvents& events) {
  mark(events, RollEventKind::kClearLineMarkers);
  s.coming_out = true;
  lose_bet(events, BetSpot::kDontPass, 0, s.dont_pass_bet);
  lose_bet(events, BetSpot::kDontPassOdds, 0, s.dont_pass_odds_bet);
  s.pass_line_bet = 0;
  s.pass_odds_bet = 0;
  s.dont_pass_bet = 0;
  s.dont_pass_odds_bet = 0;
  s.odds_state[0] = 'n';
  s.odds_state[1] = 'n';
  events.add({.kind = RollEventKind::kPointOff, .detail = 1, .number = s.point});
}

// The roll's call, chosen before anything moved, goes up at its moment.
struct Call {
  RollEvents& events;
  RollEvent call;
  void show() const { events.show(call); }
};

// Come-out 2, 3, 11 or 12: the line is decided and the shooter comes out again.
void settle_come_out_craps_or_eleven(TableState& s, const Call& call) {
  RollEvents& events = call.events;
  call.show();
  mark(events, RollEventKind::kClearLineMarkers);
  settle_come_areas(s, events);
  settle_one_roll_bets(s, events);
  s.coming_out = true;
}

// A natural. The place bets are off on the come-out, so they stay on the
// table; their figures go back on the rule that was redrawn under them.
void settle_come_out_seven(TableState& s, const Call& call) {
  RollEvents& events = call.events;
  sweep_layout_on_seven(events);
  if (kHouseRules.place_bets_off_on_come_out) {
    show_place_bets(s, events);
  } else {
    lose_place_bets(s, events);
  }
  call.show();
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
void settle_come_out_point_number(TableState& s, const Call& call) {
  RollEvents& events = call.events;
  settle_hardway(s, events);
  call.show();
  if (!kHouseRules.place_bets_off_on_come_out) pay_place_bet(s, events);
  settle_one_roll_bets(s, events);
  settle_big_bet(s, events);
  settle_box_on_come_out(s, events);
  s.point = s.dice_total;
  s.coming_out = false;
  s.pass_line_bet = s.pass_come_bet();
  s.dont_pass_bet = s.dont_pass_come_bet();
  events.add({.kind = RollEventKind::kPointOn, .number = s.point});
}

void settle_point_roll_craps_or_eleven(TableState& s, const Call& call) {
  call.show();
  settle_come_areas(s, call.events);
  settle_one_roll_bets(s, call.events);
}

// Big 8 and the box are settled after the call on an 8; the money comes out
// the same either way.
void settle_point_roll_number(TableState& s, const Call& call) {
  RollEvents& events = call.events;
  const bool call_first = s.dice_total == 8;
  settle_hardway(s, events);
  pay_place_bet(s, events);
  settle_one_roll_bets(s, events);
  if (call_first) call.show();
  settle_big_bet(s, events);
  move_come_bets_to_box(s, events);
  if (s.dice_total == s.point) {
    pay_bet(s, events, BetSpot::kPassLine, 0, s.pass_line_bet, 2 * s.pass_line_bet);
    pay_bet(s, events, BetSpot::kPassLineOdds, 0, s.pass_odds_bet,
            taken_odds_payout(s.point, s.pass_odds_bet));
    close_point(s, events);
  }
  if (!call_first) call.show();
  redraw_rolled_box(s, events);
}

void seven_out(TableState& s, const Call& call) {
  RollEvents& events = call.events;
  call.show();
  sweep_layout_on_seven(events);
  events.show({.kind = RollEventKind::kIdlePause, .number = kSevenOutPauseCounts});
  pay_dont_come_bets_on_seven(s, events);
  reset_all_odds_states(s);
  settle_come_areas(s, events);
  settle_one_roll_bets(s, events);
  // Paid as the don't come odds are, so a seven-out pays both alike.
  pay_bet(s, events, BetSpot::kDontPass, 0, s.dont_pass_bet, 2 * s.dont_pass_bet);
  pay_bet(s, events, BetSpot::kDontPassOdds, 0, s.dont_pass_odds_bet,
          laid_odds_payout(s.point, s.dont_pass_odds_bet));
  lose_bet(events, BetSpot::kPassLine, 0, s.pass_line_bet);
  lose_bet(events, BetSpot::kPassLineOdds, 0, s.pass_odds_bet);
  s.dont_pass_bet = 0;
  s.dont_pass_odds_bet = 0;
  s.pass_line_bet = 0;
  s.pass_odds_bet = 0;
  lose_place_bets(s, events);
  for (int box = 0; box < 6; ++box) {
    lose_bet(events, BetSpot::kComeOnBox, box, s.come_bets[box]);
    lose_bet(events, BetSpot::kComeOddsOnBox, box, s.come_odds_bets[box]);
  }
  s.come_bets.fill(0);
  s.come_odds_bets.fill(0);
  lose_hardway_bets(s, events);
  lose_big_bets(s, events);
  s.coming_out = true;
  events.add({.kind = RollEventKind::kPointOff, .detail = 0, .number = s.point});
}

// The three ways a roll goes, by its total: a 7, a box number, or the
// rest (2, 3, 11, 12).
using Settlement = void (*)(TableState&, const Call&);
void settle_by_total(TableState& s, const Call& call, Settlement seven, Settlement box_number,
                     Settlement other) {
  if (s.dice_total == 7) {
    seven(s, call);
  } else if (box_of_number(s.dice_total) >= 0) {
    box_number(s, call);
  } else {
    other(s, call);
  }
}

// Closes every roll: a stake still in a single-roll slot is lost, and the
// bets on the table are counted afresh.
void tally_bets_on_table(TableState& s, RollEvents& events) {
  s.entry_bets.fill(0);
  s.bets_on_table = money_on_layout(s);
  mark(events, RollEventKind::kTallied);
}

}  // namespace

void settle_roll(TableState& s, RollEvents& events) {
  mark(events, RollEventKind::kClearOneRollMarkers);
  events.show({.kind = RollEventKind::kEraseFigure, .spot = BetSpot::kField});
  // The call is chosen before the roll moves the point cycle; each branch
  // shows it once, at its own moment.
  const Call call{events, events.presentation() ? call_the_roll(s) : RollEvent{}};
  if (s.coming_out) {
    settle_by_total(s, call, settle_come_out_seven, settle_come_out_point_number,
                    settle_come_out_craps_or_eleven);
  } else {
    events.show({.kind = RollEventKind::kEraseFigure, .spot = BetSpot::kComeArea});
    events.show({.kind = RollEventKind::kEraseFigure, .spot = BetSpot::kDontComeArea});
    settle_by_total(s, call, seven_out, settle_point_roll_number,
                    settle_point_roll_craps_or_eleven);
  }
  tally_bets_on_table(s, events);
}

}  // namespace stickworth

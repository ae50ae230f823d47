#include "settlement/settle_roll.h"

#include <string>

#include "display/bet_markers.h"
#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"
#include "settlement/bet_rules.h"
#include "settlement/come_bets.h"
#include "settlement/stickman_calls.h"

namespace stickworth {

namespace {

// A short beat between the seven-out call and its payouts.
constexpr int kSevenOutPauseCounts = 90;

void reset_all_odds_states(TableState& s) { s.odds_state.fill('n'); }

// Any 7 takes the line, big 6/8, the hardways and the boxes off the layout;
// the place row is redrawn, which also drops the point's highlight.
void sweep_layout_on_seven(Game& g) {
  clear_line_markers(g);
  clear_big_markers(g);
  redraw_place_row(g);
  clear_hardway_markers(g);
  clear_box_markers(g);
}

// The pass line has been paid by the caller; the don't pass and its odds lose.
void close_point(Game& g) {
  TableState& s = g.s;
  clear_line_markers(g);
  s.coming_out = 1;
  s.pass_line_bet = 0;
  s.pass_odds_bet = 0;
  s.dont_pass_bet = 0;
  s.dont_pass_odds_bet = 0;
  s.odds_state[0] = 'n';
  s.odds_state[1] = 'n';
}

// Come-out 2, 3, 11 or 12: the line is decided and the shooter comes out again.
void settle_come_out_craps_or_eleven(Game& g) {
  show_message(g);
  clear_line_markers(g);
  // On a come-out roll the two areas hold the pass line and the don't pass,
  // which these totals decide exactly as they decide come bets.
  settle_come_areas(g);
  pay_one_roll_bets(g);
  g.s.coming_out = 1;
}

// A natural. The place bets are off on the come-out, so they stay on the
// table; their figures go back on the rule that was redrawn under them.
void settle_come_out_seven(Game& g) {
  TableState& s = g.s;
  sweep_layout_on_seven(g);
  show_place_bets(g);
  show_message(g);
  s.bankroll += 2 * s.pass_come_bet();
  settle_boxes_on_come_out_seven(g);
  reset_all_odds_states(s);
  pay_one_roll_bets(g);
  lose_hardway_bets(g);
  lose_big_bets(g);
  s.coming_out = 1;
}

// Come-out 4, 5, 6, 8, 9 or 10: the number becomes the point and the line
// bets ride on it.
void settle_come_out_point_number(Game& g) {
  TableState& s = g.s;
  settle_hardway(g);
  show_message(g);
  pay_one_roll_bets(g);
  settle_big_bet(g);
  settle_box_on_come_out(g);
  s.point = s.dice_total;
  s.coming_out = 0;
  s.pass_line_bet = s.pass_come_bet();
  s.dont_pass_bet = s.dont_pass_come_bet();
}

void settle_point_roll_craps_or_eleven(Game& g) {
  show_message(g);
  settle_come_areas(g);
  pay_one_roll_bets(g);
}

// Big 8 and the box are settled after the call on an 8; the money comes out
// the same either way.
void settle_point_roll_number(Game& g) {
  TableState& s = g.s;
  const bool call_first = s.dice_total == 8;
  settle_hardway(g);
  pay_place_bet(g);
  pay_one_roll_bets(g);
  if (call_first) show_message(g);
  settle_big_bet(g);
  move_come_bets_to_box(g);
  if (s.dice_total == s.point) {
    s.bankroll += 2 * s.pass_line_bet + taken_odds_payout(s.point, s.pass_odds_bet);
    close_point(g);
  }
  if (!call_first) show_message(g);
  redraw_rolled_box(g);
}

void seven_out(Game& g) {
  TableState& s = g.s;
  show_message(g);
  sweep_layout_on_seven(g);
  idle_delay(g, kSevenOutPauseCounts);
  pay_dont_come_bets_on_seven(g);
  reset_all_odds_states(s);
  settle_come_areas(g);
  pay_one_roll_bets(g);
  // Paid as the don't come odds are, so a seven-out pays both alike.
  s.bankroll += 2 * s.dont_pass_bet + laid_odds_payout(s.point, s.dont_pass_odds_bet);
  s.dont_pass_bet = 0;
  s.dont_pass_odds_bet = 0;
  s.pass_line_bet = 0;
  s.pass_odds_bet = 0;
  lose_place_bets(g);
  s.come_bets.fill(0);
  s.come_odds_bets.fill(0);
  lose_hardway_bets(g);
  lose_big_bets(g);
  s.coming_out = 1;
}

// The three ways a roll goes, by its total: a 7, a box number, or the
// rest (2, 3, 11, 12).
using Settlement = void (*)(Game&);
void settle_by_total(Game& g, Settlement seven, Settlement box_number, Settlement other) {
  if (g.s.dice_total == 7) {
    seven(g);
  } else if (box_of_number(g.s.dice_total) >= 0) {
    box_number(g);
  } else {
    other(g);
  }
}

// Closes every roll: a stake still in a single-roll slot is lost, and the
// bets on the table are counted afresh.
void tally_bets_on_table(Game& g) {
  TableState& s = g.s;
  s.entry_bets.fill(0);
  float total = 0;
  for (int box = 0; box < 6; ++box) {
    total += s.place_bets[box] + s.dont_come_bets[box] + s.come_bets[box] +
             s.dont_come_odds_bets[box] + s.come_odds_bets[box];
  }
  for (float bet : s.hardway_bets) total += bet;
  total += s.pass_line_bet + s.pass_odds_bet + s.dont_pass_bet + s.dont_pass_odds_bet + s.big6_bet +
           s.big8_bet;
  s.bets_on_table = total;
}

}  // namespace

void settle_roll(Game& g) {
  clear_one_roll_markers(g);
  erase_figure(g, Area::kField);
  // The call is chosen before the roll moves the point cycle; each branch
  // shows it once, at its own moment.
  call_the_roll(g);
  if (g.s.coming_out == 1) {
    settle_by_total(g, settle_come_out_seven, settle_come_out_point_number,
                    settle_come_out_craps_or_eleven);
  } else {
    erase_figure(g, Area::kComeArea);
    erase_figure(g, Area::kDontComeArea);
    settle_by_total(g, seven_out, settle_point_roll_number, settle_point_roll_craps_or_eleven);
  }
  tally_bets_on_table(g);
}

void show_point_status(Game& g) {
  TableState& s = g.s;
  locate(g, screen_row::kPanel, 65);
  set_colour(g, colour::kPointStatus);
  if (s.coming_out == 1) {
    print_text(g, "COMING OUT...");
    write_box_numbers(g);
    narrate_standing(g);
    return;
  }
  print_text(g, " POINT is ");
  print_number(g, static_cast<float>(s.point));
  print_text(g, " ");
  const int box = box_of_number(s.point);
  if (box >= 0) show_point_number(g, box);
  narrate_standing(g);
}

}  // namespace stickworth

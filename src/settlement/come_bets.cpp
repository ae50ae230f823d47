/*
 * Settles come and don't come bets, both new ones in the come areas and those already riding on a
 * box. Payouts go straight to the bankroll with the stake included, and a losing bet is simply
 * cleared. The area stakes are only read here; the closing tally empties them, so it must run
 * last.
 */
#include "settlement/come_bets.h"

#include "display/bet_markers.h"
#include "settlement/bet_rules.h"

namespace stickworth {

namespace {

void pay_dont_come_bet_on_seven(TableState& s, int box) {
  const int number = s.box_numbers[box];
  // On box number 4, a bet of 10 with 20 laid returns 20 + 30 = 50. An empty box adds 0.
  s.bankroll += 2 * s.dont_come_bets[box] + laid_odds_payout(number, s.dont_come_odds_bets[box]);
  s.dont_come_bets[box] = 0;
  s.dont_come_odds_bets[box] = 0;
}

}  // namespace

void settle_come_areas(Game& g) {
  TableState& s = g.s;
  switch (s.dice_total) {
    case 7:
    case 11:
      s.bankroll += 2 * s.pass_come_bet();
      break;
    case 2:
    case 3:
      s.bankroll += 2 * s.dont_pass_come_bet();
      break;
    case 12:
      s.bankroll += s.dont_pass_come_bet();  // bar 12: a push
      break;
    default:
      break;
  }
}

void move_come_bets_to_box(Game& g) {
  TableState& s = g.s;
  const int box = box_of_number(s.dice_total);
  if (box < 0) return;
  // The old bet is paid before the new one overwrites it: 10 with 10 odds on a 6 returns 20 + 22 =
  // 42.
  s.bankroll += 2 * s.come_bets[box] + taken_odds_payout(s.dice_total, s.come_odds_bets[box]);
  s.come_bets[box] = s.pass_come_bet();
  s.come_odds_bets[box] = 0;
  s.odds_state[2 + box] = 'n';
  // The old don't come bet loses to its number, so it is replaced without payment.
  s.dont_come_bets[box] = s.dont_pass_come_bet();
  s.dont_come_odds_bets[box] = 0;
  s.odds_state[8 + box] = 'n';
}

void redraw_rolled_box(Game& g) {
  TableState& s = g.s;
  const int box = box_of_number(s.dice_total);
  if (box < 0) return;
  // Runs after the bets have moved, so the figures drawn are the new stakes.
  blank_box(g, box);
  if (s.come_bets[box] > 0) show_figure(g, Area::kComeOnBox, s.come_bets[box], box);
  if (s.dont_come_bets[box] > 0) show_figure(g, Area::kDontComeOnBox, s.dont_come_bets[box], box);
}

void settle_box_on_come_out(Game& g) {
  TableState& s = g.s;
  const int box = box_of_number(s.dice_total);
  if (box < 0) return;
  // The odds on a come bet are off on the come-out: returned, not paid.
  s.bankroll += 2 * s.come_bets[box] + s.come_odds_bets[box];
  s.come_bets[box] = 0;
  s.come_odds_bets[box] = 0;
  s.odds_state[2 + box] = 'n';
  s.dont_come_bets[box] = 0;
  s.dont_come_odds_bets[box] = 0;
  s.odds_state[8 + box] = 'n';
  blank_box(g, box);
}

void settle_boxes_on_come_out_seven(Game& g) {
  TableState& s = g.s;
  for (int box = 0; box < 6; ++box) {
    pay_dont_come_bet_on_seven(s, box);
    // Come bets lose to the 7, but their odds are off and go back before being zeroed.
    s.bankroll += s.come_odds_bets[box];
    s.come_bets[box] = 0;
    s.come_odds_bets[box] = 0;
  }
}

void pay_dont_come_bets_on_seven(Game& g) {
  for (int box = 0; box < 6; ++box) pay_dont_come_bet_on_seven(g.s, box);
}

}  // namespace stickworth

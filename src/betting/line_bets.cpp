#include "betting/line_bets.h"

#include "betting/wager_field.h"
#include "display/bet_markers.h"

namespace stickworth {

namespace {

struct Spot {
  int row;
  int col;
};

// One side of the line: the same field holds the line bet on a come-out
// roll and the come (or don't come) bet while a point is on; only where its
// figure stands tells them apart.
void bet_line_side(Game& g, float& bet, Spot on_come_out, Spot on_point) {
  if (!wager_on(g, bet, 11)) return;
  const Spot at = g.s.coming_out == 1 ? on_come_out : on_point;
  show_bet_amount(g, at.row, at.col, 15, 4, bet);
}

}  // namespace

void bet_pass_or_come(Game& g) { bet_line_side(g, g.s.pass_come_bet(), {18, 29}, {10, 18}); }

void bet_dont_pass_or_dont_come(Game& g) {
  bet_line_side(g, g.s.dont_pass_come_bet(), {16, 29}, {10, 59});
}

}  // namespace stickworth

#include "betting/line_bets.h"

#include "betting/wager_field.h"
#include "display/felt_areas.h"

namespace stickworth {

namespace {

// One side of the line: the same field holds the line bet on a come-out
// roll and the come (or don't come) bet while a point is on; only where its
// figure stands tells them apart.
Decision bet_line_side(Game& g, float& bet, BetSpot on_come_out, BetSpot on_point) {
  return wager_on(g, bet, 11, g.s.coming_out ? on_come_out : on_point);
}

}  // namespace

Decision bet_pass_or_come(Game& g) {
  return bet_line_side(g, g.s.pass_come_bet(), BetSpot::kPassLine, BetSpot::kComeArea);
}

Decision bet_dont_pass_or_dont_come(Game& g) {
  return bet_line_side(g, g.s.dont_pass_come_bet(), BetSpot::kDontPass, BetSpot::kDontComeArea);
}

}  // namespace stickworth

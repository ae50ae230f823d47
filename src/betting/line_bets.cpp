#include "betting/line_bets.h"

#include "betting/wager_field.h"
#include "display/felt_areas.h"

namespace stickworth {

namespace {

// One side of the line: the line bet on a come-out roll, the come (or
// don't come) bet while a point is on.
Decision bet_line_side(Game& g, float& line_bet, BetSpot line, float& come_bet, BetSpot come) {
  return g.s.coming_out ? wager_on(g, line_bet, 11, line) : wager_on(g, come_bet, 11, come);
}

}  // namespace

Decision bet_pass_or_come(Game& g) {
  return bet_line_side(g, g.s.pass_line_bet, BetSpot::kPassLine, g.s.come_area_bet,
                       BetSpot::kComeArea);
}

Decision bet_dont_pass_or_dont_come(Game& g) {
  return bet_line_side(g, g.s.dont_pass_bet, BetSpot::kDontPass, g.s.dont_come_area_bet,
                       BetSpot::kDontComeArea);
}

}  // namespace stickworth

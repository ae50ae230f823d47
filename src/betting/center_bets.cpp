#include "betting/center_bets.h"

#include "betting/wager_field.h"
#include "display/felt_areas.h"

namespace stickworth {

namespace {

void bet_center(Game& g, float& bet, Area area) {
  if (wager_on(g, bet, 16)) show_figure(g, area, bet);
}

}  // namespace

void bet_proposition(Game& g) {
  const int item = g.s.selection;
  bet_center(g, g.s.entry_bets[item - 7], kOneRollAreas[item - 10]);
}

void bet_hardway(Game& g) {
  const int item = g.s.selection;
  bet_center(g, g.s.hardway_bets[item - 16], kHardwayAreas[item - 16]);
}

}  // namespace stickworth

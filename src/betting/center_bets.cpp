/*
 * Turns a menu item into the bet field and felt spot that wager_on works on.
 */
#include "betting/center_bets.h"

#include "betting/wager_field.h"
#include "display/felt_areas.h"

namespace stickworth {

Decision bet_proposition(Game& g, int item) {
  // Item 10 takes one_roll_bets[1] but kOneRollSpots[0].
  return wager_on(g, g.s.one_roll_bets[item - 9], 16, kOneRollSpots[item - 10]);
}

Decision bet_hardway(Game& g, int item) {
  return wager_on(g, g.s.hardway_bets[item - 16], 16, kHardwaySpots[item - 16]);
}

}  // namespace stickworth

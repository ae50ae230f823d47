#include "settlement/dice_roll.h"

#include "game/console.h"

namespace stickworth {

namespace {
// Scaled by a hair under 6 and rounded, so a draw just below 1 still gives 6.
int die_from(float r) { return cint(r * 5.999999f + 0.5f); }
}  // namespace

void roll_dice(Game& g) {
  ++g.s.total_rolls;
  g.s.first_die = die_from(random_unit(g));
  g.s.second_die = die_from(random_unit(g));
}

}  // namespace stickworth

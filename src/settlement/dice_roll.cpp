#include "settlement/dice_roll.h"

#include "game/console.h"

namespace stickworth {

namespace {
// Scaled by a hair under 6 and rounded, so a draw just below 1 still gives 6.
int die_from(float r) { return cint(r * 5.999999f + 0.5f); }
}  // namespace

void roll_dice(TableState& s, RandomSource& rng) {
  ++s.total_rolls;
  s.first_die = die_from(rng.random_unit());
  s.second_die = die_from(rng.random_unit());
}

}  // namespace stickworth

/*
 * Resets the table's state through the two-argument overload, then the presentation's.
 */
#include "game/initial_state.h"

#include "game/console.h"

namespace stickworth {

void set_initial_state(Game& g) {
  set_initial_state(g.s, g.rng);
  // A fresh ScreenState also drops an earlier sound_off choice.
  g.ui = ScreenState{};
}

}  // namespace stickworth

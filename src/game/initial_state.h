// The table as a visit finds it.
#pragma once

#include "game/game.h"

namespace stickworth {

// Every field of TableState and ScreenState at its starting value. Draws
// the visit's first random value (when the waitress first comes).
void set_initial_state(Game& g);
// The same for a table that no one watches, with its own source of chance.
void set_initial_state(TableState& s, RandomSource& rng);

}  // namespace stickworth

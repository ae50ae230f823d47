// The table as a visit finds it.
#pragma once

#include "game/game.h"
#include "table/initial_table.h"

namespace stickworth {

// Every field of TableState and ScreenState at its starting value. Draws
// the visit's first random value (when the waitress first comes).
void set_initial_state(Game& g);

}  // namespace stickworth

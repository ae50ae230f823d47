// Settlement of a roll: the point cycle, every bet on the layout, the call.
#pragma once

#include "game/game.h"

namespace stickworth {

void settle_roll(Game& g);
void show_point_status(Game& g);

}  // namespace stickworth

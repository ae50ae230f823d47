// The dice: both faces drawn from the random source, and the roll counted.
#pragma once

#include "game/game.h"

namespace stickworth {

void roll_dice(Game& g);

}  // namespace stickworth

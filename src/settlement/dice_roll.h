#pragma once

#include "game/game.h"

namespace stickworth {

void roll_dice(Game& g);

}  // namespace stickworth

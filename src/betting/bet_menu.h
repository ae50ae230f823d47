// The one-line bet menu on its row and its two sub-menus.
#pragma once

#include "game/game.h"

namespace stickworth {

void choose_bet(Game& g);

}  // namespace stickworth

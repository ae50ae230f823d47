// The one-roll propositions and the hardways, reached through the sub-menus.
#pragma once

#include "game/game.h"

namespace stickworth {

void bet_proposition(Game& g);
void bet_hardway(Game& g);

}  // namespace stickworth

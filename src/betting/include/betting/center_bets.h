// The one-roll propositions and the hardways, reached through the sub-menus.
#pragma once

#include "betting/decision.h"
#include "game/game.h"

namespace stickworth {

// item is the menu item chosen: 10-15 the propositions, 16-19 the hardways.
Decision bet_proposition(Game& g, int item);
Decision bet_hardway(Game& g, int item);

}  // namespace stickworth

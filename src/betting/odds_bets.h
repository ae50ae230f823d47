/*
 * Asks the player for odds behind line and come bets.
 */
#pragma once

#include "game/game.h"

namespace stickworth {

// Asks line odds first, then box by box, skipping slots not offered.
void bet_odds(Game& g);

}  // namespace stickworth

/*
 * Declares one bet call for each side of the line.
 */
#pragma once

#include "game/game.h"

namespace stickworth {

void bet_pass_or_come(Game& g);
void bet_dont_pass_or_dont_come(Game& g);

}  // namespace stickworth

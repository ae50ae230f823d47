// Field, place and big 6/8: the bets not tied to the line.
#pragma once

#include "game/game.h"

namespace stickworth {

void bet_field(Game& g);
void bet_place(Game& g);
void bet_big_6_8(Game& g);

}  // namespace stickworth

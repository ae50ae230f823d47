// Field, place and big 6/8: the bets not tied to the line.
#pragma once

#include "betting/decision.h"
#include "game/game.h"

namespace stickworth {

Decision bet_field(Game& g);
Decision bet_place(Game& g);
Decision bet_big_6_8(Game& g);

}  // namespace stickworth

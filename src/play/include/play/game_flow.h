// The spine of the game: start-up, the loop of turns, the end of the visit.
// It sits on top of every subsystem and drives them; nothing below calls it.
#pragma once

#include "game/game.h"

namespace stickworth {

// Runs the whole visit: the title, the opening questions, the turns, and
// the end of the visit; returns once it has ended.
void start_up(Game& g);

}  // namespace stickworth

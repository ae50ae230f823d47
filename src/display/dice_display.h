// The throw of the dice across the top of the table and their faces.
#pragma once

#include "game/game.h"

namespace stickworth {

void throw_dice(Game& g);
void draw_die(Game& g);
// The turn's display sequence after the roll: throw, clear the last frame,
// draw both faces.
void show_dice(Game& g);

}  // namespace stickworth

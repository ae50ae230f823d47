// The throw of the dice across the top of the table and their faces.
#pragma once

#include "game/game.h"

namespace stickworth {

// From the left or the right edge across the dice's rows, to rest at a new
// dice_col.
void throw_dice(Game& g);
// A die showing face 1-6 with its top left corner at row, col; any other
// face draws nothing.
void draw_die(Game& g, int row, int col, int face);
// The turn's display sequence after the roll: throw, clear the last frame,
// draw both faces.
void show_dice(Game& g);

}  // namespace stickworth

// The craps layout, drawn once at start-up on the table page.
#pragma once

#include "game/game.h"

namespace stickworth {

// length copies of character from row, col in the current colours.
void draw_line(Game& g, int row, int col, int length, int character);
void draw_felt(Game& g);

}  // namespace stickworth

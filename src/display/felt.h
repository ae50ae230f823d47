// The craps layout, drawn once at start-up on the table page.
#pragma once

#include "game/game.h"

namespace stickworth {

void draw_line(Game& g);  // draw_value copies of draw_char from draw_row, draw_col
void draw_felt(Game& g);

}  // namespace stickworth

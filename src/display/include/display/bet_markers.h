// The figures that show the money on each betting area, and the erasers that
// give the felt back.
#pragma once

#include "display/felt_areas.h"
#include "game/game.h"

namespace stickworth {

void clear_line_markers(Game& g);
void clear_box_markers(Game& g);
void blank_box(Game& g, int box);  // rows 6 and 8 of one box, border restored
void redraw_place_row(Game& g);
void clear_place_marker(Game& g, int box);
void clear_big_markers(Game& g);
void clear_hardway_markers(Game& g);
void clear_one_roll_markers(Game& g);
void write_box_numbers(Game& g);  // "4" .. "10" on row 7 in the felt's colours
// The point's number on its box, blinking on red.
void show_point_number(Game& g, int box);

}  // namespace stickworth

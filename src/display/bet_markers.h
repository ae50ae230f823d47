// The figures that show the money on each betting area, and the erasers that
// give the felt back.
#pragma once

#include "display/felt_areas.h"
#include "game/game.h"

namespace stickworth {

// 4, 5, 6, 8, 9, 10 -> 0..5; -1 otherwise. Inline: settlement asks it of
// every roll.
inline constexpr int kBoxOfNumber[13] = {-1, -1, -1, -1, 0, 1, 2, -1, 3, 4, 5, -1, -1};
constexpr int box_of_number(int number) {
  return number >= 0 && number <= 12 ? kBoxOfNumber[number] : -1;
}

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

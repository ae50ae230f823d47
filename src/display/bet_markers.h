// The figures that show the money on each betting area, and the erasers that
// give the felt back.
#pragma once

#include "game/game.h"

namespace stickworth {

// A bet's total as numbers are printed (a blank, the digits, a blank) at a
// place of the layout, in the given colours.
void show_bet_amount(Game& g, int row, int col, int fg, int bg, float amount);

// Marker column of the come and don't come bets of box k (3, 16, 29, 41, 55, 68).
int box_marker_col(int box);
int box_odds_col(int box);      // 13k + 9
int place_marker_col(int box);  // 13k + 6
int box_of_number(int number);  // 4,5,6,8,9,10 -> 0..5; -1 otherwise
int box_number_col(int box);    // where the box's number stands on row 7

// Blanks on the felt (15 on 2), where a figure stood.
void erase_on_felt(Game& g, int row, int col, int count);

void clear_line_markers(Game& g);
void clear_box_markers(Game& g);
void blank_box(Game& g, int box);  // rows 6 and 8 of one box, border restored
void redraw_place_row(Game& g);
void clear_place_marker(Game& g);  // the box of dice_total
void clear_big_markers(Game& g);
void clear_hardway_markers(Game& g);
void clear_one_roll_markers(Game& g);
void write_box_numbers(Game& g);  // "4" .. "10" on row 7 in the felt's colours

}  // namespace stickworth

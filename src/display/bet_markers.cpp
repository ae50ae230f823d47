#include "display/bet_markers.h"

#include "game/console.h"

namespace stickworth {

void show_bet_amount(Game& g, int row, int col, int fg, int bg, float amount) {
  set_colour(g, fg, bg);
  locate(g, row, col);
  print_number(g, amount);
}

int box_marker_col(int box) {
  static constexpr int kCols[6] = {3, 16, 29, 41, 55, 68};
  return kCols[box];
}
int box_odds_col(int box) { return 13 * box + 9; }
int place_marker_col(int box) { return 13 * box + 6; }
int box_of_number(int number) {
  switch (number) {
    case 4: return 0;
    case 5: return 1;
    case 6: return 2;
    case 8: return 3;
    case 9: return 4;
    case 10: return 5;
    default: return -1;
  }
}

// Stand-ins until the erasers land.
void clear_line_markers(Game&) {}
void clear_box_markers(Game&) {}
void blank_box(Game&, int) {}
void redraw_place_row(Game&) {}
void clear_place_marker(Game&) {}
void clear_big_markers(Game&) {}
void clear_hardway_markers(Game&) {}
void clear_one_roll_markers(Game&) {}
void write_box_numbers(Game&) {}

}  // namespace stickworth

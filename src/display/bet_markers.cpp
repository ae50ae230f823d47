#include "display/bet_markers.h"

#include <string>

#include "game/console.h"

namespace stickworth {

namespace {

constexpr int kBar = 179;
constexpr int kDoubleRule = 205;
constexpr int kDoubleTeeUp = 207;
// Right border of each box on rows 6 and 8; the last box runs to the edge.
constexpr int kBoxBorderCols[5] = {14, 28, 40, 52, 66};

void blanks(Game& g, int row, int col, int count) {
  locate(g, row, col);
  print_repeated(g, ' ', count);
}

void put_char(Game& g, int row, int col, int character) {
  locate(g, row, col);
  print_repeated(g, static_cast<char>(character), 1);
}

}  // namespace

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
    case 4:
      return 0;
    case 5:
      return 1;
    case 6:
      return 2;
    case 8:
      return 3;
    case 9:
      return 4;
    case 10:
      return 5;
    default:
      return -1;
  }
}

void erase_on_felt(Game& g, int row, int col, int count) {
  set_colour(g, 15, 2);
  blanks(g, row, col, count);
}

// The don't pass figures eat into "Don't Pass Bar 12"; the texts written
// back here are the label's own letters under them.
void clear_line_markers(Game& g) {
  set_colour(g, 15, 2);
  locate(g, 16, 29);
  print_text(g, "   Don");
  locate(g, 16, 45);
  print_text(g, "r 12   ");
  blanks(g, 18, 29, 6);
  blanks(g, 18, 45, 6);
}

void clear_box_markers(Game& g) {
  set_colour(g, 15, 2);
  for (int row : {6, 8}) {
    blanks(g, row, 1, 79);
    for (int col : kBoxBorderCols) put_char(g, row, col, kBar);
  }
}

void blank_box(Game& g, int box) {
  // The last box has no border of its own to give back.
  if (box == 5) {
    set_colour(g, 2, 2);
  } else {
    set_colour(g, 15, 2);
  }
  for (int row : {6, 8}) {
    blanks(g, row, box_marker_col(box), 11);
    if (box < 5) put_char(g, row, kBoxBorderCols[box], kBar);
  }
}

void redraw_place_row(Game& g) {
  set_colour(g, 15, 2);
  locate(g, 9, 1);
  print_repeated(g, static_cast<char>(kDoubleRule), kScreenCols);
  for (int col : kBoxBorderCols) put_char(g, 9, col, kDoubleTeeUp);
  locate(g, 9, 36);
  print_text(g, "Place Bets");
  write_box_numbers(g);
}

void clear_place_marker(Game& g) {
  const int box = box_of_number(g.s.dice_total);
  if (box < 0) return;
  set_colour(g, 15, 2);
  locate(g, 9, place_marker_col(box));
  print_repeated(g, static_cast<char>(kDoubleRule), 6);
  if (g.s.dice_total == 6) {
    locate(g, 9, 36);
    print_text(g, "Plac");
  } else if (g.s.dice_total == 8) {
    locate(g, 9, 42);
    print_text(g, "Bets");
  }
}

void clear_big_markers(Game& g) {
  set_colour(g, 15, 2);
  blanks(g, 13, 57, 6);
  blanks(g, 13, 71, 6);
}

void clear_hardway_markers(Game& g) {
  set_colour(g, 15, 2);
  for (int row : {16, 19}) {
    blanks(g, row, 57, 5);
    blanks(g, row, 71, 5);
  }
}

void clear_one_roll_markers(Game& g) {
  set_colour(g, 15, 2);
  for (int row : {13, 16, 19}) {
    blanks(g, row, 5, 5);
    blanks(g, row, 19, 5);
  }
}

int box_number_col(int box) {
  static constexpr int kCols[6] = {7, 21, 33, 47, 59, 73};
  return kCols[box];
}

void write_box_numbers(Game& g) {
  static constexpr const char* kNumbers[6] = {"4", "5", "6", "8", "9", "10"};
  set_colour(g, 15, 2);
  for (int box = 0; box < 6; ++box) {
    locate(g, 7, box_number_col(box));
    print_text(g, kNumbers[box]);
  }
}

}  // namespace stickworth

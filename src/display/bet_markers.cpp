/*
 * Gives the felt back where money figures stood, and writes the row of box numbers. Areas with
 * nothing under their figures are blanked through erase_figure, while those that cover a label, a
 * border or a rule get these characters written again. Positions come from felt_place, so the
 * literal texts here must stay in step with its columns and widths. The small helpers print in
 * whatever colour is set, so their callers set it first.
 */
#include "display/bet_markers.h"

#include <string>

#include "game/console.h"

namespace stickworth {

namespace {

using namespace glyph;

// Where "Place Bets" starts on the place-bet rule.
constexpr int kPlaceLabelCol = 36;

void blanks(Game& g, int row, int col, int count) {
  locate(g, row, col);
  print_repeated(g, ' ', count);
}

void put_char(Game& g, int row, int col, int character) {
  locate(g, row, col);
  print_repeated(g, static_cast<char>(character), 1);
}

}  // namespace

// The don't pass figures eat into "Don't Pass Bar 12"; the texts written
// back here are the label's own letters under them.
void clear_line_markers(Game& g) {
  set_colour(g, colour::kFelt);
  const FeltPlace dont_pass = felt_place(BetSpot::kDontPass);
  locate(g, dont_pass.row, dont_pass.col);
  // Must fill exactly the 6 columns, 29 to 34, that felt_place gives the bet: three blanks, then
  // the label from column 32. Plain blanks would wipe its first letters.
  print_text(g, "   Don");
  const FeltPlace dont_pass_odds = felt_place(BetSpot::kDontPassOdds);
  locate(g, dont_pass_odds.row, dont_pass_odds.col);
  // Fills the 7 columns of the odds, 45 to 51: the label ends at column 48 and blanks cover the
  // rest.
  print_text(g, "r 12   ");
  erase_figure(g, BetSpot::kPassLine);
  erase_figure(g, BetSpot::kPassLineOdds);
}

void clear_box_markers(Game& g) {
  set_colour(g, colour::kFelt);
  for (BetSpot area : {BetSpot::kDontComeOnBox, BetSpot::kComeOnBox}) {
    const int row = felt_place(area).row;
    // The blanks wipe the box borders too, so the bars can only go back after them. The last
    // column of the row is left alone.
    blanks(g, row, 1, kScreenCols - 1);
    for (int col : kBoxBorderCols) put_char(g, row, col, kBar);
  }
}

void blank_box(Game& g, int box) {
  // The last box has no border of its own to give back.
  if (box == 5) {
    set_colour(g, colour::kFelt.bg, colour::kFelt.bg);
  } else {
    set_colour(g, colour::kFelt);
  }
  for (BetSpot area : {BetSpot::kDontComeOnBox, BetSpot::kComeOnBox}) {
    const FeltPlace bet = felt_place(area, box);
    const FeltPlace odds = felt_place(
        area == BetSpot::kComeOnBox ? BetSpot::kComeOddsOnBox : BetSpot::kDontComeOddsOnBox, box);
    // Bet and odds stand side by side and go in one run: for box 3, 48 + 4 - 41 = 11 blanks in
    // columns 41 to 51, just short of the border at 52.
    blanks(g, bet.row, bet.col, odds.col + odds.width - bet.col);
    if (box < 5) put_char(g, bet.row, kBoxBorderCols[box], kBar);
  }
}

void redraw_place_row(Game& g) {
  const int row = felt_place(BetSpot::kPlaceOnBox).row;
  set_colour(g, colour::kFelt);
  locate(g, row, 1);
  print_repeated(g, static_cast<char>(kDoubleRule), kScreenCols);
  for (int col : kBoxBorderCols) put_char(g, row, col, kDoubleTeeUp);
  // Has to follow the tees: the label runs from column 36 to 45 and replaces the one just drawn at
  // border column 40.
  locate(g, row, kPlaceLabelCol);
  print_text(g, "Place Bets");
  write_box_numbers(g);
}

// Under the figures of 6 and 8 the rule carries the label "Place Bets".
void clear_place_marker(Game& g, int box) {
  // box_of_number yields -1 for totals such as 7, which name no box and have no marker to clear.
  if (box < 0 || box > 5) return;
  const FeltPlace place = felt_place(BetSpot::kPlaceOnBox, box);
  set_colour(g, colour::kFelt);
  locate(g, place.row, place.col);
  print_repeated(g, static_cast<char>(kDoubleRule), place.width);
  // The figure of box 2 covers columns 32 to 37 and so the label's first two letters; that of box
  // 3 starts at 45, on its last letter.
  if (box == 2) {
    locate(g, place.row, kPlaceLabelCol);
    print_text(g, "Plac");
  } else if (box == 3) {
    locate(g, place.row, kPlaceLabelCol + 6);
    print_text(g, "Bets");
  }
}

void clear_big_markers(Game& g) {
  erase_figure(g, BetSpot::kBig6);
  erase_figure(g, BetSpot::kBig8);
}

void clear_hardway_markers(Game& g) {
  for (BetSpot area : {BetSpot::kHard6, BetSpot::kHard8, BetSpot::kHard4, BetSpot::kHard10}) {
    erase_figure(g, area);
  }
}

void clear_one_roll_markers(Game& g) {
  for (BetSpot area : kOneRollSpots) erase_figure(g, area);
}

namespace {

// Prints in the colour the caller has set, so the same routine serves the plain and the
// highlighted number.
void write_box_number(Game& g, int box) {
  const FeltPlace number = box_number_place(box);
  locate(g, number.row, number.col);
  print_text(g, std::to_string(kBoxNumbers[box]));
}

}  // namespace

// Rewriting all six in the felt's colours also takes away a highlight left by show_point_number.
void write_box_numbers(Game& g) {
  set_colour(g, colour::kFelt);
  for (int box = 0; box < 6; ++box) write_box_number(g, box);
}

void show_point_number(Game& g, int box) {
  set_colour(g, colour::kPointNumber);
  write_box_number(g, box);
}

}  // namespace stickworth

/*
 * Maps a betting area to its row, column, width and colours, and draws or erases figures there.
 * Both versions of show_figure and erase_figure look the place up through felt_place, so a figure
 * is erased where it was drawn. Areas found on every box work out their columns from the box
 * index; the others are fixed entries. No amount is kept here: the caller passes in the total to
 * show.
 */
#include "display/felt_areas.h"

#include <string>

#include "game/console.h"
#include "game/words.h"

namespace stickworth {

namespace {

using colour::kBetFigure;
using colour::kFelt;
using colour::kOddsFigure;

// Where the figures of box k stand: its come and don't come bets from the
// marker column, their odds from 13k + 9, a place bet from 13k + 6.
constexpr int kBoxMarkerCols[6] = {3, 16, 29, 41, 55, 68};
constexpr int kBoxNumberCols[6] = {7, 21, 33, 47, 59, 73};
// A box's figures together fill 11 columns from its marker column.
constexpr int kBoxFigureWidth = 11;

// Evenly spaced while the marker columns are not, so the room for a bet varies: 48 - 41 = 7
// columns in box 3, 6 in the others.
int odds_col(int box) { return 13 * box + 9; }

}  // namespace

// For the come and don't come bets on a box, the index goes straight into a six-entry table, so it
// must be 0 to 5. The don't pass widths must match the lengths of the texts that
// clear_line_markers writes.
FeltPlace felt_place(BetSpot area, int box) {
  switch (area) {
    case BetSpot::kPassLine:
      return {18, 29, 6, kBetFigure};
    case BetSpot::kPassLineOdds:
      return {18, 45, 6, kOddsFigure};
    case BetSpot::kDontPass:
      return {16, 29, 6, kBetFigure};
    case BetSpot::kDontPassOdds:
      return {16, 45, 7, kOddsFigure};
    case BetSpot::kComeArea:
      return {10, 18, 6, kBetFigure};
    case BetSpot::kDontComeArea:
      return {10, 59, 6, kBetFigure};
    case BetSpot::kField:
      return {14, 29, 6, kBetFigure};
    case BetSpot::kBig6:
      return {13, 57, 6, kBetFigure};
    case BetSpot::kBig8:
      return {13, 71, 6, kBetFigure};
    case BetSpot::kAnySeven:
      return {13, 5, 5, kBetFigure};
    case BetSpot::kAnyCraps:
      return {13, 19, 5, kBetFigure};
    case BetSpot::kTwo:
      return {16, 5, 5, kBetFigure};
    case BetSpot::kTwelve:
      return {16, 19, 5, kBetFigure};
    case BetSpot::kThree:
      return {19, 5, 5, kBetFigure};
    case BetSpot::kEleven:
      return {19, 19, 5, kBetFigure};
    case BetSpot::kHard4:
      return {19, 57, 5, kBetFigure};
    case BetSpot::kHard6:
      return {16, 57, 5, kBetFigure};
    case BetSpot::kHard8:
      return {16, 71, 5, kBetFigure};
    case BetSpot::kHard10:
      return {19, 71, 5, kBetFigure};
    case BetSpot::kComeOnBox:
      return {8, kBoxMarkerCols[box], odds_col(box) - kBoxMarkerCols[box], kBetFigure};
    case BetSpot::kComeOddsOnBox:
      // The odds get what the bet leaves of the 11 columns: 3 + 11 - 9 = 5 in box 0, but 41 + 11 -
      // 48 = 4 in box 3.
      return {8, odds_col(box), kBoxMarkerCols[box] + kBoxFigureWidth - odds_col(box), kOddsFigure};
    case BetSpot::kDontComeOnBox:
      return {6, kBoxMarkerCols[box], odds_col(box) - kBoxMarkerCols[box], kBetFigure};
    case BetSpot::kDontComeOddsOnBox:
      return {6, odds_col(box), kBoxMarkerCols[box] + kBoxFigureWidth - odds_col(box), kOddsFigure};
    case BetSpot::kPlaceOnBox:
      // Box 2 gets columns 32 to 37 and box 3 gets 45 to 50; both cut into the label on this row,
      // which clear_place_marker writes back.
      return {9, 13 * box + 6, 6, kBetFigure};
  }
  // A value with no case above gets width 0, so erase_figure has no columns to blank for it.
  return {1, 1, 0, kFelt};
}

// Box 5 needs two columns because its number is 10.
FeltPlace box_number_place(int box) { return {7, kBoxNumberCols[box], box == 5 ? 2 : 1, kFelt}; }

void show_figure(Game& g, BetSpot area, float amount, int box) {
  const FeltPlace at = felt_place(area, box);
  set_colour(g, at.colours);
  locate(g, at.row, at.col);
  print_number(g, amount);
}

void show_figure(Game& g, BetSpot area, float amount, int box, std::string_view words) {
  const FeltPlace at = felt_place(area, box);
  show_bet_placed(g, at.row, at.col, number_text(amount) + " ", at.colours, words);
}

// Blanks the full width whatever amount stood there. Labels, borders and rules under a figure are
// not restored here; the clearing functions in bet_markers do that.
void erase_figure(Game& g, BetSpot area, int box) {
  const FeltPlace at = felt_place(area, box);
  set_colour(g, kFelt);
  locate(g, at.row, at.col);
  print_repeated(g, ' ', at.width);
}

}  // namespace stickworth

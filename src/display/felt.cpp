/*
 * Paints the fixed layout on a cleared page, in one colour set at the start. Later drawing
 * overwrites earlier drawing, so the order matters: long rules and columns go down first, junction
 * characters replace the cells where they meet, and the labels come last.
 */
#include "display/felt.h"

#include <initializer_list>

#include "display/felt_areas.h"
#include "game/console.h"

namespace stickworth {

namespace {

using namespace glyph;

void put(Game& g, int row, int col, int character) { draw_line(g, row, col, 1, character); }

void column(Game& g, int col, int first_row, int last_row, int character) {
  for (int row = first_row; row <= last_row; ++row) put(g, row, col, character);
}

void label(Game& g, int row, int col, const char* text) {
  locate(g, row, col);
  print_text(g, text);
}

}  // namespace

// The length must not be negative: it becomes the unsigned size of a string.
void draw_line(Game& g, int row, int col, int length, int character) {
  locate(g, row, col);
  print_text(g, std::string(length, static_cast<char>(character)));
}

void draw_felt(Game& g) {
  set_colour(g, colour::kFelt);
  clear_page(g);
  draw_line(g, 5, 1, 80, kSingleRule);
  draw_line(g, 7, 1, 80, kDoubleRule);
  column(g, 28, 13, 20, kBar);
  column(g, 14, 13, 20, kBar);
  draw_line(g, 9, 1, 80, kDoubleRule);
  draw_line(g, 12, 1, 80, kSingleRule);
  column(g, 40, 10, 11, kBar);
  put(g, 12, 28, kTeeDown);
  put(g, 12, 14, kTeeDown);
  put(g, 12, 40, kTeeUp);
  put(g, 12, 52, kTeeDown);
  put(g, 12, 66, kTeeDown);
  column(g, 52, 13, 20, kBar);
  column(g, 66, 13, 20, kBar);
  // Row 15 is ruled right across, but row 18 stays open from column 29 to 52, where the pass
  // line's label and figures stand. The junctions follow the rules because they replace cells of
  // them.
  for (int row : {15, 18}) {
    draw_line(g, row, 1, 27, kSingleRule);
    if (row == 15) {
      draw_line(g, row, 29, 52, kSingleRule);
    } else {
      draw_line(g, row, 53, 28, kSingleRule);
    }
    put(g, row, 28, kTeeLeft);
    put(g, row, 14, kCross);
    put(g, row, 52, kTeeRight);
    put(g, row, 66, kCross);
  }
  draw_line(g, 17, 29, 23, kDoubleRule);
  draw_line(g, 19, 29, 23, kSingleRule);
  draw_line(g, 21, 1, 80, kSingleRule);
  for (int col : {14, 28, 52, 66}) put(g, 21, col, kTeeUp);
  // Rows 5, 7 and 9 already carry their rules, so the borders put junctions there and plain bars
  // on rows 6 and 8.
  for (int col : kBoxBorderCols) {
    put(g, 5, col, kTeeDown);
    put(g, 6, col, kBar);
    put(g, 7, col, kDoubleCross);
    put(g, 8, col, kBar);
    put(g, 9, col, kDoubleTeeUp);
  }
  // Ten letters from column 36 run over the border junction at column 40, so this label has to
  // follow the border loop.
  label(g, 7, 36, "Place Bets");
  label(g, 9, 36, "Place Bets");
  label(g, 11, 18, "COME");
  label(g, 11, 52, "DON'T COME bar 12");
  label(g, 13, 33, "2-3-4-9-10-11-12");
  label(g, 14, 38, "FIELD");
  label(g, 16, 32, "Don't Pass Bar 12");
  label(g, 18, 36, "PASS LINE");
  label(g, 20, 34, "NO CALL BETS");
  label(g, 14, 1, "ANY SEVEN 4:1");
  label(g, 14, 15, "ANY CRAPS 7:1");
  label(g, 17, 4, "TWO 30:1");
  label(g, 17, 16, "TWELVE 30:1");
  label(g, 20, 3, "THREE 15:1");
  label(g, 20, 16, "ELEVEN 15:1");
  label(g, 14, 57, "BIG 6");
  label(g, 14, 71, "BIG 8");
  label(g, 17, 56, "3+3  9:1");
  label(g, 17, 69, "4+4  9:1");
  label(g, 20, 56, "2+2  7:1");
  label(g, 20, 69, "5+5  7:1");
  // These columns are repeated in kBoxNumberCols in felt_areas.cpp; the two must change together.
  label(g, 7, 7, "4");
  label(g, 7, 21, "5");
  label(g, 7, 33, "6");
  label(g, 7, 47, "8");
  label(g, 7, 59, "9");
  label(g, 7, 73, "10");
}

}  // namespace stickworth

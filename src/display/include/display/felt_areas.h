// Every area of the felt that carries a figure: where it stands, how wide
// it may grow and in which colours. The bet handlers and the settlement say
// which area; only this table says where.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/colours.h"
#include "game/game.h"
#include "table/bet_spots.h"

namespace stickworth {

struct FeltPlace {
  int row;
  int col;
  int width;  // columns its eraser gives back to the felt
  Colours colours;
};

// box: for the areas every box has, the box index 0-5; ignored otherwise.
FeltPlace felt_place(BetSpot area, int box = 0);
// The number of box 0-5 on its box, highlighted while it is the point.
FeltPlace box_number_place(int box);

// The right borders of the six boxes (the last box runs to the edge), the
// columns where the layout's separators stand.
constexpr int kBoxBorderCols[5] = {14, 28, 40, 52, 66};

// Code page 437 box-drawing characters of the layout: the felt draws its
// rules with them and the erasers put them back under a figure.
namespace glyph {
constexpr int kSingleRule = 196;
constexpr int kDoubleRule = 205;
constexpr int kBar = 179;
constexpr int kTeeDown = 194;
constexpr int kTeeUp = 193;
constexpr int kCross = 197;
constexpr int kTeeLeft = 180;
constexpr int kTeeRight = 195;
constexpr int kDoubleCross = 216;
constexpr int kDoubleTeeUp = 207;
}  // namespace glyph

// A bet's total, as numbers are printed (a blank, the digits, a blank), on
// its area in the area's colours.
void show_figure(Game& g, BetSpot area, float amount, int box = 0);
// The same for a bet just put down, said in the plain mode in words.
void show_figure(Game& g, BetSpot area, float amount, int box, std::string_view words);
// The area's width in blanks, in the felt's colours.
void erase_figure(Game& g, BetSpot area, int box = 0);

}  // namespace stickworth

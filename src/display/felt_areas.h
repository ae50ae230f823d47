// Every area of the felt that carries a figure: where it stands, how wide
// it may grow and in which colours. The bet handlers and the settlement say
// which area; only this table says where.
#pragma once

#include <cstdint>
#include <string_view>

#include "game/colours.h"
#include "game/game.h"

namespace stickworth {

enum class Area : std::uint8_t {
  kPassLine,      // the pass line bet (pass_come_bet on a come-out, then pass_line_bet)
  kPassLineOdds,  // odds taken behind the pass line
  kDontPass,      // the don't pass bet
  kDontPassOdds,  // odds laid behind the don't pass
  kComeArea,      // pass_come_bet while a point is on
  kDontComeArea,  // dont_pass_come_bet while a point is on
  kField,
  kBig6,
  kBig8,
  kAnySeven,
  kAnyCraps,
  kTwo,
  kTwelve,
  kThree,
  kEleven,
  kHard4,
  kHard6,
  kHard8,
  kHard10,
  // One of each of these on every box, 0-5:
  kComeOnBox,          // a come bet moved onto the box (row 8)
  kComeOddsOnBox,      // odds taken on it
  kDontComeOnBox,      // a don't come bet moved onto the box (row 6)
  kDontComeOddsOnBox,  // odds laid on it
  kPlaceOnBox,         // a place bet, on the place-bet rule of row 9
  kBoxNumber,          // the box's number on row 7, highlighted while it is the point
};

// The areas of the one-roll bets, in the order of entry_bets[3..8] (and of
// their menu items), and of the hardways, in the order of hardway_bets.
constexpr Area kOneRollAreas[6] = {Area::kAnySeven, Area::kAnyCraps, Area::kTwo,
                                   Area::kTwelve,   Area::kThree,    Area::kEleven};
constexpr Area kHardwayAreas[4] = {Area::kHard4, Area::kHard6, Area::kHard8, Area::kHard10};

struct FeltPlace {
  int row;
  int col;
  int width;  // columns its eraser gives back to the felt
  Colours colours;
};

// box: for the areas every box has, the box index 0-5; ignored otherwise.
FeltPlace felt_place(Area area, int box = 0);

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
void show_figure(Game& g, Area area, float amount, int box = 0);
// The same for a bet just put down, said in the plain mode in words.
void show_figure(Game& g, Area area, float amount, int box, std::string_view words);
// The area's width in blanks, in the felt's colours.
void erase_figure(Game& g, Area area, int box = 0);

}  // namespace stickworth

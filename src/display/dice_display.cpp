#include "display/dice_display.h"

#include <array>
#include <string>

#include "game/console.h"

namespace stickworth {

namespace {

// A short beat between two steps of the throw, so the dice are seen to fly;
// counted like the pauses, so the throw keeps pace with the table.
constexpr int kThrowStepCounts = 12;

constexpr char kPip = static_cast<char>(236);
constexpr char kDiamond = 4;

// Which way a throw goes: out to one edge of the table and back.
enum class ThrowDirection { kOutRight, kOutLeft };
// The two pictures a tumbling die shows in turn.
enum class TumblePicture { kRedBlock, kDiamond };

void cell(Game& g, int row, int col, Colours colours, char character) {
  set_colour(g, colours);
  locate(g, row, col);
  print_text(g, std::string(1, character));
}

void erase(Game& g, int row, int col) { cell(g, row, col, colour::kDiceGround, ' '); }
void red_block(Game& g, int row, int col) { cell(g, row, col, colour::kDie, ' '); }
void tumbling_die(Game& g, int row, int col, TumblePicture picture) {
  if (picture == TumblePicture::kRedBlock) {
    red_block(g, row, col);
  } else {
    cell(g, row, col, colour::kTumblingDie, kDiamond);
  }
}

// One step to the right: both dice tumble, then the picture changes.
void tumble_right(Game& g, int row, int x, TumblePicture& picture) {
  erase(g, row, x);
  tumbling_die(g, row, x + 5, picture);
  erase(g, row, x + 8);
  tumbling_die(g, row, x + 13, picture);
  picture =
      picture == TumblePicture::kRedBlock ? TumblePicture::kDiamond : TumblePicture::kRedBlock;
  idle_for(g, count_time(g, kThrowStepCounts));
}

// One step to the left: the dice slide as plain red blocks.
void slide_left(Game& g, int row, int x) {
  // The reverse of tumble_right: from x + 5 and x + 13 back to x and x + 8.
  erase(g, row, x + 13);
  red_block(g, row, x + 8);
  erase(g, row, x + 5);
  red_block(g, row, x);
  idle_for(g, count_time(g, kThrowStepCounts));
}

void dice_sound(Game& g, double frequency_hz, double ticks) {
  if (!g.ui.sound_off) tone(g, frequency_hz, ticks);
}

}  // namespace

void throw_dice(Game& g) {
  ScreenState& ui = g.ui;
  // The dice fly along the middle row of their strip.
  const int row = screen_row::kDice + 1;
  set_colour(g, colour::kDiceGround);
  for (int r = screen_row::kDice; r <= screen_row::kDice + 2; ++r) {
    locate(g, r, ui.dice_col);
    print_text(g, std::string(13, ' '));
  }
  const ThrowDirection direction =
      cint(random_unit(g)) == 0 ? ThrowDirection::kOutRight : ThrowDirection::kOutLeft;
  TumblePicture picture = TumblePicture::kRedBlock;  // what the flying dice show next
  ui.dice_col = cint(random_unit(g) * 39.999989f + 0.5f) + 14;
  if (direction == ThrowDirection::kOutRight) {
    for (int x = 1; x <= 66; x += 5) tumble_right(g, row, x, picture);
    dice_sound(g, 200, 2);
    for (int x = 66; x >= ui.dice_col; x -= 5) slide_left(g, row, x);
    dice_sound(g, 800, 1);
  } else {
    for (int x = 66; x >= 1; x -= 5) slide_left(g, row, x);
    dice_sound(g, 200, 2);
    for (int x = 1; x <= ui.dice_col; x += 5) tumble_right(g, row, x, picture);
    dice_sound(g, 800, 1);
  }
}

void draw_die(Game& g, int row, int col, int face) {
  static constexpr std::array<std::array<const char*, 3>, 6> kFaces{{
      {".....", "..o..", "....."},
      {"...o.", ".....", ".o..."},
      {"...o.", "..o..", ".o..."},
      {".o.o.", ".....", ".o.o."},
      {".o.o.", "..o..", ".o.o."},
      {".o.o.", ".o.o.", ".o.o."},
  }};
  if (face < 1 || face > 6) return;
  set_colour(g, colour::kDie);
  for (int line = 0; line < 3; ++line) {
    std::string text = kFaces[face - 1][line];
    for (char& c : text) c = c == 'o' ? kPip : ' ';
    locate(g, row + line, col);
    print_text(g, text);
  }
}

void show_dice(Game& g) {
  const TableState& s = g.s;
  const ScreenState& ui = g.ui;
  throw_dice(g);
  set_colour(g, colour::kDiceGround);
  // The flight moves in fives and may stop a little off dice_col: with dice_col 34 the blocks end
  // at 36 and 44 from either side. The furthest possible cell is dice_col + 13, hence 14 blanks.
  locate(g, screen_row::kDice + 1, ui.dice_col);
  print_text(g, std::string(14, ' '));
  draw_die(g, screen_row::kDice, ui.dice_col, s.first_die);
  draw_die(g, screen_row::kDice, ui.dice_col + 8, s.second_die);
}

}  // namespace stickworth

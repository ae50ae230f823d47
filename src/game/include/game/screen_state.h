// What the table's presentation keeps between one call and the next: the
// menu and its highlight, the wager field being typed, the last key, the
// message line, the dice's resting place and throw, and the player's choice
// of sound. The rules never read it; what they decide is in TableState. The
// cells of the two pages themselves are the TextScreen beside it.
#pragma once

#include <array>
#include <string>

#include "game/key.h"

namespace stickworth {

// Which way a throw goes: out to one edge of the table and back.
enum class ThrowDirection { kOutRight, kOutLeft };
// The two pictures a tumbling die shows in turn.
enum class TumblePicture { kRedBlock, kDiamond };

struct ScreenState {
  // --- The bet menu: fixed tables, set at start-up ---

  // Screen row of each menu item, 0-20: the menu row for every one.
  std::array<int, 21> menu_row{};
  // Column of items 1-19 before the offset.
  std::array<int, 20> menu_col{};
  // Labels of items 1-19; those of 2 and 3 follow coming_out.
  std::array<std::string, 20> menu_label{};
  // Columns added to menu_col for the screen column: 7.
  int menu_col_offset = 0;

  // --- The menu shown and the wager field ---

  // The item highlighted in the menu shown, 1-19.
  int selection = 0;
  // Digits typed so far in the wager field.
  std::string entry_text;
  // Number of digits typed, 0-4.
  int entry_digits = 0;
  // Screen column where the next digit goes.
  int entry_cursor_col = 0;
  // Most digits a wager may have: 4.
  int entry_max_digits = 0;
  // The last key read by the menu, a question of a bet or a key wait.
  Key last_key;

  // --- Messages ---

  // Text of the message line, or of the notice on the prompt row.
  std::string message_text;
  // Tune of a win announcement, in the tune language.
  std::string win_tune;
  // Tune of a loss announcement.
  std::string loss_tune;

  // --- The dice ---

  // Screen column of the first die's left edge after the last throw; 34
  // before the first.
  int dice_col = 0;
  // The way the last throw went.
  ThrowDirection throw_direction = ThrowDirection::kOutRight;
  // The picture the flying dice show next.
  TumblePicture tumble_phase = TumblePicture::kRedBlock;

  // --- The player's choice ---

  // True when the player declined sound effects: no tunes and no dice
  // sounds; the refusal beeps and the warning's tone sound all the same.
  bool sound_off = false;
};

}  // namespace stickworth

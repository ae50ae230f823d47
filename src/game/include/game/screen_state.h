// What the table's presentation keeps from one call to a later one: where
// the dice came to rest, and the player's choice of sound. The
// rules never read it; what they decide is in TableState. The cells of the
// two pages themselves are the TextScreen beside it. What one routine hands
// the next (a text, a key, the item chosen, the digits typed) is an
// argument or a returned value, never a field here.
#pragma once

namespace stickworth {

struct ScreenState {
  // --- The dice ---

  // Screen column of the first die's left edge after the last throw; 34
  // before the first. The next throw starts by clearing the dice there.
  int dice_col = 0;

  // --- The player's choice ---

  // True when the player declined sound effects: no tunes and no dice
  // sounds; the refusal beeps and the warning's tone sound all the same.
  bool sound_off = false;
};

}  // namespace stickworth

#include "game/initial_state.h"

#include "game/console.h"

namespace stickworth {

void set_initial_state(Game& g) {
  set_initial_state(g.s, g.rng);
  ScreenState& ui = g.ui;
  ui = ScreenState{};
  ui.sound_off = false;
  ui.menu_row.fill(screen_row::kMenu);
  ui.menu_col = {0, 0, 9, 14, 23, 28, 34, 40, 47, 59, 1, 11, 21, 25, 32, 38, 1, 5, 9, 13};
  ui.menu_label = {"",       "RollDice",    "",         "",          "Odds",      "Field", "Place",
                   "Big6/8", "Proposition", "Hardways", "ANY_SEVEN", "ANY_CRAPS", "TWO",   "TWELVE",
                   "THREE",  "ELEVEN",      "2+2",      "3+3",       "4+4",       "5+5"};
  ui.menu_col_offset = 7;
  ui.entry_max_digits = 4;
}

}  // namespace stickworth

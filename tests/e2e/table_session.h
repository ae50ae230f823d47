// A game started in a pseudo-terminal and brought to the bet menu, for the
// end-to-end tests of play at the table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_screen.h"

namespace stickworth::e2e {

// Starts the game on the fast, pinned clock and answers both opening
// questions no; returns once the bet menu waits on the table.
inline void sit_down(PtyScreen& game) {
  ASSERT_TRUE(game.wait_for_text(9, 7, "Would you like sound effects (y/n)?: ")) << game.screen_text();
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(10, 7, "Would you like instructions (y/n)?: ")) << game.screen_text();
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(23, 2, "Select bet (? for help)")) << game.screen_text();
}

// The menu prompt is back after a bet or a roll.
inline bool menu_waits(PtyScreen& game) {
  return game.wait_for_text(23, 2, "Select bet (? for help)");
}

// Rolls with nothing new on the table until a point is on.
inline void roll_until_point(PtyScreen& game) {
  for (int roll = 0; roll < 30; ++roll) {
    if (game.text_at(24, 65, 10) == " POINT is ") return;
    game.send_key("F1");
    ASSERT_TRUE(game.wait_for([&] {
      return game.text_at(23, 2, 10) == "Select bet" &&
             (game.text_at(24, 65, 13) == "COMING OUT..." || game.text_at(24, 65, 10) == " POINT is ");
    })) << game.screen_text();
    game.pump_for(Millis{50});
  }
  FAIL() << "no point in 30 rolls\n" << game.screen_text();
}

// Leaves the table and the statistics, and checks the terminal came back.
inline void walk_away(PtyScreen& game) {
  game.send_key("Esc");
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0)) << game.screen_text();
  EXPECT_EQ(game.restore_problems(), "");
}

}  // namespace stickworth::e2e

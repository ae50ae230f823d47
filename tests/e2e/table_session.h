// A game started in a pseudo-terminal and brought to the bet menu, for the
// end-to-end tests of play at the table.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_screen.h"

namespace stickworth::e2e {

// The menu prompt is back after a bet or a roll, and the game is really
// waiting for a key, not in a pause that would throw the next one away.
inline bool menu_waits(PtyScreen& game) {
  return game.wait_for_text(23, 2, "Select bet (? for help)") &&
         game.wait_until_waiting_for_key() && game.text_at(23, 2, 23) == "Select bet (? for help)";
}

// Answers both opening questions no.
inline void answer_opening_questions(PtyScreen& game) {
  ASSERT_TRUE(game.wait_for_text(9, 7, "Would you like sound effects (y/n)?: "))
      << game.screen_text();
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(10, 7, "Would you like instructions (y/n)?: "))
      << game.screen_text();
  game.send("n");
}

// Starts the game on the fast, pinned clock and answers both opening
// questions no; returns once the bet menu waits on the table.
inline void sit_down(PtyScreen& game) {
  answer_opening_questions(game);
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
}

// Rolls the dice from the menu and returns once the next menu waits. The
// throw alone writes well over 400 bytes, which tells a roll that has
// happened from a prompt still standing from before it.
inline void roll(PtyScreen& game) {
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  const std::size_t before = game.output_size();
  game.send_key("F1");
  ASSERT_TRUE(game.wait_for([&] { return game.output_size() > before + 400; }))
      << game.screen_text();
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
}

// Help on the highlighted item, RollDice at the start, and back to the menu:
// the help file was found and read, not named as missing.
inline void read_help_at_the_start(PtyScreen& game) {
  game.send("?");
  ASSERT_TRUE(game.wait_for_text(25, 1, "Hit any key to continue ...")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("ROLLDICE")) << game.screen_text();
  EXPECT_FALSE(game.screen_contains("missing")) << game.screen_text();
  game.send("x");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
}

// Leaves the table and the statistics, and checks the terminal came back.
inline void walk_away(PtyScreen& game) {
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  game.send_key("Esc");
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0)) << game.screen_text();
  EXPECT_EQ(game.restore_problems(), "");
}

}  // namespace stickworth::e2e

// Without a usable sound device the game loses nothing but its sound.
#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

// Plays one short session for each audio driver setting, with sound effects asked for: one bet,
// one roll, then out. Each key follows a wait for the screen it answers, and the end checks the
// exit status and the restored terminal.
class NoSoundDevice : public ::testing::TestWithParam<const char*> {};

TEST_P(NoSoundDevice, TheGameStartsPlaysATurnAndEndsNormally) {
  PtyOptions options{.faketime = kFastClock};
  // The empty parameter adds no variable, leaving the driver choice to the defaults.
  if (*GetParam() != '\0') options.env.emplace_back("SDL_AUDIODRIVER", GetParam());
  PtyScreen game(options);
  ASSERT_TRUE(game.wait_for_text(9, 7, "Would you like sound effects (y/n)?: "))
      << game.screen_text();
  game.send("y");
  ASSERT_TRUE(game.wait_for_text(10, 7, "Would you like instructions (y/n)?: "))
      << game.screen_text();
  game.send("n");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  game.send_key("F2");
  ASSERT_TRUE(game.wait_for_text(23, 2, "How much? ")) << game.screen_text();
  game.send("5");
  game.send_key("Enter");
  ASSERT_TRUE(game.wait_for_text(18, 29, " 5 ")) << game.screen_text();
  roll(game);
  bool dice = false;
  // Background 4 is the dice's red; the second die starts eight columns after the first and is
  // five wide, so a first die at column 54 ends the pair at 66.
  for (int col = 15; col <= 66; ++col) dice = dice || game.cell(2, col).game_bg() == 4;
  EXPECT_TRUE(dice) << game.screen_text();
  // Nothing the sound libraries might print reached the table.
  for (const char* noise : {"ALSA", "SDL", "snd_", "pulse", "error"}) {
    EXPECT_FALSE(game.screen_contains(noise)) << noise << "\n" << game.screen_text();
  }
  walk_away(game);
}

INSTANTIATE_TEST_SUITE_P(Drivers, NoSoundDevice, ::testing::Values("", "alsa", "nonexistent"),
                         [](const auto& info) {
                           // GoogleTest refuses empty test names, so the empty parameter needs a
                           // word.
                           return *info.param ? std::string(info.param) : std::string("unset");
                         });

}  // namespace
}  // namespace stickworth::e2e

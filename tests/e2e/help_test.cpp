// The instructions and the help topics in the real terminal, and an
// installed game that finds its files from wherever it is started.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

namespace fs = std::filesystem;

TEST(Help, TheInstructionsPageAndAreLeftWithNo) {
  PtyScreen game({.faketime = kFastClock});
  ASSERT_TRUE(game.wait_for_text(9, 7, "Would you like sound effects (y/n)?: "))
      << game.screen_text();
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(10, 7, "Would you like instructions (y/n)?: "))
      << game.screen_text();
  game.send("y");
  ASSERT_TRUE(game.wait_for_text(25, 5, "--- More (y/n)? --- ")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("STICKWORTH")) << game.screen_text();
  EXPECT_EQ(game.cell(25, 5).game_fg(), 11);
  game.send("n");
  // No key wait after a no: the table comes straight away.
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  walk_away(game);
}

TEST(Help, AQuestionMarkShowsTheTopicAndTheTableComesBackUnchanged) {
  PtyScreen game({.faketime = kFastClock});
  sit_down(game);
  game.pump_for(Millis{300});
  std::string table_before;
  for (int row = 1; row <= 24; ++row) table_before += game.row_text(row) + "\n";

  game.send("?");  // the highlight is on RollDice: topic 1
  ASSERT_TRUE(game.wait_for_text(25, 1, "Hit any key to continue ...")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("ROLLDICE")) << game.screen_text();
  EXPECT_FALSE(game.screen_contains("Place Bets")) << game.screen_text();
  game.send("x");
  ASSERT_TRUE(game.wait_for_text(7, 36, "Place Bets")) << game.screen_text();
  ASSERT_TRUE(menu_waits(game));
  std::string table_after;
  for (int row = 1; row <= 24; ++row) table_after += game.row_text(row) + "\n";
  EXPECT_EQ(table_after, table_before);
  walk_away(game);
}

TEST(Install, AnInstalledCopyStartedElsewhereFindsItsFiles) {
  const fs::path prefix =
      fs::temp_directory_path() / ("stickworth-install-" + std::to_string(getpid()));
  fs::remove_all(prefix);
  // Naming the component makes CMake list the files in a manifest of its own,
  // so the one that make uninstall reads after a real install is left alone.
  const std::string command = "cmake --install " STICKWORTH_BINARY_DIR
                              " --component Unspecified --prefix " +
                              prefix.string() + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(fs::exists(prefix / "share/stickworth/stikwrth.hlp"));
  const fs::path elsewhere = prefix / "elsewhere";
  fs::create_directories(elsewhere);

  PtyScreen game({.faketime = kFastClock,
                  .working_dir = elsewhere.string(),
                  .executable = (prefix / "bin/stickworth").string()});
  sit_down(game);
  read_help_at_the_start(game);
  walk_away(game);
  fs::remove_all(prefix);
}

}  // namespace
}  // namespace stickworth::e2e

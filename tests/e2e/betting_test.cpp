// Bets placed by keys in the real terminal, seen where a player sees them.
#include <gtest/gtest.h>

#include <string>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

void expect_colours(const PtyScreen& screen, int row, int col, int length, int fg, int bg) {
  for (int c = col; c < col + length; ++c) {
    // A blank shows no foreground, so the terminal may have any there.
    if (screen.cell(row, c).ch != U' ') {
      EXPECT_EQ(screen.cell(row, c).game_fg(), fg) << "row " << row << ", column " << c;
    }
    EXPECT_EQ(screen.cell(row, c).game_bg(), bg) << "row " << row << ", column " << c;
  }
}

TEST(TableBets, TenOnThePassLineMovesThePanelAndShowsTheMarker) {
  PtyScreen game({.args = {"--seed=1"}, .faketime = kFastClock});
  sit_down(game);
  EXPECT_EQ(game.text_at(24, 2, 61),
            "Reserve: $  500  Bets: $    0  Total: $  500  NetGAIN: $    0");
  expect_colours(game, 24, 2, 61, 10, 1);

  game.send_key("Right");  // from RollDice to Pass
  game.send_key("Enter");
  ASSERT_TRUE(game.wait_for_text(23, 2, "How much? ")) << game.screen_text();
  game.send("10");
  game.send_key("Enter");
  ASSERT_TRUE(game.wait_for_text(18, 29, " 10 ")) << game.screen_text();
  expect_colours(game, 18, 29, 4, 15, 4);
  ASSERT_TRUE(
      game.wait_for_text(24, 2, "Reserve: $  490  Bets: $   10  Total: $  500  NetGAIN: $    0"))
      << game.screen_text();
  ASSERT_TRUE(menu_waits(game));

  // Seed 1 comes out 6 and 5: eleven pays the line even money, and the paid
  // bet comes down with its marker.
  game.send_key("Enter");
  ASSERT_TRUE(
      game.wait_for_text(24, 2, "Reserve: $  510  Bets: $    0  Total: $  510  NetGAIN: $   10"))
      << game.screen_text();
  ASSERT_TRUE(menu_waits(game));
  EXPECT_EQ(game.text_at(18, 29, 4), "    ") << game.screen_text();
  EXPECT_EQ(game.text_at(24, 65, 14), "COMING OUT... ");
  walk_away(game);
}

TEST(TableBets, DownArrowOnTheEmptyWagerFieldRollsAtOnce) {
  PtyScreen game({.faketime = kFastClock});
  sit_down(game);
  game.send_key("F5");  // Field
  ASSERT_TRUE(game.wait_for_text(23, 2, "How much? ")) << game.screen_text();
  game.send_key("Down");
  // No RollDice was chosen, yet the dice come to rest on the felt.
  ASSERT_TRUE(game.wait_for([&] {
    for (int col = 15; col <= 66; ++col) {
      if (game.cell(2, col).game_bg() == 4) return true;
    }
    return false;
  })) << game.screen_text();
  ASSERT_TRUE(menu_waits(game));
  walk_away(game);
}

TEST(TableBets, OddsPlaceAndHardwayMarkersStandWhereTheyBelong) {
  PtyScreen game({.args = {"--seed=18"}, .faketime = kFastClock});
  sit_down(game);
  // Ten on the pass line; seed 18 comes out with a 5, the point.
  game.send_key("F2");
  ASSERT_TRUE(game.wait_for_text(23, 2, "How much? ")) << game.screen_text();
  game.send("10");
  game.send_key("Enter");
  ASSERT_TRUE(menu_waits(game));
  roll(game);
  ASSERT_EQ(game.text_at(24, 65, 14), " POINT is  5  ") << game.screen_text();

  // Single odds behind the pass line.
  game.send_key("F4");
  ASSERT_TRUE(game.wait_for_text(23, 2, "PASS line odds: (y/n)? ")) << game.screen_text();
  game.send("y");
  ASSERT_TRUE(game.wait_for_text(23, 2, "Single or Double Odds: (S or D)?")) << game.screen_text();
  game.send("s");
  // Single odds on a flat ten are ten on every point: even, and a multiple of five.
  ASSERT_TRUE(game.wait_for_text(18, 45, " 10 ")) << game.screen_text();
  expect_colours(game, 18, 45, 4, 15, 1);
  ASSERT_TRUE(menu_waits(game));

  // Twelve placed on the six.
  game.send_key("F6");
  ASSERT_TRUE(game.wait_for_text(23, 2, "4,5,6,8,9,10? ")) << game.screen_text();
  game.send("6");
  ASSERT_TRUE(game.wait_for_text(23, 20, "How much? ")) << game.screen_text();
  game.send("12");
  game.send_key("Enter");
  ASSERT_TRUE(game.wait_for_text(9, 32, " 12 ")) << game.screen_text();
  expect_colours(game, 9, 32, 4, 15, 4);
  ASSERT_TRUE(menu_waits(game));

  // Five on the hard eight, through the hardways menu.
  game.send_key("F9");
  ASSERT_TRUE(game.wait_for_text(22, 8, "2+2")) << game.screen_text();
  game.send_key("F3");
  ASSERT_TRUE(game.wait_for_text(23, 2, "How much? ")) << game.screen_text();
  game.send("5");
  game.send_key("Enter");
  ASSERT_TRUE(game.wait_for_text(16, 71, " 5 ")) << game.screen_text();
  expect_colours(game, 16, 71, 3, 15, 4);
  ASSERT_TRUE(game.wait_for_text(24, 19, "Bets: $   37")) << game.screen_text();
  walk_away(game);
}

}  // namespace
}  // namespace stickworth::e2e

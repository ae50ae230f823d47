// The table on the terminals people open it in: a window of 24 rows, and
// one that does not show blinking text.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

// Plays at the table in a pseudo-terminal and reads text and colours from fixed rows and columns,
// so moving the menu or the panel means changing the positions here. One test makes a roll in
// exactly 24 rows and finds menu, prompt and money panel on the last three. The other runs once
// per case and checks how the highlighted menu item stands out, by blinking or by a brighter
// background.
TEST(TwentyFourRowWindow, PlaysARollWithTheMoneyPanelOnTheBottomRow) {
  PtyScreen game({.rows = 24, .cols = 80, .faketime = kFastClock});
  sit_down(game);
  roll(game);
  EXPECT_EQ(game.text_at(22, 7, 8), "RollDice") << game.screen_text();
  EXPECT_EQ(game.text_at(23, 2, 23), "Select bet (? for help)");
  EXPECT_EQ(game.text_at(24, 2, 10), "Reserve: $") << game.screen_text();
  EXPECT_FALSE(game.screen_contains("needs a terminal")) << game.screen_text();
  walk_away(game);
}

struct BlinkCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  bool blinks;
};

void PrintTo(const BlinkCase& c, std::ostream* out) { *out << c.name; }

class MenuHighlight : public ::testing::TestWithParam<BlinkCase> {};

TEST_P(MenuHighlight, BlinksOrStandsOnTheBrightBackground) {
  PtyScreen game({.args = GetParam().args, .faketime = kFastClock, .env = GetParam().env});
  sit_down(game);
  for (int col = 7; col < 7 + 8; ++col) {  // "RollDice", highlighted
    const ScreenCell cell = game.cell(22, col);
    EXPECT_EQ(cell.blink, GetParam().blinks) << "column " << col;
    EXPECT_EQ(cell.game_fg() & 15, 7) << "column " << col;
    // 9 is blue, 1, with the bright bit, 8, added; a blinking cell keeps plain blue.
    EXPECT_EQ(cell.game_bg(), GetParam().blinks ? 1 : 9) << "column " << col;
  }
  // The other items stay light grey on plain blue.
  EXPECT_FALSE(game.cell(22, 16).blink);
  // Column 16 lies past "RollDice", which fills columns 7 to 14.
  EXPECT_EQ(game.cell(22, 16).game_fg(), 7);
  EXPECT_EQ(game.cell(22, 16).game_bg(), 1);
  walk_away(game);
}

// The first case sets the option; the other two leave it out, so TERM_PROGRAM decides.
INSTANTIATE_TEST_SUITE_P(
    Options, MenuHighlight,
    ::testing::Values(BlinkCase{"BlinkOff", {"--blink=off"}, {}, false},
                      BlinkCase{"AutoInVsCode", {}, {{"TERM_PROGRAM", "vscode"}}, false},
                      BlinkCase{"AutoOnXterm", {}, {{"TERM_PROGRAM", ""}}, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::e2e

// The keyboard and the mouse of the real game in a real pseudo-terminal:
// what a flood of keys, the digit keys and clicks do at the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

// With no sound device every tone is the terminal's bell, which can be
// counted.
PtyOptions with_the_bell() {
  return PtyOptions{.faketime = kFastClock, .env = {{"SDL_AUDIODRIVER", "nonexistent"}}};
}

std::size_t bells(const PtyScreen& game) {
  return static_cast<std::size_t>(std::count(game.output().begin(), game.output().end(), '\a'));
}

// A paste of a thousand keys the menu refuses costs at most the fifteen
// beeps of the keys the type-ahead holds (one more may find the place the
// first one left), and the key typed next is answered.
TEST(TypeAhead, AThousandRefusedKeysCostNoMoreThanFifteenBeeps) {
  PtyScreen game(with_the_bell());
  sit_down(game);
  game.send(std::string(1000, 'x'));
  ASSERT_TRUE(game.wait_for([&] { return bells(game) >= 2; })) << game.screen_text();
  game.send("s");
  ASSERT_TRUE(game.wait_for_text("Total Rolls")) << bells(game) << " beeps so far";
  EXPECT_GE(bells(game), 15u);
  EXPECT_LE(bells(game), 16u);
  game.send("q");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  walk_away(game);
}

// An item chosen from the menu: its label bright while the amount is asked.
bool asks_amount_for(PtyScreen& game, int label_col) {
  return game.wait_for_text(23, 2, "How much? ") && game.cell(22, label_col).game_fg() == 15;
}

// Answers the amount with Enter alone, which places nothing.
void no_bet(PtyScreen& game) {
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  game.send_key("Enter");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
}

// For terminals that keep F1-F10 to themselves, the digits choose.
TEST(MenuDigits, ChooseWhatTheirFunctionKeysWouldInEveryMenu) {
  PtyScreen game({.faketime = kFastClock});
  sit_down(game);
  game.send("2");
  ASSERT_TRUE(asks_amount_for(game, 16)) << game.screen_text();
  no_bet(game);
  game.send("8");
  ASSERT_TRUE(game.wait_for_text(22, 8, "ANY_SEVEN")) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send("6");
  ASSERT_TRUE(asks_amount_for(game, 45)) << game.screen_text();
  no_bet(game);
  game.send("9");
  ASSERT_TRUE(game.wait_for_text(22, 8, "2+2")) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send("4");
  ASSERT_TRUE(asks_amount_for(game, 20)) << game.screen_text();
  no_bet(game);
  const std::size_t before = game.output_size();
  game.send("1");  // RollDice
  ASSERT_TRUE(game.wait_for([&] { return game.output_size() > before + 400; }));
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  walk_away(game);
}

// On the come-out Place is refused with a warning; the number and the
// amount typed on meanwhile were for Place, and none of it picks an item
// of the menu that comes back: the 1 of the 12 does not roll the dice.
TEST(MenuDigits, TypedBeforeTheMenuIsUpTheyChooseNothingInIt) {
  PtyScreen game({.args = {"--seed=61"}, .faketime = kFastClock});
  sit_down(game);
  game.send("6");
  ASSERT_TRUE(game.wait_for_moment([&] {
    return game.text_at(23, 2, 20) == "Sorry, no PLACE bets";
  })) << game.screen_text();
  game.send("612\r");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  game.pump_for(300ms);
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  EXPECT_EQ(game.cell(22, 7).game_fg(), 23) << "the highlight has left RollDice";
  walk_away(game);
  const std::size_t summary = game.output().rfind("STICKWORTH: ");
  ASSERT_NE(summary, std::string::npos);
  EXPECT_EQ(game.output().substr(summary, 20), "STICKWORTH: 0 rolls ") << "the dice were rolled";
}

// Press and release at a position, as xterm reports them in the SGR form.
std::string sgr_click(int row, int col) {
  const std::string at = std::to_string(col) + ";" + std::to_string(row);
  return "\x1b[<0;" + at + "M\x1b[<0;" + at + "m";
}

TEST(Mouse, AClickChoosesAMenuItemAndAnswersTheKeyWait) {
  PtyScreen game(with_the_bell());
  sit_down(game);
  EXPECT_TRUE(game.mouse_reporting());
  // The wheel and a click beside the labels do nothing, not even beep.
  game.send("\x1b[<64;36;22M\x1b[<65;36;22M\x1b[<0;80;22M\x1b[<0;80;22m");
  game.pump_for(200ms);
  EXPECT_TRUE(menu_waits(game)) << game.screen_text();
  EXPECT_EQ(bells(game), 0u);
  game.send(sgr_click(22, 37));  // Field
  ASSERT_TRUE(asks_amount_for(game, 35)) << game.screen_text();
  EXPECT_EQ(game.text_at(23, 12, 1), " ") << "the report typed nothing";
  no_bet(game);
  game.send_key("Esc");
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send(sgr_click(5, 5));
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0)) << game.screen_text();
  EXPECT_EQ(game.restore_problems(), "");
}

// In a larger window the page is centred; a click is read where the page
// shows, not where the terminal counts from.
TEST(Mouse, AClickInALargerWindowIsReadOnThePage) {
  PtyScreen game({.rows = 31, .cols = 100, .faketime = kFastClock});
  constexpr int kTop = 3;  // (31 - 25) / 2 rows above the page, (100 - 80) / 2 columns beside it
  constexpr int kLeft = 10;
  ASSERT_TRUE(game.wait_for_text(9 + kTop, 7 + kLeft, "Would you like sound effects"))
      << game.screen_text();
  game.send("nn");
  ASSERT_TRUE(game.wait_for_text(23 + kTop, 2 + kLeft, "Select bet")) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send(sgr_click(22 + kTop, 37 + kLeft));  // Field
  ASSERT_TRUE(game.wait_for_text(23 + kTop, 2 + kLeft, "How much? ")) << game.screen_text();
  EXPECT_EQ(game.cell(22 + kTop, 35 + kLeft).game_fg(), 15);
}

TEST(Mouse, NoMouseLeavesReportingOff) {
  PtyScreen game({.args = {"--no-mouse"}, .faketime = kFastClock});
  sit_down(game);
  EXPECT_FALSE(game.mouse_reporting());
  walk_away(game);
}

}  // namespace
}  // namespace stickworth::e2e

#include <string>
#include <vector>

#include "game/console.h"
#include "game/game_flow.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class VisitTest : public TableTest {
 protected:
  void SetUp() override {
    io.set_local_time(LocalTime{18, 9, 30, 15});
    record_frames();
  }
};

TEST_F(VisitTest, FromTheTitleToEscAndTheFarewell) {
  io.answer({"y", "n", key::enter, key::esc, "q"});
  start_up(g);

  EXPECT_EQ(rng.seeds, std::vector<int>{18 + 9 + 30 + 15});
  EXPECT_TRUE(g.screen.key_line_hidden);
  EXPECT_TRUE(g.screen.key_texts_cleared);
  // The title page, with the felt drawn out of sight behind it.
  const Page& title = frames.front();
  EXPECT_EQ(title.row_text(4).substr(34, 10), "STICKWORTH");
  EXPECT_EQ(title.at(4, 35).fg, 14);
  EXPECT_EQ(title.at(4, 35).bg, 1);
  EXPECT_EQ(title.row_text(5).substr(30, 18), "Casino Craps Table");
  EXPECT_EQ(title.at(5, 31).fg, 11);
  EXPECT_EQ(title.row_text(21).substr(17, 44), "Requirements: 128K and a color graphics card");
  EXPECT_TRUE(any_frame_shows(9, 7, "Would you like sound effects (y/n)?: yes"));
  EXPECT_EQ(g.screen.pages[1].row_text(10).substr(6, 38), "Would you like instructions (y/n)?: no");
  EXPECT_EQ(g.s.sound_off, 0);

  // One roll was made and shown, then the player walked away.
  EXPECT_EQ(g.s.total_rolls, 1);
  EXPECT_EQ(g.s.comeout_rolls, 1);
  EXPECT_TRUE(any_frame_shows(1, 1, "Come back to the table, player!  These dice are hot!"));
  EXPECT_TRUE(any_frame_shows(23, 1, "*** PLAYER LEAVES THE TABLE ***"));
  EXPECT_TRUE(shows(23, 1, "Hit any key to continue...", 10, 1));
  EXPECT_TRUE(shows(6, 3, "Bankroll     : $ 500"));
  EXPECT_TRUE(shows(10, 3, "Total Rolls  :  1 "));
  EXPECT_EQ(g.s.last_key, "q");
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(VisitTest, TheFirstTurnAnnouncesANewShooterAfterOnePause) {
  io.answer({"N", "n", key::esc, "q"});
  start_up(g);
  EXPECT_EQ(g.s.sound_off, 1);
  EXPECT_TRUE(any_frame_shows(1, 1, "New shooter coming out now, bet those hardways"));
  EXPECT_FALSE(any_frame_shows(1, 1, "Coming out now, coming out"));
  // The rows below the layout were painted blue, column 80 left green.
  const Page& table = frames[frames.size() - 3];
  EXPECT_EQ(table.at(22, 1).bg, 1);
  EXPECT_EQ(table.at(22, 80).bg, 2);
}

TEST_F(VisitTest, KeysTypedDuringTheComeOutPausesAreLost) {
  // Typed while the first come-out pause runs (the questions end at time 0).
  io.type_at(Millis{500}, key::esc);
  io.answer({"n", "n", key::enter, key::esc, "q"});
  start_up(g);
  EXPECT_EQ(g.s.total_rolls, 1);  // the early Esc did not reach the menu
}

TEST_F(VisitTest, KeysTypedWhileTheDiceFlyReachTheNextMenu) {
  io.answer({"n", "n", key::enter});
  rng.push(0.5f);
  rng.push_roll(1, 3);  // a point is set, so no come-out pause follows the turn
  bool typed = false;
  io.on_show = [&](const Page&) {
    if (!typed && g.s.total_rolls == 1) {
      io.type_at(io.now() + Millis{1}, key::esc);
      typed = true;
    }
  };
  io.answer("q");
  start_up(g);
  EXPECT_EQ(g.s.total_rolls, 1);
  EXPECT_EQ(g.s.last_key, "q");
}

TEST_F(VisitTest, InitialStateAfterStartUp) {
  io.answer({"y", "n", key::esc, "q"});
  rng.push(0.5f);  // the first draw of the visit sets the first break
  start_up(g);
  EXPECT_EQ(g.s.next_break_roll, 5 + 3);
  EXPECT_EQ(g.s.starting_bankroll, 500);
  EXPECT_EQ(g.s.warning_pause_count, 1476);
  EXPECT_FLOAT_EQ(g.s.lay_odds_ratio[5], 1.0f / 1.5f);
  EXPECT_EQ(g.s.dice_col, 34);
  for (char state : g.s.odds_state) EXPECT_EQ(state, 'n');
}

}  // namespace
}  // namespace stickworth::testing

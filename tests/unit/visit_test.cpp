#include <optional>
#include <string>
#include <vector>

#include "game/console.h"
#include "play/game_flow.h"
#include "support/table_fixture.h"
#include "support/whole_cents.h"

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
  io.answer({'y', 'n', key::kEnter, key::kEsc, 'q'});
  start_up(g);

  EXPECT_EQ(rng.seeds, std::vector<int>{18 + 9 + 30 + 15});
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
  EXPECT_FALSE(g.ui.sound_off);

  // One roll was made and shown, then the player walked away.
  EXPECT_EQ(g.s.total_rolls, 1);
  EXPECT_EQ(g.s.comeout_rolls, 1);
  EXPECT_TRUE(any_frame_shows(1, 1, "Come back to the table, player!  These dice are hot!"));
  EXPECT_TRUE(any_frame_shows(23, 1, "*** PLAYER LEAVES THE TABLE ***"));
  EXPECT_TRUE(shows(23, 1, "Hit any key to continue...", 10, 1));
  EXPECT_TRUE(shows(6, 3, "Bankroll     : $ 500"));
  EXPECT_TRUE(shows(10, 3, "Total Rolls  :  1 "));
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(VisitTest, TheFirstTurnAnnouncesANewShooterAfterOnePause) {
  io.answer({'N', 'n', key::kEsc, 'q'});
  start_up(g);
  EXPECT_TRUE(g.ui.sound_off);
  EXPECT_TRUE(any_frame_shows(1, 1, "New shooter coming out now, bet those hardways"));
  EXPECT_FALSE(any_frame_shows(1, 1, "Coming out now, coming out"));
  // The rows below the layout were painted blue, column 80 left green.
  const Page& table = frames[frames.size() - 3];
  EXPECT_EQ(table.at(22, 1).bg, 1);
  EXPECT_EQ(table.at(22, 80).bg, 2);
}

TEST_F(VisitTest, KeysTypedDuringTheComeOutPausesAreLost) {
  // Typed while the first come-out pause runs (the questions end at time 0).
  io.type_at(Millis{500}, key::kEsc);
  io.answer({'n', 'n', key::kEnter, key::kEsc, 'q'});
  start_up(g);
  EXPECT_EQ(g.s.total_rolls, 1);  // the early Esc did not reach the menu
}

TEST_F(VisitTest, KeysTypedWhileTheDiceFlyReachTheNextMenu) {
  io.answer({'n', 'n', key::kEnter});
  rng.push(0.5f);
  rng.push_roll(1, 3);  // a point is set, so no come-out pause follows the turn
  bool typed = false;
  io.on_show = [&](const Page&) {
    if (!typed && g.s.total_rolls == 1) {
      io.type_at(io.now() + Millis{1}, key::kEsc);
      typed = true;
    }
  };
  io.answer('q');
  start_up(g);
  EXPECT_EQ(g.s.total_rolls, 1);
  EXPECT_EQ(io.keys_left(), 0u);  // the Esc left the table, and the q ended the last page
}

// The last frame that showed text at (r, c), or nullptr.
const Page* last_frame_showing(const std::vector<Page>& frames, int r, int c,
                               const std::string& text) {
  for (auto it = frames.rbegin(); it != frames.rend(); ++it) {
    if (it->row_text(r).substr(c - 1, text.size()) == text) return &*it;
  }
  return nullptr;
}

// Don't pass $17 on a point of 5 with double odds laid ($51), $426 placed on
// 6, a seven-out, then the $125 left lost on the field: every dollar of the
// $500 is gone, and to the last bit.
TEST_F(VisitTest, LosingEverythingEndsWithTheBrokeEnding) {
  io.answer({'n', 'n'});
  io.answer({key::f(3), '1', '7', key::kEnter, key::f(1)});
  io.answer({key::f(4), 'y', 'D', key::f(6), '6', '4', '2', '6', key::kEnter, key::f(1)});
  io.answer({key::f(5), '1', '2', '5', key::kEnter, key::f(1)});
  io.answer('q');  // the key wait after the statistics
  rng.push(0.5f);
  rng.push_roll(2, 3);
  rng.push_roll(3, 4);
  rng.push_roll(2, 4);
  io.on_key_wait = [&] { EXPECT_TRUE(money_in_whole_cents(g.s)) << "roll " << g.s.total_rolls; };
  start_up(g);

  EXPECT_EQ(g.s.total_rolls, 3);
  EXPECT_EQ(g.s.bankroll, 0);
  EXPECT_EQ(g.s.bets_on_table, 0);
  EXPECT_TRUE(any_frame_shows(1, 1, "You lost your shirt!  You should join Gambler's Anonymous!"));
  EXPECT_FALSE(any_frame_shows(1, 1, "Come back to the table"));
  EXPECT_TRUE(shows(2, 3, "Total Wagered: $ 619 "));
  EXPECT_TRUE(shows(3, 3, "Amount Won   : $ 0 "));
  EXPECT_TRUE(shows(4, 3, "Amount Lost  : $ 500 "));
  EXPECT_TRUE(shows(5, 3, "Net Won/Lost : $-500 "));
  EXPECT_TRUE(shows(6, 3, "Bankroll     : $ 0 "));
  EXPECT_TRUE(shows(7, 3, "Bets on Table: $ 0 "));
  EXPECT_TRUE(shows(23, 1, "Hit any key to continue..."));
  EXPECT_EQ(io.keys_left(), 0u);
}

// $10 on the pass line, then the roll asked for from the big 6 amount
// question, so its words are still on row 23 when the natural is paid.
TEST_F(VisitTest, TheNoticeAndThePanelFollowTheSettledRoll) {
  io.answer({'n', 'n', key::f(2), '1', '0', key::kEnter, key::f(7), '6', key::kDown});
  io.answer({key::kEsc, 'q'});
  rng.push(0.5f);
  rng.push_roll(3, 4);
  start_up(g);

  const std::string panel = "Reserve: $  510  Bets: $    0  Total: $  510  NetGAIN: $   10";
  const Page* notice = last_frame_showing(frames, 23, 1, "You just won $ 10.");
  ASSERT_NE(notice, nullptr);
  EXPECT_EQ(notice->row_text(23).substr(18, 61), std::string(61, ' '));
  EXPECT_EQ(notice->at(23, 79).bg, 1);
  EXPECT_EQ(notice->row_text(24).substr(1, panel.size()), panel);
  // Still so through the next come-out pause, before the menu draws it.
  const Page* come_out = last_frame_showing(frames, 1, 1, "New shooter coming out now");
  ASSERT_NE(come_out, nullptr);
  EXPECT_EQ(come_out->row_text(24).substr(1, panel.size()), panel);
}

TEST_F(VisitTest, LeavingFromAnAmountQuestionClearsItsWords) {
  io.answer({'n', 'n', key::f(7), '6', key::kEsc, 'q'});
  start_up(g);
  const Page* leaving = last_frame_showing(frames, 23, 1, "*** PLAYER LEAVES THE TABLE ***");
  ASSERT_NE(leaving, nullptr);
  EXPECT_EQ(leaving->row_text(23).substr(31, 48), std::string(48, ' '));
  EXPECT_EQ(leaving->at(23, 1).fg, 15);
  EXPECT_EQ(leaving->at(23, 1).bg, 1);
}

TEST_F(VisitTest, InitialStateAfterStartUp) {
  io.answer({'y', 'n', key::kEsc, 'q'});
  rng.push(0.5f);  // the first draw of the visit sets the first break
  start_up(g);
  EXPECT_EQ(g.s.next_break_roll, 5 + 3);
  EXPECT_EQ(g.s.starting_bankroll, 500);
  EXPECT_EQ(g.s.warning_pause_count, 1476);
  EXPECT_EQ(g.ui.dice_col, 34);
  for (OddsTaken state : g.s.odds_state) EXPECT_EQ(state, OddsTaken::kNone);
}

// A whole visit on its own platform: every frame the terminal would show.
std::vector<Page> frames_of_visit(LocalTime clock, std::optional<int> seed,
                                  std::vector<int>* seeds_used = nullptr) {
  ScriptedPlatform io;
  ScriptedRandom rng;
  Game game(io, rng, VisitSettings{.count_length = kNormalCountLength, .seed = seed});
  io.set_local_time(clock);
  std::vector<Page> frames;
  io.on_show = [&](const Page& frame) { frames.push_back(frame); };
  io.answer({'n', 'n'});
  for (int roll = 0; roll < 12; ++roll) io.answer(key::kEnter);
  io.answer({key::kEsc, 'q'});
  start_up(game);
  if (seeds_used != nullptr) *seeds_used = rng.seeds;
  EXPECT_EQ(game.s.total_rolls, 12);
  return frames;
}

TEST(VisitSeed, TheSameSeedAndKeysGiveTheSameVisitWhateverTheClock) {
  std::vector<int> seeds;
  const std::vector<Page> first = frames_of_visit(LocalTime{18, 9, 30, 15}, 61, &seeds);
  EXPECT_EQ(seeds, std::vector<int>{61});
  const std::vector<Page> again = frames_of_visit(LocalTime{2, 23, 5, 59}, 61);
  ASSERT_EQ(first.size(), again.size());
  for (std::size_t i = 0; i < first.size(); ++i) {
    for (int r = 1; r <= kScreenRows; ++r) {
      ASSERT_EQ(first[i].row_text(r), again[i].row_text(r)) << "frame " << i << ", row " << r;
    }
  }
  // Another seed, the same clock: other dice.
  const std::vector<Page> other = frames_of_visit(LocalTime{18, 9, 30, 15}, 62);
  bool differ = first.size() != other.size();
  for (std::size_t i = 0; !differ && i < first.size(); ++i) {
    for (int r = 2; r <= 4; ++r) differ = differ || first[i].row_text(r) != other[i].row_text(r);
  }
  EXPECT_TRUE(differ);
}

TEST(VisitSeed, WithoutASeedTheClockSeedsTheDiceAsBefore) {
  std::vector<int> seeds;
  frames_of_visit(LocalTime{31, 23, 59, 59}, std::nullopt, &seeds);
  EXPECT_EQ(seeds, std::vector<int>{172});
}

}  // namespace
}  // namespace stickworth::testing

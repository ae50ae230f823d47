/*
 * Feeds typed amounts to the two handlers for the line's two sides and checks the bet fields, the
 * money totals and the felt. Keys are queued before a handler is called, because it reads them
 * while it runs. The coming_out flag picks which of its two fields a handler fills, so four cases
 * cover both handlers. The expected figures start from the bankroll of 500 that the table opens
 * with.
 */
#include <functional>
#include <string>

#include "betting/line_bets.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class LineBetTest : public TableTest {
 protected:
  void SetUp() override {
    open_table();
    // Taken before any bet, so that a later row can be compared with the untouched felt.
    felt = page();
  }
  Page felt;
};

struct SideCase {
  const char* name;
  std::function<void(Game&)> handler;
  bool coming_out;
  float TableState::*field;  // the bet the handler fills
  int row;
  int col;
};

void PrintTo(const SideCase& c, std::ostream* os) { *os << c.name; }

class LineSideTest : public LineBetTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(LineSideTest, WagersAddUpAndTheTotalIsShownOnItsArea) {
  const SideCase& c = GetParam();
  g.s.coming_out = c.coming_out;
  io.answer_text("10\r");
  c.handler(g);
  EXPECT_TRUE(shows(c.row, c.col, " 10 ", 15, 4));
  io.answer_text("15\r");
  c.handler(g);
  // That bet alone, of the four the line's two sides fill.
  for (float TableState::*field : {&TableState::pass_line_bet, &TableState::dont_pass_bet,
                                   &TableState::come_area_bet, &TableState::dont_come_area_bet}) {
    EXPECT_EQ(g.s.*field, field == c.field ? 25 : 0);
  }
  EXPECT_TRUE(shows(c.row, c.col, " 25 ", 15, 4));
  // 500 - 10 - 15 leaves 475, and with the 25 on the table the total shown stays 500.
  EXPECT_EQ(g.s.bankroll, 475);
  EXPECT_EQ(g.s.bets_on_table, 25);
  EXPECT_EQ(g.s.total_wagered, 25);
  // The question row keeps the last amount typed, 15, not the sum of 25.
  EXPECT_TRUE(shows(23, 2, "How much? 15  ", 15, 1));
  EXPECT_TRUE(shows(24, 2, "Reserve: $  475  Bets: $   25  Total: $  500"));
}

INSTANTIATE_TEST_SUITE_P(Sides, LineSideTest,
                         ::testing::Values(SideCase{"PassLine", bet_pass_or_come, true,
                                                    &TableState::pass_line_bet, 18, 29},
                                           SideCase{"DontPass", bet_dont_pass_or_dont_come, true,
                                                    &TableState::dont_pass_bet, 16, 29},
                                           SideCase{"Come", bet_pass_or_come, false,
                                                    &TableState::come_area_bet, 10, 18},
                                           SideCase{"DontCome", bet_dont_pass_or_dont_come, false,
                                                    &TableState::dont_come_area_bet, 10, 59}),
                         CaseName());

TEST_F(LineBetTest, ThePassLineStopsAtTheMaximum) {
  g.s.pass_line_bet = 490;
  // 490 + 20 = 510 would pass the limit of 500 and draws the one warning; 490 + 10 lands exactly
  // on it.
  io.answer_text("20\r10\r");
  bet_pass_or_come(g);
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(g.s.pass_line_bet, 500);
  EXPECT_TRUE(shows(18, 29, " 500 ", 15, 4));
}

TEST_F(LineBetTest, NothingPlacedLeavesEveryFieldAndTheFelt) {
  struct Case {
    Key key;
    Decision decision;  // what the turn loop is told
  };
  for (const Case& c : {Case{key::kEnter, Decision::kBetOn}, Case{key::kEsc, Decision::kLeave},
                        Case{key::kDown, Decision::kRoll}}) {
    io.answer(c.key);
    EXPECT_EQ(bet_pass_or_come(g), c.decision);
  }
  EXPECT_EQ(g.s.pass_line_bet, 0);
  EXPECT_EQ(g.s.bankroll, 500);
  EXPECT_EQ(g.s.bets_on_table, 0);
  EXPECT_EQ(g.s.total_wagered, 0);
  EXPECT_EQ(row(18), felt.row_text(18));
}

TEST_F(LineBetTest, MoreThanTheBankrollIsAskedAgainWithoutAWord) {
  g.s.bankroll = 35;
  locate(g, 23, 1);
  // The X's fill columns 1 to 40; the question clears columns 2 to 30, so those at 1 and 31 must
  // survive.
  print_text(g, std::string(40, 'X'));  // left over from an earlier question
  // 40 is over the 35 in hand and is turned down; 30 is taken and leaves 5.
  io.answer_text("40\r30\r");
  bet_dont_pass_or_dont_come(g);
  EXPECT_TRUE(io.tones.empty());
  EXPECT_EQ(g.s.dont_pass_bet, 30);
  EXPECT_EQ(g.s.bankroll, 5);
  // The question was written afresh over the cleared stretch of the row.
  EXPECT_TRUE(shows(23, 1, "XHow much? 30" + std::string(17, ' ') + "X"));
}

}  // namespace
}  // namespace stickworth::testing

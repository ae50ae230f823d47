/*
 * Checks the statistics page by setting the game's totals directly, drawing the page and reading
 * the text back by row and column. Most tests call show_statistics alone; the last goes through
 * view_statistics, which waits for a key and must then put the table page back.
 */
#include <string>

#include "extras/statistics.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class StatisticsTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }
  const Page& second_page() const { return g.screen.pages[1]; }
  std::string second_row(int r) const { return second_page().row_text(r); }
};

TEST_F(StatisticsTest, AtTheStartEveryTotalIsZero) {
  show_statistics(g);
  EXPECT_TRUE(shows(2, 3, "Total Wagered: $ 0 ", 10, 1));
  EXPECT_TRUE(shows(3, 3, "Amount Won   : $ 0 "));
  EXPECT_TRUE(shows(4, 3, "Amount Lost  : $ 0 "));
  EXPECT_TRUE(shows(5, 3, "Net Won/Lost : $ 0 "));
  EXPECT_TRUE(shows(6, 3, "Bankroll     : $ 500 "));
  EXPECT_TRUE(shows(7, 3, "Bets on Table: $ 0 "));
  EXPECT_EQ(row(8), std::string(80, ' '));
  EXPECT_TRUE(shows(9, 3, "Comeout Rolls:  0 "));
  EXPECT_TRUE(shows(10, 3, "Total Rolls  :  0 "));
  EXPECT_TRUE(shows(11, 3, "Approx Casino Time: 0  mins"));
}

TEST_F(StatisticsTest, NetIsBuiltFromTheTotalsAndShowsCents) {
  // Net is 12.5 - 40 = -27.5, and the bankroll is set to agree, 500 - 27.5. The minus sign takes
  // the place of the blank that stands before a positive number.
  g.s.amount_won = 12.5f;
  g.s.amount_lost = 40;
  g.s.bankroll = 472.5f;
  show_statistics(g);
  EXPECT_TRUE(shows(3, 3, "Amount Won   : $ 12.5 "));
  EXPECT_TRUE(shows(5, 3, "Net Won/Lost : $-27.5 "));
  EXPECT_TRUE(shows(6, 3, "Bankroll     : $ 472.5 "));
}

struct TimeCase {
  int comeout_rolls, total_rolls, minutes;
};

void PrintTo(const TimeCase& c, std::ostream* os) {
  *os << c.comeout_rolls << " come-outs in " << c.total_rolls << " rolls";
}

// StatisticsTest already derives from a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class CasinoTimeTest : public StatisticsTest, public ::testing::WithParamInterface<TimeCase> {};

TEST_P(CasinoTimeTest, CountsThirtySecondsAComeOutAndTenARoll) {
  g.s.comeout_rolls = GetParam().comeout_rolls;
  g.s.total_rolls = GetParam().total_rolls;
  show_statistics(g);
  EXPECT_TRUE(shows(11, 3, "Approx Casino Time: " + std::to_string(GetParam().minutes) + "  mins"));
}

// Ten seconds go to the rolls that are not come-outs, and part minutes are dropped: 3 come-outs in
// 10 rolls is 90 + 70 = 160 seconds, shown as 2.
INSTANTIATE_TEST_SUITE_P(Visits, CasinoTimeTest,
                         ::testing::Values(TimeCase{3, 10, 2}, TimeCase{5, 5, 2}, TimeCase{0, 5, 0},
                                           TimeCase{1200, 3000, 900}),
                         CaseName());

TEST_F(StatisticsTest, DuringPlayTheTablePageComesBackUnchanged) {
  const Page before = g.screen.pages[0];
  // The key is queued first because view_statistics waits for one before it returns.
  io.answer('x');
  view_statistics(g);
  EXPECT_EQ(io.last_shown.row_text(25).substr(0, 27), "Hit any key to continue ...");
  EXPECT_EQ(io.last_shown.row_text(6).substr(2, 20), "Bankroll     : $ 500");
  EXPECT_EQ(g.screen.write_page, 0);
  EXPECT_EQ(g.screen.shown_page, 0);
  EXPECT_TRUE(g.screen.pages[0].cells == before.cells);
}

}  // namespace
}  // namespace stickworth::testing

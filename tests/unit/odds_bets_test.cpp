/*
 * Drives bet_odds through queued key presses and checks the money, the odds state and the screen
 * it leaves. A test puts flat bets straight into the game state, queues its answers, runs the odds
 * round and compares the result with worked amounts. The fixture's helpers turn a kind of bet and
 * a number into the matching field, state slot and felt position, so the same steps serve line
 * bets and come bets. Each test starts with a point of 6 on and a copy of the untouched felt to
 * compare rows with.
 */
#include <cctype>
#include <string>
#include <vector>

#include "betting/odds_bets.h"
#include "display/bet_markers.h"
#include "display/felt_areas.h"
#include "game/console.h"
#include "support/odds_letters.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

// The order matters: PrintTo uses the value as an index into its table of names.
enum class Kind { kPass, kDontPass, kCome, kDontCome };

class OddsTest : public TableTest {
 protected:
  void SetUp() override {
    open_table();
    // Taken before a bet is down, so a later row equal to this one shows that nothing was drawn
    // there.
    felt = page();
    record_frames();
    g.s.coming_out = false;
    g.s.point = 6;
  }

  // A flat bet already riding, its stake out of the bankroll.
  void ride(Kind kind, int number, float amount) {
    const int box = box_of_number(number);
    switch (kind) {
      case Kind::kPass:
        // A line bet rides on the point, so the number becomes the point. Two line bets in one
        // test must therefore name the same number.
        g.s.point = number;
        g.s.pass_line_bet = amount;
        break;
      case Kind::kDontPass:
        g.s.point = number;
        g.s.dont_pass_bet = amount;
        break;
      case Kind::kCome:
        g.s.come_bets[box] = amount;
        break;
      case Kind::kDontCome:
        g.s.dont_come_bets[box] = amount;
        break;
    }
    // total_wagered is left alone, so the tests find only the odds in it.
    g.s.bankroll -= amount;
    g.s.bets_on_table += amount;
  }
  // Gives a reference into the live state, so a call after bet_odds reads the amount as it then
  // stands.
  float& odds_of(Kind kind, int number) {
    const int box = box_of_number(number);
    switch (kind) {
      case Kind::kPass:
        return g.s.pass_odds_bet;
      case Kind::kDontPass:
        return g.s.dont_pass_odds_bet;
      case Kind::kCome:
        return g.s.come_odds_bets[box];
      default:
        return g.s.dont_come_odds_bets[box];
    }
  }
  // The slots form one run: 0 pass, 1 don't pass, from 2 the come boxes, from 8 the don't come
  // boxes. Number 8 is box 3, so its don't come slot is 11.
  int slot_of(Kind kind, int number) const {
    const int box = box_of_number(number);
    switch (kind) {
      case Kind::kPass:
        return 0;
      case Kind::kDontPass:
        return 1;
      case Kind::kCome:
        return 2 + box;
      default:
        return 8 + box;
    }
  }
  // Where the felt shows the odds behind the bet.
  static FeltPlace odds_place(Kind kind, int number) {
    switch (kind) {
      case Kind::kPass:
        return felt_place(BetSpot::kPassLineOdds);
      case Kind::kDontPass:
        return felt_place(BetSpot::kDontPassOdds);
      case Kind::kCome:
        return felt_place(BetSpot::kComeOddsOnBox, box_of_number(number));
      default:
        return felt_place(BetSpot::kDontComeOddsOnBox, box_of_number(number));
    }
  }
  // Number 4 stands in for the others, which holds only while the boxes of a kind show their odds
  // on one row.
  int marker_row(Kind kind) const { return odds_place(kind, 4).row; }
  int marker_col(Kind kind, int number) const { return odds_place(kind, number).col; }
  void run_odds(std::initializer_list<Key> keys) {
    io.answer(keys);
    bet_odds(g);
    // A key left over means that fewer questions were asked than the test answers.
    EXPECT_EQ(io.keys_left(), 0u);
  }
  Page felt;
};

struct WorkedCase {
  Kind kind;
  int number;
  float flat;
  char choice;
  float odds;
};

void PrintTo(const WorkedCase& c, std::ostream* os) {
  static const char* const kKinds[] = {"pass", "dont pass", "come", "dont come"};
  *os << kKinds[static_cast<int>(c.kind)] << " " << c.number << " flat " << c.flat
      << (c.choice == 's' || c.choice == 'S' ? " single" : " double");
}

// The leading :: is needed because this code sits in stickworth::testing, where a plain testing
// would name that namespace.
class WorkedOddsTest : public OddsTest, public ::testing::WithParamInterface<WorkedCase> {};

// A pass bet of 15 on 4 with 's' leaves 500 - 15 - 15 = 470 in the bankroll, 30 on the table and
// 15 wagered.
TEST_P(WorkedOddsTest, PutsTheWorkedAmountBehindTheBet) {
  const WorkedCase& c = GetParam();
  ride(c.kind, c.number, c.flat);
  run_odds({'y', c.choice});
  EXPECT_EQ(odds_of(c.kind, c.number), c.odds);
  EXPECT_EQ(g.s.bankroll, 500 - c.flat - c.odds);
  EXPECT_EQ(g.s.bets_on_table, c.flat + c.odds);
  EXPECT_EQ(g.s.total_wagered, c.odds);
  // The choice may be a capital, while the letter is compared in lower case. The cast keeps the
  // argument in the range tolower is defined for.
  EXPECT_EQ(odds_letter(g.s.odds_state[slot_of(c.kind, c.number)]),
            std::tolower(static_cast<unsigned char>(c.choice)));
  EXPECT_TRUE(
      shows(marker_row(c.kind), marker_col(c.kind, c.number), number_text(c.odds) + " ", 15, 1));
  EXPECT_EQ(warnings(), 0);
}

// In these rows odds taken on 5 and 9 come out even and on 6 and 8 in fives: 15 becomes 16, and
// twice 12 is 24, taken as 25. Odds laid are converted first: 15 against 9 is 22.5, laid as 24,
// and 24 against 8 is 28.8, laid as 30.
INSTANTIATE_TEST_SUITE_P(
    Amounts, WorkedOddsTest,
    ::testing::Values(
        WorkedCase{Kind::kPass, 4, 15, 's', 15}, WorkedCase{Kind::kCome, 10, 15, 'D', 30},
        WorkedCase{Kind::kCome, 5, 15, 'S', 16}, WorkedCase{Kind::kPass, 9, 15, 'd', 30},
        WorkedCase{Kind::kPass, 6, 12, 's', 10}, WorkedCase{Kind::kCome, 8, 12, 'd', 25},
        WorkedCase{Kind::kDontPass, 10, 15, 's', 30}, WorkedCase{Kind::kDontCome, 4, 15, 'd', 60},
        WorkedCase{Kind::kDontCome, 9, 15, 's', 24}, WorkedCase{Kind::kDontPass, 5, 15, 'd', 45},
        WorkedCase{Kind::kDontCome, 6, 12, 's', 12}, WorkedCase{Kind::kDontPass, 8, 12, 'd', 30},
        // The lay is rounded after the conversion: 2 x 1.5.
        WorkedCase{Kind::kDontPass, 5, 2, 's', 3}, WorkedCase{Kind::kDontCome, 5, 2, 'd', 6},
        // Rounding 6 and 8 up from a remainder of 3 or 4.
        WorkedCase{Kind::kPass, 8, 18, 's', 20}, WorkedCase{Kind::kCome, 6, 9, 'd', 20}),
    CaseName());

// The bets go down in another order than they are asked in, which is pass, don't pass, then box by
// box with come before don't come. Come 5 gets no question, so five keys answer for six bets.
TEST_F(OddsTest, AsksInTheFixedOrderAndSkipsBetsWithDoubleOdds) {
  ride(Kind::kCome, 10, 5);
  ride(Kind::kDontCome, 4, 5);
  ride(Kind::kCome, 4, 5);
  ride(Kind::kDontPass, 6, 5);
  ride(Kind::kPass, 6, 5);
  ride(Kind::kCome, 5, 5);
  g.s.odds_state[slot_of(Kind::kCome, 5)] = OddsTaken::kDouble;
  std::vector<std::string> questions;
  // The question waiting on its row, up to its last "? ".
  io.on_key_wait = [&] {
    // The text starts at index 1, and a length of rfind + 1 ends it just after the last "? ". On a
    // row without one, npos + 1 wraps to 0 and the question is empty.
    const std::string r = row(23);
    questions.push_back(r.substr(1, r.rfind("? ") + 1));
  };
  run_odds({'n', 'n', 'N', 'n', 'n'});
  EXPECT_EQ(questions,
            (std::vector<std::string>{"PASS line odds: (y/n)? ", "DON'T PASS line odds: (y/n)? ",
                                      "Odds on COME point 4 (y/n)? ",
                                      "Odds against DON'T COME point 4 (y/n)? ",
                                      "Odds on COME point 10 (y/n)? "}));
  EXPECT_TRUE(shows(23, 2, "Odds on COME point 10 (y/n)? no", 15, 1));
  EXPECT_EQ(g.s.bets_on_table, 30);
  EXPECT_EQ(g.s.total_wagered, 0);
}

// A come bet still in the COME area, and a line bet made on the come-out
// before a point is on, have no odds behind them yet.
TEST_F(OddsTest, NothingToTakeOddsOnAsksNothing) {
  // No keys are queued, as neither call may reach a question.
  g.s.come_area_bet = 10;
  bet_odds(g);
  g.s.coming_out = true;
  g.s.pass_line_bet = 10;
  g.s.dont_pass_bet = 10;
  bet_odds(g);
  EXPECT_EQ(row(23), felt.row_text(23));
  EXPECT_TRUE(io.tones.empty());
}

TEST_F(OddsTest, SingleThenDoubleAddsTheDifference) {
  ride(Kind::kPass, 6, 12);
  run_odds({'y', 's'});
  EXPECT_EQ(g.s.pass_odds_bet, 10);
  EXPECT_EQ(g.s.bankroll, 478);
  // Double is 2 x 12 = 24, taken as 25. With 10 already down only 15 leaves the bankroll, from 478
  // to 463.
  run_odds({'y', 'd'});
  EXPECT_EQ(g.s.pass_odds_bet, 25);
  EXPECT_EQ(g.s.bankroll, 463);
  EXPECT_EQ(g.s.bets_on_table, 37);
  EXPECT_EQ(g.s.total_wagered, 25);
  EXPECT_EQ(g.s.odds_state[0], OddsTaken::kDouble);
  EXPECT_TRUE(shows(18, 45, " 25 ", 15, 1));
  EXPECT_TRUE(shows(23, 2, "Single or Double Odds: (S or D)?Double Odds."));
  run_odds({});  // a bet with double odds is asked no more
}

// The full double amount must be in hand, though only the difference is taken.
TEST_F(OddsTest, TheDoubleAmountIsTestedWholeAgainstTheBankroll) {
  // With 10 already behind the bet, 24 would cover the missing 15 but not the whole 25, so nothing
  // moves. With 25 the 15 is taken and 10 stays.
  for (float bankroll : {24.0f, 25.0f}) {
    SCOPED_TRACE(bankroll);
    open_table();
    frames.clear();
    g.s.coming_out = false;
    ride(Kind::kPass, 6, 12);
    g.s.pass_odds_bet = 10;
    g.s.odds_state[0] = OddsTaken::kSingle;
    g.s.bankroll = bankroll;
    g.s.bets_on_table = 22;
    run_odds({'y', 'd'});
    const bool enough = bankroll >= 25;
    EXPECT_EQ(g.s.pass_odds_bet, enough ? 25 : 10);
    EXPECT_EQ(g.s.bankroll, enough ? bankroll - 15 : bankroll);
    EXPECT_EQ(g.s.bets_on_table, enough ? 37 : 22);
    EXPECT_EQ(g.s.odds_state[0], enough ? OddsTaken::kDouble : OddsTaken::kSingle);
    EXPECT_EQ(warned(23, 38, "You don't have enough for full odds."), !enough);
  }
}

TEST_F(OddsTest, SingleOddsTwiceIsRefused) {
  ride(Kind::kDontCome, 8, 12);
  run_odds({'y', 's'});
  // 12 against 8 converts to 14.4 and is laid as 12.
  EXPECT_EQ(g.s.dont_come_odds_bets[3], 12);
  run_odds({'y', 's'});
  EXPECT_TRUE(warned(23, 46, "You've already laid single odds."));
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(g.s.dont_come_odds_bets[3], 12);
  EXPECT_EQ(g.s.bankroll, 476);
  EXPECT_EQ(g.s.bets_on_table, 24);
  EXPECT_EQ(g.s.total_wagered, 12);
  EXPECT_EQ(g.s.odds_state[11], OddsTaken::kSingle);
}

TEST_F(OddsTest, NotEnoughMoneyComesBeforeTheSingleOddsRefusal) {
  struct Case {
    Kind kind;
    int warning_col;
  };
  for (const Case& c : {Case{Kind::kPass, 38}, Case{Kind::kCome, 38}, Case{Kind::kDontPass, 38},
                        Case{Kind::kDontCome, 45}}) {
    open_table();
    frames.clear();
    io.tones.clear();
    g.s.coming_out = false;
    ride(c.kind, 4, 20);
    // The state says single while the odds amount stays 0, so both refusals apply and the order of
    // the checks decides which one is shown.
    g.s.odds_state[slot_of(c.kind, 4)] = OddsTaken::kSingle;
    // One short of the 20 for single odds on 4; the lay against 4 would need 40.
    g.s.bankroll = 19;
    run_odds({'y', 's'});
    EXPECT_TRUE(warned(23, c.warning_col, "You don't have enough for full odds."));
    EXPECT_FALSE(warned(23, 46, "You've already laid single odds."));
    EXPECT_EQ(warnings(), 1);
    EXPECT_EQ(odds_of(c.kind, 4), 0);
    EXPECT_EQ(g.s.bankroll, 19);
    EXPECT_EQ(g.s.total_wagered, 0);
  }
}

TEST_F(OddsTest, AnAmountEqualToTheBankrollIsTaken) {
  ride(Kind::kPass, 4, 15);
  g.s.bankroll = 30;
  run_odds({'y', 'd'});
  EXPECT_EQ(g.s.pass_odds_bet, 30);
  EXPECT_EQ(g.s.bankroll, 0);
  EXPECT_EQ(g.s.bets_on_table, 45);
}

TEST_F(OddsTest, TwoDollarsFlatOnSixGivesNoSingleOdds) {
  ride(Kind::kPass, 6, 2);
  run_odds({'y', 's'});
  EXPECT_EQ(g.s.pass_odds_bet, 0);
  // The 2 rounds down to no odds at all, yet the state still moves to single. That is why the
  // second try is refused with no odds money down.
  EXPECT_EQ(g.s.odds_state[0], OddsTaken::kSingle);
  EXPECT_EQ(g.s.bankroll, 498);
  EXPECT_EQ(g.s.bets_on_table, 2);
  EXPECT_EQ(row(18), felt.row_text(18));  // no odds figure

  run_odds({'y', 's'});
  EXPECT_TRUE(warned(23, 46, "You've already laid single odds."));
  EXPECT_EQ(g.s.pass_odds_bet, 0);

  // Doubling comes before rounding: 2 x 2 = 4 goes up to 5, where the single 2 went down to 0.
  run_odds({'y', 'd'});
  EXPECT_EQ(g.s.pass_odds_bet, 5);
  EXPECT_EQ(g.s.bankroll, 493);
  EXPECT_EQ(g.s.bets_on_table, 7);
  EXPECT_TRUE(shows(18, 45, " 5 ", 15, 1));
}

TEST_F(OddsTest, OnlySOrDAnswersTheSizeQuestion) {
  ride(Kind::kCome, 9, 10);
  // The three wrong keys each bring a warning and the size question waits on. The 'y' is not asked
  // for again.
  run_odds({'y', 'x', key::f(1), '\r', 'S'});
  EXPECT_EQ(warnings(), 3);
  EXPECT_TRUE(warned(23, 37, "Enter S for 'Single', D for 'Double' Odds."));
  EXPECT_EQ(g.s.come_odds_bets[4], 10);
  EXPECT_TRUE(shows(23, 2, "Single or Double Odds: (S or D)?Single Odds.", 15, 1));
  EXPECT_TRUE(shows(8, 61, " 10 ", 15, 1));
}

}  // namespace
}  // namespace stickworth::testing

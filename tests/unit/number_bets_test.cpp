/*
 * Plays scripted keys into the field, place and big 6/8 wager handlers, then checks the money held
 * in the game state, the text on the screen and the warnings given. A shared fixture opens the
 * table before each test and keeps a copy of the untouched page for comparison. Keys must be
 * queued before a handler is run, and a point must be set first wherever a place bet is meant to
 * be taken. A handler that asks again after a refusal finds no keys left, and that is how the
 * tests tell a refused answer from a finished bet.
 */
#include <string>
#include <vector>

#include "betting/number_bets.h"
#include "display/bet_markers.h"
#include "display/felt_areas.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class NumberBetTest : public TableTest {
 protected:
  void SetUp() override {
    open_table();
    // Copied before any handler draws, so a test can show that a row was left alone.
    felt = page();
    record_frames();
    set_colour(g, 15, 1);  // as the menu leaves the question row
  }
  void point_on() {
    g.s.coming_out = false;
    g.s.point = 9;
  }
  // Runs a handler until it returns or the script runs dry; true if it
  // returned, with what it decided.
  bool run(Decision (*handler)(Game&)) {
    // A refused answer makes the handler ask again; with no keys left that read throws and ends
    // what would otherwise be an endless loop. The decision then keeps its earlier value, so it
    // means something only after a true result.
    try {
      decision = handler(g);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
  Page felt;
  Decision decision = Decision::kBetOn;
};

// One wager is made on the come-out and one with a point set, and both are taken. The felt shows
// the sum, 5 + 10 = 15, while the question row shows only the last amount typed, 10.
TEST_F(NumberBetTest, FieldWagersAddUpOnAnyRoll) {
  io.answer_text("5\r");
  bet_field(g);
  point_on();
  io.answer_text("10\r");
  bet_field(g);
  EXPECT_EQ(g.s.field_bet(), 15);
  EXPECT_TRUE(shows(14, 29, " 15 ", 15, 4));
  EXPECT_EQ(g.s.bankroll, 485);
  EXPECT_EQ(g.s.bets_on_table, 15);
  EXPECT_EQ(g.s.total_wagered, 15);
  EXPECT_TRUE(shows(23, 2, "How much? 10  ", 15, 1));
}

TEST_F(NumberBetTest, NoPlaceBetsOnTheComeOut) {
  // No keys are queued, so a single question would make run return false.
  EXPECT_TRUE(run(bet_place));  // nothing is asked
  EXPECT_TRUE(warned(23, 2, "Sorry, no PLACE bets are accepted on the come-out roll."));
  EXPECT_EQ(g.s.bankroll, 500);
  for (float bet : g.s.place_bets) EXPECT_EQ(bet, 0);
  EXPECT_EQ(row(9), felt.row_text(9));
}

// The choice is one keypress, so 10 is picked with '1' and the echo differs from the key.
struct NumberKeyCase {
  Key key;
  int bet_number;  // 0 refused
  std::string echo;
};

void PrintTo(const NumberKeyCase& c, std::ostream* os) {
  *os << "key ";
  PrintTo(c.key, os);
}

class PlaceKeyTest : public NumberBetTest, public ::testing::WithParamInterface<NumberKeyCase> {};

TEST_P(PlaceKeyTest, TheKeyChoosesTheBoxOrIsRefused) {
  const NumberKeyCase& c = GetParam();
  point_on();
  io.answer(c.key);
  // A wager every place number takes in whole units, so the box it lands on
  // shows which number the key chose.
  if (c.bet_number != 0) io.answer_text("30\r");
  // A refused key gets no amount queued, so the second question runs the script dry and false is
  // expected.
  EXPECT_EQ(run(bet_place), c.bet_number != 0);
  if (c.bet_number == 0) {
    EXPECT_TRUE(warned(23, 17, "Enter a 4,5,6,8,9 or 10 only"));
    EXPECT_EQ(warnings(), 1);
    // Asked again, the old key blanked away.
    EXPECT_TRUE(shows(23, 2, "4,5,6,8,9,10? ", 15, 1));
    // The question starts at column 2 and is 14 characters long, so the answer, and the blanks
    // that clear it, start at column 16.
    EXPECT_TRUE(shows(23, 16, std::string(20, ' '), -1, 1));
    return;
  }
  for (int box = 0; box < 6; ++box) {
    EXPECT_EQ(g.s.place_bets[box], box == box_of_number(c.bet_number) ? 30 : 0) << box;
  }
  EXPECT_TRUE(shows(23, 2, "4,5,6,8,9,10? " + c.echo, 15, 1));
  EXPECT_TRUE(shows(23, 20, "How much? ", 15, 1));
  EXPECT_EQ(warnings(), 0);
}

INSTANTIATE_TEST_SUITE_P(Keys, PlaceKeyTest,
                         ::testing::Values(NumberKeyCase{'4', 4, "4"}, NumberKeyCase{'5', 5, "5"},
                                           NumberKeyCase{'6', 6, "6"}, NumberKeyCase{'8', 8, "8"},
                                           NumberKeyCase{'9', 9, "9"}, NumberKeyCase{'1', 10, "10"},
                                           NumberKeyCase{'0', 0, ""}, NumberKeyCase{'7', 0, ""},
                                           NumberKeyCase{'2', 0, ""}, NumberKeyCase{'3', 0, ""},
                                           NumberKeyCase{'x', 0, ""},
                                           NumberKeyCase{key::kEnter, 0, ""},
                                           NumberKeyCase{key::f(4), 0, ""}),
                         CaseName());

struct UnitCase {
  char number_key;
  std::string amount;
  bool accepted;
  std::string warning;
};

void PrintTo(const UnitCase& c, std::ostream* os) {
  *os << "wager " << c.amount << " on "
      << (c.number_key == '1' ? "10" : std::string(1, c.number_key));
}

class PlaceUnitTest : public NumberBetTest, public ::testing::WithParamInterface<UnitCase> {};

TEST_P(PlaceUnitTest, EachWagerIsWholeUnitsOfItsNumber) {
  const UnitCase& c = GetParam();
  point_on();
  io.answer(c.number_key);
  io.answer_text(c.amount + "\r");
  const bool returned = run(bet_place);
  // '1' means 10; the other digits stand for themselves, so '6' gives 6.
  const int number = c.number_key == '1' ? 10 : c.number_key - '0';
  const int box = box_of_number(number);
  const float amount = std::stof(c.amount);
  EXPECT_EQ(returned, c.accepted);
  EXPECT_EQ(g.s.place_bets[box], c.accepted ? amount : 0);
  EXPECT_EQ(g.s.bankroll, c.accepted ? 500 - amount : 500);
  EXPECT_EQ(g.s.bets_on_table, c.accepted ? amount : 0);
  if (c.accepted) {
    EXPECT_TRUE(shows(9, felt_place(BetSpot::kPlaceOnBox, box).col, " " + c.amount + " ", 15, 4));
    EXPECT_EQ(warnings(), 0);
  } else {
    EXPECT_TRUE(warned(23, 36, c.warning));
    EXPECT_TRUE(shows(23, 20, "How much?     ", 15, 1));  // the amount is asked again
  }
}

// Numbers 6 and 8 take multiples of 6, and 5 and 9 multiples of 5. So 12 passes on 6 but fails on
// 5, and 20 fails on 8 because it leaves 2 over.
INSTANTIATE_TEST_SUITE_P(
    Units, PlaceUnitTest,
    ::testing::Values(UnitCase{'6', "10", false, "Your bet must be a multiple of $6"},
                      UnitCase{'6', "12", true, ""}, UnitCase{'8', "30", true, ""},
                      UnitCase{'8', "20", false, "Your bet must be a multiple of $6"},
                      UnitCase{'5', "12", false, "Your bet must be a multiple of $5"},
                      UnitCase{'5', "15", true, ""}, UnitCase{'4', "25", true, ""},
                      UnitCase{'9', "6", false, "Your bet must be a multiple of $5"},
                      UnitCase{'1', "100", true, ""},
                      // The limits come first: $1 is under the minimum, not a unit fault.
                      UnitCase{'4', "1", false, "Minimum bet is $ 2"}),
    CaseName());

// The limit leaves room for 2 more, but the smallest unit on six is 6, and 498 + 6 = 504. The last
// Enter answers the repeated amount question with nothing, which lets the handler return with the
// bet unchanged.
TEST_F(NumberBetTest, APlaceBetOf498OnSixCannotBeRaised) {
  point_on();
  g.s.place_bets[2] = 498;
  io.answer({'6', '6', '\r', '\r'});
  EXPECT_TRUE(run(bet_place));
  EXPECT_TRUE(warned(23, 36, "Maximum bet is $ 500"));
  EXPECT_EQ(g.s.place_bets[2], 498);
}

TEST_F(NumberBetTest, APlaceWagerOverTheBankrollIsAskedAgainForTheSameNumber) {
  point_on();
  g.s.bankroll = 20;
  io.answer({'5'});
  // 30 exceeds the bankroll of 20 and is asked again without a warning; 10 then goes on the five
  // with no second number key.
  io.answer_text("30\r10\r");
  EXPECT_TRUE(run(bet_place));
  EXPECT_EQ(warnings(), 0);
  EXPECT_EQ(g.s.place_bets[1], 10);
  EXPECT_EQ(g.s.bankroll, 10);
  EXPECT_TRUE(shows(9, 19, " 10 ", 15, 4));
  EXPECT_TRUE(shows(23, 2, "4,5,6,8,9,10? 5   How much? 10  ", 15, 1));
}

TEST_F(NumberBetTest, NavigationOnThePlaceAmountLeavesTheHandler) {
  point_on();
  io.answer({'8', key::kDown});
  EXPECT_TRUE(run(bet_place));
  // The field starts as kBetOn, so kRoll can only have come from the handler.
  EXPECT_EQ(decision, Decision::kRoll);
  EXPECT_EQ(g.s.place_bets[3], 0);
}

struct BigCase {
  char key;
  float big6;
  float big8;
  int col;
};

void PrintTo(const BigCase& c, std::ostream* os) { *os << "big " << c.key; }

class BigSixEightTest : public NumberBetTest, public ::testing::WithParamInterface<BigCase> {};

// No point is set, so this bet is taken on the come-out too. 7 is a multiple of neither 5 nor 6,
// which shows that the place units don't apply here.
TEST_P(BigSixEightTest, AnyWholeAmountOnSixOrEight) {
  const BigCase& c = GetParam();
  io.answer(c.key);
  io.answer_text("7\r");
  EXPECT_TRUE(run(bet_big_6_8));
  EXPECT_EQ(g.s.big6_bet, c.big6);
  EXPECT_EQ(g.s.big8_bet, c.big8);
  EXPECT_EQ(g.s.bankroll, 493);
  EXPECT_EQ(g.s.bets_on_table, 7);
  EXPECT_TRUE(shows(13, c.col, " 7 ", 15, 4));
  EXPECT_TRUE(shows(23, 2, "Which number (6 or 8)? " + std::string(1, c.key) + "    How much? 7   ",
                    15, 1));
}

INSTANTIATE_TEST_SUITE_P(Numbers, BigSixEightTest,
                         ::testing::Values(BigCase{'6', 7, 0, 57}, BigCase{'8', 0, 7, 71}),
                         CaseName());

// Each wrong key warns once and asks again, giving three warnings before the script runs dry. 5
// and 9 are good place numbers but are refused here.
TEST_F(NumberBetTest, OnlySixOrEightAnswerTheBigQuestion) {
  io.answer({'5', '9', key::f(6)});
  EXPECT_FALSE(run(bet_big_6_8));
  EXPECT_TRUE(warned(23, 25, "Enter a 6 or 8 only"));
  EXPECT_EQ(warnings(), 3);
  EXPECT_TRUE(shows(23, 2, "Which number (6 or 8)? ", 15, 1));
  EXPECT_TRUE(shows(23, 25, std::string(20, ' '), -1, 1));
}

// The longer question puts the amount at column 40 instead of 30, so its warning moves from column
// 36 to 46. 499 + 2 = 501 is refused, while 499 + 1 lands exactly on the limit and is taken.
TEST_F(NumberBetTest, TheBigQuestionsAmountWarnsAtColumn46) {
  g.s.big8_bet = 499;
  io.answer({'8'});
  io.answer_text("2\r1\r");
  EXPECT_TRUE(run(bet_big_6_8));
  EXPECT_TRUE(warned(23, 46, "Maximum bet is $ 500"));
  EXPECT_EQ(g.s.big8_bet, 500);
  EXPECT_TRUE(shows(13, 71, " 500 ", 15, 4));
}

}  // namespace
}  // namespace stickworth::testing

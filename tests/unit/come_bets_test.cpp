/*
 * Checks how come and don't come bets, with their odds, are settled by one roll: first as rows of
 * money cases, then as true odds for each box, then on the screen. A bet starts in an area, and a
 * box number moves it to that box, where a later roll of the number or a 7 decides it. Boxes 0 to
 * 5 stand for 4, 5, 6, 8, 9 and 10. The odds state of a come box sits at its index plus 2, that of
 * a don't come box at its index plus 8.
 */
#include <string>

#include "support/odds_letters.h"
#include "table/come_bets.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

using ComeBetMoneyTest = MoneyCaseTest;

// Each row runs through the shared money check: point, dice, setup, amount returned with the
// stake, amount left standing and, where the position of a bet matters, a look at the table.
TEST_P(ComeBetMoneyTest, PaysLosesAndMovesAsTheRulesSay) { run_case(); }

INSTANTIATE_TEST_SUITE_P(Cases, ComeBetMoneyTest,
                         ::testing::Values(MoneyCase{
                                               "ComeBetTravelsToTheBoxRolled", 5, 2, 4,
                                               [](TableState& s) { put(s, s.come_area_bet, 5); }, 0,
                                               5,
                                               [](const TableState& s) {
                                                 // The 6 rolled is box 2. The 5 still counts as
                                                 // standing, so only this check shows that it left
                                                 // the area for the right box, without any odds.
                                                 EXPECT_FLOAT_EQ(s.come_bets[2], 5);
                                                 EXPECT_EQ(s.come_odds_bets[2], 0);
                                               }},
                                           MoneyCase{"DontComeBetTravelsToTheBoxRolled", 5, 4, 5,
                                                     [](TableState& s) {
                                                       put(s, s.dont_come_area_bet, 5);
                                                     },
                                                     0, 5,
                                                     [](const TableState& s) {
                                                       // A 9 is box 4. The don't come bet travels on the
                                                       // same numbers as the come bet but into its own
                                                       // array.
                                                       EXPECT_FLOAT_EQ(s.dont_come_bets[4], 5);
                                                     }},
                                           // $10 x 2 + $10 x 2.2.
                                           MoneyCase{"ComeBetWithOddsPaidOnAPointRoll", 5, 2, 4,
                                                     [](TableState& s) {
                                                       put(s, s.come_bets[2], 10);
                                                       put(s, s.come_odds_bets[2], 10);
                                                     },
                                                     42, 0},
                                           // The odds are off on the come-out: returned without
                                           // winnings.
                                           MoneyCase{"ComeBetWithOddsPaidOnAComeOut", 0, 2, 4,
                                                     [](TableState& s) {
                                                       // The bet itself still wins on the come-out, 10 x 2
                                                       // = 20, and only the odds go back at face value,
                                                       // which gives 30 where the same roll with a point on
                                                       // gave 42.
                                                       put(s, s.come_bets[2], 10);
                                                       put(s, s.come_odds_bets[2], 10);
                                                     },
                                                     30, 0},
                                           MoneyCase{"OldComeBetIsPaidBeforeTheNewOneTakesItsPlace",
                                                     5, 3, 3,
                                                     [](TableState& s) {
                                                       put(s, s.come_bets[2], 10);
                                                       put(s, s.come_odds_bets[2], 10);
                                                       // Entry 4 belongs to come box 2. It is set so that
                                                       // the check afterwards can show it being cleared
                                                       // along with the old odds.
                                                       s.odds_state[4] = OddsTaken::kSingle;
                                                       // This new bet is bound for the same box as the old
                                                       // one. If it moved in first, it would be mixed with
                                                       // the 10 already there and be paid or lost with it.
                                                       put(s, s.come_area_bet, 5);
                                                     },
                                                     42, 5,
                                                     [](const TableState& s) {
                                                       // The box holds the new 5 alone, while the old 10
                                                       // and its odds came back as 20 + 22 = 42.
                                                       EXPECT_FLOAT_EQ(s.come_bets[2], 5);
                                                       EXPECT_EQ(s.come_odds_bets[2], 0);
                                                       // The new bet starts without odds, so the state left
                                                       // by the old bet must not survive.
                                                       EXPECT_EQ(s.odds_state[4], OddsTaken::kNone);
                                                     }},
                                           MoneyCase{
                                               "OldDontComeBetLosesBeforeTheNewOneTakesItsPlace", 5,
                                               6, 3,
                                               [](TableState& s) {
                                                 // The 9 beats the old don't come bet, which loses
                                                 // its 10 and the 15 laid behind it; nothing is
                                                 // returned, and the 5 left is the new bet.
                                                 put(s, s.dont_come_bets[4], 10);
                                                 put(s, s.dont_come_odds_bets[4], 15);
                                                 // Entry 12 is don't come box 4, since the don't come
                                                 // entries start at 8.
                                                 s.odds_state[12] = OddsTaken::kDouble;
                                                 put(s, s.dont_come_area_bet, 5);
                                               },
                                               0, 5,
                                               [](const TableState& s) {
                                                 EXPECT_FLOAT_EQ(s.dont_come_bets[4], 5);
                                                 EXPECT_EQ(s.dont_come_odds_bets[4], 0);
                                                 EXPECT_EQ(s.odds_state[12], OddsTaken::kNone);
                                               }},
                                           // $15 x 2, and $30 laid against 4 back with $15 won.
                                           MoneyCase{"DontComeBetWithLaidOddsWinsOnASevenOut", 6, 5,
                                                     2,
                                                     [](TableState& s) {
                                                       put(s, s.dont_come_bets[0], 15);
                                                       put(s, s.dont_come_odds_bets[0], 30);
                                                     },
                                                     75, 0},
                                           MoneyCase{"DontComeBetWithLaidOddsWinsOnAComeOutSeven",
                                                     0, 5, 2,
                                                     [](TableState& s) {
                                                       // Laid odds stay in play on the come-out, unlike the
                                                       // odds of a come bet: the 30 wins 15 here just as on
                                                       // a seven-out, so both rows expect 75.
                                                       put(s, s.dont_come_bets[0], 15);
                                                       put(s, s.dont_come_odds_bets[0], 30);
                                                     },
                                                     75, 0},
                                           MoneyCase{
                                               "PointRollOf12ReturnsTheDontComeAndLosesTheCome", 5,
                                               6, 6,
                                               [](TableState& s) {
                                                 // The 12 is a push for the don't come, so its 10
                                                 // comes back without winnings. Paying it like a 2 or
                                                 // 3 would return 20.
                                                 put(s, s.come_area_bet, 10);
                                                 put(s, s.dont_come_area_bet, 10);
                                               },
                                               10, 0},
                                           MoneyCase{"PointRollOf11PaysTheComeAndLosesTheDontCome",
                                                     5, 5, 6,
                                                     [](TableState& s) {
                                                       // An 11 decides both areas at once, so neither bet
                                                       // travels: the come returns 10 x 2 = 20 and the
                                                       // don't come is lost.
                                                       put(s, s.come_area_bet, 10);
                                                       put(s, s.dont_come_area_bet, 10);
                                                     },
                                                     20, 0},
                                           MoneyCase{"PointRollOf2PaysTheDontComeAndLosesTheCome",
                                                     5, 1, 1,
                                                     [](TableState& s) {
                                                       // Here the don't come wins even money and returns
                                                       // 20. This and the 3 below mark the difference from
                                                       // the 12, which only returns the stake.
                                                       put(s, s.come_area_bet, 10);
                                                       put(s, s.dont_come_area_bet, 10);
                                                     },
                                                     20, 0},
                                           MoneyCase{"PointRollOf3PaysTheDontComeAndLosesTheCome",
                                                     5, 2, 1,
                                                     [](TableState& s) {
                                                       put(s, s.come_area_bet, 10);
                                                       put(s, s.dont_come_area_bet, 10);
                                                     },
                                                     20, 0},
                                           // The COME area wins even money, the DON'T COME area
                                           // loses; on the boxes the come bet and its odds lose,
                                           // the don't come wins.
                                           MoneyCase{"SevenOutSettlesTheAreasAndTheBoxes", 6, 3, 4,
                                                     [](TableState& s) {
                                                       // The come area returns 5 x 2 = 10 and the don't
                                                       // come box 10 x 2 = 20. The 15 laid against 5 comes
                                                       // back with 10 won, for 55 in all; the other stakes
                                                       // are lost.
                                                       put(s, s.come_area_bet, 5);
                                                       put(s, s.dont_come_area_bet, 5);
                                                       put(s, s.come_bets[1], 10);
                                                       put(s, s.come_odds_bets[1], 20);
                                                       put(s, s.dont_come_bets[1], 10);
                                                       put(s, s.dont_come_odds_bets[1], 15);
                                                     },
                                                     10 + 20 + 15 + 10, 0},
                                           // On a come-out 7 the come bet loses but its odds come
                                           // back.
                                           MoneyCase{
                                               "ComeOutSevenReturnsTheOddsOfTheLosingComeBets", 0,
                                               3, 4,
                                               [](TableState& s) {
                                                 // The taken odds return their 20, the don't come bet
                                                 // 20, and its laid odds 15 + 10, for 65. Only the
                                                 // come bet's own 10 is lost.
                                                 put(s, s.come_bets[1], 10);
                                                 put(s, s.come_odds_bets[1], 20);
                                                 put(s, s.dont_come_bets[1], 10);
                                                 put(s, s.dont_come_odds_bets[1], 15);
                                                 // Every entry is filled, including those of boxes
                                                 // without bets, so the check afterwards proves that
                                                 // a 7 resets the whole array and not just box 1.
                                                 s.odds_state.fill(OddsTaken::kDouble);
                                               },
                                               20 + 20 + 15 + 10, 0,
                                               [](const TableState& s) {
                                                 EXPECT_EQ(odds_letters(s), std::string(14, 'n'));
                                               }},
                                           // Come paid with its odds returned, don't come lost with
                                           // its odds.
                                           MoneyCase{
                                               "ComeOutOfABoxNumberLeavesTheBoxEmpty", 0, 5, 3,
                                               [](TableState& s) {
                                                 // An 8 on the come-out returns 10 x 2 for the come
                                                 // bet plus its 10 of idle odds, making 30. The don't
                                                 // come side loses 10 + 12.
                                                 put(s, s.come_bets[3], 10);
                                                 put(s, s.come_odds_bets[3], 10);
                                                 put(s, s.dont_come_bets[3], 10);
                                                 put(s, s.dont_come_odds_bets[3], 12);
                                                 // Entries 5 and 11 are the come and don't come sides
                                                 // of box 3, and both have to be cleared by the one
                                                 // roll.
                                                 s.odds_state[5] = OddsTaken::kSingle;
                                                 s.odds_state[11] = OddsTaken::kSingle;
                                               },
                                               30, 0,
                                               [](const TableState& s) {
                                                 EXPECT_EQ(s.come_bets[3] + s.come_odds_bets[3] +
                                                               s.dont_come_bets[3] +
                                                               s.dont_come_odds_bets[3],
                                                           0);
                                                 EXPECT_EQ(s.odds_state[5], OddsTaken::kNone);
                                                 EXPECT_EQ(s.odds_state[11], OddsTaken::kNone);
                                               }},
                                           // The roll that makes the point carries the come bet
                                           // onto its box.
                                           MoneyCase{"ComeBetMadeOnThePointRollTravels", 4, 1, 3,
                                                     [](TableState& s) {
                                                       put(s, s.pass_line_bet, 10);
                                                       put(s, s.come_area_bet, 5);
                                                     },
                                                     20, 5,
                                                     [](const TableState& s) {
                                                       EXPECT_FLOAT_EQ(s.come_bets[0], 5);
                                                       // The next roll is a come-out, so a bet can wait on
                                                       // its box from one round into the next.
                                                       EXPECT_TRUE(s.coming_out);
                                                     }},
                                           MoneyCase{"OtherBoxesAreLeftAlone", 5, 2, 4,
                                                     [](TableState& s) {
                                                       // The roll is a 6 while the bets sit on 4 and 10, so
                                                       // nothing is paid and all 20 stays up.
                                                       put(s, s.come_bets[0], 10);
                                                       put(s, s.dont_come_bets[5], 10);
                                                     },
                                                     0, 20}),
                         CaseName());

struct BoxOddsCase {
  int number;
  float odds;
  // Counts the odds stake plus its winnings, but not the 10 bet in front of it, which the tests
  // add as 20.
  float odds_returned;  // taken odds on a point roll, or laid odds on a 7
};

void PrintTo(const BoxOddsCase& c, std::ostream* os) {
  *os << "box " << c.number << " odds " << c.odds;
}

class TakenBoxOddsTest : public TableRulesTest,
                         public ::testing::WithParamInterface<BoxOddsCase> {};

TEST_P(TakenBoxOddsTest, PayTrueOddsOnTheNumber) {
  const BoxOddsCase& c = GetParam();
  const int box = box_of_number(c.number);
  // The point is kept off the number under test, 4 normally and 10 when the number is 4. The odds
  // are therefore working, and the roll decides the box without also making the point.
  set_point(c.number == 4 ? 10 : 4);
  stake(s.come_bets[box], 10);
  stake(s.come_odds_bets[box], c.odds);
  // Read after both stakes are down, so the difference below is purely what the roll pays back.
  const float before = s.bankroll;
  roll_easy(c.number);
  // The come bet always adds 10 x 2 = 20. For box 5 the 10 of odds returns 25, so the difference
  // is 45.
  EXPECT_FLOAT_EQ(s.bankroll - before, 20 + c.odds_returned);
}

// Taken odds win 2:1 on 4 and 10, 3:2 on 5 and 9, and 6:5 on 6 and 8. With the stake, 5 on the 8
// gives 5 + 6 = 11 and 20 on the 9 gives 20 + 30 = 50.
INSTANTIATE_TEST_SUITE_P(EveryBox, TakenBoxOddsTest,
                         ::testing::Values(BoxOddsCase{4, 10, 30}, BoxOddsCase{5, 10, 25},
                                           BoxOddsCase{6, 10, 22}, BoxOddsCase{8, 5, 11},
                                           BoxOddsCase{9, 20, 50}, BoxOddsCase{10, 15, 45}),
                         CaseName());

class LaidBoxOddsTest : public TableRulesTest, public ::testing::WithParamInterface<BoxOddsCase> {};

// The don't come bet wins when a 7 arrives before its number, and the odds laid behind it win less
// than they risk.
TEST_P(LaidBoxOddsTest, WinTheLayRatioOnASeven) {
  const BoxOddsCase& c = GetParam();
  const int box = box_of_number(c.number);
  set_point(c.number == 4 ? 10 : 4);
  stake(s.dont_come_bets[box], 10);
  stake(s.dont_come_odds_bets[box], c.odds);
  const float before = s.bankroll;
  // With a point set this is a seven-out, so each box number can use the same throw.
  roll(6, 1);
  EXPECT_EQ(s.bankroll - before, 20 + c.odds_returned);
}

// The ratios are the taken ones turned round: 1:2 on 4 and 10, 2:3 on 5 and 9, 5:6 on 6 and 8. So
// 30 laid on the 8 wins 25 and returns 55, and 40 on the 10 returns 60.
INSTANTIATE_TEST_SUITE_P(EveryBox, LaidBoxOddsTest,
                         ::testing::Values(BoxOddsCase{4, 20, 30}, BoxOddsCase{5, 30, 50},
                                           BoxOddsCase{6, 12, 22}, BoxOddsCase{8, 30, 55},
                                           BoxOddsCase{9, 15, 25}, BoxOddsCase{10, 40, 60}),
                         CaseName());

TEST_F(RollShowTest, TravellingBetsAreShownOnTheirBox) {
  set_point(5);
  stake_shown(g.s.come_area_bet, 5, 10, 18);
  stake_shown(g.s.dont_come_area_bet, 15, 10, 59);
  // A 6 is neither the point of 5 nor a 7, so both area bets travel to box 2 and nothing is
  // decided.
  roll(3, 3);
  // The areas must be blanked as well, or the same money would appear in two places.
  EXPECT_TRUE(shows(10, 18, std::string(6, ' '), 15, 2));
  EXPECT_TRUE(shows(10, 59, std::string(6, ' '), 15, 2));
  // The come amount goes to row 8 of the box and the don't come amount to row 6, in the same
  // column.
  EXPECT_TRUE(shows(8, 29, " 5 ", 15, 4));
  EXPECT_TRUE(shows(6, 29, " 15 ", 15, 4));
  // Column 40 is the first one past the eleven cells that start at 29, so this catches writing
  // that runs over the box border.
  EXPECT_TRUE(shows(8, 40, std::string(1, char(179)), 15, 2));
}

TEST_F(RollShowTest, ABoxWhoseBetsAreDecidedIsLeftBlank) {
  set_point(5);
  stake_shown(g.s.come_bets[5], 25, 8, 68);
  stake_shown(g.s.come_odds_bets[5], 50, 8, 74, 1);
  stake_shown(g.s.dont_come_bets[5], 10, 6, 68);
  // A 10 with the point on 5 wins the come bet and its odds and loses the don't come bet, which
  // empties both rows of the box.
  roll(4, 6);
  // Eleven blanks from column 68 reach column 78 and so cover both the bet at 68 and its odds at
  // 74.
  EXPECT_TRUE(shows(8, 68, std::string(11, ' '), -1, 2));
  EXPECT_TRUE(shows(6, 68, std::string(11, ' '), -1, 2));
  // The stakes are 25 + 50 + 10 = 85. The come bet returns 50 and the odds 50 x 3 = 150, which
  // leaves 615.
  EXPECT_FLOAT_EQ(g.s.bankroll, 500 - 85 + 50 + 150);
}

TEST_F(RollShowTest, AComeOutRollOfABoxNumberErasesThatBox) {
  stake_shown(g.s.come_bets[1], 10, 8, 16);
  stake_shown(g.s.dont_come_bets[1], 10, 6, 16);
  stake_shown(g.s.come_bets[2], 10, 8, 29);
  // No point was set, so this 5 is a come-out roll: it decides the old bets on box 1 and sets the
  // new point.
  roll(1, 4);
  EXPECT_TRUE(shows(8, 16, std::string(11, ' '), 15, 2));
  EXPECT_TRUE(shows(6, 16, std::string(11, ' '), 15, 2));
  // Erasing box 1 must stop before the border at column 28 and leave the undecided 10 beside it on
  // box 2.
  EXPECT_TRUE(shows(8, 28, std::string(1, char(179)), 15, 2));
  EXPECT_TRUE(shows(8, 29, " 10 ", 15, 4));
}

}  // namespace
}  // namespace stickworth::testing

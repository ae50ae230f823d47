/*
 * Sets up a craps table, throws one roll and compares the money, and in the last two tests the
 * screen, with fixed results for hardway, big 6 and 8, place and one-roll bets. A money row gives
 * the point (0 on the come-out), the two dice, a setup that places the bets, the amount paid back
 * with the stake included, and the amount left standing. Some rows add a closer look at the table
 * afterwards. One-roll bets also get a loop over all totals, and the screen tests read the staked
 * positions again after the throw.
 */
#include <map>
#include <string>

#include "table/bet_rules.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

using BetRuleTest = MoneyCaseTest;

// One body serves the four lists of rows below, so a new rule needs only a new row. GoogleTest
// tells the lists apart by their prefix, such as Hardways, which must stay unique within this
// suite.
TEST_P(BetRuleTest, PaysLosesStaysOrComesDown) { run_case(); }

// A hard 4 or 10 returns 8 times the stake and a hard 6 or 8 returns 10 times, so 5 becomes 40 or
// 50. Any other total than the bet's own number or 7 leaves it standing, which the rows show as 0
// returned and 5 left.
INSTANTIATE_TEST_SUITE_P(
    Hardways, BetRuleTest,
    ::testing::Values(
        // The hardway is decided first, then the come-out sets the point.
        MoneyCase{"Hard4ThrownHardOnTheComeOut", 0, 2, 2,
                  [](TableState& s) { put(s, s.hard4_bet(), 5); }, 40, 0,
                  [](const TableState& s) { EXPECT_EQ(s.point, 4); }},
        MoneyCase{"Hard4ThrownEasyOnTheComeOut", 0, 1, 3,
                  [](TableState& s) { put(s, s.hard4_bet(), 5); }, 0, 0,
                  [](const TableState& s) { EXPECT_EQ(s.hardway_bets[0], 0); }},
        MoneyCase{"Hard6Pays9To1", 5, 3, 3, [](TableState& s) { put(s, s.hard6_bet(), 5); }, 50, 0},
        MoneyCase{"Hard8Pays9To1", 5, 4, 4, [](TableState& s) { put(s, s.hard8_bet(), 5); }, 50, 0},
        MoneyCase{"Hard10Pays7To1", 5, 5, 5, [](TableState& s) { put(s, s.hard10_bet(), 5); }, 40,
                  0},
        MoneyCase{"HardwayStaysOnOtherNumbers", 5, 2, 6,
                  [](TableState& s) { put(s, s.hard6_bet(), 5); }, 0, 5},
        MoneyCase{"HardwayStaysOnCraps", 5, 6, 6, [](TableState& s) { put(s, s.hard6_bet(), 5); },
                  0, 5},
        // The easy 6 makes the point and still takes the hard 6 down.
        MoneyCase{"Hard6LosesOnAnEasySixThatMakesThePoint", 6, 2, 4,
                  [](TableState& s) {
                    // The 20 returned is the pass line's 10 doubled. A hard 6 wrongly left up
                    // would show as 5 still standing, and one wrongly paid would add 50.
                    put(s, s.hard6_bet(), 5);
                    put(s, s.pass_line_bet, 10);
                  },
                  20, 0},
        MoneyCase{"PointMadeTheHardWayPaysBoth", 8, 4, 4,
                  [](TableState& s) {
                    put(s, s.hard8_bet(), 5);
                    put(s, s.pass_line_bet, 10);
                  },
                  70, 0},
        MoneyCase{"HardwaysLoseOnAComeOutSeven", 0, 1, 6,
                  [](TableState& s) {
                    // Point 0 matters here: hardways are at risk on the come-out too, unlike the
                    // place bets further down, which are off until a point is set.
                    s.hardway_bets = {5, 5, 5, 5};
                  },
                  0, 0},
        MoneyCase{"HardwaysLoseOnASevenOut", 4, 1, 6,
                  [](TableState& s) {
                    s.hardway_bets = {5, 5, 5, 5};
                  },
                  0, 0}),
    CaseName());

// Winning returns twice the stake, 7 becoming 14, whether or not a point is on. How the number is
// thrown makes no difference: 3 and 3 pays the big 6 just as an easy 6 would.
INSTANTIATE_TEST_SUITE_P(
    BigSixAndEight, BetRuleTest,
    ::testing::Values(MoneyCase{"Big8WinsEvenMoneyOnAComeOut", 0, 2, 6,
                                [](TableState& s) { put(s, s.big8_bet, 7); }, 14, 0},
                      MoneyCase{"Big8WinsEvenMoneyOnAPointRoll", 5, 3, 5,
                                [](TableState& s) { put(s, s.big8_bet, 7); }, 14, 0},
                      MoneyCase{"Big6WinsThrownHardToo", 5, 3, 3,
                                [](TableState& s) { put(s, s.big6_bet, 10); }, 20, 0},
                      MoneyCase{"Big6StaysOnAnEight", 5, 3, 5,
                                [](TableState& s) { put(s, s.big6_bet, 10); }, 0, 10},
                      MoneyCase{"BigBetsLoseOnAComeOutSeven", 0, 2, 5,
                                [](TableState& s) {
                                  put(s, s.big6_bet, 10);
                                  put(s, s.big8_bet, 10);
                                },
                                0, 0},
                      MoneyCase{"BigBetsLoseOnASevenOut", 9, 2, 5,
                                [](TableState& s) {
                                  put(s, s.big6_bet, 10);
                                  put(s, s.big8_bet, 10);
                                },
                                0, 0}),
    CaseName());

// The six place slots stand for 4, 5, 6, 8, 9 and 10 in that order. With the stake included they
// return 14/5 on 4 and 10, 12/5 on 5 and 9, and 13/6 on 6 and 8, so 18 on the 8 gives 18 x 13 / 6
// = 39. A winning bet comes down, hence 0 left.
INSTANTIATE_TEST_SUITE_P(
    PlaceBets, BetRuleTest,
    ::testing::Values(MoneyCase{"Place4Pays9To5", 6, 1, 3,
                                [](TableState& s) { put(s, s.place_bets[0], 5); }, 14, 0},
                      MoneyCase{"Place5Pays7To5", 6, 1, 4,
                                [](TableState& s) { put(s, s.place_bets[1], 5); }, 12, 0},
                      MoneyCase{"Place6Pays7To6", 5, 2, 4,
                                [](TableState& s) { put(s, s.place_bets[2], 12); }, 26, 0},
                      MoneyCase{"Place8Pays7To6", 5, 2, 6,
                                [](TableState& s) { put(s, s.place_bets[3], 18); }, 39, 0},
                      MoneyCase{"Place9Pays7To5", 6, 4, 5,
                                [](TableState& s) { put(s, s.place_bets[4], 25); }, 60, 0},
                      MoneyCase{"Place10Pays9To5", 6, 4, 6,
                                [](TableState& s) { put(s, s.place_bets[5], 10); }, 28, 0},
                      // Odd amounts are paid to the cent, never cut to whole dollars.
                      MoneyCase{"Place6OfAnOddAmountIsPaidInFull", 5, 2, 4,
                                [](TableState& s) { s.place_bets[2] = 5; }, 5.0f * 13 / 6, 0},
                      MoneyCase{"PlaceBetOnThePointWinsWhenItIsMade", 6, 3, 3,
                                [](TableState& s) { put(s, s.place_bets[2], 6); }, 13, 0},
                      MoneyCase{"PlaceBetsAreOffOnTheComeOut", 0, 2, 4,
                                [](TableState& s) { put(s, s.place_bets[2], 12); }, 0, 12},
                      MoneyCase{"PlaceBetsStayOnOtherNumbers", 5, 2, 2,
                                [](TableState& s) { put(s, s.place_bets[2], 12); }, 0, 12},
                      MoneyCase{"PlaceBetsLoseOnASevenOut", 5, 3, 4,
                                [](TableState& s) { s.place_bets = {5, 5, 6, 6, 5, 5}; }, 0, 0}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(OneRollBets, BetRuleTest,
                         ::testing::Values(
                             // Any craps pays 8 times while the don't pass only pushes.
                             MoneyCase{"AnyCrapsOnAComeOut12", 0, 6, 6,
                                       [](TableState& s) {
                                         // Any craps returns 5 x 8 = 40 and the pushed don't pass
                                         // gives back its 10, which makes 50. A don't pass paid as
                                         // a win would make it 60.
                                         put(s, s.any_craps_bet(), 5);
                                         put(s, s.dont_pass_bet, 10);
                                       },
                                       50, 0},
                             MoneyCase{"FieldLosesOnAComeOutSeven", 0, 3, 4,
                                       [](TableState& s) { put(s, s.field_bet(), 10); }, 0, 0},
                             MoneyCase{"AnySevenOnASevenOut", 8, 3, 4,
                                       [](TableState& s) { put(s, s.any_seven_bet(), 5); }, 25, 0}),
                         CaseName());

// Which totals each one-roll bet wins and what it returns per dollar,
// written out from the layout: field 1:1 and 2:1 on 2 and 12, any seven 4:1,
// any craps 7:1, two and twelve 30:1, three and eleven 15:1.
const std::map<int, std::map<int, float>> kOneRollWins = {
    {0, {{2, 3}, {3, 2}, {4, 2}, {9, 2}, {10, 2}, {11, 2}, {12, 3}}},
    {1, {{7, 5}}},
    {2, {{2, 8}, {3, 8}, {12, 8}}},
    {3, {{2, 31}}},
    {4, {{12, 31}}},
    {5, {{3, 16}}},
    {6, {{11, 16}}},
};

// The table above lists returns with the stake included, so field's 2:1 is written as 3 and 30:1
// as 31. A total absent from a slot's list is a loss.
TEST_F(TableRulesTest, EachOneRollBetWinsOnlyOnItsTotalsInEitherPhase) {
  for (int point : {0, 6}) {
    for (int total = 2; total <= 12; ++total) {
      for (const auto& [slot, wins] : kOneRollWins) {
        SCOPED_TRACE("point " + std::to_string(point) + ", total " + std::to_string(total) +
                     ", slot " + std::to_string(slot));
        // The table is rebuilt for each combination, so no bankroll or point carries over from the
        // previous throw.
        s = starting_table();
        if (point != 0) set_point(point);
        stake(s.one_roll_bets[slot], 10);
        // Splits the total into two valid dice: up to 7 the first is 1, above 7 the second is 6. A
        // 4 becomes 1 and 3, a 12 becomes 6 and 6.
        const int first = total <= 7 ? 1 : total - 6;
        roll(first, total - first);
        const auto win = wins.find(total);
        // Staking 10 leaves 490 of the opening 500. A field bet on 12 then ends at 490 + 30 = 520,
        // while a losing one stays at 490.
        EXPECT_FLOAT_EQ(s.bankroll, 490 + (win == wins.end() ? 0 : 10 * win->second));
        // Zero is expected for wins as well, because a one-roll bet comes down after the throw
        // either way.
        EXPECT_EQ(s.bets_on_table, 0);
      }
    }
  }
}

TEST_F(RollShowTest, DecidedBetsLeaveTheLayout) {
  set_point(5);
  stake_shown(g.s.place_bets[2], 120, 9, 32);
  stake_shown(g.s.hard6_bet(), 25, 16, 57);
  stake_shown(g.s.big6_bet, 100, 13, 57);
  stake_shown(g.s.big8_bet, 100, 13, 71);
  stake_shown(g.s.field_bet(), 10, 14, 29);
  stake_shown(g.s.two_bet(), 10, 16, 5);
  // An easy 6 with the point on 5 wins the place 6 and big 6, loses the hard 6, field and two, and
  // leaves only the big 8 undecided.
  roll(2, 4);
  // The place amount sits on the box border, so erasing it has to redraw the line characters (205)
  // and the start of the label it covered, not blanks.
  EXPECT_TRUE(shows(9, 32, std::string(4, char(205)) + "Place Bets", 15, 2));
  EXPECT_TRUE(shows(16, 57, std::string(5, ' '), 15, 2));  // lost: erased as well
  EXPECT_TRUE(shows(13, 57, std::string(6, ' '), 15, 2));
  EXPECT_TRUE(shows(13, 71, " 100 ", 15, 4));  // big 8 still stands
  EXPECT_TRUE(shows(14, 29, std::string(6, ' '), 15, 2));
  EXPECT_TRUE(shows(16, 5, std::string(5, ' '), 15, 2));
}

TEST_F(RollShowTest, ASevenClearsEveryStandingBetFromTheLayout) {
  set_point(5);
  stake_shown(g.s.hard4_bet(), 25, 19, 57);
  stake_shown(g.s.hard10_bet(), 25, 19, 71);
  stake_shown(g.s.big8_bet, 100, 13, 71);
  stake_shown(g.s.place_bets[5], 100, 9, 71);
  // This 7 is a seven-out against the point of 5, so all four bets lose and none may remain on
  // screen.
  roll(5, 2);
  EXPECT_TRUE(shows(19, 57, std::string(5, ' '), 15, 2));
  EXPECT_TRUE(shows(19, 71, std::string(5, ' '), 15, 2));
  EXPECT_TRUE(shows(13, 71, std::string(6, ' '), 15, 2));
  // Above box 10 the border has no label, so the erased cells go back to six line characters.
  EXPECT_TRUE(shows(9, 71, std::string(6, char(205)), 15, 2));
}

}  // namespace
}  // namespace stickworth::testing

// The table's acceptance rules on their own, as the simulator calls them:
// no keys, no screen.
#include <gtest/gtest.h>

#include <string>

#include "game/initial_state.h"
#include "support/scripted_platform.h"
#include "table/bet_acceptance.h"

namespace stickworth::testing {
namespace {

class AcceptanceTest : public ::testing::Test {
 protected:
  ScriptedRandom rng;
  TableState s;
  void SetUp() override { set_initial_state(s, rng); }
};

// One wager seen by two independent rules, each with its own expected answer, because a single
// amount can break both: 600 with 100 in hand is above the maximum and also more than the player
// has.
struct WagerCase {
  // Becomes part of the test's name, so it must be unique in its list and made of letters and
  // digits.
  const char* name;
  float current_bet;
  float wager;
  float bankroll;
  Refusal limits;
  Refusal in_hand;
};

// GoogleTest finds this by argument type and prints the case by name in failures instead of
// dumping its bytes.
void PrintTo(const WagerCase& c, std::ostream* os) { *os << c.name; }

class WagerAcceptance : public AcceptanceTest, public ::testing::WithParamInterface<WagerCase> {};

TEST_P(WagerAcceptance, LimitsApplyToTheTotalAndTheBankrollToTheWager) {
  const WagerCase& c = GetParam();
  s.bankroll = c.bankroll;
  EXPECT_EQ(table_limits_refusal(c.current_bet, c.wager), c.limits);
  EXPECT_EQ(money_in_hand_refusal(s, c.wager), c.in_hand);
}

// The total decides the limits: 0 + 1 is below the minimum while 5 + 1 passes, and 400 + 100
// passes while 400 + 101 does not. A wager of zero is not refused as too small, and a wager equal
// to the bankroll still counts as in hand.
INSTANTIATE_TEST_SUITE_P(
    Cases, WagerAcceptance,
    ::testing::Values(
        WagerCase{"OneOnAnEmptyBet", 0, 1, 500, Refusal::kBelowMinimum, Refusal::kNone},
        WagerCase{"OneRaisingFive", 5, 1, 500, Refusal::kNone, Refusal::kNone},
        WagerCase{"TwoOnAnEmptyBet", 0, 2, 500, Refusal::kNone, Refusal::kNone},
        WagerCase{"NothingOnAnEmptyBet", 0, 0, 500, Refusal::kNone, Refusal::kNone},
        WagerCase{"HundredAndOneOnFourHundred", 400, 101, 500, Refusal::kAboveMaximum,
                  Refusal::kNone},
        WagerCase{"HundredOnFourHundred", 400, 100, 500, Refusal::kNone, Refusal::kNone},
        WagerCase{"SixHundredWithAHundredInHand", 0, 600, 100, Refusal::kAboveMaximum,
                  Refusal::kMoreThanInHand},
        WagerCase{"ThreeHundredWithAHundredInHand", 0, 300, 100, Refusal::kNone,
                  Refusal::kMoreThanInHand},
        WagerCase{"TheWholeBankroll", 0, 250, 250, Refusal::kNone, Refusal::kNone}),
    [](const auto& info) { return std::string(info.param.name); });

struct PlaceCase {
  const char* name;
  int number;
  float wager;
  Refusal units;
};

void PrintTo(const PlaceCase& c, std::ostream* os) { *os << c.name; }

class PlaceAcceptance : public AcceptanceTest, public ::testing::WithParamInterface<PlaceCase> {};

TEST_P(PlaceAcceptance, EachWagerIsWholeUnitsOfItsNumber) {
  const PlaceCase& c = GetParam();
  EXPECT_EQ(place_units_refusal(c.number, c.wager), c.units);
}

// The 6 and 8 take multiples of 6, the other numbers multiples of 5: 12 is good on the 6 but not
// on the 5, and 6 is refused on the 10.
INSTANTIATE_TEST_SUITE_P(Cases, PlaceAcceptance,
                         ::testing::Values(PlaceCase{"TenOnSix", 6, 10, Refusal::kNotWholeUnits},
                                           PlaceCase{"TwelveOnSix", 6, 12, Refusal::kNone},
                                           PlaceCase{"TwelveOnEight", 8, 12, Refusal::kNone},
                                           PlaceCase{"TwelveOnFive", 5, 12,
                                                     Refusal::kNotWholeUnits},
                                           PlaceCase{"FifteenOnFive", 5, 15, Refusal::kNone},
                                           PlaceCase{"FiveOnFour", 4, 5, Refusal::kNone},
                                           PlaceCase{"SixOnTen", 10, 6, Refusal::kNotWholeUnits}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AcceptanceTest, PlaceBetsOnlyWhileAPointIsOn) {
  s.coming_out = true;
  EXPECT_EQ(place_phase_refusal(s), Refusal::kPlaceOnComeOut);
  s.coming_out = false;
  EXPECT_EQ(place_phase_refusal(s), Refusal::kNone);
}

// The amounts the odds question puts on the table, for every slot kind.
struct OddsCase {
  const char* name;
  // 0 is the pass line, 1 don't pass, 2 to 7 the come bets and 8 to 13 the don't come bets, both
  // in the box order 4, 5, 6, 8, 9, 10.
  int slot;
  int number;
  float flat;
  float single_odds;
  float double_odds;
};

void PrintTo(const OddsCase& c, std::ostream* os) { *os << c.name; }

class OddsSizing : public AcceptanceTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(OddsSizing, SingleAndDoubleAmounts) {
  const OddsCase& c = GetParam();
  s.coming_out = false;
  s.point = c.number;
  if (c.slot <= 1) {
    (c.slot == 0 ? s.pass_line_bet : s.dont_pass_bet) = c.flat;
  } else {
    (c.slot <= 7 ? s.come_bets[c.slot - 2] : s.dont_come_bets[c.slot - 8]) = c.flat;
  }
  EXPECT_EQ(odds_number(s, c.slot), c.number);
  for (int multiple : {1, 2}) {
    EXPECT_FLOAT_EQ(size_odds(s, c.slot, multiple), multiple == 1 ? c.single_odds : c.double_odds)
        << multiple;
  }
}

// Odds are rounded to units the payoff can settle in whole dollars. Behind a pass bet that is 5 on
// the 6 and 8, so 12 gives 10 single and 25 double, and 2 gives 0 and 5; on the 5 and 9 it is 2,
// so 15 becomes 16. A don't bet lays more than it wins: 15 on the 9 lays 24 for an exact 22.50, in
// units of 3, and 12 on the 6 lays 12 for 14.40, in units of 6.
INSTANTIATE_TEST_SUITE_P(Cases, OddsSizing,
                         ::testing::Values(OddsCase{"PassOnFour", 0, 4, 15, 15, 30},
                                           OddsCase{"PassOnFive", 0, 5, 15, 16, 30},
                                           OddsCase{"PassOnSix", 0, 6, 12, 10, 25},
                                           OddsCase{"TwoOnEightGivesNoSingleOdds", 0, 8, 2, 0, 5},
                                           OddsCase{"DontPassOnTen", 1, 10, 15, 30, 60},
                                           OddsCase{"DontPassOnNine", 1, 9, 15, 24, 45},
                                           OddsCase{"DontPassOnSix", 1, 6, 12, 12, 30},
                                           OddsCase{"DontPassOfTwoOnFive", 1, 5, 2, 3, 6},
                                           OddsCase{"ComeOnFive", 3, 5, 15, 16, 30},
                                           OddsCase{"ComeOnTen", 7, 10, 15, 15, 30},
                                           OddsCase{"DontComeOnFour", 8, 4, 15, 30, 60},
                                           OddsCase{"DontComeOnEight", 11, 8, 12, 12, 30}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AcceptanceTest, OddsGoBehindStandingBetsUntilDouble) {
  for (int slot = 0; slot < kOddsSlots; ++slot) EXPECT_FALSE(odds_offered(s, slot)) << slot;
  s.come_bets[2] = 10;
  EXPECT_TRUE(odds_offered(s, 4));
  s.odds_state[4] = OddsTaken::kSingle;
  EXPECT_TRUE(odds_offered(s, 4));
  s.odds_state[4] = OddsTaken::kDouble;
  EXPECT_FALSE(odds_offered(s, 4));
}

TEST_F(AcceptanceTest, SingleBeforeDoubleAndOnlyTheDifferenceIsAdded) {
  ASSERT_EQ(odds_choice_refusal(s, 0, 1), Refusal::kNone);
  // The choice is marked in odds_state here, which is what turns a second request for single odds
  // into a refusal below.
  apply_odds_choice(s, 0, 1, 10);
  EXPECT_EQ(s.odds_state[0], OddsTaken::kSingle);
  EXPECT_EQ(odds_choice_refusal(s, 0, 1), Refusal::kSingleOddsTwice);

  // Single odds of 10 stand already, so going up to 25 costs 25 - 10 = 15.
  s.pass_odds_bet = 10;
  ASSERT_EQ(odds_choice_refusal(s, 0, 2), Refusal::kNone);
  const float wager = apply_odds_choice(s, 0, 2, 25);
  EXPECT_EQ(s.odds_state[0], OddsTaken::kDouble);
  EXPECT_FLOAT_EQ(wager, 15);
}

TEST_F(AcceptanceTest, DoubleStraightAwayTakesTheWholeAmount) {
  // Odds on the bet would show a deduction that only single-to-double makes.
  s.dont_come_odds_bets[1] = 7;
  // Slot 9 is the don't come bet on the 5, whose odds are dont_come_odds_bets[1]; a deduction
  // would give 38 instead of 45.
  const float wager = apply_odds_choice(s, 9, 2, 45);
  EXPECT_EQ(s.odds_state[9], OddsTaken::kDouble);
  EXPECT_FLOAT_EQ(wager, 45);
}

}  // namespace
}  // namespace stickworth::testing

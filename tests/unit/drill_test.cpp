// The school's answers come from the table's settlement; these hand tables
// say what a dealer would pay, so a drill that asked the wrong bets, read
// the wrong events or named the wrong price fails here.
#include "school/drill.h"

#include <gtest/gtest.h>

#include <set>

namespace stickworth {
namespace {

using S = BetSpot;

// The answer is compared as text, so it must be written as the drill writes it: whole dollars
// without a sign, or the letter w, l or s when the question is what the roll does. The working is
// the full sentence, with units and price where the bet has them.
struct Expected {
  std::string expected;
  std::string working;
};

// The layout fixes bets, point and dice, so a case needs no random numbers. Answers are listed in
// the order settle_drill gives them, which for payouts need not be the order of the bets: in
// MixedHardSixOnThePoint the hard 6 is named before the pass line.
struct DrillCase {
  const char* name;
  DrillKind kind;
  Layout layout;
  std::vector<Expected> answers;  // none: the table refuses the layout or nothing is asked
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// DrillCase; without it a failing parameter would be printed as raw bytes.
void PrintTo(const DrillCase& c, std::ostream* os) { *os << c.name; }

// The box counts only for spots that sit on one. Its default 0 is also the number of the four, so
// a place or come bet should always name its box. The multiple is 1 for single odds and 2 for
// double, and stays 0 for flat bets.
DealtBet bet(S spot, float stake, int box = 0, int multiple = 0) {
  return {.spot = spot, .box = box, .stake = stake, .odds_multiple = multiple};
}

// Boxes: 0 four, 1 five, 2 six, 3 eight, 4 nine, 5 ten.
const DrillCase kCases[] = {
    {"PlaceSixFiveUnits",
     DrillKind::kPlace,
     {.bets = {bet(S::kPlaceOnBox, 30, 2)}, .point = 4, .first_die = 3, .second_die = 3},
     {{"35", "Place 6, $30: five units of $6 at 7 to 6, $35"}}},
    {"PlaceFourAmongOthers",
     DrillKind::kPlace,
     {.bets = {bet(S::kPlaceOnBox, 15, 0), bet(S::kPlaceOnBox, 10, 4)},
      .point = 6,
      .first_die = 1,
      .second_die = 3},
     {{"27", "Place 4, $15: three units of $5 at 9 to 5, $27"}}},
    {"PlaceFive",
     DrillKind::kPlace,
     {.bets = {bet(S::kPlaceOnBox, 25, 1)}, .point = 10, .first_die = 2, .second_die = 3},
     {{"35", "Place 5, $25: five units of $5 at 7 to 5, $35"}}},
    {"PlaceEightOneUnit",
     DrillKind::kPlace,
     {.bets = {bet(S::kPlaceOnBox, 6, 3)}, .point = 5, .first_die = 2, .second_die = 6},
     {{"7", "Place 8, $6: one unit of $6 at 7 to 6, $7"}}},
    {"PlaceNotInUnitsRefused",
     DrillKind::kPlace,
     {.bets = {bet(S::kPlaceOnBox, 25, 2)}, .point = 4, .first_die = 3, .second_die = 3},
     {}},
    {"PassLineAndDoubleOddsOnFive",
     DrillKind::kOddsTaken,
     {.bets = {bet(S::kPassLine, 10), bet(S::kPassLineOdds, 20, 0, 2)},
      .point = 5,
      .first_die = 1,
      .second_die = 4},
     {{"10", "Pass line, $10: even money, $10"},
      {"30", "Pass line odds, $20: ten units of $2 at 3 to 2, $30"}}},
    {"ComeFourWithOdds",
     DrillKind::kOddsTaken,
     {.bets = {bet(S::kComeOnBox, 5, 0), bet(S::kComeOddsOnBox, 10, 0, 2)},
      .point = 6,
      .first_die = 1,
      .second_die = 3},
     {{"5", "Come on 4, $5: even money, $5"}, {"20", "Come odds on 4, $10: 2 to 1, $20"}}},
    {"SingleOddsOnEight",
     DrillKind::kOddsTaken,
     {.bets = {bet(S::kPassLine, 15), bet(S::kPassLineOdds, 15, 0, 1)},
      .point = 8,
      .first_die = 2,
      .second_die = 6},
     {{"15", "Pass line, $15: even money, $15"},
      {"18", "Pass line odds, $15: three units of $5 at 6 to 5, $18"}}},
    {"OddsNotSizedAsTheTableSizesThem",
     DrillKind::kOddsTaken,
     {.bets = {bet(S::kPassLine, 10), bet(S::kPassLineOdds, 15, 0, 1)},
      .point = 5,
      .first_die = 1,
      .second_die = 4},
     {}},
    {"DontPassDoubleLaidAgainstFour",
     DrillKind::kOddsLaid,
     {.bets = {bet(S::kDontPass, 10), bet(S::kDontPassOdds, 40, 0, 2)},
      .point = 4,
      .first_die = 3,
      .second_die = 4},
     {{"10", "Don't pass, $10: even money, $10"},
      {"20", "Don't pass odds, $40: twenty units of $2 at 1 to 2, $20"}}},
    {"DontComeNineAndDontPassSix",
     DrillKind::kOddsLaid,
     {.bets = {bet(S::kDontPass, 5), bet(S::kDontPassOdds, 6, 0, 1), bet(S::kDontComeOnBox, 10, 4),
               bet(S::kDontComeOddsOnBox, 15, 4, 1)},
      .point = 6,
      .first_die = 5,
      .second_die = 2},
     {{"10", "Don't come on 9, $10: even money, $10"},
      {"10", "Don't come odds on 9, $15: five units of $3 at 2 to 3, $10"},
      {"5", "Don't pass, $5: even money, $5"},
      {"5", "Don't pass odds, $6: one unit of $6 at 5 to 6, $5"}}},
    {"FieldCrapsAndTwelveOnTwelve",
     DrillKind::kPropositions,
     {.bets = {bet(S::kField, 5), bet(S::kAnyCraps, 5), bet(S::kTwelve, 2)},
      .point = 9,
      .first_die = 6,
      .second_die = 6},
     {{"10", "Field, $5: 2 to 1, $10"},
      {"35", "Any craps, $5: 7 to 1, $35"},
      {"60", "Twelve, $2: 30 to 1, $60"}}},
    {"FieldEvenMoneySevenLoses",
     DrillKind::kPropositions,
     {.bets = {bet(S::kField, 10), bet(S::kAnySeven, 5)},
      .point = 6,
      .first_die = 4,
      .second_die = 5},
     {{"10", "Field, $10: even money, $10"}}},
    {"AnySevenFieldLoses",
     DrillKind::kPropositions,
     {.bets = {bet(S::kField, 10), bet(S::kAnySeven, 5)},
      .point = 6,
      .first_die = 3,
      .second_die = 4},
     {{"20", "Any seven, $5: 4 to 1, $20"}}},
    {"ElevenAndField",
     DrillKind::kPropositions,
     {.bets = {bet(S::kField, 4), bet(S::kEleven, 3)}, .point = 4, .first_die = 5, .second_die = 6},
     {{"4", "Field, $4: even money, $4"}, {"45", "Eleven, $3: 15 to 1, $45"}}},
    {"ThreeAndTwo",
     DrillKind::kPropositions,
     {.bets = {bet(S::kThree, 2), bet(S::kTwo, 2)}, .point = 4, .first_die = 1, .second_die = 2},
     {{"30", "Three, $2: 15 to 1, $30"}}},
    {"HardEight",
     DrillKind::kHardways,
     {.bets = {bet(S::kHard8, 5), bet(S::kHard4, 2)}, .point = 5, .first_die = 4, .second_die = 4},
     {{"45", "Hard 8, $5: 9 to 1, $45"}}},
    {"HardFour",
     DrillKind::kHardways,
     {.bets = {bet(S::kHard8, 5), bet(S::kHard4, 2)}, .point = 5, .first_die = 2, .second_die = 2},
     {{"14", "Hard 4, $2: 7 to 1, $14"}}},
    {"EasySixPaysNothing",
     DrillKind::kHardways,
     {.bets = {bet(S::kHard6, 5)}, .point = 5, .first_die = 2, .second_die = 4},
     {}},
    {"MixedHardSixOnThePoint",
     DrillKind::kMixed,
     {.bets = {bet(S::kPassLine, 10), bet(S::kPassLineOdds, 20, 0, 2), bet(S::kPlaceOnBox, 12, 3),
               bet(S::kHard6, 5), bet(S::kField, 5)},
      .point = 6,
      .first_die = 3,
      .second_die = 3},
     {{"79", "The whole payout: Hard 6 $45, Pass line $10, Pass line odds $24, $79"}}},
    {"MixedFieldAndPlace",
     DrillKind::kMixed,
     {.bets = {bet(S::kPassLine, 5), bet(S::kPlaceOnBox, 10, 4), bet(S::kField, 5)},
      .point = 4,
      .first_die = 4,
      .second_die = 5},
     {{"19", "The whole payout: Place 9 $14, Field $5, $19"}}},
};

// Point 5; pass line, place 6, hard 8, field and a come bet on the 9.
Layout fate_layout(int first, int second) {
  // Just the dice differ between the cases, so the fates of the same five bets can be compared
  // across rolls. The place bet is on box 2, the six, and the come bet on box 4, the nine; with
  // the point on 5, no total is the number of more than one of them.
  return {.bets = {bet(S::kPassLine, 10), bet(S::kPlaceOnBox, 12, 2), bet(S::kHard8, 5),
                   bet(S::kField, 5), bet(S::kComeOnBox, 10, 4)},
          .point = 5,
          .first_die = first,
          .second_die = second};
}

// A letter is expected for every bet, in the order of fate_layout, including bets the roll leaves
// alone. With 2 and 6 the eight is thrown easy, so hard 8 loses, and 8 is no field number, so the
// field loses too. With 3 and 6 the nine wins for the field and the come bet, and the other three
// stay.
const std::vector<DrillCase> kFateCases = {
    {"EasyEight",
     DrillKind::kWhatRollDoes,
     fate_layout(2, 6),
     {{"s", "Pass line, $10: stays"},
      {"s", "Place 6, $12: stays"},
      {"l", "Hard 8, $5: loses"},
      {"l", "Field, $5: loses"},
      {"s", "Come on 9, $10: stays"}}},
    {"SevenOut",
     DrillKind::kWhatRollDoes,
     fate_layout(3, 4),
     {{"l", "Pass line, $10: loses"},
      {"l", "Place 6, $12: loses"},
      {"l", "Hard 8, $5: loses"},
      {"l", "Field, $5: loses"},
      {"l", "Come on 9, $10: loses"}}},
    {"Nine",
     DrillKind::kWhatRollDoes,
     fate_layout(3, 6),
     {{"s", "Pass line, $10: stays"},
      {"s", "Place 6, $12: stays"},
      {"s", "Hard 8, $5: stays"},
      {"w", "Field, $5: wins"},
      {"w", "Come on 9, $10: wins"}}},
    {"PointMade",
     DrillKind::kWhatRollDoes,
     fate_layout(1, 4),
     {{"w", "Pass line, $10: wins"},
      {"s", "Place 6, $12: stays"},
      {"s", "Hard 8, $5: stays"},
      {"l", "Field, $5: loses"},
      {"s", "Come on 9, $10: stays"}}},
};

class DrillAnswerTest : public ::testing::TestWithParam<DrillCase> {};

TEST_P(DrillAnswerTest, TheTableSettlesAsTheHandTableSays) {
  const DrillCase& c = GetParam();
  const std::vector<DrillItem> items = settle_drill(c.kind, c.layout);
  // The counts must agree before the loop, which indexes both lists; for the cases without answers
  // this is the whole test.
  ASSERT_EQ(items.size(), c.answers.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].expected, c.answers[i].expected) << i;
    EXPECT_EQ(items[i].working, c.answers[i].working) << i;
    // The prompt names the bet and its stake, as the working begins.
    EXPECT_EQ(c.answers[i].working.rfind(items[i].prompt + ":", 0), 0u) << items[i].prompt;
  }
}

// The case name becomes part of the test name, so it must be unique in its table and hold only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EveryKind, DrillAnswerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(WhatTheRollDoes, DrillAnswerTest, ::testing::ValuesIn(kFateCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Every kind dealt at both levels: the table takes the layout, the question
// has answers, a payout drill's dice pay, and the stakes are what the level
// deals.
TEST(DrillDealTest, EveryKindDealsQuestionsTheTableTakes) {
  for (const DrillKind kind : drills_dealt(classic_rules())) {
    if (kind == DrillKind::kChange) continue;  // its answers are counts, some of them 0
    // The enumerator's value is used as the index, so the entries of kDrillKindNames have to stand
    // in the order of the enum.
    const DrillKindName& name = kDrillKindNames[static_cast<std::size_t>(kind)];
    for (StakeLevel level : {StakeLevel::kFixedUnit, StakeLevel::kMixedAmounts}) {
      StandardRandom rng;
      // A new generator with the same seed for each kind and level keeps every run repeatable and
      // independent of the kinds dealt before it.
      rng.seed_random(7);
      // Collects the distinct dice totals of the 150 questions. More than one is required, except
      // for laid odds: these win on the seven alone, so one total is enough there.
      std::set<int> totals;
      float largest = 0;
      for (int n = 0; n < 150; ++n) {
        const DrillQuestion q = deal_drill(name.kind, level, rng);
        // Adds the kind and the question number to any failure inside this pass, since all passes
        // share the same checks.
        SCOPED_TRACE(std::string(name.key) + " " + std::to_string(n));
        // A question without items would slip through the loop over them unnoticed, so it ends the
        // test here.
        ASSERT_FALSE(q.items.empty());
        EXPECT_EQ(q.kind, name.kind);
        totals.insert(q.layout.total());
        for (const DrillItem& item : q.items) {
          if (name.kind == DrillKind::kWhatRollDoes) {
            EXPECT_TRUE(item.expected == "w" || item.expected == "l" || item.expected == "s");
          } else {
            // stoi stops at a decimal point and would read "22.50" as 22, so the next check is
            // what rules out cents.
            EXPECT_GT(std::stoi(item.expected), 0) << item.working;
            EXPECT_EQ(item.expected.find('.'), std::string::npos) << item.working;
          }
        }
        for (const DealtBet& b : q.layout.bets) {
          // Odds are left out because they follow from the flat bet and the multiple: double odds
          // laid against the four behind a $10 don't pass come to $40, over the bound although the
          // flat stake is small.
          if (b.spot != S::kPassLineOdds && b.spot != S::kComeOddsOnBox &&
              b.spot != S::kDontPassOdds && b.spot != S::kDontComeOddsOnBox) {
            largest = std::max(largest, b.stake);
          }
        }
      }
      // The bound of 30 tells the levels apart: fixed units may not go above it, while mixed
      // amounts must do so at least once in the 150 questions.
      if (level == StakeLevel::kFixedUnit) {
        EXPECT_LE(largest, 30) << name.key;
      } else {
        EXPECT_GT(largest, 30) << name.key;
      }
      // The dice vary from question to question.
      EXPECT_GT(totals.size(), name.kind == DrillKind::kOddsLaid ? 0u : 1u) << name.key;
    }
  }
}

TEST(DrillDealTest, KindsAreNamedByTheirKeys) {
  for (const DrillKindName& name : kDrillKindNames) {
    // The lookup is checked in both directions, so two kinds cannot share a key.
    EXPECT_EQ(drill_from_key(name.key), name.kind);
    EXPECT_EQ(drill_key(name.kind), name.key);
  }
  // A key that names no drill gives no value rather than some default kind.
  EXPECT_EQ(drill_from_key("hop"), std::nullopt);
  EXPECT_EQ(drill_from_key(""), std::nullopt);
}

}  // namespace
}  // namespace stickworth

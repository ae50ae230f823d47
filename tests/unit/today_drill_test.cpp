// The school at today's tables: its answers come from the rule set's
// settlement, and these hand tables say what a dealer would pay, so a drill
// that asked the wrong bets, read the wrong outcome, took the commission
// twice or named the wrong price fails here.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "school/drill.h"
#include "school/drill_session.h"
#include "table/rule_acceptance.h"

namespace stickworth {
namespace {

using T = BetType;

struct Expected {
  std::string expected;
  std::string working;
  std::string asks = "pays";
};

struct TodayCase {
  const char* name;
  DrillKind kind;
  int point;
  std::vector<TodayBet> bets;
  int first_die;
  int second_die;
  std::vector<Expected> answers;  // none: the table refuses the layout or nothing is asked
  bool up_front = false;          // the commission charged with the bet
};

void PrintTo(const TodayCase& c, std::ostream* os) { *os << c.name; }

bool is_odds(BetType type) { return type == BetType::kOdds || type == BetType::kLaidOdds; }

TodayBet bet(T type, int dollars, int number = 0, int second = 0) {
  return {.bet = {.type = type, .number = number, .second = second, .stake = in_cents(dollars)}};
}
TodayBet odds(T type, int dollars, int number, T behind) {
  TodayBet b = bet(type, dollars, number);
  b.behind = behind;
  return b;
}

// The vegas table: a $5 minimum, a $20 buy minimum, 5% on the win rounded
// down with $1 the least, 3-4-5x odds, hops 15 and 30 to 1, the field 3x on 12.
const TodayCase kCases[] = {
    // The horn: a quarter of it on each of 2, 3, 11 and 12.
    {"HornOnTwelve",
     DrillKind::kHorn,
     6,
     {bet(T::kHorn, 8)},
     6,
     6,
     {{"54", "Horn, $8: $2 on the 12 at 30 to 1, $60, less the other $6, $54"}}},
    {"HornOnThree",
     DrillKind::kHorn,
     6,
     {bet(T::kHorn, 20)},
     1,
     2,
     {{"60", "Horn, $20: $5 on the 3 at 15 to 1, $75, less the other $15, $60"}}},
    {"HornUnderTheMinimumRefused", DrillKind::kHorn, 6, {bet(T::kHorn, 4)}, 6, 6, {}},
    {"HornOnSevenAsksNothing", DrillKind::kHorn, 6, {bet(T::kHorn, 8)}, 3, 4, {}},
    // Horn high: two of its five units on its number.
    {"HornHighOnItsNumber",
     DrillKind::kHorn,
     8,
     {bet(T::kHornHigh, 5, 12)},
     6,
     6,
     {{"57", "Horn high 12, $5: $2 on the 12 at 30 to 1, $60, less the other $3, $57"}}},
    {"HornHighOnAnother",
     DrillKind::kHorn,
     8,
     {bet(T::kHornHigh, 10, 12), bet(T::kHorn, 12)},
     5,
     6,
     {{"22", "Horn high 12, $10: $2 on the 11 at 15 to 1, $30, less the other $8, $22"},
      {"36", "Horn, $12: $3 on the 11 at 15 to 1, $45, less the other $9, $36"}}},
    // C&E: half on any craps, half on eleven; the world: the horn and any seven.
    {"CeOnEleven",
     DrillKind::kCeWorld,
     5,
     {bet(T::kCe, 10)},
     6,
     5,
     {{"70", "C&E, $10: $5 on the 11 at 15 to 1, $75, less the other $5, $70"}}},
    {"CeOnCraps",
     DrillKind::kCeWorld,
     5,
     {bet(T::kCe, 10), bet(T::kWorld, 10)},
     1,
     1,
     {{"30", "C&E, $10: $5 on craps at 7 to 1, $35, less the other $5, $30"},
      {"52", "World, $10: $2 on the 2 at 30 to 1, $60, less the other $8, $52"}}},
    {"CeInOddDollarsRefused", DrillKind::kCeWorld, 5, {bet(T::kCe, 7)}, 6, 5, {}},
    {"WorldOnSevenIsAPushAndAsksNothing", DrillKind::kCeWorld, 5, {bet(T::kWorld, 5)}, 3, 4, {}},
    // Hops: one pair of faces for one roll.
    {"HopEasy",
     DrillKind::kHops,
     9,
     {bet(T::kHop, 5, 2, 4), bet(T::kHop, 10, 3, 3)},
     4,
     2,
     {{"75", "Hop 2-4, $5: 15 to 1, $75"}}},
    {"HopHard",
     DrillKind::kHops,
     9,
     {bet(T::kHop, 5, 2, 4), bet(T::kHop, 10, 3, 3)},
     3,
     3,
     {{"300", "Hop 3-3, $10: 30 to 1, $300"}}},
    // Buy and lay: true odds, 5% of the bet or of the lay's win, down to the
    // dollar, $1 the least; the pay asked net of it, then the commission.
    {"BuyFour",
     DrillKind::kBuyLay,
     6,
     {bet(T::kBuy, 20, 4)},
     2,
     2,
     {{"39", "Buy 4, $20: pays 2 to 1, $40, less $1 commission, $39", "pays, less the commission"},
      {"1", "Buy 4, $20: commission 5% of the $20 bet, $1", "commission"}}},
    {"BuyTenRoundedDown",
     DrillKind::kBuyLay,
     6,
     {bet(T::kBuy, 25, 10), bet(T::kLay, 40, 4)},
     6,
     4,
     {{"49", "Buy 10, $25: pays 2 to 1, $50, less $1 commission, $49", "pays, less the commission"},
      {"1", "Buy 10, $25: commission 5% of the $25 bet is $1.25, taken as $1", "commission"}}},
    {"BuySixAsAPlaceBetPays",
     DrillKind::kBuyLay,
     5,
     {bet(T::kBuy, 30, 6)},
     3,
     3,
     {{"35", "Buy 6, $30: pays 6 to 5, $36, less $1 commission, $35", "pays, less the commission"},
      {"1", "Buy 6, $30: commission 5% of the $30 bet is $1.50, taken as $1", "commission"}}},
    {"LaysOnTheSeven",
     DrillKind::kBuyLay,
     5,
     {bet(T::kLay, 40, 4), bet(T::kBuy, 20, 8), bet(T::kLay, 60, 9)},
     3,
     4,
     {{"19", "Lay 4, $40: pays 1 to 2, $20, less $1 commission, $19", "pays, less the commission"},
      {"1", "Lay 4, $40: commission 5% of the $20 it wins, $1", "commission"},
      {"38", "Lay 9, $60: pays 2 to 3, $40, less $2 commission, $38", "pays, less the commission"},
      {"2", "Lay 9, $60: commission 5% of the $40 it wins, $2", "commission"}}},
    {"BuyUnderTheBuyMinimumRefused", DrillKind::kBuyLay, 6, {bet(T::kBuy, 15, 4)}, 2, 2, {}},
    {"LayWinningUnderTheBuyMinimumRefused",
     DrillKind::kBuyLay,
     6,
     {bet(T::kLay, 30, 10)},
     3,
     4,
     {}},
    {"BuyWithTheCommissionPaidUpFront",
     DrillKind::kBuyLay,
     6,
     {bet(T::kBuy, 20, 4)},
     2,
     2,
     {{"40", "Buy 4, $20: pays 2 to 1, $40, its commission paid with the bet",
       "pays (commission paid with the bet)"},
      {"1", "Buy 4, $20: commission 5% of the $20 bet, $1, paid with the bet",
       "commission paid with it"}},
     true},
    // Odds at 3-4-5x: taken up to 3x on 4 and 10, 4x on 5 and 9, 5x on 6
    // and 8; laid to win as much.
    {"FiveTimesOddsOnSix",
     DrillKind::kOddsTaken,
     6,
     {bet(T::kPass, 10, 6), odds(T::kOdds, 50, 6, T::kPass)},
     4,
     2,
     {{"10", "Pass line, $10: even money, $10"},
      {"60", "Pass line odds, $50: ten units of $5 at 6 to 5, $60"}}},
    {"FourTimesOddsOnAComeFive",
     DrillKind::kOddsTaken,
     8,
     {bet(T::kPass, 10, 8), bet(T::kCome, 10, 5), odds(T::kOdds, 40, 5, T::kCome)},
     1,
     4,
     {{"10", "Come on 5, $10: even money, $10"},
      {"60", "Come odds on 5, $40: twenty units of $2 at 3 to 2, $60"}}},
    {"MoreThanFiveTimesRefused",
     DrillKind::kOddsTaken,
     6,
     {bet(T::kPass, 10, 6), odds(T::kOdds, 60, 6, T::kPass)},
     4,
     2,
     {}},
    {"ThreeTimesLaidOnFour",
     DrillKind::kOddsLaid,
     4,
     {bet(T::kDontPass, 10, 4), odds(T::kLaidOdds, 60, 4, T::kDontPass)},
     5,
     2,
     {{"10", "Don't pass, $10: even money, $10"},
      {"30", "Don't pass odds, $60: 30 units of $2 at 1 to 2, $30"}}},
    {"LaidPastTheMultipleRefused",
     DrillKind::kOddsLaid,
     4,
     {bet(T::kDontPass, 10, 4), odds(T::kLaidOdds, 62, 4, T::kDontPass)},
     5,
     2,
     {}},
    // The field triples the 12 at vegas.
    {"FieldTripleTwelve",
     DrillKind::kPropositions,
     6,
     {bet(T::kField, 10)},
     6,
     6,
     {{"30", "Field, $10: 3 to 1, $30"}}},
    // Several bets on one roll, the whole asked; the fate of each.
    {"MixedPlaceAndHop",
     DrillKind::kMixed,
     4,
     {bet(T::kPass, 10, 4), bet(T::kPlace, 12, 6), bet(T::kField, 5), bet(T::kHop, 5, 3, 3)},
     3,
     3,
     {{"164", "The whole payout: Place 6 $14, Hop 3-3 $150, $164"}}},
    {"WhatASevenDoes",
     DrillKind::kWhatRollDoes,
     8,
     {bet(T::kPass, 10, 8), bet(T::kBuy, 20, 4), bet(T::kLay, 40, 10), bet(T::kHorn, 8),
      bet(T::kHop, 5, 2, 5), bet(T::kHardway, 5, 6)},
     5,
     2,
     {{"l", "Pass line, $10: loses"},
      {"l", "Buy 4, $20: loses"},
      {"w", "Lay 10, $40: wins"},
      {"l", "Horn, $8: loses"},
      {"w", "Hop 2-5, $5: wins"},
      {"l", "Hard 6, $5: loses"}}},
    {"WhatAnElevenDoes",
     DrillKind::kWhatRollDoes,
     8,
     {bet(T::kPass, 10, 8), bet(T::kBuy, 20, 4), bet(T::kCe, 10), bet(T::kHardway, 5, 6)},
     5,
     6,
     {{"s", "Pass line, $10: stays"},
      {"s", "Buy 4, $20: stays"},
      {"w", "C&E, $10: wins"},
      {"s", "Hard 6, $5: stays"}}},
    // Change: the payout of the roll in the fewest chips, largest first,
    // none larger than the payout asked.
    {"ChangeOfAPlaceSix",
     DrillKind::kChange,
     5,
     {bet(T::kPlace, 30, 6)},
     3,
     3,
     {{"1", "Pay $35: 1 of $25, 2 of $5", "$25 chips"},
      {"2", "Pay $35: 1 of $25, 2 of $5", "$5 chips"},
      {"0", "Pay $35: 1 of $25, 2 of $5", "$1 chips"}}},
    {"ChangeOfTheWholeRoll",
     DrillKind::kChange,
     5,
     {bet(T::kPlace, 30, 6), bet(T::kHardway, 25, 6), bet(T::kField, 10)},
     3,
     3,
     {{"2", "Pay $260: 2 of $100, 2 of $25, 2 of $5", "$100 chips"},
      {"2", "Pay $260: 2 of $100, 2 of $25, 2 of $5", "$25 chips"},
      {"2", "Pay $260: 2 of $100, 2 of $25, 2 of $5", "$5 chips"},
      {"0", "Pay $260: 2 of $100, 2 of $25, 2 of $5", "$1 chips"}}},
    {"ChangeOfCentsAsksNothing",
     DrillKind::kChange,
     5,
     {bet(T::kPass, 5, 5), odds(T::kOdds, 5, 5, T::kPass)},
     1,
     4,
     {}},
};

class TodayDrillAnswerTest : public ::testing::TestWithParam<TodayCase> {};

TEST_P(TodayDrillAnswerTest, TheRuleSetSettlesAsTheHandTableSays) {
  const TodayCase& c = GetParam();
  RuleSet rules = *built_in_rule_set("vegas");
  if (c.up_front) rules.commission.charged = Charged::kUpFront;
  Layout layout{.bets = {},
                .point = c.point,
                .first_die = c.first_die,
                .second_die = c.second_die,
                .today = c.bets};
  const std::vector<DrillItem> items = settle_drill(c.kind, rules, layout);
  ASSERT_EQ(items.size(), c.answers.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].expected, c.answers[i].expected) << i;
    if (c.kind == DrillKind::kWhatRollDoes) {
      EXPECT_EQ(items[i].answer, AnswerKind::kFate);
    } else if (c.kind == DrillKind::kChange) {
      EXPECT_EQ(items[i].answer, AnswerKind::kCount);
    }
    EXPECT_EQ(items[i].working, c.answers[i].working) << i;
    if (c.kind != DrillKind::kWhatRollDoes) {
      EXPECT_EQ(items[i].asks, c.answers[i].asks) << i;
    }
    // The working begins with the question's prompt.
    EXPECT_EQ(c.answers[i].working.rfind(items[i].prompt + ":", 0), 0u) << items[i].prompt;
  }
}

INSTANTIATE_TEST_SUITE_P(AtVegas, TodayDrillAnswerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A stack brought to be coloured up, and the classic table's payouts too.
TEST(ChangeDrillTest, AStackIsColouredUpInTheFewestChips) {
  Layout layout;
  layout.stack = {0, 0, 19, 7, 4};  // 19 of $25, 7 of $5, 4 of $1: $514
  for (const RuleSet& rules : {classic_rules(), *built_in_rule_set("vegas")}) {
    const std::vector<DrillItem> items = settle_drill(DrillKind::kChange, rules, layout);
    const std::vector<std::pair<std::string, std::string>> chips = {{"$500 chips", "1"},
                                                                    {"$100 chips", "0"},
                                                                    {"$25 chips", "0"},
                                                                    {"$5 chips", "2"},
                                                                    {"$1 chips", "4"}};
    ASSERT_EQ(items.size(), chips.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
      EXPECT_EQ(items[i].prompt, "Colour up 19 of $25, 7 of $5 and 4 of $1");
      EXPECT_EQ(items[i].asks, chips[i].first);
      EXPECT_EQ(items[i].expected, chips[i].second);
      EXPECT_EQ(items[i].working, "The stack, $514: 1 of $500, 2 of $5, 4 of $1");
    }
  }
  EXPECT_EQ(stack_text(layout.stack), "19 of $25, 7 of $5 and 4 of $1");
  // A classic place 6 of $30 on a 6: $35.
  const Layout place{.bets = {{.spot = BetSpot::kPlaceOnBox, .box = 2, .stake = 30}},
                     .point = 4,
                     .first_die = 3,
                     .second_die = 3};
  const std::vector<DrillItem> paid = settle_drill(DrillKind::kChange, place);
  ASSERT_EQ(paid.size(), 3u);
  EXPECT_EQ(paid[0].working, "Pay $35: 1 of $25, 2 of $5");
}

// Which tables deal which drills: the classic table none of today's bets, a
// crapless table no don't side.
TEST(DrillDealtTest, EachTableDealsTheKindsOfItsBets) {
  const std::set<DrillKind> todays = {DrillKind::kHorn, DrillKind::kCeWorld, DrillKind::kHops,
                                      DrillKind::kBuyLay};
  for (const DrillKindName& name : kDrillKindNames) {
    SCOPED_TRACE(std::string(name.key));
    EXPECT_EQ(drill_dealt(name.kind, classic_rules()), !todays.contains(name.kind));
    EXPECT_TRUE(drill_dealt(name.kind, *built_in_rule_set("vegas")));
    EXPECT_EQ(drill_dealt(name.kind, *built_in_rule_set("crapless")),
              name.kind != DrillKind::kOddsLaid);
  }
  EXPECT_TRUE(is_classic(classic_rules()));
  EXPECT_FALSE(is_classic(*built_in_rule_set("vegas")));
  RuleSet no_horn = *built_in_rule_set("vegas");
  no_horn.horn_bets = false;
  no_horn.hop_easy = no_horn.hop_hard = Pay{};
  EXPECT_FALSE(drill_dealt(DrillKind::kHorn, no_horn));
  EXPECT_FALSE(drill_dealt(DrillKind::kHops, no_horn));
  EXPECT_TRUE(drill_dealt(DrillKind::kBuyLay, no_horn));
  // A table whose limits take no stake of a kind does not deal it, rather
  // than look for a layout for ever: $7 only, where place bets come in $5
  // and $6 units. A stack to colour up needs no stake.
  RuleSet seven = *built_in_rule_set("vegas");
  seven.minimum = seven.maximum = seven.buy_minimum = in_cents(7);
  EXPECT_FALSE(drill_dealt(DrillKind::kPlace, seven));
  EXPECT_FALSE(drill_dealt(DrillKind::kBuyLay, seven));
  EXPECT_TRUE(drill_dealt(DrillKind::kChange, seven));
}

// Every kind dealt at today's tables at both levels: every bet is one the
// table takes, the question has answers in whole dollars, a payout drill's
// dice pay, a buy or lay is asked its commission after its pay, and the
// fixed level deals odds at the table's whole multiple.
TEST(TodayDrillDealTest, EveryKindDealsQuestionsTheTableTakes) {
  for (const char* table : {"vegas", "crapless", "high-odds"}) {
    const RuleSet& rules = *built_in_rule_set(table);
    for (const DrillKind kind : drills_dealt(rules)) {
      for (StakeLevel level : {StakeLevel::kFixedUnit, StakeLevel::kMixedAmounts}) {
        StandardRandom rng;
        rng.seed_random(11);
        std::set<int> totals;
        for (int n = 0; n < 60; ++n) {
          const DrillQuestion q = deal_drill(kind, level, rules, rng);
          SCOPED_TRACE(std::string(table) + " " + std::string(drill_key(kind)) + " " +
                       std::to_string(n));
          ASSERT_FALSE(q.items.empty());
          EXPECT_EQ(q.kind, kind);
          EXPECT_TRUE(q.layout.bets.empty());
          // The layout settles again to the same questions.
          const std::vector<DrillItem> again = settle_drill(kind, rules, q.layout);
          ASSERT_EQ(again.size(), q.items.size());
          totals.insert(q.layout.total());
          for (std::size_t i = 0; i < q.items.size(); ++i) {
            const DrillItem& item = q.items[i];
            EXPECT_EQ(item.expected, again[i].expected);
            if (item.answer == AnswerKind::kFate) continue;
            EXPECT_EQ(item.expected.find('.'), std::string::npos) << item.working;
            if (item.answer == AnswerKind::kDollars) {
              EXPECT_GT(std::stoi(item.expected), 0) << item.working;
            }
            if (item.asks == "commission") {
              ASSERT_GT(i, 0u);
              EXPECT_EQ(q.items[i - 1].asks, "pays, less the commission");
              EXPECT_EQ(q.items[i - 1].prompt, item.prompt);
            }
          }
          // The fixed level lays and takes odds to the table's whole multiple.
          for (const TodayBet& b : q.layout.today) {
            if (level != StakeLevel::kFixedUnit || !is_odds(b.bet.type)) continue;
            const auto flat =
                std::find_if(q.layout.today.begin(), q.layout.today.end(), [&](const TodayBet& f) {
                  return f.bet.type == b.behind && f.bet.number == b.bet.number;
                });
            ASSERT_NE(flat, q.layout.today.end());
            EXPECT_EQ(b.bet.stake, most_odds(rules, b.bet.type, b.bet.number, flat->bet.stake));
          }
        }
        // The dice vary from question to question; odds laid are paid on a 7.
        if (kind != DrillKind::kChange && kind != DrillKind::kOddsLaid) {
          EXPECT_GT(totals.size(), 1u) << drill_key(kind);
        }
      }
    }
  }
}

// A session at vegas with no drill named deals every kind the table deals
// in turn; one at the classic table leaves out the kinds it does not deal.
TEST(TodayDrillDealTest, ASessionDealsTheKindsOfItsTable) {
  StandardRandom rng;
  rng.seed_random(3);
  SchoolSettings vegas{.kinds = {}, .rules = *built_in_rule_set("vegas"), .layouts = kDrillKinds};
  DrillSession at_vegas(vegas, rng);
  std::vector<DrillKind> dealt;
  while (!at_vegas.over()) {
    dealt.push_back(at_vegas.question().kind);
    const std::size_t items = at_vegas.question().items.size();
    for (std::size_t i = 0; i < items; ++i) at_vegas.answer(at_vegas.item().expected, 1.0);
  }
  EXPECT_EQ(dealt, drills_dealt(vegas.rules));
  EXPECT_EQ(dealt.size(), static_cast<std::size_t>(kDrillKinds));

  SchoolSettings classic{.kinds = {DrillKind::kHops, DrillKind::kPlace}, .layouts = 2};
  DrillSession at_classic(classic, rng);
  EXPECT_EQ(at_classic.settings().kinds, std::vector<DrillKind>{DrillKind::kPlace});
  EXPECT_FALSE(at_classic.question().layout.bets.empty());
}

}  // namespace
}  // namespace stickworth

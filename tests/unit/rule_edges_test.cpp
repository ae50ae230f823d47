// The exact edge of every bet kind under the built-in tables and a table
// file, worked out by the chain from the rules, against the fractions
// worked out by hand from the dice below. The textbook figures of today's
// tables are among them, to the thousandth of a percent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simulator/bet_kinds.h"
#include "simulator/payouts.h"
#include "table/rule_edges.h"
#include "table/table_file.h"

namespace stickworth::testing {
namespace {

struct EdgeCase {
  std::string table;
  Bet bet;
  // Loss per dollar put down (stake and any commission paid up front),
  // pushes counted as decided.
  double edge;
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.table << " " << bet_name(c.bet); }

Bet on(BetType type, int number = 0, int second = 0) {
  return {.type = type, .number = number, .second = second};
}

// A table file of its own: vegas with a stingy field, the commission up
// front and rounded up, 10x odds, a fire bet of two steps and all/tall/small
// cut to 150 and 30 to 1.
constexpr const char* kHouseFile = R"(base = "vegas"
name = "Downtown"
odds = 10
[field]
12 = "2 to 1"
[commission]
charged = "up-front"
rounding = "up"
[fire]
4 = "9 to 1"
5 = "none"
6 = "199 to 1"
[all_tall_small]
all = "150 to 1"
tall = "30 to 1"
small = "30 to 1"
)";

const RuleSet& rules_of(const std::string& table) {
  static const RuleSet house = read_table_file(kHouseFile, "downtown.toml").table->rules;
  return table == "downtown" ? house : *built_in_rule_set(table);
}

// Chances of the totals, in 36ths.
constexpr double p(int ways) { return ways / 36.0; }
// A bet on a number of n ways against the 7's six, paid pay for 1 when it wins.
constexpr double number_edge(int n_ways, double pay_for_one) {
  return 1 - pay_for_one * n_ways / (n_ways + 6.0);
}
// The pass line: 8 ways to win at once, 4 to lose, each point made n:n+6.
constexpr double pass_edge() {
  double win = p(8);
  for (int n_ways : {3, 4, 5, 5, 4, 3}) win += p(n_ways) * n_ways / (n_ways + 6.0);
  return 1 - 2 * win;
}
// Crapless: only the 7 wins at once; 2, 3, 11 and 12 become points too.
constexpr double crapless_pass_edge() {
  double win = p(6);
  for (int n_ways : {1, 2, 3, 4, 5, 5, 4, 3, 2, 1}) win += p(n_ways) * n_ways / (n_ways + 6.0);
  return 1 - 2 * win;
}
// Don't pass: 3 ways to win at once, 1 push on 12, each point n:6 against it.
constexpr double dont_pass_edge() {
  double back = 2 * p(3) + p(1);
  for (int n_ways : {3, 4, 5, 5, 4, 3}) back += 2 * p(n_ways) * 6 / (n_ways + 6.0);
  return 1 - back;
}
// Buy of $20 on n: true odds, $1 commission on the win or up front.
constexpr double buy_on_win(int n_ways) { return n_ways / (n_ways + 6.0) / 20; }
constexpr double buy_up_front() { return 1.0 / 21; }
// Lay of stake on n to win $20 less $1: loses stake n_ways times in n_ways + 6.
constexpr double lay_on_win(int n_ways, double stake) {
  return 1 - (6 * (stake + 19) / (n_ways + 6.0)) / stake;
}

std::vector<EdgeCase> edge_cases() {
  std::vector<EdgeCase> cases;
  const double classic_field = 1 - (2 * p(14) + 3 * p(2));
  const double vegas_field = 1 - (2 * p(14) + 3 * p(1) + 4 * p(1));
  for (const std::string table : {"classic", "vegas", "crapless", "downtown"}) {
    const bool crapless = table == "crapless";
    const auto add = [&](Bet bet, double edge) { cases.push_back({table, bet, edge}); };
    add(on(BetType::kPass), crapless ? crapless_pass_edge() : pass_edge());
    add(on(BetType::kCome), crapless ? crapless_pass_edge() : pass_edge());
    if (!crapless) add(on(BetType::kDontPass), dont_pass_edge());
    add(on(BetType::kField), table == "classic"    ? classic_field
                             : table == "downtown" ? classic_field
                                                   : vegas_field);
    add(on(BetType::kAnySeven), 1 - 5 * p(6));
    add(on(BetType::kAnyCraps), 1 - 8 * p(4));
    add(on(BetType::kTwo), 1 - 31 * p(1));
    add(on(BetType::kThree), 1 - 16 * p(2));
    add(on(BetType::kHardway, 4), 1 - 8.0 / 9);
    add(on(BetType::kHardway, 8), 1 - 10.0 / 11);
    add(on(BetType::kBig6), number_edge(5, 2));
    add(on(BetType::kPlace, 4), number_edge(3, 2.8));
    add(on(BetType::kPlace, 5), number_edge(4, 2.4));
    add(on(BetType::kPlace, 6), number_edge(5, 13.0 / 6));
    add(on(BetType::kOdds, 5), 0);
    if (crapless) {
      add(on(BetType::kPlace, 2), number_edge(1, 6.5));
      add(on(BetType::kPlace, 11), number_edge(2, 3.75));
      add(on(BetType::kBuy, 12), buy_on_win(1));
      add(on(BetType::kOdds, 3), 0);
    }
    if (table == "classic") continue;
    const bool downtown = table == "downtown";
    add(on(BetType::kBuy, 4), downtown ? buy_up_front() : buy_on_win(3));
    add(on(BetType::kBuy, 6), downtown ? buy_up_front() : buy_on_win(5));
    if (!crapless) {
      add(on(BetType::kLay, 10), downtown ? 1.0 / 41 : lay_on_win(3, 40));
      add(on(BetType::kLay, 8), downtown ? 1.0 / 25 : lay_on_win(5, 24));
      add(on(BetType::kLay, 9), downtown ? 1.0 / 31 : lay_on_win(4, 30));
    }
    add(on(BetType::kPut, 4), number_edge(3, 2));
    add(on(BetType::kPut, 6), number_edge(5, 2));
    add(on(BetType::kHorn), 1 - (31 * p(1) * 2 + 16 * p(2) * 2) / 4);
    add(on(BetType::kHornHigh, 12), 1 - (31 * p(1) + 62 * p(1) + 16 * p(2) * 2) / 5);
    add(on(BetType::kHornHigh, 3), 1 - (31 * p(1) * 2 + 32 * p(2) + 16 * p(2)) / 5);
    add(on(BetType::kWorld), 1 - (31 * p(1) * 2 + 16 * p(2) * 2 + 5 * p(6)) / 5);
    add(on(BetType::kCe), 1 - (8 * p(4) + 16 * p(2)) / 2);
    add(on(BetType::kHop, 1, 2), 1 - 16 * p(2));
    add(on(BetType::kHop, 3, 3), 1 - 31 * p(1));
    // All/tall/small: the chance of every one of the bet's totals before a
    // 7, over the orders they can come in (by inclusion and exclusion).
    const auto all_before_seven = [](std::vector<int> totals) {
      double chance = 0;
      const int n = static_cast<int>(totals.size());
      for (int subset = 1; subset < (1 << n); ++subset) {
        double ways = 0;
        int size = 0;
        for (int i = 0; i < n; ++i) {
          if (subset & (1 << i)) {
            ways += 6 - (totals[i] > 7 ? totals[i] - 7 : 7 - totals[i]);
            ++size;
          }
        }
        chance += (size % 2 == 1 ? 1 : -1) * 6 / (6 + ways);
      }
      return 1 - chance;
    };
    const double small = all_before_seven({2, 3, 4, 5, 6});
    const double all = all_before_seven({2, 3, 4, 5, 6, 8, 9, 10, 11, 12});
    add(on(BetType::kSmall), 1 - (downtown ? 31 : 35) * small);
    add(on(BetType::kTall), 1 - (downtown ? 31 : 35) * small);
    add(on(BetType::kAll), 1 - (downtown ? 151 : 176) * all);
  }
  return cases;
}

class RuleEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(RuleEdgeTest, TheChainFindsTheEdgeWorkedOutByHand) {
  const EdgeCase& c = GetParam();
  const RuleSet& rules = rules_of(c.table);
  Bet bet = c.bet;
  bet.stake = quoted_stake(rules, bet);
  EXPECT_NEAR(exact_bet(rules, bet, phase_to_quote(bet)).edge(), c.edge, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(EveryKindEveryTable, RuleEdgeTest, ::testing::ValuesIn(edge_cases()));

// The figures players quote, as quoted, to three decimals of a percent.
TEST(RuleEdgeTest, TodaysTablesGiveTheTextbookFigures) {
  const RuleSet& vegas = *built_in_rule_set("vegas");
  RuleSet up_front = vegas;
  up_front.commission.charged = Charged::kUpFront;
  const auto edge = [](const RuleSet& rules, Bet bet) {
    bet.stake = quoted_stake(rules, bet);
    return 100 * exact_bet(rules, bet).edge();
  };
  EXPECT_NEAR(edge(vegas, on(BetType::kBuy, 4)), 1.667, 5e-4);
  EXPECT_NEAR(edge(up_front, on(BetType::kBuy, 10)), 4.762, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kLay, 4)), 1.667, 5e-4);
  EXPECT_NEAR(edge(up_front, on(BetType::kLay, 10)), 2.439, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kLay, 6)), 2.273, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kHorn)), 12.5, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kWorld)), 13.333, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kCe)), 11.111, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kHop, 2, 5)), 11.111, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kHop, 4, 4)), 13.889, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kField)), 2.778, 5e-4);
  EXPECT_NEAR(edge(*built_in_rule_set("crapless"), on(BetType::kPass)), 5.382, 5e-4);
  EXPECT_NEAR(100 * pass_with_full_odds(vegas, in_cents(10)).edge(), 0.374, 5e-4);
  // The fire bet at 24, 249 and 999 to 1, and small and all at 34 and 175.
  EXPECT_NEAR(edge(vegas, on(BetType::kFire)), 20.763, 5e-4);
  EXPECT_NEAR(edge(vegas, on(BetType::kSmall)), 7.76, 5e-3);
  EXPECT_NEAR(edge(vegas, on(BetType::kAll)), 7.46, 5e-3);
}

// Odds taken in full behind the pass line share its edge over all the
// money down: the flat bet's loss over the flat bet and the odds expected
// behind it.
TEST(RuleEdgeTest, FullOddsShareTheLineEdgeOverTheWholeAction) {
  for (const auto& [table, odds_per_flat] :
       {std::pair{"classic", 2 * 24 / 36.0}, std::pair{"vegas", (3 * 6 + 4 * 8 + 5 * 10) / 36.0},
        std::pair{"high-odds", 100 * 24 / 36.0}}) {
    const BetExpectation whole = pass_with_full_odds(*built_in_rule_set(table), in_cents(10));
    EXPECT_NEAR(whole.edge(), pass_edge() / (1 + odds_per_flat), 1e-12) << table;
  }
}

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

// The classic table's own settlement, chained the same way over the
// generator's dice, and the rules of the classic set find the same edge
// for every bet it deals: the two say the same rules.
TEST(RuleEdgeTest, TheClassicSetAgreesWithTheTablesOwnSettlement) {
  const std::pair<BetKind, Bet> kinds[] = {
      {BetKind::kPass, on(BetType::kPass)},          {BetKind::kDontPass, on(BetType::kDontPass)},
      {BetKind::kCome, on(BetType::kCome)},          {BetKind::kDontCome, on(BetType::kDontCome)},
      {BetKind::kField, on(BetType::kField)},        {BetKind::kAnySeven, on(BetType::kAnySeven)},
      {BetKind::kAnyCraps, on(BetType::kAnyCraps)},  {BetKind::kTwo, on(BetType::kTwo)},
      {BetKind::kThree, on(BetType::kThree)},        {BetKind::kEleven, on(BetType::kEleven)},
      {BetKind::kTwelve, on(BetType::kTwelve)},      {BetKind::kHard4, on(BetType::kHardway, 4)},
      {BetKind::kHard6, on(BetType::kHardway, 6)},   {BetKind::kHard8, on(BetType::kHardway, 8)},
      {BetKind::kHard10, on(BetType::kHardway, 10)}, {BetKind::kBig6, on(BetType::kBig6)},
      {BetKind::kBig8, on(BetType::kBig8)},          {BetKind::kPlace4, on(BetType::kPlace, 4)},
      {BetKind::kPlace5, on(BetType::kPlace, 5)},    {BetKind::kPlace6, on(BetType::kPlace, 6)},
      {BetKind::kPlace8, on(BetType::kPlace, 8)},    {BetKind::kPlace9, on(BetType::kPlace, 9)},
      {BetKind::kPlace10, on(BetType::kPlace, 10)},
  };
  const FaceChances faces = face_chances();
  for (const auto& [kind, kind_bet] : kinds) {
    Bet bet = kind_bet;
    bet.stake = quoted_stake(classic_rules(), bet);
    EXPECT_NEAR(exact_bet(classic_rules(), bet, phase_to_quote(bet), faces).edge(),
                exact_edges()[ledger_line(kind)], 1e-9)
        << kind_name(kind);
  }
}

}  // namespace
}  // namespace stickworth::testing

// The house edge of every bet, measured over millions of rolls of a seeded
// generator through the real settlement, against the edge these payouts give
// in theory.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdio>
#include <string>

#include "game/console.h"
#include "game/initial_state.h"
#include "settlement/dice_roll.h"
#include "settlement/settle_roll.h"
#include "support/build_budget.h"
#include "support/scripted_platform.h"

namespace stickworth::testing {
namespace {

// Standard errors either side of the theoretical edge that a measurement may
// fall in.
constexpr double kZ = 4.0;

struct EdgeCase {
  const char* name;
  // Loss per dollar staked, pushes counted as decided bets.
  double edge;
  int bets;  // decided bets to measure in an optimised build
  float stake;
  // Puts the bet down when it may be; n counts the bets put down before.
  bool (*lay)(TableState& s, float stake, int n);
  // The bet is still waiting to be decided.
  bool (*open)(const TableState& s);
};

void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.name; }

bool any_of(const std::array<float, 6>& bets) {
  for (float bet : bets) {
    if (bet > 0) return true;
  }
  return false;
}

template <int Slot>
bool lay_one_roll(TableState& s, float stake, int) {
  s.entry_bets[Slot] = stake;
  return true;
}
bool never_open(const TableState&) { return false; }

template <int Index>
bool lay_hardway(TableState& s, float stake, int) {
  s.hardway_bets[Index] = stake;
  return true;
}
template <int Index>
bool hardway_open(const TableState& s) {
  return s.hardway_bets[Index] > 0;
}

template <int Box>
bool lay_place(TableState& s, float stake, int) {
  s.place_bets[Box] = stake;
  return true;
}
template <int Box>
bool place_open(const TableState& s) {
  return s.place_bets[Box] > 0;
}

// Odds on their own, without the flat bet they normally back: the rules
// settle them the same way, so their edge can be measured apart.
const EdgeCase kCases[] = {
    // Pass and come: 7/495. Don't pass and don't come bar 12: 3/220.
    {"PassLine", 7.0 / 495, 30000, 10,
     [](TableState& s, float stake, int) {
       if (!s.coming_out) return false;
       s.pass_come_bet() = stake;
       return true;
     },
     [](const TableState& s) { return s.pass_line_bet > 0; }},
    {"DontPass", 3.0 / 220, 30000, 10,
     [](TableState& s, float stake, int) {
       if (!s.coming_out) return false;
       s.dont_pass_come_bet() = stake;
       return true;
     },
     [](const TableState& s) { return s.dont_pass_bet > 0; }},
    {"Come", 7.0 / 495, 30000, 10,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.pass_come_bet() = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.come_bets); }},
    {"DontCome", 3.0 / 220, 30000, 10,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.dont_pass_come_bet() = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.dont_come_bets); }},
    // Odds are paid at true odds: no edge. Amounts that every point pays in
    // whole dollars.
    {"PassOdds", 0, 15000, 30,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.pass_odds_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.pass_odds_bet > 0; }},
    {"DontPassOdds", 0, 15000, 60,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.dont_pass_odds_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.dont_pass_odds_bet > 0; }},
    // On every box in turn; returned when off on the come-out.
    {"ComeOdds", 0, 15000, 30,
     [](TableState& s, float stake, int n) {
       s.come_odds_bets[n % 6] = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.come_odds_bets); }},
    {"DontComeOdds", 0, 15000, 60,
     [](TableState& s, float stake, int n) {
       s.dont_come_odds_bets[n % 6] = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.dont_come_odds_bets); }},
    // Field: 14 ways at 1:1 and 2 at 2:1 against 20: 2/36.
    {"Field", 2.0 / 36, 50000, 10, lay_one_roll<2>, never_open},
    // Any seven 4:1: 1/6. Any craps 7:1: 4/36. Two and twelve 30:1: 5/36.
    // Three and eleven 15:1: 4/36.
    {"AnySeven", 6.0 / 36, 40000, 10, lay_one_roll<3>, never_open},
    {"AnyCraps", 4.0 / 36, 40000, 10, lay_one_roll<4>, never_open},
    {"Two", 5.0 / 36, 50000, 10, lay_one_roll<5>, never_open},
    {"Twelve", 5.0 / 36, 50000, 10, lay_one_roll<6>, never_open},
    {"Three", 4.0 / 36, 40000, 10, lay_one_roll<7>, never_open},
    {"Eleven", 4.0 / 36, 40000, 10, lay_one_roll<8>, never_open},
    // Hard 4 and 10 at 7:1 against 8 ways: 1/9. Hard 6 and 8 at 9:1
    // against 10 ways: 1/11.
    {"Hard4", 1.0 / 9, 15000, 5, lay_hardway<0>, hardway_open<0>},
    {"Hard6", 1.0 / 11, 20000, 5, lay_hardway<1>, hardway_open<1>},
    {"Hard8", 1.0 / 11, 20000, 5, lay_hardway<2>, hardway_open<2>},
    {"Hard10", 1.0 / 9, 15000, 5, lay_hardway<3>, hardway_open<3>},
    // Big 6 and 8 at even money, 5 ways against 6: 1/11.
    {"Big6", 1.0 / 11, 20000, 10,
     [](TableState& s, float stake, int) {
       s.big6_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.big6_bet > 0; }},
    {"Big8", 1.0 / 11, 20000, 10,
     [](TableState& s, float stake, int) {
       s.big8_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.big8_bet > 0; }},
    // Place 4 and 10 at 9:5, 3 ways against 6: 1/15. Place 5 and 9 at 7:5,
    // 4 against 6: 1/25. Place 6 and 8 at 7:6, 5 against 6: 1/66.
    {"Place4", 1.0 / 15, 20000, 30, lay_place<0>, place_open<0>},
    {"Place5", 1.0 / 25, 20000, 30, lay_place<1>, place_open<1>},
    {"Place6", 1.0 / 66, 20000, 30, lay_place<2>, place_open<2>},
    {"Place8", 1.0 / 66, 20000, 30, lay_place<3>, place_open<3>},
    {"Place9", 1.0 / 25, 20000, 30, lay_place<4>, place_open<4>},
    {"Place10", 1.0 / 15, 20000, 30, lay_place<5>, place_open<5>},
};

class HouseEdgeTest : public ::testing::TestWithParam<EdgeCase> {
 protected:
  StandardRandom rng;
  TableState s;
  RollEvents events{false};
};

TEST_P(HouseEdgeTest, AgreesWithTheTheoreticalEdge) {
  const EdgeCase& c = GetParam();
  set_initial_state(s, rng);
  s.dice_total = 7;
  s.coming_out = true;
  rng.seed_random(20240611);

  const int bets = c.bets / kBudgetDivisor;
  double sum = 0;
  double sum_of_squares = 0;
  long rolls = 0;
  int decided = 0;
  int laid = 0;
  bool in_play = false;
  while (decided < bets) {
    // Only this bet is ever on the table, so the money it brings back is
    // all the money there is.
    if (!in_play) {
      s.bankroll = 0;
      s.bets_on_table = 0;
      if (c.lay(s, c.stake, laid)) {
        ++laid;
        in_play = true;
        s.bankroll = -c.stake;
        s.bets_on_table = c.stake;
      }
    }
    roll_step(s, rng, events);
    ++rolls;
    if (in_play && !c.open(s)) {
      ASSERT_EQ(s.bets_on_table, 0) << "a decided bet left money on the table";
      const double result = (s.bankroll + s.bets_on_table) / c.stake;
      sum += result;
      sum_of_squares += result * result;
      ++decided;
      in_play = false;
    }
  }
  const double mean = sum / decided;
  const double spread = std::sqrt(sum_of_squares / decided - mean * mean);
  const double half_width = kZ * spread / std::sqrt(static_cast<double>(decided));
  const double measured = -mean;
  EXPECT_NEAR(measured, c.edge, half_width)
      << c.name << " over " << decided << " bets and " << rolls << " rolls";
  RecordProperty("rolls", std::to_string(rolls));
  RecordProperty("measured_edge", std::to_string(measured));
  RecordProperty("half_width", std::to_string(half_width));
}

INSTANTIATE_TEST_SUITE_P(EveryBet, HouseEdgeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace stickworth::testing

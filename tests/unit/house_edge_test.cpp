// The house edge of every bet, worked out exactly through the real
// settlement: every way the two dice can fall, from every table the bet can
// be put down on and every table it passes through until it is decided,
// against the edge these payouts give in theory. A payout off by any amount,
// however small a bet it is on, moves the edge off its fraction.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "simulator/bet_kinds.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

struct EdgeCase {
  const char* name;
  // Loss per dollar staked, pushes counted as decided bets.
  double edge;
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
  s.one_roll_bets[Slot] = stake;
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
// settle them the same way, so their edge can be worked out apart.
const EdgeCase kCases[] = {
    // Pass and come: 7/495. Don't pass and don't come bar 12: 3/220.
    {"PassLine", 7.0 / 495, 10,
     [](TableState& s, float stake, int) {
       if (!s.coming_out) return false;
       s.pass_line_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.pass_line_bet > 0; }},
    {"DontPass", 3.0 / 220, 10,
     [](TableState& s, float stake, int) {
       if (!s.coming_out) return false;
       s.dont_pass_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.dont_pass_bet > 0; }},
    {"Come", 7.0 / 495, 10,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.come_area_bet = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.come_bets); }},
    {"DontCome", 3.0 / 220, 10,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.dont_come_area_bet = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.dont_come_bets); }},
    // Odds are paid at true odds: no edge. Amounts that every point pays in
    // whole dollars.
    {"PassOdds", 0, 30,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.pass_odds_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.pass_odds_bet > 0; }},
    {"DontPassOdds", 0, 60,
     [](TableState& s, float stake, int) {
       if (s.coming_out) return false;
       s.dont_pass_odds_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.dont_pass_odds_bet > 0; }},
    // On every box in turn; returned when off on the come-out.
    {"ComeOdds", 0, 30,
     [](TableState& s, float stake, int n) {
       s.come_odds_bets[n % 6] = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.come_odds_bets); }},
    {"DontComeOdds", 0, 60,
     [](TableState& s, float stake, int n) {
       s.dont_come_odds_bets[n % 6] = stake;
       return true;
     },
     [](const TableState& s) { return any_of(s.dont_come_odds_bets); }},
    // Field: 14 ways at 1:1 and 2 at 2:1 against 20: 2/36.
    {"Field", 2.0 / 36, 10, lay_one_roll<0>, never_open},
    // Any seven 4:1: 1/6. Any craps 7:1: 4/36. Two and twelve 30:1: 5/36.
    // Three and eleven 15:1: 4/36.
    {"AnySeven", 6.0 / 36, 10, lay_one_roll<1>, never_open},
    {"AnyCraps", 4.0 / 36, 10, lay_one_roll<2>, never_open},
    {"Two", 5.0 / 36, 10, lay_one_roll<3>, never_open},
    {"Twelve", 5.0 / 36, 10, lay_one_roll<4>, never_open},
    {"Three", 4.0 / 36, 10, lay_one_roll<5>, never_open},
    {"Eleven", 4.0 / 36, 10, lay_one_roll<6>, never_open},
    // Hard 4 and 10 at 7:1 against 8 ways: 1/9. Hard 6 and 8 at 9:1
    // against 10 ways: 1/11.
    {"Hard4", 1.0 / 9, 5, lay_hardway<0>, hardway_open<0>},
    {"Hard6", 1.0 / 11, 5, lay_hardway<1>, hardway_open<1>},
    {"Hard8", 1.0 / 11, 5, lay_hardway<2>, hardway_open<2>},
    {"Hard10", 1.0 / 9, 5, lay_hardway<3>, hardway_open<3>},
    // Big 6 and 8 at even money, 5 ways against 6: 1/11.
    {"Big6", 1.0 / 11, 10,
     [](TableState& s, float stake, int) {
       s.big6_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.big6_bet > 0; }},
    {"Big8", 1.0 / 11, 10,
     [](TableState& s, float stake, int) {
       s.big8_bet = stake;
       return true;
     },
     [](const TableState& s) { return s.big8_bet > 0; }},
    // Place 4 and 10 at 9:5, 3 ways against 6: 1/15. Place 5 and 9 at 7:5,
    // 4 against 6: 1/25. Place 6 and 8 at 7:6, 5 against 6: 1/66.
    {"Place4", 1.0 / 15, 30, lay_place<0>, place_open<0>},
    {"Place5", 1.0 / 25, 30, lay_place<1>, place_open<1>},
    {"Place6", 1.0 / 66, 30, lay_place<2>, place_open<2>},
    {"Place8", 1.0 / 66, 30, lay_place<3>, place_open<3>},
    {"Place9", 1.0 / 25, 30, lay_place<4>, place_open<4>},
    {"Place10", 1.0 / 15, 30, lay_place<5>, place_open<5>},
};

// Where a bet stands: the point cycle and every dollar on the table and in hand.
std::vector<float> standing(TableState& s) {
  std::vector<float> key{s.bankroll, s.bets_on_table, static_cast<float>(s.coming_out),
                         static_cast<float>(s.point)};
  for (float* money : money_fields(s)) key.push_back(*money);
  for (OddsTaken state : s.odds_state) key.push_back(static_cast<float>(state));
  return key;
}

class HouseEdgeTest : public RollShowTest, public ::testing::WithParamInterface<EdgeCase> {
 protected:
  // One way the dice fall from a table: the bet decided, with what it
  // brought back per dollar staked, or the table it is still open on.
  struct Roll {
    bool decided;
    double result;
    int next;
  };

  // The tables the bet stands on, each once, and the 36 rolls from each.
  std::vector<TableState> tables;
  std::map<std::vector<float>, int> seen;
  std::vector<std::array<Roll, 36>> rolls;

  int table_of(TableState& s) {
    const auto [at, added] = seen.emplace(standing(s), static_cast<int>(tables.size()));
    if (added) tables.push_back(s);
    return at->second;
  }

  // The bet alone on a table coming out (point 0) or with that point on, as
  // its n-th bet; -1 when it may not be put down there.
  int laid_on(int point, int n) {
    const EdgeCase& c = GetParam();
    open_table();
    if (point != 0) set_point(point);
    g.s.bankroll = 0;
    g.s.bets_on_table = 0;
    if (!c.lay(g.s, c.stake, n)) return -1;
    g.s.bankroll = -c.stake;
    g.s.bets_on_table = c.stake;
    return table_of(g.s);
  }

  // Settles every roll from every table reached, until no new table comes.
  void follow_every_roll() {
    const EdgeCase& c = GetParam();
    for (std::size_t t = 0; t < tables.size(); ++t) {
      ASSERT_LT(tables.size(), 2000u) << "the bet wanders over ever more tables";
      const TableState from = tables[t];
      std::array<Roll, 36> from_here{};
      for (int first = 1; first <= 6; ++first) {
        for (int second = 1; second <= 6; ++second) {
          g.s = from;
          roll(first, second);
          Roll& next = from_here[(first - 1) * 6 + second - 1];
          next.decided = !c.open(g.s);
          if (next.decided) {
            ASSERT_EQ(g.s.bets_on_table, 0) << "a decided bet left money on the table";
            next.result = static_cast<double>(g.s.bankroll) / c.stake;
          } else {
            next.next = table_of(g.s);
          }
        }
      }
      rolls.push_back(from_here);
    }
  }

  // From each table: the chance the bet is decided in the end, and what it
  // brings back per dollar on average, each the average over the 36 rolls.
  struct Expected {
    std::vector<double> decided, result;
  };
  Expected expected() const {
    Expected e{std::vector<double>(tables.size(), 0), std::vector<double>(tables.size(), 0)};
    for (int sweep = 0; sweep < 100000; ++sweep) {
      double change = 0;
      for (std::size_t t = 0; t < tables.size(); ++t) {
        double decided = 0;
        double result = 0;
        for (const Roll& r : rolls[t]) {
          decided += r.decided ? 1 : e.decided[r.next];
          result += r.decided ? r.result : e.result[r.next];
        }
        change = std::max(
            {change, std::abs(decided / 36 - e.decided[t]), std::abs(result / 36 - e.result[t])});
        e.decided[t] = decided / 36;
        e.result[t] = result / 36;
      }
      if (change < 1e-15) break;
    }
    return e;
  }
};

TEST_P(HouseEdgeTest, EveryWayTheDiceFallGivesTheTheoreticalEdge) {
  const EdgeCase& c = GetParam();
  struct Start {
    int point, n, table;
  };
  std::vector<Start> starts;
  for (int point : {0, 4, 5, 6, 8, 9, 10}) {
    for (int n = 0; n < 6; ++n) {
      const int table = laid_on(point, n);
      const bool known = std::any_of(starts.begin(), starts.end(),
                                     [&](const Start& start) { return start.table == table; });
      if (table >= 0 && !known) starts.push_back({point, n, table});
    }
  }
  ASSERT_FALSE(starts.empty()) << "the bet is never put down";
  follow_every_roll();
  if (HasFatalFailure()) return;
  const Expected e = expected();
  for (const Start& start : starts) {
    SCOPED_TRACE("put down with point " + std::to_string(start.point) + " as bet " +
                 std::to_string(start.n) + ", over " + std::to_string(tables.size()) + " tables");
    EXPECT_NEAR(e.decided[start.table], 1, 1e-12) << "the bet may never be decided";
    EXPECT_NEAR(-e.result[start.table], c.edge, 1e-9);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBet, HouseEdgeTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<EdgeCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace stickworth::testing

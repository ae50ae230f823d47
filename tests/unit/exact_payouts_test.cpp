// Every payout of the table, for every stake the table accepts, comes back
// as the exact whole-dollar figure: a bankroll left a few millionths off
// never reaches 0 again and the player could never go broke.
#include <iomanip>
#include <string>
#include <utility>
#include <vector>

#include "betting/odds_bets.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

using BetField = float& (*)(TableState&);

// A bet that is settled on its own: what the roll returns is stake × num / den.
struct FlatRule {
  const char* name;
  int point;  // 0: a come-out roll
  int first, second;
  BetField bet;
  int unit;  // stakes are the multiples of this from 2 to 500
  int num, den;
};

void PrintTo(const FlatRule& r, std::ostream* os) { *os << r.name; }

class FlatPayoutTest : public RollShowTest, public ::testing::WithParamInterface<FlatRule> {};

TEST_P(FlatPayoutTest, ReturnsTheExactFigureForEveryStake) {
  const FlatRule& r = GetParam();
  for (int amount = r.unit; amount <= 500; amount += r.unit) {
    if (amount < 2) continue;
    open_table();
    if (r.point != 0) set_point(r.point);
    stake(r.bet(g.s), static_cast<float>(amount));
    g.s.bankroll = 0;  // so the bankroll afterwards is the payout to its last bit
    roll(r.first, r.second);
    ASSERT_EQ(amount * r.num % r.den, 0) << "a stake of " << amount << " cannot be paid whole";
    ASSERT_EQ(g.s.bankroll, static_cast<float>(amount * r.num / r.den))
        << "stake " << amount << " left " << std::setprecision(9) << g.s.bankroll;
  }
}

#define BET(expr) [](TableState& s) -> float& { return expr; }
INSTANTIATE_TEST_SUITE_P(
    EveryRule, FlatPayoutTest,
    ::testing::Values(
        FlatRule{"FieldOnTwo", 0, 1, 1, BET(s.field_bet()), 1, 3, 1},
        FlatRule{"FieldOnThree", 4, 1, 2, BET(s.field_bet()), 1, 2, 1},
        FlatRule{"FieldOnFour", 5, 1, 3, BET(s.field_bet()), 1, 2, 1},
        FlatRule{"FieldOnNine", 5, 4, 5, BET(s.field_bet()), 1, 2, 1},
        FlatRule{"FieldOnTen", 5, 4, 6, BET(s.field_bet()), 1, 2, 1},
        FlatRule{"FieldOnEleven", 5, 5, 6, BET(s.field_bet()), 1, 2, 1},
        FlatRule{"FieldOnTwelve", 0, 6, 6, BET(s.field_bet()), 1, 3, 1},
        FlatRule{"AnySeven", 5, 3, 4, BET(s.any_seven_bet()), 1, 5, 1},
        FlatRule{"AnyCrapsOnTwo", 0, 1, 1, BET(s.any_craps_bet()), 1, 8, 1},
        FlatRule{"AnyCrapsOnThree", 5, 1, 2, BET(s.any_craps_bet()), 1, 8, 1},
        FlatRule{"AnyCrapsOnTwelve", 0, 6, 6, BET(s.any_craps_bet()), 1, 8, 1},
        FlatRule{"Two", 5, 1, 1, BET(s.two_bet()), 1, 31, 1},
        FlatRule{"Twelve", 5, 6, 6, BET(s.twelve_bet()), 1, 31, 1},
        FlatRule{"Three", 0, 1, 2, BET(s.three_bet()), 1, 16, 1},
        FlatRule{"Eleven", 0, 5, 6, BET(s.eleven_bet()), 1, 16, 1},
        FlatRule{"HardFour", 5, 2, 2, BET(s.hard4_bet()), 1, 8, 1},
        FlatRule{"HardSix", 0, 3, 3, BET(s.hard6_bet()), 1, 10, 1},
        FlatRule{"HardEight", 5, 4, 4, BET(s.hard8_bet()), 1, 10, 1},
        FlatRule{"HardTen", 5, 5, 5, BET(s.hard10_bet()), 1, 8, 1},
        FlatRule{"BigSix", 5, 2, 4, BET(s.big6_bet), 1, 2, 1},
        FlatRule{"BigEight", 0, 2, 6, BET(s.big8_bet), 1, 2, 1},
        FlatRule{"PlaceFour", 5, 1, 3, BET(s.place_bets[0]), 5, 14, 5},
        FlatRule{"PlaceFive", 4, 2, 3, BET(s.place_bets[1]), 5, 12, 5},
        FlatRule{"PlaceSix", 4, 2, 4, BET(s.place_bets[2]), 6, 13, 6},
        FlatRule{"PlaceEight", 4, 3, 5, BET(s.place_bets[3]), 6, 13, 6},
        FlatRule{"PlaceNine", 4, 4, 5, BET(s.place_bets[4]), 5, 12, 5},
        FlatRule{"PlaceTen", 4, 4, 6, BET(s.place_bets[5]), 5, 14, 5},
        FlatRule{"PassLineOnANatural", 0, 3, 4, BET(s.pass_line_bet), 1, 2, 1},
        FlatRule{"PassLineOnThePointMade", 9, 4, 5, BET(s.pass_line_bet), 1, 2, 1},
        FlatRule{"DontPassOnCraps", 0, 1, 2, BET(s.dont_pass_bet), 1, 2, 1},
        FlatRule{"DontPassBarTwelve", 0, 6, 6, BET(s.dont_pass_bet), 1, 1, 1},
        FlatRule{"DontPassOnASevenOut", 6, 3, 4, BET(s.dont_pass_bet), 1, 2, 1},
        FlatRule{"ComeAreaOnEleven", 5, 5, 6, BET(s.come_area_bet), 1, 2, 1},
        FlatRule{"DontComeAreaOnTwo", 5, 1, 1, BET(s.dont_come_area_bet), 1, 2, 1},
        FlatRule{"DontComeAreaBarTwelve", 5, 6, 6, BET(s.dont_come_area_bet), 1, 1, 1},
        FlatRule{"ComeBetOnItsNumber", 5, 4, 4, BET(s.come_bets[3]), 1, 2, 1},
        FlatRule{"DontComeBetOnASevenOut", 5, 1, 6, BET(s.dont_come_bets[4]), 1, 2, 1}),
    [](const ::testing::TestParamInfo<FlatRule>& info) { return std::string(info.param.name); });
#undef BET

enum class OddsKind { kPassLine, kDontPass, kCome, kDontCome };

// Odds put by the odds item's own questions behind every flat bet from 2 to
// 500, then settled; what the roll returns is the flat bet's 2 × stake and
// the odds with their true-odds winnings, num / den per dollar.
struct OddsRule {
  std::string name;
  OddsKind kind;
  int number;
  char multiple;  // the key at the single or double question
  bool come_out;  // settled by a come-out roll rather than a point roll
  int first, second;
  int num, den;  // winnings per dollar of odds; 0 / 1 where they only come back
};

void PrintTo(const OddsRule& r, std::ostream* os) { *os << r.name; }

class OddsPayoutTest : public RollShowTest, public ::testing::WithParamInterface<OddsRule> {
 protected:
  // The flat bet of the rule, riding where its odds can be put, and its odds.
  std::pair<float*, float*> bets_of(const OddsRule& r) {
    const int box = box_of_number(r.number);
    switch (r.kind) {
      case OddsKind::kPassLine:
        return {&g.s.pass_line_bet, &g.s.pass_odds_bet};
      case OddsKind::kDontPass:
        return {&g.s.dont_pass_bet, &g.s.dont_pass_odds_bet};
      case OddsKind::kCome:
        return {&g.s.come_bets[box], &g.s.come_odds_bets[box]};
      default:
        return {&g.s.dont_come_bets[box], &g.s.dont_come_odds_bets[box]};
    }
  }
};

TEST_P(OddsPayoutTest, ReturnsTheExactFigureForEveryOddsAmount) {
  const OddsRule& r = GetParam();
  const bool on_line = r.kind == OddsKind::kPassLine || r.kind == OddsKind::kDontPass;
  int paid = 0;
  for (int flat = 2; flat <= 500; ++flat) {
    open_table();
    g.s.bankroll = 5000;  // enough for the largest odds laid
    set_point(on_line ? r.number : (r.number == 4 ? 5 : 4));
    const auto [flat_bet, odds_bet] = bets_of(r);
    stake(*flat_bet, static_cast<float>(flat));
    io.answer({'y', r.multiple});
    bet_odds(g);
    const float odds = *odds_bet;
    if (odds == 0) continue;  // single odds on a flat of 2 on 6 or 8 come to nothing
    ++paid;
    const int whole = static_cast<int>(odds);
    ASSERT_EQ(static_cast<float>(whole), odds) << "flat " << flat;
    ASSERT_EQ(whole * r.num % r.den, 0) << "odds of " << whole << " cannot be paid whole";
    if (r.come_out) g.s.coming_out = true;
    g.s.bankroll = 0;
    roll(r.first, r.second);
    ASSERT_EQ(g.s.bankroll, static_cast<float>(2 * flat + whole + whole * r.num / r.den))
        << "flat " << flat << ", odds " << whole << " left " << std::setprecision(9)
        << g.s.bankroll;
  }
  EXPECT_GE(paid, 498);
}

std::vector<OddsRule> every_odds_rule() {
  struct Number {
    int number;
    const char* word;
    int first, second;  // thrown the easy way
    int num, den;       // true odds
  };
  static const Number kNumbers[] = {{4, "Four", 1, 3, 2, 1}, {5, "Five", 1, 4, 3, 2},
                                    {6, "Six", 1, 5, 6, 5},  {8, "Eight", 2, 6, 6, 5},
                                    {9, "Nine", 3, 6, 3, 2}, {10, "Ten", 4, 6, 2, 1}};
  std::vector<OddsRule> rules;
  for (const Number& n : kNumbers) {
    for (const char multiple : {'s', 'd'}) {
      const std::string size = multiple == 's' ? "Single" : "Double";
      auto add = [&](const std::string& what, OddsKind kind, bool come_out, int first, int second,
                     int num, int den) {
        rules.push_back(
            {what + n.word + size, kind, n.number, multiple, come_out, first, second, num, den});
      };
      add("TakenOnThePointMade", OddsKind::kPassLine, false, n.first, n.second, n.num, n.den);
      add("TakenOnAComeBetPaid", OddsKind::kCome, false, n.first, n.second, n.num, n.den);
      add("ReturnedOnAComeBetPaidOnTheComeOut", OddsKind::kCome, true, n.first, n.second, 0, 1);
      add("LaidOnTheDontPassAtASevenOut", OddsKind::kDontPass, false, 3, 4, n.den, n.num);
      add("LaidOnADontComeAtASevenOut", OddsKind::kDontCome, false, 2, 5, n.den, n.num);
      add("LaidOnADontComeAtANatural", OddsKind::kDontCome, true, 1, 6, n.den, n.num);
    }
  }
  return rules;
}

INSTANTIATE_TEST_SUITE_P(EveryRule, OddsPayoutTest, ::testing::ValuesIn(every_odds_rule()),
                         [](const ::testing::TestParamInfo<OddsRule>& info) {
                           return info.param.name;
                         });

}  // namespace
}  // namespace stickworth::testing

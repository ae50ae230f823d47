// The single moves at a table of today's rules: each is taken or refused as
// the table takes or refuses it, and every dollar that goes on, comes off or
// comes down is on the hand and the ledger to the cent.
#include "simulator/rule_visit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <optional>
#include <vector>

#include "simulator/bet_kinds.h"
#include "support/scripted_platform.h"
#include "table/rule_acceptance.h"
#include "table/rule_set.h"

namespace stickworth {
namespace {

VisitRules with_bankroll(float bankroll) {
  VisitRules rules;
  rules.bankroll = bankroll;
  return rules;
}

struct Fixture {
  explicit Fixture(const RuleSet& table, float bankroll = 500)
      : rules(table), visit_rules(with_bankroll(bankroll)) {
    dice.seed_visit(7);
  }
  RuleSet rules;
  VisitRandom dice;
  Strategy strategy;
  VisitRules visit_rules;
  VisitLedger ledger;
  RuleVisit visit{dice, rules, strategy, visit_rules, ledger};

  double wagered() const {
    double sum = 0;
    for (double w : ledger.wagered) sum += w;
    return sum;
  }
  std::size_t at(const Bet& like) const {
    const std::optional<std::size_t> found = visit.find(like);
    EXPECT_TRUE(found.has_value());
    return found.value_or(0);
  }
  // Rolls with the flat bet down until the table has a point, which the
  // bet then stands on (one decided on the come-out is made again).
  void onto_a_point(const Bet& flat) {
    for (int roll = 0; visit.phase().coming_out; ++roll) {
      ASSERT_LT(roll, 100);
      if (!visit.find(flat)) {
        ASSERT_EQ(visit.bet(flat), BetRefusal::kNone);
      }
      visit.roll(false);
    }
  }
};

const RuleSet& vegas() { return *built_in_rule_set("vegas"); }

TEST(RuleVisitMoves, PressCutAndTakeDownMoveTheHandAndTheLedgerToTheCent) {
  RuleSet up_front = vegas();
  up_front.commission.charged = Charged::kUpFront;
  struct Case {
    const char* what;
    const RuleSet* rules;
    Bet bet;
    Cents pressed;
    Cents commission_at_stake;  // up front with the bet as first made
    Cents commission_pressed;
  } cases[] = {
      {"place 6 on vegas",
       &vegas(),
       {.type = BetType::kPlace, .number = 6, .stake = in_cents(12)},
       in_cents(30),
       0,
       0},
      {"buy 4 with 5% on the win",
       &vegas(),
       {.type = BetType::kBuy, .number = 4, .stake = in_cents(20)},
       in_cents(40),
       0,
       0},
      // A lay of $40 on the 10 wins $20: $1 up front; pressed to $80, $2.
      {"lay 10 with 5% up front",
       &up_front,
       {.type = BetType::kLay, .number = 10, .stake = in_cents(40)},
       in_cents(80),
       in_cents(1),
       in_cents(2)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Fixture f(*c.rules);
    const Cents start = f.visit.bankroll();
    ASSERT_EQ(f.visit.bet(c.bet), BetRefusal::kNone);
    EXPECT_EQ(f.visit.bankroll(), start - c.bet.stake - c.commission_at_stake);
    ASSERT_EQ(f.visit.press(f.at(c.bet), c.pressed), BetRefusal::kNone);
    EXPECT_EQ(f.visit.bankroll(), start - c.pressed - c.commission_pressed);
    EXPECT_EQ(f.visit.on_table(), c.pressed);
    EXPECT_NEAR(f.wagered(), static_cast<double>(c.pressed + c.commission_pressed) / 100, 1e-9);
    // Back down to the first stake, then off the table: all of it home,
    // and nothing counted as wagered.
    ASSERT_EQ(f.visit.press(f.at(c.bet), c.bet.stake), BetRefusal::kNone);
    EXPECT_EQ(f.visit.bankroll(), start - c.bet.stake - c.commission_at_stake);
    ASSERT_EQ(f.visit.take_down(f.at(c.bet)), BetRefusal::kNone);
    EXPECT_EQ(f.visit.bankroll(), start);
    EXPECT_TRUE(f.visit.empty());
    EXPECT_NEAR(f.wagered(), 0, 1e-9);
  }
}

TEST(RuleVisitMoves, ARefusedMoveChangesNothing) {
  Fixture f(vegas(), 100);
  const Bet place8{.type = BetType::kPlace, .number = 8, .stake = in_cents(12)};
  EXPECT_EQ(f.visit.bet({.type = BetType::kPlace, .number = 8, .stake = in_cents(7)}),
            BetRefusal::kNotWholeUnits);
  ASSERT_EQ(f.visit.bet(place8), BetRefusal::kNone);
  const Cents in_hand = f.visit.bankroll();
  EXPECT_EQ(f.visit.press(f.at(place8), in_cents(13)), BetRefusal::kNotWholeUnits);
  EXPECT_EQ(f.visit.press(f.at(place8), in_cents(120)), BetRefusal::kMoreThanInHand);
  EXPECT_EQ(f.visit.give_word(f.at(place8), Word::kOffNextRoll), BetRefusal::kNone);
  EXPECT_EQ(f.visit.bets()[f.at(place8)].bet.word, Word::kOffNextRoll);
  EXPECT_EQ(f.visit.bankroll(), in_hand);
  EXPECT_EQ(f.visit.on_table(), in_cents(12));
  // The field is decided every roll: it has no off.
  const Bet field{.type = BetType::kField, .stake = in_cents(5)};
  ASSERT_EQ(f.visit.bet(field), BetRefusal::kNone);
  EXPECT_EQ(f.visit.give_word(f.at(field), Word::kOffNextRoll), BetRefusal::kAlwaysWorking);
}

TEST(RuleVisitMoves, APassLineBetOnItsPointStaysButItsOddsComeDown) {
  Fixture f(vegas());
  f.onto_a_point({.type = BetType::kPass, .stake = in_cents(10)});
  const Bet on_point{.type = BetType::kPass, .number = f.visit.phase().point};
  const std::size_t pass = f.at(on_point);
  const Cents in_hand = f.visit.bankroll();
  EXPECT_EQ(f.visit.take_down(pass), BetRefusal::kContractBet);
  EXPECT_EQ(refusal_text(BetRefusal::kContractBet, f.rules, f.visit.bets()[pass].bet),
            "The pass bet stays until it is decided.");
  EXPECT_EQ(f.visit.press(pass, in_cents(20)), BetRefusal::kContractBet);
  // 3-4-5x: the most odds behind $10 is $30, $40 or $50 by the point.
  const int point = on_point.number;
  const Cents most = in_cents(10) * f.rules.odds_multiple[point];
  EXPECT_EQ(f.visit.odds(pass, most + in_cents(10)), BetRefusal::kOddsAboveMost);
  ASSERT_EQ(f.visit.odds(pass, most), BetRefusal::kNone);
  EXPECT_EQ(f.visit.bankroll(), in_hand - most);
  EXPECT_EQ(f.visit.odds(pass, most), BetRefusal::kNotNow);  // already backed
  const std::optional<std::size_t> odds = f.visit.odds_behind(f.at(on_point));
  ASSERT_TRUE(odds.has_value());
  ASSERT_EQ(f.visit.take_down(*odds), BetRefusal::kNone);
  EXPECT_EQ(f.visit.bankroll(), in_hand);
  EXPECT_FALSE(f.visit.odds_behind(f.at(on_point)));
}

TEST(RuleVisitMoves, ADontPassTakenDownTakesItsLaidOddsWithIt) {
  Fixture f(vegas());
  f.onto_a_point({.type = BetType::kDontPass, .stake = in_cents(10)});
  const Bet on_point{.type = BetType::kDontPass, .number = f.visit.phase().point};
  const Cents in_hand = f.visit.bankroll();
  const double wagered = f.wagered();
  // Laid odds of $30 on the 6 or 8 win $25, in whole cents on every point.
  ASSERT_EQ(f.visit.odds(f.at(on_point), in_cents(30)), BetRefusal::kNone);
  ASSERT_EQ(f.visit.take_down(f.at(on_point)), BetRefusal::kNone);
  EXPECT_TRUE(f.visit.empty());
  EXPECT_EQ(f.visit.bankroll(), in_hand + in_cents(10));
  EXPECT_NEAR(f.wagered(), wagered - 10, 1e-9);
}

// What a roll decided, as a script reads it, is the table's own events of
// the roll, each bet as the roll found it: a win that stays up is decided
// once, a come bet moved names its number, and odds lost on the seven-out
// still know the flat bet they stood behind. A visit that keeps none keeps
// nothing.
TEST(RuleVisitMoves, ARollKeepsWhatItDecidedOnlyWhenAsked) {
  testing::ScriptedRandom dice;
  for (int face : {1, 3, 3, 3, 3, 4}) dice.push(testing::ScriptedRandom::for_face(face));
  const RuleSet rules = vegas();
  Strategy strategy;
  VisitLedger ledger;
  RuleVisit visit(dice, rules, strategy, with_bankroll(500), ledger);
  const Bet pass{.type = BetType::kPass, .stake = in_cents(10)};
  const Bet place6{.type = BetType::kPlace, .number = 6, .stake = in_cents(12)};
  ASSERT_EQ(visit.bet(pass), BetRefusal::kNone);
  ASSERT_EQ(visit.bet({.type = BetType::kField, .stake = in_cents(5)}), BetRefusal::kNone);
  ASSERT_EQ(visit.bet(place6), BetRefusal::kNone);
  visit.roll(false);  // 4: the point, and the field paid
  EXPECT_EQ(visit.die1() + visit.die2(), 4);
  EXPECT_TRUE(visit.decisions().empty());

  visit.keep_decisions(true);
  const std::size_t on_4 = *visit.find({.type = BetType::kPass, .number = 4});
  ASSERT_EQ(visit.odds(on_4, visit.odds_of_multiple(on_4, 2)), BetRefusal::kNone);
  ASSERT_EQ(visit.bet({.type = BetType::kCome, .stake = in_cents(10)}), BetRefusal::kNone);
  visit.roll(false);  // 6: the place bet paid and left up, the come bet to 6
  const std::vector<RuleVisit::Decision>& six = visit.decisions();
  ASSERT_EQ(six.size(), 2U);
  EXPECT_EQ(six[0].lying.bet.type, BetType::kPlace);
  EXPECT_EQ(six[0].fate, Fate::kWon);
  EXPECT_EQ(six[0].returned, in_cents(26));
  EXPECT_EQ(six[1].lying.bet.type, BetType::kCome);
  EXPECT_EQ(six[1].lying.bet.number, 0);
  EXPECT_EQ(six[1].fate, Fate::kStays);
  EXPECT_EQ(six[1].to, 6);

  const std::size_t come_6 = *visit.find({.type = BetType::kCome, .number = 6});
  ASSERT_EQ(visit.odds(come_6, visit.odds_of_multiple(come_6, 2)), BetRefusal::kNone);
  visit.roll(false);  // 7 out: every bet lost, the flat ones under the odds too
  const std::vector<RuleVisit::Decision>& seven = visit.decisions();
  ASSERT_EQ(seven.size(), 5U);
  for (const RuleVisit::Decision& d : seven) EXPECT_EQ(d.fate, Fate::kLost);
  EXPECT_EQ(seven[2].lying.bet.type, BetType::kOdds);
  EXPECT_EQ(seven[2].lying.bet.stake, in_cents(20));
  EXPECT_EQ(seven[2].flat, BetType::kPass);
  EXPECT_EQ(seven[3].lying.bet.number, 6);
  EXPECT_EQ(seven[4].lying.bet.type, BetType::kOdds);
  EXPECT_EQ(seven[4].flat, BetType::kCome);
  EXPECT_TRUE(visit.empty());
}

}  // namespace
}  // namespace stickworth

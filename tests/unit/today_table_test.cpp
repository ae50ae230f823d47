// A visit's table under today's rules tells every move and roll as events,
// in order, with the money of each to the cent: what the game shows and the
// simulator books come from these alone.
#include "table/today_table.h"

#include <gtest/gtest.h>

#include <vector>

#include "table/rule_set.h"

namespace stickworth {
namespace {

using Kind = TodayEvent::Kind;

const RuleSet& vegas() { return *built_in_rule_set("vegas"); }

struct Told {
  Kind kind;
  BetType type;
  Cents amount;
  friend bool operator==(const Told&, const Told&) = default;
};

std::vector<Told> told(const TodayTable& table) {
  std::vector<Told> out;
  for (const TodayEvent& e : table.events()) out.push_back({e.kind, e.bet.type, e.amount});
  return out;
}

// Each event's money against the hand: the hand moves by what the events
// say and by nothing else.
Cents hand_change(const TodayTable& table) {
  Cents change = 0;
  for (const TodayEvent& e : table.events()) {
    switch (e.kind) {
      case Kind::kWagered:
      case Kind::kStaysUp:
      case Kind::kPressed:
        change -= e.amount;
        break;
      case Kind::kTakenDown:
      case Kind::kWon:
      case Kind::kReturned:
        change += e.amount;
        break;
      default:
        break;
    }
  }
  return change;
}

TEST(TodayTable, ARollTellsEveryBetsFateInOrderWithTheCommissionAndThePoint) {
  TodayTable table(vegas(), in_cents(500));
  Cents hand = table.bankroll();
  const auto move = [&](BetRefusal refusal) {
    EXPECT_EQ(refusal, BetRefusal::kNone);
    hand += hand_change(table);
    EXPECT_EQ(table.bankroll(), hand);
  };
  move(table.bet({.type = BetType::kPass, .stake = in_cents(10)}));
  move(table.bet({.type = BetType::kBuy, .number = 4, .stake = in_cents(20)}));
  move(table.bet({.type = BetType::kField, .stake = in_cents(5)}));
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kWagered, BetType::kField, in_cents(5)}}));

  // A come-out 4: the field pays even money, the buy is off, the point goes on.
  table.roll(1, 3);
  hand += hand_change(table);
  EXPECT_EQ(table.bankroll(), hand);
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kWon, BetType::kField, in_cents(10)},
                                            {Kind::kPointSet, BetType::kPass, 0}}));
  EXPECT_EQ(table.events().back().number, 4);

  // Come, then odds behind the pass line: 3x on the 4.
  move(table.bet({.type = BetType::kCome, .stake = in_cents(10)}));
  move(table.odds(*table.find({.type = BetType::kPass, .number = 4}), in_cents(30)));
  EXPECT_EQ(table.odds(0, in_cents(30)), BetRefusal::kNotNow);
  EXPECT_TRUE(table.events().empty());

  // 6 by 3+3: the come bet moves onto the 6.
  table.roll(3, 3);
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kMoved, BetType::kCome, in_cents(10)}}));
  EXPECT_EQ(table.events()[0].bet.number, 6);

  // 4 by 2+2: the pass and its odds win, the buy pays 2 to 1 less $1 and
  // stays up, made again at $20: "Buy 4 pays $39 after $1 commission".
  table.roll(2, 2);
  hand += hand_change(table);
  EXPECT_EQ(table.bankroll(), hand);
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kWon, BetType::kPass, in_cents(20)},
                                            {Kind::kWon, BetType::kBuy, in_cents(59)},
                                            {Kind::kCommission, BetType::kBuy, in_cents(1)},
                                            {Kind::kStaysUp, BetType::kBuy, in_cents(20)},
                                            {Kind::kWon, BetType::kOdds, in_cents(90)},
                                            {Kind::kPointMade, BetType::kPass, 0}}));

  // Pressed and cut, the hand moves by the difference; taken down, the come
  // bet on its number refuses, the buy comes home whole.
  const std::size_t buy = *table.find({.type = BetType::kBuy, .number = 4});
  move(table.press(buy, in_cents(40)));
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kPressed, BetType::kBuy, in_cents(20)}}));
  move(table.press(buy, in_cents(25)));
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kPressed, BetType::kBuy, -in_cents(15)}}));
  EXPECT_EQ(table.take_down(*table.find({.type = BetType::kCome, .number = 6})),
            BetRefusal::kContractBet);
  EXPECT_TRUE(table.events().empty());
  move(table.take_down(buy));
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kTakenDown, BetType::kBuy, in_cents(25)}}));

  // A come-out 7 takes the come bet on the 6; a seven-out later ends the point.
  table.roll(3, 4);
  EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kLost, BetType::kCome, 0}}));
  move(table.bet({.type = BetType::kPass, .stake = in_cents(10)}));
  table.roll(2, 3);
  table.roll(3, 4);
  EXPECT_EQ(told(table).back(), (Told{Kind::kSevenOut, BetType::kPass, 0}));
  EXPECT_EQ(table.events().back().number, 5);
  EXPECT_TRUE(table.empty());
}

TEST(TodayTable, APaidBetComesDownWhilePlayingOffAndOnATableThatTakesThemDown) {
  RuleSet down = vegas();
  down.paid_bets_come_down = true;
  for (const auto& [rules, playing_off] :
       {std::pair{&vegas(), true}, std::pair{static_cast<const RuleSet*>(&down), false}}) {
    TodayTable table(*rules, in_cents(100));
    ASSERT_EQ(table.bet({.type = BetType::kPass, .stake = in_cents(5)}), BetRefusal::kNone);
    table.roll(4, 4);  // the point 8
    ASSERT_EQ(table.bet({.type = BetType::kPlace, .number = 6, .stake = in_cents(12)}),
              BetRefusal::kNone);
    table.roll(1, 5, playing_off);
    EXPECT_EQ(told(table), (std::vector<Told>{{Kind::kWon, BetType::kPlace, in_cents(26)}}));
    EXPECT_FALSE(table.find({.type = BetType::kPlace, .number = 6}));
  }
}

}  // namespace
}  // namespace stickworth

// Long visits with every kind of bet on the layout, placed by keys through
// the menu, each roll checked against a reference model of the house rules
// written here from the payout table, independently of the game's own code.
#include <array>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/game_flow.h"
#include "support/scripted_platform.h"
#include "support/whole_cents.h"

namespace stickworth::testing {
namespace {

// A number's place in this list is its index in every per-number array of the model, and layout_of
// copies the table's arrays by the same index, so the order must not change.
constexpr std::array<int, 6> kBoxNumbers = {4, 5, 6, 8, 9, 10};

// Gives -1 for 2, 3, 7, 11 and 12, which settle reads as "no box number was rolled".
int box_index(int number) {
  for (int k = 0; k < 6; ++k) {
    if (kBoxNumbers[k] == number) return k;
  }
  return -1;
}

// Winnings per dollar of odds taken, and of odds laid, by number.
double taken_odds(int number) {
  return number == 4 || number == 10 ? 2.0 : number == 5 || number == 9 ? 1.5 : 1.2;
}
// Laying is the reverse of taking: on a 4, $20 laid wins $10, and on a 6, $12 laid wins $10.
double laid_odds(int number) { return 1.0 / taken_odds(number); }
// What a place bet returns per dollar, stake included: 9 to 5, 7 to 5, 7 to 6.
double place_return(int number) {
  // The stake is inside the figure: $5 on the 4 returns 14, $5 on the 5 returns 12 and $12 on the
  // 6 returns 26.
  return number == 4 || number == 10 ? 2.8 : number == 5 || number == 9 ? 2.4 : 13.0 / 6.0;
}

// The layout as the model sees it.
struct Layout {
  bool coming_out = true;
  int point = 0;
  double bankroll = 0;
  double pass_area = 0,
         dont_area = 0;  // pass / don't pass on a come-out, come / don't come otherwise
  double pass_line = 0, pass_odds = 0, dont_pass = 0, dont_odds = 0;
  std::array<double, 6> come{}, come_odds{}, dont_come{}, dont_come_odds{}, place{};
  double field = 0, any_seven = 0, any_craps = 0, two = 0, twelve = 0, three = 0, eleven = 0;
  std::array<double, 4> hard{};  // hard 4, 6, 8, 10
  double big6 = 0, big8 = 0;

  // Adds up every bet field of the model. A bet added to Layout must be added here too, or
  // expect_same would find the table's own running total different.
  double on_table() const {
    double sum = pass_area + dont_area + pass_line + pass_odds + dont_pass + dont_odds + field +
                 any_seven + any_craps + two + twelve + three + eleven + big6 + big8;
    for (int k = 0; k < 6; ++k)
      sum += come[k] + come_odds[k] + dont_come[k] + dont_come_odds[k] + place[k];
    for (double h : hard) sum += h;
    return sum;
  }
};

// Translates the game's state into the model's terms, both to give settle its starting layout and
// to read back what the game made of the roll.
Layout layout_of(const TableState& s) {
  Layout l;
  l.coming_out = s.coming_out;
  l.point = s.point;
  l.bankroll = s.bankroll;
  // The model keeps a come-out's line bets in the areas, as a come bet.
  l.pass_area = s.coming_out ? s.pass_line_bet : s.come_area_bet;
  l.dont_area = s.coming_out ? s.dont_pass_bet : s.dont_come_area_bet;
  // The slots of one_roll_bets run field, any seven, any craps, two, twelve, three, eleven.
  // TurnScript relies on the same order when it picks a proposition.
  l.field = s.one_roll_bets[0];
  l.any_seven = s.one_roll_bets[1];
  l.any_craps = s.one_roll_bets[2];
  l.two = s.one_roll_bets[3];
  l.twelve = s.one_roll_bets[4];
  l.three = s.one_roll_bets[5];
  l.eleven = s.one_roll_bets[6];
  // Zero on a come-out because the same money is already in pass_area; filling both would count it
  // twice in on_table.
  l.pass_line = s.coming_out ? 0 : s.pass_line_bet;
  l.pass_odds = s.pass_odds_bet;
  l.dont_pass = s.coming_out ? 0 : s.dont_pass_bet;
  l.dont_odds = s.dont_pass_odds_bet;
  for (int k = 0; k < 6; ++k) {
    l.come[k] = s.come_bets[k];
    l.come_odds[k] = s.come_odds_bets[k];
    l.dont_come[k] = s.dont_come_bets[k];
    l.dont_come_odds[k] = s.dont_come_odds_bets[k];
    l.place[k] = s.place_bets[k];
  }
  for (int h = 0; h < 4; ++h) l.hard[h] = s.hardway_bets[h];
  l.big6 = s.big6_bet;
  l.big8 = s.big8_bet;
  return l;
}

// One roll of the dice at a real table.
Layout settle(Layout l, int d1, int d2) {
  // The layout comes in by value, so the caller's copy from before the roll is left as it was.
  const int t = d1 + d2;
  const bool hard = d1 == d2;
  const int k = box_index(t);
  // The multiplier includes the stake: 2 is even money, 1 hands the bet back, and 31 is 30 to 1.
  // The bet is then cleared, so a later lose on it changes nothing.
  auto pay = [&](double& bet, double times) {
    l.bankroll += bet * times;
    bet = 0;
  };
  auto lose = [](double& bet) { bet = 0; };

  // One-roll bets.
  if (t == 2 || t == 12) {
    pay(l.field, 3);
  } else if (t == 3 || t == 4 || t == 9 || t == 10 || t == 11) {
    pay(l.field, 2);
  }
  if (t == 7) pay(l.any_seven, 5);
  if (t == 2 || t == 3 || t == 12) pay(l.any_craps, 8);
  if (t == 2) pay(l.two, 31);
  if (t == 12) pay(l.twelve, 31);
  if (t == 3) pay(l.three, 16);
  if (t == 11) pay(l.eleven, 16);
  // Whatever was paid above is already zero, so this sweep takes just the losers. No one-roll bet
  // outlives the roll.
  for (double* bet : {&l.field, &l.any_seven, &l.any_craps, &l.two, &l.twelve, &l.three, &l.eleven})
    lose(*bet);

  // Hardways and big 6/8 work on every roll.
  const std::array<int, 4> hard_numbers = {4, 6, 8, 10};
  for (int h = 0; h < 4; ++h) {
    if (t == 7) lose(l.hard[h]);
    if (t == hard_numbers[h]) {
      if (hard) {
        // Stake included, this is 7 to 1 on the hard 4 and 10, and 9 to 1 on the hard 6 and 8.
        pay(l.hard[h], t == 4 || t == 10 ? 8 : 10);
      } else {
        lose(l.hard[h]);
      }
    }
  }
  if (t == 6) pay(l.big6, 2);
  if (t == 8) pay(l.big8, 2);
  if (t == 7) {
    lose(l.big6);
    lose(l.big8);
  }

  // Place bets are not touched anywhere in this branch: they are off on a come-out, and even a 7
  // leaves them standing.
  if (l.coming_out) {
    if (t == 7 || t == 11) pay(l.pass_area, 2);
    if (t == 2 || t == 3) pay(l.dont_area, 2);
    // The 12 is barred: the don't side gets its stake back and wins nothing.
    if (t == 12) pay(l.dont_area, 1);
    if (k >= 0) {
      // Bets standing on the number: the come bet wins with its odds off.
      l.bankroll += 2 * l.come[k] + l.come_odds[k];
      l.come[k] = l.come_odds[k] = 0;
      l.dont_come[k] = l.dont_come_odds[k] = 0;
      // The line bets must leave the areas here, because the areas are emptied at the end of the
      // branch.
      l.pass_line = l.pass_area;
      l.dont_pass = l.dont_area;
      l.point = t;
      l.coming_out = false;
    }
    if (t == 7) {
      for (int b = 0; b < 6; ++b) {
        // A don't come of 10 with 20 laid on the 4 brings 20 for the bet and 30 for the odds.
        l.bankroll += 2 * l.dont_come[b] + l.dont_come_odds[b] * (1 + laid_odds(kBoxNumbers[b]));
        l.bankroll += l.come_odds[b];  // odds are off on the come-out and come back
        l.come[b] = l.come_odds[b] = l.dont_come[b] = l.dont_come_odds[b] = 0;
      }
    }
    // By now the area bets have been paid or moved to the line, so what is left in them is lost,
    // such as a pass bet on a 2, 3 or 12.
    l.pass_area = l.dont_area = 0;
    return l;
  }

  // A point is on.
  if (t == 7 || t == 11) pay(l.pass_area, 2);
  if (t == 2 || t == 3) pay(l.dont_area, 2);
  if (t == 12) pay(l.dont_area, 1);
  if (k >= 0) {
    // The come bet already on the number is paid before the area bet takes its slot on the next
    // line; the other way round the new bet would be paid at once. With 10 and 10 odds on the 6,
    // 20 and 22 come back.
    l.bankroll += 2 * l.come[k] + l.come_odds[k] * (1 + taken_odds(t));
    l.come[k] = l.pass_area;
    l.come_odds[k] = 0;
    // The old don't come bet loses to its number, so it is overwritten without any payment.
    l.dont_come[k] = l.dont_area;
    l.dont_come_odds[k] = 0;
    pay(l.place[k], place_return(t));
    if (t == l.point) {
      // The line's odds are paid by the number just rolled, which equals the point here: 25 behind
      // a 6 returns 55.
      l.bankroll += 2 * l.pass_line + l.pass_odds * (1 + taken_odds(t));
      l.pass_line = l.pass_odds = l.dont_pass = l.dont_odds = 0;
      l.coming_out = true;
    }
  }
  if (t == 7) {
    // The odds go by the point that was on, not by the 7 rolled. l.point keeps that number after
    // the point goes off.
    l.bankroll += 2 * l.dont_pass + l.dont_odds * (1 + laid_odds(l.point));
    l.pass_line = l.pass_odds = l.dont_pass = l.dont_odds = 0;
    for (int b = 0; b < 6; ++b) {
      l.bankroll += 2 * l.dont_come[b] + l.dont_come_odds[b] * (1 + laid_odds(kBoxNumbers[b]));
      l.come[b] = l.come_odds[b] = l.dont_come[b] = l.dont_come_odds[b] = l.place[b] = 0;
    }
    l.coming_out = true;
  }
  l.pass_area = l.dont_area = 0;
  return l;
}

// Compares the game's table after a roll with the model's answer; the trace puts the roll's number
// on any failure message.
void expect_same(const Layout& expected, const TableState& s, int roll) {
  const Layout actual = layout_of(s);
  SCOPED_TRACE("roll " + std::to_string(roll));
  constexpr double kCents = 0.005;
  // The table holds money in floats, whose error grows with the amount, so the bankroll gets a
  // millionth of itself on top of half a cent: 0.055 at 50,000.
  EXPECT_NEAR(actual.bankroll, expected.bankroll, kCents + 1e-6 * std::fabs(expected.bankroll));
  EXPECT_EQ(actual.coming_out, expected.coming_out);
  // With no point on, the number left in the field has no meaning for the layout, so it is not
  // compared.
  if (!expected.coming_out) {
    EXPECT_EQ(actual.point, expected.point);
  }
  EXPECT_NEAR(actual.pass_line, expected.pass_line, kCents);
  EXPECT_NEAR(actual.pass_odds, expected.pass_odds, kCents);
  EXPECT_NEAR(actual.dont_pass, expected.dont_pass, kCents);
  EXPECT_NEAR(actual.dont_odds, expected.dont_odds, kCents);
  for (int k = 0; k < 6; ++k) {
    EXPECT_NEAR(actual.come[k], expected.come[k], kCents) << "box " << k;
    EXPECT_NEAR(actual.come_odds[k], expected.come_odds[k], kCents) << "box " << k;
    EXPECT_NEAR(actual.dont_come[k], expected.dont_come[k], kCents) << "box " << k;
    EXPECT_NEAR(actual.dont_come_odds[k], expected.dont_come_odds[k], kCents) << "box " << k;
    EXPECT_NEAR(actual.place[k], expected.place[k], kCents) << "box " << k;
  }
  for (int h = 0; h < 4; ++h) EXPECT_NEAR(actual.hard[h], expected.hard[h], kCents) << "hard " << h;
  EXPECT_NEAR(actual.big6, expected.big6, kCents);
  EXPECT_NEAR(actual.big8, expected.big8, kCents);
  EXPECT_NEAR(s.bets_on_table, expected.on_table(), kCents);
  // Worked out in float and compared exactly: the won and lost amounts must agree with the
  // bankroll and the bets to the last bit.
  const float net = s.bankroll - s.starting_bankroll + s.bets_on_table;
  EXPECT_EQ(s.amount_won - s.amount_lost, net);
}

// Writes the keys of one turn's betting: a handful of bets chosen at random
// among those the table accepts now, each within the limits and the money in
// hand, then the roll.
class TurnScript {
 public:
  // The generator is shared by reference, so one stream of numbers runs through every visit and
  // the generator must outlive the script.
  explicit TurnScript(std::mt19937& gen) : gen_(gen) {}

  std::vector<Key> betting(const TableState& s) {
    keys_.clear();
    // The keys are written before the game reads any of them, so the money already promised this
    // turn is tracked here and not in the table.
    money_ = s.bankroll;
    const int bets = static_cast<int>(gen_() % 6);
    for (int i = 0; i < bets; ++i) one_bet(s);
    if (gen_() % 2 == 0) odds(s);
    keys_.push_back(key::f(1));  // RollDice
    return keys_;
  }

 private:
  // On refusal no key is written and the caller sends a bare Enter to leave the amount prompt.
  // With 490 already down, 25 more would make 515, over the 500 limit, and is refused.
  bool wager(float already, int amount) {
    if (amount > money_ || already + amount > 500 || already + amount < 2) return false;
    money_ -= amount;
    for (char c : std::to_string(amount)) keys_.push_back(c);
    keys_.push_back(key::kEnter);
    return true;
  }
  // Both ends are included: between(2, 25) takes a remainder of 24 values.
  int between(int low, int high) { return low + static_cast<int>(gen_() % (high - low + 1)); }

  void one_bet(const TableState& s) {
    // Kinds 5 and 6 share the propositions, and 7, 8 and 9 all fall to the hardways, so these come
    // up more often than the rest.
    const int kind = between(0, 9);
    switch (kind) {
      case 0:  // pass or come
        // One wager a spot each turn. The stake already down is read from the table as the turn
        // began, so a second wager would be checked against a figure that is out of date.
        if (planned_[0] == 0) {
          keys_.push_back(key::f(2));
          const int amount = between(2, 25);
          if (!wager(s.coming_out ? s.pass_line_bet : s.come_area_bet, amount))
            keys_.push_back(key::kEnter);
          planned_[0] = 1;
        }
        break;
      case 1:  // don't pass or don't come
        if (planned_[1] == 0) {
          keys_.push_back(key::f(3));
          if (!wager(s.coming_out ? s.dont_pass_bet : s.dont_come_area_bet, between(2, 25)))
            keys_.push_back(key::kEnter);
          planned_[1] = 1;
        }
        break;
      case 2:
        if (planned_[2] == 0) {
          keys_.push_back(key::f(5));
          if (!wager(s.one_roll_bets[0], between(2, 10))) keys_.push_back(key::kEnter);
          planned_[2] = 1;
        }
        break;
      case 3: {  // place, only while a point is on
        if (s.coming_out) break;
        const int k = between(0, 5);
        if (planned_place_[k]) break;
        planned_place_[k] = true;
        const int number = kBoxNumbers[k];
        // Multiples of these units win whole dollars: 6 on the 8 wins 7, and 5 on the 9 wins 7.
        const int unit = number == 6 || number == 8 ? 6 : 5;
        keys_.push_back(key::f(6));
        // The number is chosen with one key, so 10 is given by its first digit.
        keys_.push_back(number == 10 ? '1' : static_cast<char>('0' + number));
        if (!wager(s.place_bets[k], unit * between(1, 4))) keys_.push_back(key::kEnter);
        break;
      }
      case 4: {
        const bool six = gen_() % 2 == 0;
        if (planned_big_[six ? 0 : 1]) break;
        planned_big_[six ? 0 : 1] = true;
        keys_.push_back(key::f(7));
        keys_.push_back(six ? '6' : '8');
        if (!wager(six ? s.big6_bet : s.big8_bet, between(2, 12))) keys_.push_back(key::kEnter);
        break;
      }
      case 5:
      case 6: {  // a proposition
        const int item = between(0, 5);
        if (planned_prop_[item]) break;
        planned_prop_[item] = true;
        keys_.push_back(key::f(8));
        keys_.push_back(key::f(1 + item));
        // Slot 0 is the field, which has its own key, so item 0 is slot 1.
        if (!wager(s.one_roll_bets[1 + item], between(2, 5))) keys_.push_back(key::kEnter);
        break;
      }
      default: {  // a hardway
        const int item = between(0, 3);
        if (planned_hard_[item]) break;
        planned_hard_[item] = true;
        // The hardways menu lists 2+2, 3+3, 4+4, 5+5: the order of the bets.
        keys_.push_back(key::f(9));
        keys_.push_back(key::f(1 + item));
        if (!wager(s.hardway_bets[item], between(2, 5))) keys_.push_back(key::kEnter);
        break;
      }
    }
  }

  // The odds item asks about each bet that can take more odds, in order.
  void odds(const TableState& s) {
    // The questions must be listed in the order the game asks them: pass, don't pass, then come
    // and don't come for each number in turn. In odds_state the slots are 0, 1, 2 to 7 for come
    // and 8 to 13 for don't come.
    std::vector<bool> asks;
    asks.push_back(s.pass_line_bet > 0 && s.odds_state[0] != OddsTaken::kDouble);
    asks.push_back(s.dont_pass_bet > 0 && s.odds_state[1] != OddsTaken::kDouble);
    for (int k = 0; k < 6; ++k) {
      asks.push_back(s.come_bets[k] > 0 && s.odds_state[2 + k] != OddsTaken::kDouble);
      asks.push_back(s.dont_come_bets[k] > 0 && s.odds_state[8 + k] != OddsTaken::kDouble);
    }
    keys_.push_back(key::f(4));
    for (bool asked : asks) {
      // A key written for a question that is not asked would be taken as the answer to the next
      // prompt and put the rest of the turn out of step.
      if (!asked) continue;
      if (gen_() % 3 == 0) {
        keys_.push_back('n');
      } else {
        keys_.push_back('y');
        keys_.push_back(gen_() % 2 == 0 ? 's' : 'D');
      }
    }
  }

 public:
  // To be called before each betting(), which does not clear these marks itself; left set, they
  // would keep those spots from being bet on again.
  void new_turn() {
    planned_ = {};
    planned_place_ = {};
    planned_big_ = {};
    planned_prop_ = {};
    planned_hard_ = {};
  }

 private:
  std::mt19937& gen_;
  std::vector<Key> keys_;
  float money_ = 0;
  std::array<int, 3> planned_{};
  std::array<bool, 6> planned_place_{};
  std::array<bool, 2> planned_big_{};
  std::array<bool, 6> planned_prop_{};
  std::array<bool, 4> planned_hard_{};
};

// The game runs inside start_up and calls on_key_wait whenever it wants a key. That hook does all
// the work: it checks the roll just settled, notes the layout and, when the keys run out, writes
// the next turn and its dice.
TEST(ReferenceVisit, EveryRollAgreesWithTheHouseRules) {
  // A fixed seed repeats the same bets and dice on every run.
  std::mt19937 gen(4242);
  int rolls_checked = 0;
  std::array<int, 12> kinds{};  // how often each kind of bet stood on the layout
  for (int visit = 0; visit < 6 && !::testing::Test::HasFailure(); ++visit) {
    ScriptedPlatform io;
    ScriptedRandom rng;
    Game g{io, rng};
    TurnScript script(gen);
    io.answer({'n', 'n'});
    Layout before;
    int rolls_seen = 0;
    bool placed_any = false;
    io.on_key_wait = [&] {
      const TableState& s = g.s;
      EXPECT_TRUE(money_in_whole_cents(s)) << "roll " << s.total_rolls;
      // The throw unwinds out of the game's own loop to the catch below, ending the visit at the
      // first failure.
      if (::testing::Test::HasFailure()) throw ScriptExhausted();
      // A changed roll count means a roll has been settled since the last wait. The model then
      // settles the layout noted at that wait with the dice the table shows.
      if (s.total_rolls != rolls_seen) {
        rolls_seen = s.total_rolls;
        expect_same(settle(before, s.first_die, s.second_die), s, rolls_checked++);
        if (::testing::Test::HasFailure()) throw ScriptExhausted();
        placed_any = false;
      }
      // Renewed at every wait, so it takes in each bet as its keys are used and stands as the
      // layout just before the roll.
      before = layout_of(s);
      // Keys are written once a roll, and only when the earlier ones are used up.
      if (!placed_any && io.keys_left() == 0) {
        placed_any = true;
        // A visit ends after 120 rolls or when nothing is left in hand or on the table.
        if (s.total_rolls >= 120 || s.bankroll + s.bets_on_table == 0) {
          io.answer(s.bankroll + s.bets_on_table == 0 ? Key('q') : key::kEsc);
          io.answer('q');
          return;
        }
        script.new_turn();
        for (const Key k : script.betting(s)) io.answer(k);
        rng.push_roll(static_cast<int>(gen() % 6) + 1, static_cast<int>(gen() % 6) + 1,
                      static_cast<int>(gen() % 2), static_cast<float>(gen() % 1000) / 1000.0f);
      }
      const Layout l = layout_of(s);
      // Counted at each wait, not each roll, so the figures say only that a bet stood at some
      // time. Line bets count here once a point is on, since layout_of keeps them in the areas
      // before that.
      kinds[0] += l.pass_line > 0;
      kinds[1] += l.dont_pass > 0;
      kinds[2] += l.pass_odds > 0 || l.dont_odds > 0;
      for (int k = 0; k < 6; ++k) {
        kinds[3] += l.come[k] > 0 || l.dont_come[k] > 0;
        kinds[4] += l.come_odds[k] > 0 || l.dont_come_odds[k] > 0;
        kinds[5] += l.place[k] > 0;
      }
      kinds[6] += l.field > 0;
      kinds[7] += l.big6 > 0 || l.big8 > 0;
      kinds[8] += l.any_seven + l.any_craps + l.two + l.twelve + l.three + l.eleven > 0;
      kinds[9] += l.hard[0] + l.hard[1] + l.hard[2] + l.hard[3] > 0;
    };
    try {
      start_up(g);
    } catch (const ScriptExhausted&) {
    }
  }
  // The catch above also swallows an early end of the script, so this makes sure that enough rolls
  // were compared. Six full visits give about 720.
  EXPECT_GT(rolls_checked, 300);
  for (int kind = 0; kind < 10; ++kind)
    EXPECT_GT(kinds[kind], 0) << "bet kind " << kind << " never stood";
}

}  // namespace
}  // namespace stickworth::testing

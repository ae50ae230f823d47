// Two fixtures for a roll. The rules' tests stand on a bare table, with no
// screen: bets are put down the way a wager puts them (the stake leaves the
// bankroll and joins the bets on the table), a roll is settled with the dice
// the test names, and its events are read. The show's tests stand on a
// table whose felt is drawn: the same roll, shown as the turn loop shows it.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "play/roll_presentation.h"
#include "support/scripted_platform.h"
#include "support/table_fixture.h"
#include "table/initial_table.h"
#include "table/settle_roll.h"

namespace stickworth::testing {

// Moves a stake onto a bet of a bare state.
inline void put(TableState& s, float& bet, float amount) {
  bet += amount;
  s.bankroll -= amount;
  s.bets_on_table += amount;
}

// Settles a roll of these dice as the roll step does once it has thrown them.
inline void settle_dice(TableState& s, RollEvents& events, int first, int second) {
  s.first_die = first;
  s.second_die = second;
  s.dice_total = first + second;
  events.clear();
  settle_roll(s, events);
}

// The number thrown the easy way (never as a pair): its first die.
inline int easy_first_die(int number) { return number <= 7 ? 1 : number - 6; }

// A bare table as a visit finds it, with $500 in hand.
inline TableState starting_table() {
  TableState s;
  ScriptedRandom rng;
  set_initial_state(s, rng);
  return s;
}

class TableRulesTest : public ::testing::Test {
 protected:
  TableState s = starting_table();
  // What the last roll told.
  RollEvents events;

  void stake(float& bet, float amount) { put(s, bet, amount); }
  // A point already on, as a come-out roll of that number leaves it.
  void set_point(int point) {
    s.point = point;
    s.coming_out = false;
  }
  void roll(int first, int second) { settle_dice(s, events, first, second); }
  void roll_easy(int number) { roll(easy_first_die(number), number - easy_first_die(number)); }
};

// The show's fixture: the felt drawn, a roll settled and shown on it.
class RollShowTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }

  // Moves a stake onto a bet, as a wager does.
  void stake(float& bet, float amount) { put(g.s, bet, amount); }
  // The same, with the bet's figure shown where its handler writes it.
  void stake_shown(float& bet, float amount, int row, int col, int bg = 4) {
    stake(bet, amount);
    show_bet_amount(g, row, col, 15, bg, bet);
  }

  // A point already on, as a come-out roll of that number leaves it.
  void set_point(int point) {
    g.s.point = point;
    g.s.coming_out = false;
  }

  // What the last roll did.
  RollEvents events;

  void roll(int first, int second) {
    settle_dice(g.s, events, first, second);
    present_roll(g, events);
  }
  void roll_easy(int number) { roll(easy_first_die(number), number - easy_first_die(number)); }

  float net() const { return g.s.bankroll - g.s.starting_bankroll + g.s.bets_on_table; }
  std::string message_line() const { return row(1); }
  // The message line holds exactly this call, padded with blanks.
  ::testing::AssertionResult calls(const std::string& text) const {
    return shows(1, 1, text + std::string(80 - text.size(), ' '), 15, 4);
  }
};

// One roll with money on the layout: what the roll gives back and what it
// leaves on the table.
struct MoneyCase {
  const char* name;
  int point;  // 0: the roll is a come-out roll
  int first, second;
  std::function<void(TableState&)> bets;
  float returned;  // added to the bankroll by the roll
  float bets_on_table;
  std::function<void(const TableState&)> after = [](const TableState&) {};
};

inline void PrintTo(const MoneyCase& c, std::ostream* os) { *os << c.name; }

class MoneyCaseTest : public TableRulesTest, public ::testing::WithParamInterface<MoneyCase> {
 protected:
  void run_case() {
    const MoneyCase& c = GetParam();
    if (c.point != 0) set_point(c.point);
    c.bets(s);
    const float before = s.bankroll;
    roll(c.first, c.second);
    EXPECT_NEAR(s.bankroll - before, c.returned, 1e-4);
    EXPECT_FLOAT_EQ(s.bets_on_table, c.bets_on_table);
    c.after(s);
  }
};

}  // namespace stickworth::testing

// A table ready for settlement tests: bets are put down the way the bet
// handlers put them (the stake leaves the bankroll and joins the bets on the
// table), and a roll is settled with the dice the test names and shown on
// the felt as the turn loop shows it.
#pragma once

#include <functional>
#include <ostream>
#include <string>

#include "display/bet_markers.h"
#include "play/roll_presentation.h"
#include "support/table_fixture.h"
#include "table/settle_roll.h"

namespace stickworth::testing {

// Moves a stake onto a bet of a bare state.
inline void put(TableState& s, float& bet, float amount) {
  bet += amount;
  s.bankroll -= amount;
  s.bets_on_table += amount;
}

class SettlementTest : public TableTest {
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
    g.s.first_die = first;
    g.s.second_die = second;
    g.s.dice_total = first + second;
    events.clear();
    settle_roll(g.s, events);
    present_roll(g, events);
  }

  // The number thrown the easy way (never as a pair).
  void roll_easy(int number) {
    const int first = number <= 7 ? 1 : number - 6;
    roll(first, number - first);
  }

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

class MoneyCaseTest : public SettlementTest, public ::testing::WithParamInterface<MoneyCase> {
 protected:
  void run_case() {
    const MoneyCase& c = GetParam();
    if (c.point != 0) set_point(c.point);
    c.bets(g.s);
    const float before = g.s.bankroll;
    roll(c.first, c.second);
    EXPECT_NEAR(g.s.bankroll - before, c.returned, 1e-4);
    EXPECT_FLOAT_EQ(g.s.bets_on_table, c.bets_on_table);
    c.after(g.s);
  }
};

}  // namespace stickworth::testing

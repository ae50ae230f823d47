// A visit at one of today's tables: its rule set and the table played on it
// (the bets lying, the hand in cents, the phase). The Game carries one when
// the visit's rule set is not the classic table's; the classic table plays
// on TableState alone, as it always has.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "table/rule_set.h"
#include "table/table_state.h"
#include "table/today_table.h"

namespace stickworth {

struct TodayVisit {
  TodayVisit(const NamedRuleSet& rule_set, Cents bankroll)
      : rules(rule_set.rules), name(rule_set.name), table(rules, bankroll), start(bankroll) {}
  TodayVisit(const TodayVisit&) = delete;
  TodayVisit& operator=(const TodayVisit&) = delete;

  const RuleSet rules;  // before table, which plays by it
  const std::string name;
  TodayTable table;
  const Cents start;
  // What the last roll paid the bets it left up, by their id: a press may
  // put it on the bet.
  std::vector<std::pair<int, Cents>> paid_and_up;

  Cents net() const { return table.bankroll() + table.on_table() - start; }
};

// The money of the table's last move or roll in the statistics' counters
// of s (the money, what was wagered, won and lost, the rolls and the point),
// which the statistics page, the waitress and the visit's record read.
// The table decides; this only copies it across.
void count_today(TableState& s, const TodayVisit& today, bool rolled);

// "$39", "$7.50", "$1,250": an amount in cents as the table writes it.
std::string cents_text(Cents amount);

}  // namespace stickworth

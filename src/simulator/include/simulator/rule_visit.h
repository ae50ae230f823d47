// A visit at one of today's tables: a text strategy's bets put down as the
// rule set takes them and settled by the rules' own settlement, in cents,
// with every dollar booked on the ledger line of its kind as the classic
// table's visits book theirs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "simulator/simulation.h"
#include "table/rule_acceptance.h"
#include "table/rule_bets.h"
#include "table/rule_set.h"
#include "table/today_table.h"

namespace stickworth {

// One visit's table under a rule set (TodayTable: the bets lying, the hand,
// the phase) and the ledger every dollar is booked on, from the table's
// events. A text strategy puts its bets down with place; a player deciding
// roll by roll (a script) makes its moves one at a time, each refused as the
// table refuses it, with nothing changed.
class RuleVisit {
 public:
  using Lying = TodayTable::Lying;

  RuleVisit(VisitRandom& dice, const RuleSet& rules, const Strategy& strategy,
            const VisitRules& visit_rules, VisitLedger& ledger);

  Cents on_table() const { return table_.on_table(); }
  Cents net() const { return bankroll() + on_table() - start_; }
  bool empty() const { return table_.empty(); }
  Cents bankroll() const { return table_.bankroll(); }
  const Phase& phase() const { return table_.phase(); }
  const RuleSet& rules() const { return table_.rules(); }
  const std::vector<Lying>& bets() const { return table_.bets(); }
  const TodayTable& table() const { return table_; }

  // Every bet of the strategy wanted now that the table takes.
  void place();

  // A new flat bet of bet.stake (its type and numbers as named).
  BetRefusal bet(const Bet& bet);
  // Odds of stake behind the flat bet at index at of bets().
  BetRefusal odds(std::size_t at, Cents stake);
  // The bet at index at pressed or cut to stake.
  BetRefusal press(std::size_t at, Cents stake);
  // The bet at index at taken down, and the odds behind it with it.
  BetRefusal take_down(std::size_t at);
  // The player's word on the bet at index at: off for the next roll, or on
  // for the come-out.
  BetRefusal give_word(std::size_t at, Word word);
  // The index in bets() of the flat bet of like's type and numbers, or of
  // the odds behind the flat bet at index flat.
  std::optional<std::size_t> find(const Bet& like) const { return table_.find(like); }
  std::optional<std::size_t> odds_behind(std::size_t flat) const {
    return table_.odds_behind(flat);
  }

  void roll(bool playing_off);
  void count_left();

 private:
  bool wanted(const StandingBet& standing, const Bet& bet) const;
  void place_odds(const StandingBet& standing);
  // The money of the table's last move or roll on the ledger: money that
  // comes off the table undecided was never at stake.
  BetRefusal booked(BetRefusal refusal);

  VisitRandom& dice_;
  const Strategy& strategy_;
  VisitLedger& ledger_;
  const Cents start_;
  TodayTable table_;
};

// The visit as run_visit plays one, from the same dice, with the same ends:
// broke, a stop, out of rolls; the bets still riding are played off to
// their decision (a paid bet comes down then) and those left are counted.
// after_roll, when given, is told the bankroll with the bets on the table
// at their face after every roll of the visit.
VisitSummary run_rule_visit(VisitRandom& dice, const RuleSet& rules, const Strategy& strategy,
                            const VisitRules& visit_rules, VisitLedger& ledger,
                            const std::function<void(float bankroll)>& after_roll = {});

// The exact edge of every ledger line under the rule set, from the rules,
// over the generator's own dice: each bet of the strategy at its own stake
// (a commission's rounding depends on it; the first strategy's that makes
// the bet), any other at its quoted stake.
std::array<double, kLedgerLines> rule_exact_edges(const RuleSet& rules,
                                                  const std::vector<Strategy>& strategies);

}  // namespace stickworth

// A visit at one of today's tables: a text strategy's bets put down as the
// rule set takes them and settled by the rules' own settlement, in cents,
// with every dollar booked on the ledger line of its kind as the classic
// table's visits book theirs.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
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

  // What the last roll did to a bet that lay as the roll began: decided
  // (its fate and what came back), or a come or don't come bet moved from
  // its area to the number rolled (fate kStays, to that number).
  struct Decision {
    Lying lying;
    BetType flat = BetType::kPass;  // odds: the type of the bet they stood behind
    Fate fate = Fate::kStays;
    Cents returned = 0;
    int to = 0;
  };

  // dice: the simulator's own generator, rolled directly, or any other
  // source of chance (a test's chosen faces).
  RuleVisit(RandomSource& dice, const RuleSet& rules, const Strategy& strategy,
            const VisitRules& visit_rules, VisitLedger& ledger);

  Cents on_table() const { return table_.on_table(); }
  Cents net() const { return bankroll() + on_table() - start_; }
  bool empty() const { return table_.empty(); }
  Cents bankroll() const { return table_.bankroll(); }
  Cents starting_bankroll() const { return start_; }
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
  // The odds of multiple times the flat bet at index flat (laid: what the
  // same odds taken would win), down to an amount they pay in whole cents.
  Cents odds_of_multiple(std::size_t flat, int multiple) const;

  void roll(bool playing_off);
  // The last roll's dice; 0 before the first.
  int die1() const { return die1_; }
  int die2() const { return die2_; }
  // Whether each roll keeps what it decided (decisions(), read from the
  // table's events of the roll), as a script asks; a text strategy never
  // reads it, and pays nothing for it.
  void keep_decisions(bool keep) { keep_decisions_ = keep; }
  const std::vector<Decision>& decisions() const { return decisions_; }
  void count_left();

 private:
  bool wanted(const StandingBet& standing, const Bet& bet) const;
  void place_odds(const StandingBet& standing);
  // The money of the table's last move or roll on the ledger: money that
  // comes off the table undecided was never at stake.
  BetRefusal booked(BetRefusal refusal);
  // What the roll just made decided, from the table's events, each bet as
  // it lay in rolled_.
  void keep_decided();

  RandomSource& dice_;
  VisitRandom* const visit_dice_;  // the same dice when they are the simulator's
  const Strategy& strategy_;
  VisitLedger& ledger_;
  const Cents start_;
  TodayTable table_;
  int die1_ = 0;
  int die2_ = 0;
  bool keep_decisions_ = false;
  std::vector<Decision> decisions_;
  std::vector<Lying> rolled_;  // the bets as the roll found them, while decisions are kept
};

// The visit as run_visit plays one, from the same dice, with the same ends:
// broke, a stop, out of rolls; the bets still riding are played off to
// their decision (a paid bet comes down then) and those left are counted.
// after_roll, when given, is told the bankroll with the bets on the table
// at their face after every roll of the visit. A script's strategy bets
// before every roll, and may leave; it is told which visit of which run it
// plays, and reads the table's name in t.rules.
VisitSummary run_rule_visit(RandomSource& dice, const RuleSet& rules, const Strategy& strategy,
                            const VisitRules& visit_rules, VisitLedger& ledger,
                            const std::function<void(float bankroll)>& after_roll = {},
                            const VisitNumber& number = {}, std::string_view table_name = {});

// The exact edge of every ledger line under the rule set, from the rules,
// over the generator's own dice: each bet of the strategy at its own stake
// (a commission's rounding depends on it; the first strategy's that makes
// the bet), any other at its quoted stake.
std::array<double, kLedgerLines> rule_exact_edges(const RuleSet& rules,
                                                  const std::vector<Strategy>& strategies);

}  // namespace stickworth

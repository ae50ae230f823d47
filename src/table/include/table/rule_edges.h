// The house edge of any bet under any rule set, worked out from the rules
// themselves: a Markov chain over the table's phase and what the bet has
// seen (its number, the fire bet's points made, all/tall/small's totals),
// every way the dice can fall from every state the bet can reach, settled by
// settle_bet, solved for the money expected back. Nothing is written down.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "table/rule_bets.h"
#include "table/rule_set.h"

namespace stickworth {

// The chance of each face of a die, 1-6 (index 0 unused).
using FaceChances = std::array<double, 7>;
constexpr FaceChances kFairDice{0, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6, 1.0 / 6};

// Solves a x = b by elimination with the largest pivot.
std::vector<double> solve_linear(std::vector<std::vector<double>> a, std::vector<double> b);

// What a bet comes to, on average, from the moment it is put down until it
// is decided: the money put down (its stake and a commission paid up front)
// and the money that comes back.
struct BetExpectation {
  double put_down = 0;
  double returned = 0;
  // The house's share of what was put down.
  double edge() const { return put_down > 0 ? 1 - returned / put_down : 0; }
};

// The bet as put down in phase (a come bet needs a point on, a pass bet
// the come-out), played to its decision. A bet that stays up when paid is
// counted as decided at each win, so its edge is per decision.
BetExpectation exact_bet(const RuleSet& rules, const Bet& bet, const Phase& phase = {},
                         const FaceChances& faces = kFairDice);

// A pass bet of stake with the rule set's full odds taken behind every
// point: the edge over all the money put down, flat and odds.
BetExpectation pass_with_full_odds(const RuleSet& rules, Cents stake,
                                   const FaceChances& faces = kFairDice);

// The stake of each kind the exact edges are quoted for: the smallest the
// rule set takes whole (a buy at its minimum, a lay that wins it, five units
// of a world), where commission and rounding are at their intended rate.
Cents quoted_stake(const RuleSet& rules, const Bet& bet);

// Every bet kind the rule set deals, in the order of the layout, as it is
// quoted: at quoted_stake, put down on the come-out (come and don't come
// with a point on).
std::vector<Bet> dealt_kinds(const RuleSet& rules);
Phase phase_to_quote(const Bet& bet);

// The exact edge of every kind the rule set deals: "pass 1.414%".
std::vector<std::string> exact_edge_items(const RuleSet& rules);

}  // namespace stickworth

/*
 * Computes the average return of a bet exactly, with no dice thrown. exact_bet follows the bet
 * through every state it can reach, using the same works, settle_bet and next_phase that settle a
 * real roll, and solve_linear resolves the states that lead back to each other. Around it,
 * pass_with_full_odds combines a line bet with its odds, and exact_edge_items prices each bet that
 * dealt_kinds lists, so a change to the settling rules changes these figures too.
 */
#include "table/rule_edges.h"

#include "table/rule_acceptance.h"

#include <bit>
#include <cmath>
#include <cstdio>
#include <map>
#include <tuple>
#include <utility>

namespace stickworth {

// Gauss-Jordan elimination: each column is cleared above and below its pivot, leaving a diagonal
// to divide by at the end. Both arguments are copies, worked on in place. The matrix must be
// square and have a single solution, or a pivot of 0 ends up as a divisor.
std::vector<double> solve_linear(std::vector<std::vector<double>> a, std::vector<double> b) {
  const std::size_t n = b.size();
  for (std::size_t col = 0; col < n; ++col) {
    // The largest entry left in the column becomes the pivot, which avoids dividing by 0 and keeps
    // rounding errors small.
    std::size_t pivot = col;
    for (std::size_t r = col + 1; r < n; ++r) {
      if (std::fabs(a[r][col]) > std::fabs(a[pivot][col])) pivot = r;
    }
    std::swap(a[col], a[pivot]);
    std::swap(b[col], b[pivot]);
    for (std::size_t r = 0; r < n; ++r) {
      if (r == col || a[r][col] == 0) continue;
      const double factor = a[r][col] / a[col][col];
      for (std::size_t c = col; c < n; ++c) a[r][c] -= factor * a[col][c];
      b[r] -= factor * b[col];
    }
  }
  for (std::size_t r = 0; r < n; ++r) b[r] /= a[r][r];
  return b;
}

namespace {

// A state of the chain: the table's phase and what the bet carries.
struct ChainState {
  // point is held at 0 on a come-out so that equal come-outs compare equal. new_hand is left out
  // because neither works nor settle_bet reads it.
  bool coming_out;
  int point;
  int number;
  std::uint16_t progress;
  auto operator<=>(const ChainState&) const = default;
};

// A bet only ever moves forward: its number is found once, the totals and
// points it has seen only grow. States of one rank reach no other state of
// that rank outside their own group, so groups solved from the highest rank
// down find every state they lead to already solved.
std::pair<int, int> rank_of(const ChainState& s) {
  // A small bet that has seen 2 and 5 ranks {2, 0}; a pass bet on its number ranks {0, 1}.
  return {std::popcount(s.progress), s.number != 0 ? 1 : 0};
}

struct Move {
  std::size_t to;
  double chance;
};

}  // namespace

BetExpectation exact_bet(const RuleSet& rules, const Bet& bet, const Phase& phase,
                         const FaceChances& faces) {
  const auto state_of = [&](const Phase& p, const Bet& b) {
    return ChainState{p.coming_out, p.coming_out ? 0 : p.point, b.number, b.progress};
  };
  // The starting state gets index 0, which is why value[0] is the answer at the end.
  std::map<ChainState, std::size_t> index{{state_of(phase, bet), 0}};
  std::vector<ChainState> states{state_of(phase, bet)};
  std::vector<std::vector<Move>> moves;
  std::vector<double> rewards;
  for (std::size_t i = 0; i < states.size(); ++i) {
    moves.emplace_back();
    rewards.push_back(0);
    // Copied, not referenced: the push_back below may move the states while this one is still in
    // use.
    const ChainState at = states[i];
    const Phase here{at.coming_out, at.point};
    for (int d1 = 1; d1 <= 6; ++d1) {
      for (int d2 = 1; d2 <= 6; ++d2) {
        const double chance = faces[d1] * faces[d2];
        Bet b = bet;
        b.number = at.number;
        b.progress = at.progress;
        const BetOutcome o = settle_bet(rules, b, here, d1, d2, works(rules, b, here));
        // A decided bet leaves the chain with what it returned, weighted by the chance of this
        // throw; a lost one adds 0.
        if (o.fate != Fate::kStays) {
          rewards[i] += chance * static_cast<double>(o.returned);
          continue;
        }
        const ChainState next = state_of(next_phase(rules, here, d1 + d2), b);
        // A state met before keeps its index; a new one gets states.size(), the place push_back
        // then gives it, and the outer loop reaches it later.
        const auto [it, added] = index.emplace(next, states.size());
        if (added) states.push_back(next);
        moves[i].push_back({it->second, chance});
      }
    }
  }
  // The states in groups of one rank and one carried value, highest first.
  std::map<std::tuple<int, int, int, std::uint16_t>, std::vector<std::size_t>> groups;
  for (std::size_t i = 0; i < states.size(); ++i) {
    const auto [made, found] = rank_of(states[i]);
    // The ranks are negated because the map runs upward, and the highest rank has to be solved
    // first.
    groups[{-made, -found, states[i].number, states[i].progress}].push_back(i);
  }
  std::vector<double> value(states.size(), 0);
  // Where a state stands in the group being solved, or nowhere.
  std::vector<std::size_t> place(states.size(), states.size());
  for (const auto& [key, members] : groups) {
    const std::size_t m = members.size();
    for (std::size_t k = 0; k < m; ++k) place[members[k]] = k;
    std::vector<std::vector<double>> a(m, std::vector<double>(m, 0));
    std::vector<double> b(m, 0);
    for (std::size_t k = 0; k < m; ++k) {
      const std::size_t i = members[k];
      // Each row says that a state's value, less its moves inside the group, equals its rewards
      // plus moves to solved states. A pass bet of 3000 on the 6 stays with chance 25/36, so 11/36
      // of its value is 5/36 * 6000, giving about 2727.
      a[k][k] += 1;
      b[k] = rewards[i];
      for (const Move& move : moves[i]) {
        // states.size() marks a state outside the group and is never below m, so this one test
        // tells the two apart. The mark is put back after solving, so later groups read the
        // finished value instead.
        if (place[move.to] < m) {
          a[k][place[move.to]] -= move.chance;
        } else {
          b[k] += move.chance * value[move.to];
        }
      }
    }
    const std::vector<double> solved = solve_linear(std::move(a), std::move(b));
    for (std::size_t k = 0; k < m; ++k) {
      value[members[k]] = solved[k];
      place[members[k]] = states.size();
    }
  }
  // A commission up front raises what is put down; one charged on the win is already off what came
  // back.
  const Cents up_front = commission_up_front(rules, bet.type, bet.number, bet.stake);
  return {.put_down = static_cast<double>(bet.stake + up_front), .returned = value[0]};
}

// Odds go down only when a point is set, so each point's odds are weighted by its chance: 9000 on
// the 4 counts as 9000 * 3/36 = 750 put down. Paid at true odds, they return as much with fair
// dice, so the loss stays and the edge shrinks.
BetExpectation pass_with_full_odds(const RuleSet& rules, Cents stake, const FaceChances& faces) {
  BetExpectation whole = exact_bet(rules, {.type = BetType::kPass, .stake = stake}, {}, faces);
  for (int point : points_of(rules)) {
    double chance = 0;
    for (int d1 = 1; d1 <= 6; ++d1) {
      for (int d2 = 1; d2 <= 6; ++d2) {
        if (d1 + d2 == point) chance += faces[d1] * faces[d2];
      }
    }
    const Bet odds{
        .type = BetType::kOdds, .number = point, .stake = stake * rules.odds_multiple[point]};
    const BetExpectation behind = exact_bet(rules, odds, {false, point}, faces);
    whole.put_down += chance * behind.put_down;
    whole.returned += chance * behind.returned;
  }
  return whole;
}

Cents quoted_stake(const RuleSet& rules, const Bet& bet) {
  switch (bet.type) {
    case BetType::kBuy:
      return rules.buy_minimum;
    case BetType::kLay:
      // The lay that wins the buy minimum.
      return rules.buy_minimum * 6 / ways(bet.number);
    case BetType::kHorn:
    case BetType::kHornHigh:
    case BetType::kWorld:
    case BetType::kCe:
    case BetType::kPlace:
      return bet_unit(rules, bet);
    default:
      return in_cents(30);
  }
}

std::vector<Bet> dealt_kinds(const RuleSet& rules) {
  std::vector<Bet> kinds;
  // dealt() is asked before the stake is worked out, since quoted_stake uses the number to look up
  // places and lays.
  const auto offer = [&](BetType type, int number = 0, int second = 0) {
    Bet bet{.type = type, .number = number, .second = second};
    if (!dealt(rules, bet)) return;
    bet.stake = quoted_stake(rules, bet);
    kinds.push_back(bet);
  };
  const std::vector<int> points = points_of(rules);
  for (BetType type : {BetType::kPass, BetType::kDontPass, BetType::kCome, BetType::kDontCome,
                       BetType::kField, BetType::kAnySeven, BetType::kAnyCraps, BetType::kTwo,
                       BetType::kThree, BetType::kEleven, BetType::kTwelve}) {
    offer(type);
  }
  for (int n : {4, 6, 8, 10}) offer(BetType::kHardway, n);
  offer(BetType::kBig6);
  offer(BetType::kBig8);
  for (BetType type : {BetType::kPlace, BetType::kBuy, BetType::kLay, BetType::kPut}) {
    for (int n : points) offer(type, n);
  }
  offer(BetType::kHorn);
  for (int n : {2, 3, 11, 12}) offer(BetType::kHornHigh, n);
  offer(BetType::kCe);
  offer(BetType::kWorld);
  offer(BetType::kHop, 1, 2);
  offer(BetType::kHop, 1, 1);
  for (BetType type : {BetType::kFire, BetType::kAll, BetType::kTall, BetType::kSmall}) {
    offer(type);
  }
  return kinds;
}

Phase phase_to_quote(const Bet& bet) {
  const bool come = bet.type == BetType::kCome || bet.type == BetType::kDontCome;
  // A come bet is not taken on a come-out, so a point must be on. Which one makes no difference,
  // as settling a come or don't come bet does not read the phase.
  return come ? Phase{false, 6} : Phase{};
}

std::vector<std::string> exact_edge_items(const RuleSet& rules) {
  std::vector<std::string> items;
  for (const Bet& bet : dealt_kinds(rules)) {
    std::string item = bet_name(bet);
    // Every hop of a kind has the same edge.
    if (bet.type == BetType::kHop) item = bet.number == bet.second ? "hard hop" : "easy hop";
    char edge[32];
    // edge() is a fraction, printed as a percentage to three places: even money on the pass line
    // with fair dice reads "pass 1.414%".
    std::snprintf(edge, sizeof edge, " %.3f%%",
                  100 * exact_bet(rules, bet, phase_to_quote(bet)).edge());
    item += edge;
    items.push_back(std::move(item));
  }
  return items;
}

}  // namespace stickworth

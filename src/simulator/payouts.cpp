#include "simulator/payouts.h"

#include <cmath>
#include <map>
#include <utility>

#include "table/dice_roll.h"
#include "table/initial_table.h"
#include "table/rule_edges.h"
#include "table/settle_roll.h"

namespace stickworth {

namespace {

constexpr double kGridSteps = 16777216.0;  // the generator's values: k / 2^24
// A stake every payout of the table turns into whole dollars.
constexpr float kProbeStake = 60;

class FixedRandom final : public RandomSource {
 public:
  // Seeding does nothing, so the caller's value stays in force.
  void seed_random(int) override {}
  float random_unit() override { return value; }
  float value = 0;
};

// A table that settles one chosen roll at a time.
struct ProbeTable {
  TableState state;
  FixedRandom dice;
  RollEvents events;
  MoneyFields fields;
  // fields is built from state, so state must stay declared before it. The dice serve only the
  // initial set-up; settle writes the faces directly.
  ProbeTable() : fields(money_fields(state)) { set_initial_state(state, dice); }

  TableState& s() { return state; }
  void set_phase(int phase) {
    s().coming_out = phase == 0;
    s().point = phase == 0 ? 0 : kBoxNumbers[phase - 1];
  }
  void clear_money() {
    for (float* f : fields) *f = 0;
    s().odds_state.fill(OddsTaken::kNone);
    s().bankroll = 0;
  }
  // Dollars that came back to the hand.
  float settle(int first_die, int second_die) {
    s().bankroll = 0;
    s().first_die = first_die;
    s().second_die = second_die;
    s().dice_total = first_die + second_die;
    events.clear();
    settle_roll(state, events);
    return s().bankroll;
  }
};

// Where each ledger line's bet is first put down, and in which phase.
struct Start {
  int phase;
  int field;
};

Start start_of(int line) {
  constexpr int kPointFour = 1;
  const int box = line_box(line);
  switch (line_kind(line)) {
    case BetKind::kPass:
      return {0, 0};
    case BetKind::kDontPass:
      return {0, 1};
    case BetKind::kCome:
      return {kPointFour, 0};
    case BetKind::kDontCome:
      return {kPointFour, 1};
    case BetKind::kPassOdds:
      // Odds are probed with the point already on their own box, hence a phase of 1 + box.
      return {1 + box, 21};
    case BetKind::kDontPassOdds:
      return {1 + box, 22};
    case BetKind::kComeOdds:
      return {kPointFour, 35 + box};
    case BetKind::kDontComeOdds:
      return {kPointFour, 41 + box};
    case BetKind::kField:
      return {0, 2};
    case BetKind::kAnySeven:
      return {0, 3};
    case BetKind::kAnyCraps:
      return {0, 4};
    case BetKind::kTwo:
      return {0, 5};
    case BetKind::kTwelve:
      return {0, 6};
    case BetKind::kThree:
      return {0, 7};
    case BetKind::kEleven:
      return {0, 8};
    case BetKind::kBig6:
      return {0, 47};
    case BetKind::kBig8:
      return {0, 48};
    default:
      break;
  }
  // The remaining kinds map by their distance from the first of their group, so the enum order
  // must match the field order: kHard4 is field 9 and kPlace4 field 13, each next kind one
  // further.
  const int kind = static_cast<int>(line_kind(line));
  if (line_kind(line) >= BetKind::kPlace4) {
    return {kPointFour, 13 + kind - static_cast<int>(BetKind::kPlace4)};
  }
  return {0, 9 + kind - static_cast<int>(BetKind::kHard4)};
}

// The table as far as one bet's fate goes: the point cycle and the money.
using ChainKey = std::array<float, kMoneyFields + 2>;

ChainKey key_of(ProbeTable& t) {
  ChainKey key{};
  key[0] = static_cast<float>(t.s().coming_out);
  key[1] = static_cast<float>(t.s().point);
  for (int f = 0; f < kMoneyFields; ++f) key[2 + f] = *t.fields[f];
  return key;
}

bool holds_money(const ChainKey& key) {
  for (int f = 0; f < kMoneyFields; ++f) {
    if (key[2 + f] != 0) return true;
  }
  return false;
}

void load(ProbeTable& t, const ChainKey& key) {
  t.clear_money();
  t.s().coming_out = key[0] != 0;
  t.s().point = static_cast<int>(key[1]);
  for (int f = 0; f < kMoneyFields; ++f) *t.fields[f] = key[2 + f];
}

// Expected dollars back from the table's state in key until every bet on
// it is decided: a chain over the states the settlement leads to.
double expected_return(ProbeTable& t, const ChainKey& start, const std::array<double, 7>& face) {
  std::map<ChainKey, std::size_t> index{{start, 0}};
  std::vector<ChainKey> states{start};
  std::vector<std::vector<std::pair<std::size_t, double>>> moves;
  std::vector<double> rewards;
  for (std::size_t i = 0; i < states.size(); ++i) {
    moves.emplace_back();
    rewards.push_back(0);
    for (int d1 = 1; d1 <= 6; ++d1) {
      for (int d2 = 1; d2 <= 6; ++d2) {
        const double chance = face[d1] * face[d2];
        load(t, states[i]);
        rewards[i] += chance * t.settle(d1, d2);
        const ChainKey next = key_of(t);
        if (!holds_money(next)) continue;
        const auto [it, added] = index.emplace(next, states.size());
        if (added) states.push_back(next);
        moves[i].emplace_back(it->second, chance);
      }
    }
  }
  const std::size_t n = states.size();
  std::vector<std::vector<double>> a(n, std::vector<double>(n, 0));
  for (std::size_t i = 0; i < n; ++i) {
    a[i][i] += 1;
    for (const auto& [j, chance] : moves[i]) a[i][j] -= chance;
  }
  return solve_linear(std::move(a), std::move(rewards))[0];
}

}  // namespace

std::array<double, 7> face_chances() {
  FixedRandom fixed;
  TableState s;
  // Both the step and its quotient by 2^24 fit a float exactly, so no grid value is rounded onto
  // its neighbour.
  auto face_at = [&](double step) {
    fixed.value = static_cast<float>(step / kGridSteps);
    roll_dice(s, fixed);
    return s.first_die;
  };
  // The face grows with the generator's value, so each face begins where a
  // search over the grid finds it first.
  std::array<double, 8> first_step{};
  first_step[1] = 0;
  // The end of the grid closes the last face, so the six chances add up to 1.
  first_step[7] = kGridSteps;
  for (int face = 2; face <= 6; ++face) {
    double lo = 0;
    double hi = kGridSteps;
    while (lo < hi) {
      // mid is always below hi, so the end of the grid itself is never rolled.
      const double mid = std::floor((lo + hi) / 2);
      if (face_at(mid) >= face) {
        hi = mid;
      } else {
        lo = mid + 1;
      }
    }
    first_step[face] = lo;
  }
  std::array<double, 7> chance{};
  for (int face = 1; face <= 6; ++face) {
    chance[face] = (first_step[face + 1] - first_step[face]) / kGridSteps;
  }
  return chance;
}

namespace {

std::array<double, kLedgerLines> work_out_exact_edges() {
  const std::array<double, 7> face = face_chances();
  ProbeTable t;
  std::array<double, kLedgerLines> edges{};
  for (int line = 0; line < kLedgerLines; ++line) {
    if (line_box(line) != 0 && !is_odds(line_kind(line))) continue;
    // No 2, 3, 11 or 12 is a point at the classic table.
    if (line_box(line) >= 6) continue;
    // The classic table deals none of today's bets.
    if (line_kind(line) >= BetKind::kBuy) continue;
    const Start start = start_of(line);
    t.clear_money();
    t.set_phase(start.phase);
    *t.fields[start.field] = kProbeStake;
    const double back = expected_return(t, key_of(t), face);
    edges[line] = 1 - back / static_cast<double>(kProbeStake);
  }
  return edges;
}

}  // namespace

const std::array<double, kLedgerLines>& exact_edges() {
  // Initialised on the first call, which the language makes safe across threads; the reference
  // stays good for the rest of the program.
  static const std::array<double, kLedgerLines> edges = work_out_exact_edges();
  return edges;
}

}  // namespace stickworth

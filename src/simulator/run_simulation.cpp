// A run's visits over the threads. Each thread keeps its own sums (exact
// integers, so the order they are added in never shows) and its own count
// of final bankrolls; the threads share only the counter that hands out
// visits and, once at the end, the result.
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <unordered_map>

#include "simulator/rule_visit.h"
#include "simulator/script_strategy.h"
#include "simulator/simulation.h"

namespace stickworth {

namespace {

std::int64_t cents_of(double dollars) { return std::llround(dollars * 100); }

// Amounts counted in cents (final bankrolls, drawdowns, wagers). Most are
// whole dollars and lie near each other, so those are counted in a window
// of dollars that grows as far as kMostWindow; the rest (far out, or with
// cents) in a map by cents.
class AmountTally {
 public:
  // first_window: the dollars the window spans at first; a tally of which
  // there are many (one a checkpoint) starts small and grows as it must.
  explicit AmountTally(std::int64_t first_window = 1024) : first_window_(first_window) {}
  void add(double dollars) { add_cents(cents_of(dollars)); }
  void add_cents(std::int64_t cents) {
    if (cents % 100 == 0 && fits(cents / 100)) {
      ++window_[static_cast<std::size_t>(cents / 100 - low_)];
    } else {
      ++others_[cents];
    }
  }

  AmountCounts counts() const {
    AmountCounts in_window;
    for (std::size_t i = 0; i < window_.size(); ++i) {
      if (window_[i] > 0)
        in_window.push_back({(low_ + static_cast<std::int64_t>(i)) * 100, window_[i]});
    }
    AmountCounts others;
    for (const auto& [cents, visits] : others_) others.push_back({cents, visits});
    std::sort(others.begin(), others.end(),
              [](const AmountCount& a, const AmountCount& b) { return a.cents < b.cents; });
    return merged_counts(in_window, others);
  }

 private:
  static constexpr std::int64_t kMostWindow = 1 << 16;

  // Whether dollars falls in the window, widened to take it when it may.
  bool fits(std::int64_t dollars) {
    if (window_.empty()) {
      low_ = dollars - first_window_ / 2;
      window_.assign(static_cast<std::size_t>(first_window_), 0);
    }
    const auto size = static_cast<std::int64_t>(window_.size());
    if (dollars >= low_ && dollars < low_ + size) return true;
    std::int64_t low = low_;
    std::int64_t wide = size;
    while (dollars < low || dollars >= low + wide) {
      if (2 * wide > kMostWindow) return false;
      // Widened on the side the amount lies, so the window keeps its place.
      if (dollars < low) low -= wide;
      wide *= 2;
    }
    std::vector<std::int64_t> widened(static_cast<std::size_t>(wide), 0);
    std::copy(window_.begin(), window_.end(), widened.begin() + (low_ - low));
    window_ = std::move(widened);
    low_ = low;
    return true;
  }

  std::int64_t first_window_;
  std::int64_t low_ = 0;  // the dollars counted in window_[0]
  std::vector<std::int64_t> window_;
  std::unordered_map<std::int64_t, std::int64_t> others_;
};

// What one thread counts of one arm beyond its sums.
struct ArmTally {
  AmountTally final_bankrolls, drawdowns, coin_in, trip_finals;
  std::vector<AmountTally> checkpoints;
};

// Adds the visit to the sums and gives back its money as a pair compares it.
VisitMoney add_visit(RunTotals& totals, const VisitLedger& ledger, const VisitSummary& outcome,
                     float starting_bankroll) {
  std::array<LineTotals, kBetKinds> kinds{};
  for (int line = 0; line < kLedgerLines; ++line) {
    if (ledger.wagered[line] == 0 && ledger.returned[line] == 0) continue;
    const LineTotals visit{cents_of(ledger.wagered[line]), cents_of(ledger.returned[line]),
                           cents_of(ledger.left_on_table[line])};
    LineTotals& sums = totals.lines[line];
    LineTotals& kind = kinds[static_cast<int>(line_kind(line))];
    for (LineTotals* into : {&sums, &kind}) {
      into->wagered += visit.wagered;
      into->returned += visit.returned;
      into->left_on_table += visit.left_on_table;
    }
  }
  std::int64_t decided = 0;
  std::int64_t lost = 0;
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const LineTotals& visit = kinds[kind];
    if (visit.wagered == 0) continue;
    KindTotals& t = totals.kinds[kind];
    t.wagered += visit.wagered;
    t.returned += visit.returned;
    t.left_on_table += visit.left_on_table;
    const Wide x = visit.decided();
    const Wide y = -visit.net();
    t.xx += x * x;
    t.xy += x * y;
    t.yy += y * y;
    decided += visit.decided();
    lost -= visit.net();
  }
  StrategyTotals& s = totals.strategy;
  const Wide r = outcome.rolls;
  s.rr += r * r;
  s.rl += r * lost;
  s.dd += Wide{decided} * decided;
  s.dl += Wide{decided} * lost;
  s.ll += Wide{lost} * lost;
  const std::int64_t net = cents_of(outcome.final_bankroll) - cents_of(starting_bankroll);
  s.net += net;
  s.net_squared += Wide{net} * net;
  ++totals.visits;
  totals.rolls += outcome.rolls;
  ++totals.ends[static_cast<int>(outcome.end)];
  if (net > 0) ++totals.ahead;
  return {net, decided, lost};
}

void add_trip(TripTotals& trips, float start, float end, bool broke) {
  const std::int64_t net = cents_of(end) - cents_of(start);
  ++trips.trips;
  if (net > 0) ++trips.ahead;
  if (broke) ++trips.broke;
  trips.net += net;
  trips.net_squared += Wide{net} * net;
}

// Hands out the visits first to end - 1 in runs that shrink as the visits
// left do, so the threads finish together without asking for work often.
class VisitDealer {
 public:
  VisitDealer(long first, long end, int threads) : next_(first), end_(end), threads_(threads) {}

  bool take(long& first, long& last) {
    long next = next_.load(std::memory_order_relaxed);
    for (;;) {
      if (next >= end_) return false;
      const long run = std::clamp((end_ - next) / (4L * threads_), 1L, kMostRun);
      if (next_.compare_exchange_weak(next, next + run, std::memory_order_relaxed)) {
        first = next;
        last = next + run;
        return true;
      }
    }
  }
  void stop() { next_ = end_; }

 private:
  static constexpr long kMostRun = 4096;
  std::atomic<long> next_;
  const long end_;
  const int threads_;
};

}  // namespace

std::vector<float> bankrolls_of(const RunSettings& settings) {
  return settings.bankrolls.empty() ? std::vector<float>{settings.rules.bankroll}
                                    : settings.bankrolls;
}

int checkpoint_count(const RunSettings& settings) {
  return settings.checkpoint_every > 0 ? settings.rules.most_rolls / settings.checkpoint_every : 0;
}

int pair_count(int strategies) { return strategies * (strategies - 1) / 2; }

std::array<int, 2> pair_strategies(int pair, int strategies) {
  for (int first = 0; first < strategies; ++first) {
    const int after = strategies - 1 - first;
    if (pair < after) return {first, first + 1 + pair};
    pair -= after;
  }
  return {0, 0};
}

VisitSpan shard_visits(long visits, long index, long count) {
  auto bound = [&](long k) { return static_cast<long>(Wide{visits} * k / count); };
  return {bound(index - 1), bound(index)};
}

VisitSpan visits_of_shard(const RunSettings& settings) {
  const long trip = std::max(1, settings.trip);
  const VisitSpan trips =
      shard_visits(settings.visits / trip, settings.shard_index, settings.shard_count);
  return {trips.first * trip, trips.end * trip};
}

RunResult run_simulation(const RunSettings& settings,
                         const std::function<void(long done, long total)>& progress) {
  RunResult result;
  result.settings = settings;
  const bool classic = settings.table.rules == classic_rules();
  result.exact_edges =
      classic ? exact_edges() : rule_exact_edges(settings.table.rules, settings.strategies);
  const int thread_count = std::max(1, settings.threads);
  const std::vector<float> bankrolls = bankrolls_of(settings);
  const int strategies = static_cast<int>(settings.strategies.size());
  const auto arm_count = bankrolls.size() * static_cast<std::size_t>(strategies);
  const int pairs = pair_count(strategies);
  const int checkpoints = checkpoint_count(settings);
  const int every = settings.checkpoint_every;
  const long trip = std::max(1, settings.trip);
  // Shards and threads are handed whole trips: a trip's visits carry one
  // bankroll from each to the next.
  const VisitSpan span =
      shard_visits(settings.visits / trip, settings.shard_index, settings.shard_count);
  const long visits = (span.end - span.first) * trip;
  VisitDealer dealer(span.first, span.end, thread_count);
  std::atomic<long> visits_done{0};
  std::mutex mutex;
  std::condition_variable finished;
  int threads_running = thread_count;
  std::exception_ptr failure;
  std::optional<ScriptStop> earliest_stop;
  result.arms.resize(arm_count);
  result.pairs.resize(static_cast<std::size_t>(pairs) * bankrolls.size());

  // The table, the sums and the tallies live on the thread's own stack and
  // heap: nothing another thread writes shares their cache lines.
  auto run_visits = [&] {
    VisitRandom dice;
    VisitTable table{dice, settings.dice.get()};
    std::vector<RunTotals> arms(arm_count);
    std::vector<ArmTally> tallies(arm_count);
    for (ArmTally& tally : tallies) {
      tally.checkpoints.assign(static_cast<std::size_t>(checkpoints), AmountTally(64));
    }
    std::vector<PairTotals> pair_totals(result.pairs.size());
    std::vector<VisitMoney> money(static_cast<std::size_t>(strategies));
    std::vector<float> carried(static_cast<std::size_t>(strategies));
    std::vector<char> broke(static_cast<std::size_t>(strategies));
    // The bankroll at each checkpoint of the visit being played.
    std::vector<float> at_checkpoint(static_cast<std::size_t>(checkpoints));
    int rolls_seen = 0;
    std::function<void(float bankroll)> count_rule_checkpoints;
    std::function<void(const VisitTable&)> count_checkpoints;
    if (checkpoints > 0) {
      count_rule_checkpoints = [&](float bankroll) {
        if (++rolls_seen % every == 0 && rolls_seen / every <= checkpoints) {
          at_checkpoint[static_cast<std::size_t>(rolls_seen / every - 1)] = bankroll;
        }
      };
      count_checkpoints = [&](const VisitTable& t) {
        count_rule_checkpoints(t.s.bankroll + t.s.bets_on_table);
      };
    }
    long first = 0;
    long last = 0;
    while (dealer.take(first, last)) {
      for (long unit = first; unit < last; ++unit) {
        for (std::size_t b = 0; b < bankrolls.size(); ++b) {
          std::fill(carried.begin(), carried.end(), bankrolls[b]);
          for (long in_trip = 0; in_trip < trip; ++in_trip) {
            const long visit = unit * trip + in_trip;
            const std::uint64_t seed = visit_seed(settings.seed, static_cast<std::uint64_t>(visit));
            for (std::size_t k = 0; k < carried.size(); ++k) {
              const std::size_t arm = b * carried.size() + k;
              // Every strategy rolls the visit's own dice from their start.
              dice.seed_visit(seed);
              VisitRules rules = settings.rules;
              rules.bankroll = carried[k];
              VisitLedger ledger;
              rolls_seen = 0;
              const VisitSummary outcome =
                  classic ? run_visit(table, settings.strategies[k], rules, ledger,
                                      count_checkpoints, {visit, settings.seed})
                          : run_rule_visit(dice, settings.table.rules, settings.strategies[k],
                                           rules, ledger, count_rule_checkpoints,
                                           {visit, settings.seed}, settings.table.name);
              money[k] = add_visit(arms[arm], ledger, outcome, carried[k]);
              ArmTally& tally = tallies[arm];
              tally.final_bankrolls.add(outcome.final_bankroll);
              tally.drawdowns.add(outcome.largest_drawdown);
              std::int64_t coin_in = 0;
              for (const double w : ledger.wagered) coin_in += cents_of(w);
              tally.coin_in.add_cents(coin_in);
              for (int c = 0; c < checkpoints; ++c) {
                // A visit over before a checkpoint is counted there as it ended.
                tally.checkpoints[static_cast<std::size_t>(c)].add(
                    rolls_seen >= (c + 1) * every ? at_checkpoint[static_cast<std::size_t>(c)]
                                                  : outcome.final_bankroll);
              }
              carried[k] = outcome.final_bankroll;
              broke[k] = outcome.end == VisitEnd::kBroke;
            }
            for (int p = 0; p < pairs; ++p) {
              const std::array<int, 2> pair = pair_strategies(p, strategies);
              add_pair_visit(
                  pair_totals[b * static_cast<std::size_t>(pairs) + static_cast<std::size_t>(p)],
                  money[static_cast<std::size_t>(pair[0])],
                  money[static_cast<std::size_t>(pair[1])]);
            }
          }
          if (trip > 1) {
            for (std::size_t k = 0; k < carried.size(); ++k) {
              const std::size_t arm = b * carried.size() + k;
              add_trip(arms[arm].trips, bankrolls[b], carried[k], broke[k] != 0);
              tallies[arm].trip_finals.add(carried[k]);
            }
          }
        }
      }
      visits_done.fetch_add((last - first) * trip, std::memory_order_relaxed);
    }
    for (std::size_t arm = 0; arm < arms.size(); ++arm) {
      RunTotals& totals = arms[arm];
      const ArmTally& tally = tallies[arm];
      totals.final_bankrolls = tally.final_bankrolls.counts();
      totals.drawdowns = tally.drawdowns.counts();
      totals.coin_in = tally.coin_in.counts();
      for (const AmountTally& c : tally.checkpoints) totals.checkpoints.push_back(c.counts());
      totals.trips.final_bankrolls = tally.trip_finals.counts();
    }
    std::lock_guard<std::mutex> lock(mutex);
    for (std::size_t arm = 0; arm < arms.size(); ++arm) add_totals(result.arms[arm], arms[arm]);
    for (std::size_t p = 0; p < pair_totals.size(); ++p) {
      add_pair_totals(result.pairs[p], pair_totals[p]);
    }
  };
  auto work = [&] {
    try {
      run_visits();
    } catch (const ScriptStop& stop) {
      // Visits are handed out in order and every run handed out is played
      // to its end or its own first stop, so the earliest stop kept is the
      // run's first on any number of threads.
      std::lock_guard<std::mutex> lock(mutex);
      if (!earliest_stop || stop.visit < earliest_stop->visit) earliest_stop = stop;
      dealer.stop();
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
      dealer.stop();  // the others stop after their run of visits
    }
    std::lock_guard<std::mutex> lock(mutex);
    --threads_running;
    finished.notify_all();
  };

  std::vector<std::thread> pool;
  for (int i = 0; i < thread_count; ++i) pool.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return threads_running == 0; })) {
      if (progress) progress(visits_done.load(), visits);
    }
  }
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  if (earliest_stop) throw *earliest_stop;
  if (progress) progress(visits, visits);
  return result;
}

}  // namespace stickworth

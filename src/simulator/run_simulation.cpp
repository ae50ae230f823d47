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

// Final bankrolls counted by amount. They are whole dollars, and most lie
// near the bankroll, so those are counted in a window of dollars that
// grows as far as kMostWindow; the rest (far out, or with cents) in a map
// by cents.
class BankrollTally {
 public:
  void add(float final_bankroll) {
    const double dollars = final_bankroll;
    if (std::floor(dollars) == dollars && fits(static_cast<std::int64_t>(dollars))) {
      ++window_[static_cast<std::size_t>(static_cast<std::int64_t>(dollars) - low_)];
    } else {
      ++others_[cents_of(dollars)];
    }
  }

  FinalBankrolls counts() const {
    FinalBankrolls in_window;
    for (std::size_t i = 0; i < window_.size(); ++i) {
      if (window_[i] > 0)
        in_window.push_back({(low_ + static_cast<std::int64_t>(i)) * 100, window_[i]});
    }
    FinalBankrolls others;
    for (const auto& [cents, visits] : others_) others.push_back({cents, visits});
    std::sort(others.begin(), others.end(),
              [](const AmountCount& a, const AmountCount& b) { return a.cents < b.cents; });
    return merged_counts(in_window, others);
  }

 private:
  static constexpr std::int64_t kFirstWindow = 1024;
  static constexpr std::int64_t kMostWindow = 1 << 16;

  // Whether dollars falls in the window, widened to take it when it may.
  bool fits(std::int64_t dollars) {
    if (window_.empty()) {
      low_ = dollars - kFirstWindow / 2;
      window_.assign(kFirstWindow, 0);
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

  std::int64_t low_ = 0;  // the dollars counted in window_[0]
  std::vector<std::int64_t> window_;
  std::unordered_map<std::int64_t, std::int64_t> others_;
};

void add_visit(RunTotals& totals, const VisitLedger& ledger, const VisitSummary& outcome,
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

VisitSpan shard_visits(long visits, long index, long count) {
  auto bound = [&](long k) { return static_cast<long>(Wide{visits} * k / count); };
  return {bound(index - 1), bound(index)};
}

RunResult run_simulation(const RunSettings& settings,
                         const std::function<void(long done, long total)>& progress) {
  RunResult result;
  result.settings = settings;
  const bool classic = settings.table.rules == classic_rules();
  result.exact_edges =
      classic ? exact_edges() : rule_exact_edges(settings.table.rules, settings.strategy);
  const int thread_count = std::max(1, settings.threads);
  const VisitSpan span = shard_visits(settings.visits, settings.shard_index, settings.shard_count);
  const long visits = span.end - span.first;
  VisitDealer dealer(span.first, span.end, thread_count);
  std::atomic<long> visits_done{0};
  std::mutex mutex;
  std::condition_variable finished;
  int threads_running = thread_count;
  std::exception_ptr failure;
  std::optional<ScriptStop> earliest_stop;

  // The table, the sums and the tally live on the thread's own stack and
  // heap: nothing another thread writes shares their cache lines.
  auto run_visits = [&] {
    VisitRandom dice;
    VisitTable table{dice};
    RunTotals totals;
    BankrollTally tally;
    long first = 0;
    long last = 0;
    while (dealer.take(first, last)) {
      for (long visit = first; visit < last; ++visit) {
        dice.seed_visit(visit_seed(settings.seed, static_cast<std::uint64_t>(visit)));
        VisitLedger ledger;
        const VisitSummary outcome =
            classic ? run_visit(table, settings.strategy, settings.rules, ledger, {},
                                {visit, settings.seed})
                    : run_rule_visit(dice, settings.table.rules, settings.strategy, settings.rules,
                                     ledger);
        add_visit(totals, ledger, outcome, settings.rules.bankroll);
        tally.add(outcome.final_bankroll);
      }
      visits_done.fetch_add(last - first, std::memory_order_relaxed);
    }
    totals.final_bankrolls = tally.counts();
    std::lock_guard<std::mutex> lock(mutex);
    add_totals(result.totals, totals);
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

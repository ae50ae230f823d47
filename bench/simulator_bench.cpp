// How fast the strategy simulator runs visits: one table on one thread, and
// whole runs over several threads, with a standing bet of every kind.
#include <benchmark/benchmark.h>

#include <thread>

#include "simulator/simulation.h"

namespace stickworth {
namespace {

// A bankroll no run of these lengths can lose, so every bet is on every roll.
constexpr const char* kEveryKind =
    "pass 10; dontpass 10; odds double; come 10 max 3; dontcome 10 max 3; field 5; any7 5; "
    "anycraps 5; two 5; three 5; eleven 5; twelve 5; hard 4 5; hard 6 5; hard 8 5; hard 10 5; "
    "big6 6; big8 6; place 4 10; place 5 10; place 6 12; place 8 12; place 9 10; place 10 10";

RunSettings every_kind_settings() {
  RunSettings settings;
  settings.strategies = {parse_strategy(kEveryKind).strategy};
  settings.rules.bankroll = 1'000'000;
  settings.rules.most_rolls = 1000;
  settings.seed = 7;
  return settings;
}

void BM_VisitsOnOneTable(benchmark::State& state) {
  const RunSettings settings = every_kind_settings();
  VisitRandom dice;
  VisitTable table{dice};
  long rolls = 0;
  std::uint64_t visit = 0;
  for (auto _ : state) {
    dice.seed_visit(visit_seed(settings.seed, visit++));
    VisitLedger ledger;
    rolls += run_visit(table, settings.strategies[0], settings.rules, ledger).rolls;
    benchmark::DoNotOptimize(ledger);
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_VisitsOnOneTable);

// A whole run, 256 visits a thread: compare rolls/s against one thread for
// the scaling.
void BM_RunOnThreads(benchmark::State& state) {
  RunSettings settings = every_kind_settings();
  settings.threads = static_cast<int>(state.range(0));
  settings.visits = 256L * settings.threads;
  long rolls = 0;
  for (auto _ : state) rolls += first_arm(run_simulation(settings)).rolls;
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
  state.counters["rolls/s/thread"] = benchmark::Counter(
      static_cast<double>(rolls) / settings.threads, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RunOnThreads)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(static_cast<int>(std::max(1u, std::thread::hardware_concurrency())))
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// N strategies on the same dice, 512 visits on one thread: each visit is
// played N times, so the time a visit should be N times one strategy's and
// no more; "visits/s x N" stays that of one strategy when it is.
void BM_StrategiesOnTheSameDice(benchmark::State& state) {
  RunSettings settings = every_kind_settings();
  const auto count = static_cast<std::size_t>(state.range(0));
  settings.strategies.assign(count, settings.strategies.front());
  settings.visits = 512;
  long rolls = 0;
  for (auto _ : state) {
    const RunResult result = run_simulation(settings);
    for (const RunTotals& arm : result.arms) rolls += arm.rolls;
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
  state.counters["visits/s x N"] =
      benchmark::Counter(static_cast<double>(settings.visits) * static_cast<double>(count) *
                             static_cast<double>(state.iterations()),
                         benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StrategiesOnTheSameDice)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stickworth

// How fast a strategy script runs beside the same strategy as text: the
// three-point Molly preset, the script that plays it exactly (the same
// figures to the byte), and the shipped Molly example with its limit per
// shooter; on one thread, and on every core for the scaling.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "simulator/script_strategy.h"
#include "simulator/simulation.h"
#include "support/molly_script.h"

namespace stickworth {
namespace {

std::string example(const char* name) {
  std::ifstream in(std::string(STICKWORTH_SOURCE_DIR) + "/examples/strategies/" + name);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

Strategy strategy_of(int which) {
  if (which == 0) return parse_strategy(testing::kMollyPreset).strategy;
  const std::string name = which == 1 ? "molly-as-text.lua" : "three-point-molly.lua";
  const CheckedScript checked = check_script(
      name, which == 1 ? testing::kMollyPresetScript : example("three-point-molly.lua"));
  Strategy strategy;
  strategy.text = name;
  strategy.script = checked.script;
  return strategy;
}

// A run as a player starts one ($500, at most 1000 rolls a visit), 600
// visits a thread. Arguments: the strategy (0 the preset, 1 the script
// that plays it, 2 the example), the threads.
void BM_Molly(benchmark::State& state) {
  RunSettings settings;
  settings.strategies = {strategy_of(static_cast<int>(state.range(0)))};
  settings.threads = static_cast<int>(state.range(1));
  settings.visits = 600L * settings.threads;
  settings.seed = 11;
  long rolls = 0;
  for (auto _ : state) rolls += first_arm(run_simulation(settings)).rolls;
  state.SetLabel(settings.strategies[0].text);
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(rolls), benchmark::Counter::kIsRate);
  state.counters["rolls/s/thread"] = benchmark::Counter(
      static_cast<double>(rolls) / settings.threads, benchmark::Counter::kIsRate);
}

void molly_cases(benchmark::internal::Benchmark* b) {
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  for (int which = 0; which < 3; ++which) {
    b->Args({which, 1});
    b->Args({which, cores});
  }
}
BENCHMARK(BM_Molly)->Apply(molly_cases)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stickworth

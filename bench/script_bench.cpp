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

// A walk over a table of six keys, as a script keeps its numbers: by pairs
// (in its fixed order), by next, by ipairs over a list of them, and by a
// numeric for. Each play walks it 100 times and bets nothing, so a visit is
// its 1000 rolls; the counter is the time of one walk.
void BM_Walk(benchmark::State& state) {
  static constexpr const char* kWalks[] = {
      "for n, v in pairs(stage) do s = s + v end",
      "local n, v = next(stage) while n do s = s + v n, v = next(stage, n) end",
      "for _, n in ipairs(numbers) do s = s + stage[n] end",
      "for i = 1, #numbers do s = s + stage[numbers[i]] end"};
  const std::string source =
      "local numbers = {4, 5, 6, 8, 9, 10}\n"
      "local stage = {[4] = 1, [5] = 2, [6] = 3, [8] = 4, [9] = 5, [10] = 6}\n"
      "function play(t)\n  local s = 0\n  for _ = 1, 100 do " +
      std::string(kWalks[state.range(0)]) + " end\nend\n";
  const CheckedScript checked = check_script("walk.lua", source);
  RunSettings settings;
  Strategy walk;
  walk.text = "walk.lua";
  walk.script = checked.script;
  settings.strategies = {walk};
  settings.threads = 1;
  settings.visits = 20;
  settings.seed = 11;
  long walks = 0;
  for (auto _ : state) walks += first_arm(run_simulation(settings)).rolls * 100;
  state.SetLabel(kWalks[state.range(0)]);
  state.counters["ns/walk"] = benchmark::Counter(
      static_cast<double>(walks), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_Walk)->DenseRange(0, 3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace stickworth

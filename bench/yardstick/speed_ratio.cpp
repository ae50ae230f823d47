// The simulator's speed against the yardstick's, in one run on this
// machine: both play the yardstick's strategy over the same visits on one
// thread (and must agree to the cent), then the simulator runs on more
// threads for its scaling.
//   speed_ratio [VISITS [THREADS...]]   (20000 visits; 1 2 4 8 and every core;
//                                       a tenth of VISITS a thread for the scaling)
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "simulator/simulation.h"
#include "yardstick/yardstick.h"

namespace {

using namespace stickworth;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t kSeed = 1;

RunSettings simulator_settings(long visits, int threads) {
  RunSettings settings;
  settings.strategies = {parse_strategy(yardstick::kStrategy).strategy};
  settings.rules.bankroll = 1'000'000;
  settings.visits = visits;
  settings.seed = kSeed;
  settings.threads = threads;
  return settings;
}

// The CPU time of all the process's threads.
double cpu_seconds() {
  timespec now{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// The simulator's books on the yardstick's lines, to compare.
struct Compared {
  BetKind kind;
  yardstick::Book book;
};
constexpr Compared kCompared[] = {
    {BetKind::kPass, yardstick::kPass},         {BetKind::kCome, yardstick::kCome},
    {BetKind::kPassOdds, yardstick::kPassOdds}, {BetKind::kComeOdds, yardstick::kComeOdds},
    {BetKind::kPlace6, yardstick::kPlace6},     {BetKind::kPlace8, yardstick::kPlace8},
    {BetKind::kField, yardstick::kField}};

bool books_agree(const RunResult& run, const yardstick::Books& plain) {
  bool agree = run.arms[0].rolls == plain.rolls;
  for (const Compared& c : kCompared) {
    const LineTotals& kind = run.arms[0].kinds[static_cast<int>(c.kind)];
    agree = agree && kind.wagered == plain.wagered_cents[c.book] &&
            kind.returned == plain.returned_cents[c.book];
  }
  return agree;
}

}  // namespace

int main(int argc, char** argv) {
  const long visits = argc > 1 ? std::atol(argv[1]) : 20000;
  std::vector<int> threads;
  for (int i = 2; i < argc; ++i) threads.push_back(std::atoi(argv[i]));
  const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (threads.empty()) threads = {1, 2, 4, 8, cores};
  if (visits < 1 || std::any_of(threads.begin(), threads.end(), [](int t) { return t < 1; })) {
    std::fputs("usage: speed_ratio [VISITS [THREADS...]]\n", stderr);
    return 2;
  }

  std::printf("Strategy: %s, bankroll $1000000, %ld visits of at most 1000 rolls\n",
              yardstick::kStrategy, visits);
  Clock::time_point start = Clock::now();
  const RunResult run = run_simulation(simulator_settings(visits, 1));
  const double simulator_rate = static_cast<double>(run.arms[0].rolls) / seconds_since(start);

  yardstick::Settings plain_settings;
  plain_settings.seed = kSeed;
  start = Clock::now();
  const yardstick::Books plain =
      yardstick::play(plain_settings, 0, static_cast<std::uint64_t>(visits));
  const double plain_rate = static_cast<double>(plain.rolls) / seconds_since(start);

  std::printf("one thread:  simulator %.2f M rolls/s, plain program %.2f M rolls/s: %.1f%%\n",
              simulator_rate / 1e6, plain_rate / 1e6, 100 * simulator_rate / plain_rate);
  if (!books_agree(run, plain)) {
    std::puts("the books of the two DIFFER: the rates do not measure the same play");
    return 1;
  }
  std::puts("their books agree to the cent");

  // On a machine others use too, the wall clock also counts the time the
  // threads waited for a core; the rate per second of CPU time does not,
  // so it shows what the threads cost each other (sharing, waiting).
  double load[1] = {0};
  if (::getloadavg(load, 1) == 1) std::printf("\nload average before the threads: %.2f\n", load[0]);
  std::puts("threads   M rolls/s   per thread   of linear   per CPU second   of one thread's");
  double one_thread = 0;
  double one_thread_cpu = 0;
  const long per_thread = std::max(1L, visits / 10);
  for (int t : threads) {
    start = Clock::now();
    const double cpu_start = cpu_seconds();
    const RunResult scaled = run_simulation(simulator_settings(per_thread * t, t));
    const double rolls = static_cast<double>(scaled.arms[0].rolls);
    const double rate = rolls / seconds_since(start);
    const double cpu_rate = rolls / (cpu_seconds() - cpu_start);
    if (one_thread == 0) {
      one_thread = rate / t;
      one_thread_cpu = cpu_rate;
    }
    std::printf("%7d %11.2f %12.2f %10.1f%% %16.2f %16.1f%%\n", t, rate / 1e6, rate / t / 1e6,
                100 * rate / (one_thread * t), cpu_rate / 1e6, 100 * cpu_rate / one_thread_cpu);
  }
  return 0;
}

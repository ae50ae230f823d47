// How fast a roll is thrown and settled with every kind of bet on the
// layout, on the table alone and shown on the felt.
#include <benchmark/benchmark.h>

#include "display/felt.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "play/roll_presentation.h"
#include "support/scripted_platform.h"
#include "table/settle_roll.h"

namespace stickworth {
namespace {

// Puts back every bet the last roll decided, so each roll is settled
// against a full layout: the line with odds, come and don't come bets with
// odds on every box, place bets, the hardways, big 6 and 8, the field and
// every proposition.
void lay_full_layout(TableState& s) {
  if (s.coming_out) {
    s.pass_line_bet = 10;
    s.dont_pass_bet = 10;
  } else {
    s.come_area_bet = 10;
    s.dont_come_area_bet = 10;
    if (s.pass_line_bet == 0) s.pass_line_bet = 10;
    if (s.dont_pass_bet == 0) s.dont_pass_bet = 10;
    s.pass_odds_bet = 20;
    s.dont_pass_odds_bet = 40;
  }
  for (int box = 0; box < 6; ++box) {
    if (s.come_bets[box] == 0) s.come_bets[box] = 10;
    if (s.dont_come_bets[box] == 0) s.dont_come_bets[box] = 10;
    s.come_odds_bets[box] = 20;
    s.dont_come_odds_bets[box] = 40;
    if (s.place_bets[box] == 0) s.place_bets[box] = 30;
  }
  for (float& bet : s.hardway_bets) bet = 5;
  s.big6_bet = 10;
  s.big8_bet = 10;
  for (float& bet : s.one_roll_bets) bet = 5;
  s.bankroll = 500;
}

// The roll step on the table alone, as the simulator runs it.
template <bool FullLayout>
void BM_RollStep(benchmark::State& state) {
  StandardRandom rng;
  rng.seed_random(1234);
  TableState s;
  set_initial_state(s, rng);
  RollEvents events;
  for (auto _ : state) {
    if (FullLayout) lay_full_layout(s);
    roll_step(s, rng, events);
    benchmark::DoNotOptimize(s.bankroll);
    benchmark::DoNotOptimize(events.size());
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RollStep<true>)->Name("BM_RollStepFullLayout");
// The same rolls with nothing on the table: what the frame of a roll costs.
BENCHMARK(BM_RollStep<false>)->Name("BM_RollStepEmptyTable");

// The roll step and its showing on the felt, the throw of the dice with it,
// on a platform whose pauses cost nothing.
void BM_RollShownOnTheFelt(benchmark::State& state) {
  testing::ScriptedPlatform io;
  StandardRandom rng;
  rng.seed_random(1234);
  Game g{io, rng};
  set_initial_state(g);
  draw_felt(g);
  RollEvents events;
  for (auto _ : state) {
    lay_full_layout(g.s);
    roll_step(g.s, g.rng, events);
    present_roll(g, events);
    benchmark::DoNotOptimize(g.s.bankroll);
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RollShownOnTheFelt);

}  // namespace
}  // namespace stickworth

// How fast a roll is settled with every kind of bet on the layout.
#include <benchmark/benchmark.h>

#include "display/felt.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "settlement/dice_roll.h"
#include "settlement/settle_roll.h"
#include "support/scripted_platform.h"

namespace stickworth {
namespace {

// Puts back every bet the last roll decided, so each roll is settled
// against a full layout: the line with odds, come and don't come bets with
// odds on every box, place bets, the hardways, big 6 and 8, the field and
// every proposition.
void lay_full_layout(TableState& s) {
  if (s.coming_out == 1) {
    s.pass_come_bet() = 10;
    s.dont_pass_come_bet() = 10;
  } else {
    s.pass_come_bet() = 10;
    s.dont_pass_come_bet() = 10;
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
  for (int slot = 2; slot < 9; ++slot) s.entry_bets[slot] = 5;
  s.bankroll = 500;
}

template <bool FullLayout, bool Discard = false>
void BM_SettleRoll(benchmark::State& state) {
  testing::ScriptedPlatform io;
  StandardRandom rng;
  rng.seed_random(1234);
  Game g{io, rng};
  g.screen.discards_writes = Discard;
  set_initial_state(g);
  draw_felt(g);
  g.s.dice_total = 7;
  g.s.coming_out = 1;
  for (auto _ : state) {
    if (FullLayout) lay_full_layout(g.s);
    roll_dice(g);
    g.s.dice_total = g.s.first_die + g.s.second_die;
    settle_roll(g);
    benchmark::DoNotOptimize(g.s.bankroll);
  }
  state.counters["rolls/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SettleRoll<true>)->Name("BM_SettleRollFullLayout");
// The same on a screen that discards what is written, as a run without a
// terminal settles.
BENCHMARK(BM_SettleRoll<true, true>)->Name("BM_SettleRollFullLayoutHeadless");
// The same rolls with nothing on the table: what the frame, the call and the
// erasers cost on their own.
BENCHMARK(BM_SettleRoll<false>)->Name("BM_SettleRollEmptyTable");

}  // namespace
}  // namespace stickworth

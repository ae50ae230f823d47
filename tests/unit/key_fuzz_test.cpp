// A table fed long streams of random keys: whatever the player types, the
// game must neither crash nor hang, keep every bet within the table limits,
// never spend money the player does not have, and keep its books straight.
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "play/game_flow.h"
#include "support/random_keys.h"
#include "support/scripted_platform.h"
#include "support/table_fixture.h"
#include "support/whole_cents.h"
#include "table/house_rules.h"

namespace stickworth::testing {
namespace {

struct FuzzTotals {
  long keys = 0;
  long visits = 0;
  long rolls = 0;
};

void check_table(const TableState& s) {
  ASSERT_GE(s.bankroll, 0.0f);
  ASSERT_TRUE(money_in_whole_cents(s));
  const float net = s.bankroll - s.starting_bankroll + s.bets_on_table;
  ASSERT_EQ(s.amount_won - s.amount_lost, net);
  auto within_limits = [&](float bet) {
    return bet == 0 || (bet >= kHouseRules.table_minimum && bet <= kHouseRules.table_maximum);
  };
  for (float bet : s.one_roll_bets) ASSERT_TRUE(within_limits(bet)) << bet;
  for (float bet : s.hardway_bets) ASSERT_TRUE(within_limits(bet)) << bet;
  for (int k = 0; k < 6; ++k) {
    ASSERT_TRUE(within_limits(s.place_bets[k])) << s.place_bets[k];
    ASSERT_TRUE(within_limits(s.come_bets[k])) << s.come_bets[k];
    ASSERT_TRUE(within_limits(s.dont_come_bets[k])) << s.dont_come_bets[k];
  }
  for (float bet : {s.pass_line_bet, s.dont_pass_bet, s.come_area_bet, s.dont_come_area_bet,
                    s.big6_bet, s.big8_bet}) {
    ASSERT_TRUE(within_limits(bet)) << bet;
  }
  for (OddsTaken state : s.odds_state) ASSERT_LE(static_cast<int>(state), 2);
  float standing = s.pass_line_bet + s.pass_odds_bet + s.dont_pass_bet + s.dont_pass_odds_bet +
                   s.big6_bet + s.big8_bet;
  for (float bet : s.hardway_bets) standing += bet;
  for (int k = 0; k < 6; ++k) {
    standing += s.place_bets[k] + s.come_bets[k] + s.dont_come_bets[k] + s.come_odds_bets[k] +
                s.dont_come_odds_bets[k];
  }
  for (float bet : s.one_roll_bets) standing += bet;
  standing += s.come_area_bet + s.dont_come_area_bet;
  ASSERT_EQ(s.bets_on_table, standing);
}

void run_visits(std::uint32_t seed, long key_budget, FuzzTotals& totals) {
  std::mt19937 gen(seed);
  while (totals.keys < key_budget) {
    ScriptedPlatform io;
    ScriptedRandom rng;
    Game g{io, rng};
    io.set_local_time(LocalTime{1 + static_cast<int>(gen() % 31), static_cast<int>(gen() % 24),
                                static_cast<int>(gen() % 60), static_cast<int>(gen() % 60)});
    install_built_data_files(io);
    // A visit of a few thousand keys, ended by Esc or by running out of them.
    const long visit_keys = 500 + static_cast<long>(gen() % 4000);
    for (long i = 0; i < visit_keys; ++i) io.answer(gen() % 700 == 0 ? key::kEsc : random_key(gen));
    long frames_since_key = 0;
    bool failed = false;
    io.on_show = [&](const Page&) {
      if (++frames_since_key > 200000) throw std::runtime_error("the game runs on without asking");
    };
    io.on_key_wait = [&] {
      frames_since_key = 0;
      check_table(g.s);
      if (::testing::Test::HasFatalFailure()) {
        failed = true;
        throw ScriptExhausted();
      }
    };
    const std::size_t before = io.keys_left();
    try {
      start_up(g);
    } catch (const ScriptExhausted&) {
    }
    if (failed) return;
    totals.keys += static_cast<long>(before - io.keys_left());
    totals.rolls += g.s.total_rolls;
    ++totals.visits;
  }
}

// STICKWORTH_FUZZ_KEYS and STICKWORTH_FUZZ_SEED make a longer or different
// run, for hunting rather than for every build.
TEST(KeyFuzz, RandomKeysNeverBreakTheTable) {
  const char* keys = std::getenv("STICKWORTH_FUZZ_KEYS");
  const char* seed = std::getenv("STICKWORTH_FUZZ_SEED");
  // Text that is not a number reads as 0: no visit is played, and the check on rolls below fails.
  const long budget = keys ? std::atol(keys) : 300000;
  FuzzTotals totals;
  run_visits(seed ? static_cast<std::uint32_t>(std::atol(seed)) : 20261218u, budget, totals);
  RecordProperty("keys", std::to_string(totals.keys));
  RecordProperty("rolls", std::to_string(totals.rolls));
  EXPECT_GE(totals.keys, budget);
  EXPECT_GT(totals.rolls, 1000);  // the stream really plays, not just beeps
}

}  // namespace
}  // namespace stickworth::testing

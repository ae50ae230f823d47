#include "table/initial_table.h"

#include "table/numbers.h"

namespace stickworth {

namespace {

constexpr float kStartingBankroll = 500;
constexpr int kPauseCount = 1640;

}  // namespace

void set_initial_state(TableState& s, RandomSource& rng) {
  s = TableState{};
  s.bankroll = kStartingBankroll;
  s.starting_bankroll = s.bankroll;
  s.bets_on_table = 0;
  s.total_rolls = 0;
  s.comeout_rolls = 0;
  s.total_wagered = 0;
  s.amount_won = 0;
  s.amount_lost = 0;
  // The shooter comes out, as after a 7.
  s.coming_out = true;
  s.dice_total = 7;
  // The first random draw of the visit: the first break after roll 5 to 10.
  s.next_break_roll = 5 + cint(5 * rng.random_unit());
  s.break_outcomes = 58;
  s.pause_count = kPauseCount;
  s.warning_pause_count = cint(0.9f * static_cast<float>(s.pause_count));
  s.odds_state.fill(OddsTaken::kNone);
  s.drink_names = {"Gin and Tonic",    "Seven and Seven",     "Vodka Tonic",      "Manhattan",
                   "Tequilla Sunrise", "Scotch on the Rocks", "Southern Comfort", "Screwdriver",
                   "Mint Julep",       "Black Russian"};
}

}  // namespace stickworth

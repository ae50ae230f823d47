// The yardstick of the simulator's speed: a plain program that plays one
// strategy, "pass 10; odds double; come 10 max 2; place 6 12; place 8 12;
// field 5", by this table's rules, written out by hand for that strategy
// alone, with money in whole cents and the dice from xoshiro256**. It rolls
// the simulator's own dice (the same visit seeds, the same faces), so over
// the same visits its books must equal the simulator's to the cent.
#pragma once

#include <array>
#include <cstdint>

namespace stickworth::yardstick {

// The strategy's text, for the simulator to run beside it.
inline constexpr const char* kStrategy =
    "pass 10; odds double; come 10 max 2; place 6 12; place 8 12; field 5";

enum Book { kPass, kCome, kPassOdds, kComeOdds, kPlace6, kPlace8, kField, kBooks };

struct Books {
  std::array<std::int64_t, kBooks> wagered_cents{};
  std::array<std::int64_t, kBooks> returned_cents{};  // stakes and winnings back in hand
  std::int64_t rolls = 0;                             // counted rolls, not the playing off
  std::int64_t final_bankroll_cents = 0;              // summed over the visits
};

struct Settings {
  std::int64_t bankroll_cents = 100'000'000;  // $1,000,000: never short
  int most_rolls = 1000;
  std::uint64_t seed = 1;
};

// Visits first to first + count - 1 of a run; each ends broke or after
// most_rolls rolls, and its bets still riding are played off to their
// decision with no new bet, as the simulator does.
Books play(const Settings& settings, std::uint64_t first, std::uint64_t count);

}  // namespace stickworth::yardstick

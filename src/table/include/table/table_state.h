// The table's state: what the rules read and write. Money, the bets and
// their odds, the point cycle, the statistics' counters, the house's fixed
// facts, the pace of the pauses and the waitress's round. What the screen
// keeps for itself is ScreenState. Money is single precision, as are the
// formulas that compute it; counts and numbers are whole numbers where that
// cannot change a result.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <tuple>
#include <type_traits>

namespace stickworth {

// The odds behind a flat bet, by their multiple of it.
enum class OddsTaken : std::uint8_t { kNone = 0, kSingle = 1, kDouble = 2 };

// Kinds of bet that may lie on the table, a bit each: the settlement passes
// over the rules of a kind whose bit is clear. The line bets and the odds
// (settled with the bet they stand behind) are always looked at.
namespace held {
constexpr std::uint32_t one_roll(int slot) { return 1u << slot; }  // one_roll_bets[slot]
constexpr std::uint32_t kOneRoll = (1u << 7) - 1;
constexpr std::uint32_t kHardways = 1u << 7;
constexpr std::uint32_t kBig = 1u << 8;
constexpr std::uint32_t kPlace = 1u << 9;
constexpr std::uint32_t kComeBets = 1u << 10;      // in the COME area and on the boxes
constexpr std::uint32_t kDontComeBets = 1u << 11;  // in the DON'T COME area and on the boxes
constexpr std::uint32_t kEvery = (1u << 12) - 1;
}  // namespace held

struct TableState {
  // --- Money and limits (dollars) ---

  // The player's money not on the table.
  float bankroll = 0;
  // Bankroll at the start of the visit; the reference of the net position.
  float starting_bankroll = 0;
  // Sum of all bets lying on the layout.
  float bets_on_table = 0;

  // --- Statistics ---

  // Rolls so far.
  int total_rolls = 0;
  // Come-out rolls so far.
  int comeout_rolls = 0;
  // Sum of all wagers (dollars).
  float total_wagered = 0;
  // Sum of the net gains of winning rolls (dollars).
  float amount_won = 0;
  // Sum of the net losses of losing rolls (dollars).
  float amount_lost = 0;

  // --- Roll and point ---

  // Face of the first die of the last roll, 1-6.
  int first_die = 0;
  // Face of the second die, 1-6.
  int second_die = 0;
  // Sum of the two dice, 2-12.
  int dice_total = 0;
  // True while the next roll is a come-out roll, false while a point is on.
  bool coming_out = false;
  // The point, 4, 5, 6, 8, 9 or 10, while coming_out is false.
  int point = 0;

  // --- Bets (dollars) ---

  // A come bet in the COME area, made while a point is on and waiting for
  // its number; every roll decides it or moves it onto its box.
  float come_area_bet = 0;
  // The same for a don't come bet in the DON'T COME area.
  float dont_come_area_bet = 0;
  // The seven single-roll bets, in the order of the accessors below; all
  // zeroed after every roll.
  std::array<float, 7> one_roll_bets{};
  float& field_bet() { return one_roll_bets[0]; }
  float& any_seven_bet() { return one_roll_bets[1]; }
  float& any_craps_bet() { return one_roll_bets[2]; }
  float& two_bet() { return one_roll_bets[3]; }
  float& twelve_bet() { return one_roll_bets[4]; }
  float& three_bet() { return one_roll_bets[5]; }
  float& eleven_bet() { return one_roll_bets[6]; }

  // Hard 4, 6, 8, 10 (2+2, 3+3, 4+4, 5+5).
  std::array<float, 4> hardway_bets{};
  float& hard4_bet() { return hardway_bets[0]; }
  float& hard6_bet() { return hardway_bets[1]; }
  float& hard8_bet() { return hardway_bets[2]; }
  float& hard10_bet() { return hardway_bets[3]; }

  // Place bets by box 0-5 (numbers 4, 5, 6, 8, 9, 10).
  std::array<float, 6> place_bets{};
  // The pass line: made on a come-out roll, then riding on the point.
  float pass_line_bet = 0;
  // The don't pass, the same way.
  float dont_pass_bet = 0;
  // Odds taken behind the pass line.
  float pass_odds_bet = 0;
  // Odds laid behind the don't pass.
  float dont_pass_odds_bet = 0;
  // Come bets standing on the boxes, by box.
  std::array<float, 6> come_bets{};
  // Don't come bets standing against the boxes, by box.
  std::array<float, 6> dont_come_bets{};
  // Odds taken on the come bets, by box.
  std::array<float, 6> come_odds_bets{};
  // Odds laid on the don't come bets, by box.
  std::array<float, 6> dont_come_odds_bets{};
  // The BIG 6 bet.
  float big6_bet = 0;
  // The BIG 8 bet.
  float big8_bet = 0;
  // The odds taken or laid behind each flat bet: 0 pass line, 1 don't
  // pass, 2-7 come bets on boxes 0-5, 8-13 don't come bets on boxes 0-5.
  std::array<OddsTaken, 14> odds_state{};
  // The kinds of bet that may lie on the table (held bits): every kind,
  // unless whoever lays the bets knows it will never put some down and
  // says so, as the simulator does for a text strategy's visit; a field of
  // a kind left out must then stay empty.
  std::uint32_t bets_held = held::kEvery;

  // --- Fixed tables, set at start-up ---

  // What the waitress brings, drink 0-9.
  std::array<std::string, 10> drink_names{};
  // Outcomes of a waitress break: 10 drinks and 48 messages.
  int break_outcomes = 0;
  // Counts in one pause (the unit of every pause): 1640.
  int pause_count = 0;
  // Counts a warning stays up: 0.9 of a pause.
  int warning_pause_count = 0;

  // --- The waitress's round ---

  // The value of total_rolls at which the waitress comes next.
  int next_break_roll = 0;
};

// Every field that holds money on the layout, once, in a fixed order and
// in runs of neighbours: the COME and DON'T COME areas, the seven single-roll
// bets, the hardways, the place bets,
// the line bets and the odds behind them, the come bets, don't come bets and
// their odds by box, big 6 and big 8. Each run is a span whose length is
// known when compiling; State may be const.
constexpr int kMoneyFields = 49;
template <typename State>
auto money_runs(State& s) {
  // A lone field as a run of one.
  const auto one = [](auto& bet) {
    return std::span<std::remove_reference_t<decltype(bet)>, 1>(&bet, 1);
  };
  return std::tuple{one(s.come_area_bet),
                    one(s.dont_come_area_bet),
                    std::span{s.one_roll_bets},
                    std::span{s.hardway_bets},
                    std::span{s.place_bets},
                    one(s.pass_line_bet),
                    one(s.dont_pass_bet),
                    one(s.pass_odds_bet),
                    one(s.dont_pass_odds_bet),
                    std::span{s.come_bets},
                    std::span{s.dont_come_bets},
                    std::span{s.come_odds_bets},
                    std::span{s.dont_come_odds_bets},
                    one(s.big6_bet),
                    one(s.big8_bet)};
}

// visit(bet) for every field, in that order.
template <typename State, typename Visit>
void for_each_money_field(State& s, Visit&& visit) {
  std::apply(
      [&](auto... runs) {
        const auto visit_run = [&](auto run) {
          for (auto& bet : run) visit(bet);
        };
        (visit_run(runs), ...);
      },
      money_runs(s));
}

// The sum of n neighbouring bets, halves first: a short tree of additions
// rather than one long chain.
template <std::size_t n>
constexpr float sum_of_run(const float* bets) {
  if constexpr (n == 1) {
    return bets[0];
  } else {
    return sum_of_run<n / 2>(bets) + sum_of_run<n - n / 2>(bets + n / 2);
  }
}

// The money lying on the layout, counted from the bet fields. Bets are
// whole dollars, which add up exactly in any order, so each run is summed
// as a tree and the runs' sums as another.
inline float money_on_layout(const TableState& s) {
  return std::apply(
      [](auto... runs) {
        const float parts[] = {sum_of_run<decltype(runs)::extent>(runs.data())...};
        return sum_of_run<sizeof...(runs)>(parts);
      },
      money_runs(s));
}

// The player's net position: money in hand and on the felt against what the
// visit began with. Placing a bet leaves it unchanged; only settlement moves it.
inline float net_position(const TableState& s) {
  return s.bankroll - s.starting_bankroll + s.bets_on_table;
}

}  // namespace stickworth

// The spots of the layout where a bet can stand, named for the bet: the
// settlement, the acceptance rules and the events speak of these, and each
// front end decides where, if anywhere, a spot is drawn.
#pragma once

#include <array>
#include <cstdint>

namespace stickworth {

enum class BetSpot : std::uint8_t {
  kPassLine,      // the pass line bet, on the come-out and riding on the point
  kPassLineOdds,  // odds taken behind the pass line
  kDontPass,      // the don't pass bet
  kDontPassOdds,  // odds laid behind the don't pass
  kComeArea,      // a come bet waiting for its number
  kDontComeArea,  // a don't come bet waiting for its number
  kField,
  kBig6,
  kBig8,
  kAnySeven,
  kAnyCraps,
  kTwo,
  kTwelve,
  kThree,
  kEleven,
  kHard4,
  kHard6,
  kHard8,
  kHard10,
  // One of each of these on every box, 0-5:
  kComeOnBox,          // a come bet moved onto the box
  kComeOddsOnBox,      // odds taken on it
  kDontComeOnBox,      // a don't come bet moved onto the box
  kDontComeOddsOnBox,  // odds laid on it
  kPlaceOnBox,         // a place bet on the box's number
};
constexpr int kBetSpots = static_cast<int>(BetSpot::kPlaceOnBox) + 1;

// The spots of the one-roll bets, in the order of their slots (and of their
// menu items), and of the hardways, in the order of hardway_bets.
constexpr BetSpot kOneRollSpots[6] = {BetSpot::kAnySeven, BetSpot::kAnyCraps, BetSpot::kTwo,
                                      BetSpot::kTwelve,   BetSpot::kThree,    BetSpot::kEleven};
constexpr BetSpot kHardwaySpots[4] = {BetSpot::kHard4, BetSpot::kHard6, BetSpot::kHard8,
                                      BetSpot::kHard10};

// The six boxes' numbers, box 0-5; written here alone.
constexpr std::array<int, 6> kBoxNumbers = {4, 5, 6, 8, 9, 10};
// The numbers that come hard, in the order of the hardways' spots.
constexpr std::array<int, 4> kHardNumbers = {4, 6, 8, 10};

// 4, 5, 6, 8, 9, 10 -> 0..5; -1 otherwise. A table, as settlement asks it
// of every roll.
inline constexpr std::array<std::int8_t, 13> kBoxOfNumber = [] {
  std::array<std::int8_t, 13> boxes{};
  boxes.fill(-1);
  for (std::size_t box = 0; box < kBoxNumbers.size(); ++box) {
    boxes[static_cast<std::size_t>(kBoxNumbers[box])] = static_cast<std::int8_t>(box);
  }
  return boxes;
}();
constexpr int box_of_number(int number) {
  return number >= 0 && number <= 12 ? kBoxOfNumber[static_cast<std::size_t>(number)] : -1;
}

}  // namespace stickworth

// Dice chosen beforehand, as pairs of faces, rolled in order by every visit
// in place of the seeded ones: a strategy tried on a known sequence.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace stickworth {

struct ChosenDice {
  std::vector<std::array<int, 2>> rolls;
  std::string digest;  // sha256_hex of the file: what shards of one run must share
};

// The dice of a --dice file: faces 1 to 6 in pairs, one roll a pair,
// between spaces, commas or line ends; '#' begins a comment to the line's
// end. Nothing and why in problem when it is not that.
std::optional<ChosenDice> parse_dice(const std::string& text, std::string& problem);

}  // namespace stickworth

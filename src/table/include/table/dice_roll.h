// The two dice of one roll, from the table's source of chance.
#pragma once

#include <array>
#include <cstdint>

#include "table/numbers.h"
#include "table/random_source.h"
#include "table/table_state.h"

namespace stickworth {

// A die from a value of [0, 1): scaled by a hair under 6 and rounded, so a
// draw just below 1 still gives 6.
constexpr int die_from(float r) { return cint(r * 5.999999f + 0.5f); }

// The random sources' values of [0, 1) lie on a grid of 2^24 steps; a
// value k steps up is k / 2^24, exactly.
constexpr int kUnitGridBits = 24;
constexpr float unit_of_grid(std::uint32_t k) {
  return static_cast<float>(k) * (1.0f / static_cast<float>(1u << kUnitGridBits));
}

// Where each face 2-6 begins on that grid, found from die_from itself: the
// face never falls as the value grows, so each start is found by halving.
constexpr std::array<std::uint32_t, 5> kFaceStarts = [] {
  std::array<std::uint32_t, 5> starts{};
  std::uint32_t low = 0;
  for (int face = 2; face <= 6; ++face) {
    std::uint32_t high = 1u << kUnitGridBits;
    while (low < high) {
      const std::uint32_t mid = low + (high - low) / 2;
      if (die_from(unit_of_grid(mid)) >= face) {
        high = mid;
      } else {
        low = mid + 1;
      }
    }
    starts[static_cast<std::size_t>(face - 2)] = low;
  }
  return starts;
}();

// die_from(unit_of_grid(k)) in whole numbers, read from the grid's top 8
// bits: the faces are far wider than a 256th of the grid, so at most one
// face begins inside each of those stretches, and one comparison with it
// finishes the face. For a source that hands out its grid value.
struct GridStretch {
  std::uint32_t next_start;  // where the next face begins, if in this stretch
  std::int32_t face;         // the face where the stretch begins
};
constexpr int kStretchBits = 8;
constexpr std::array<GridStretch, 1u << kStretchBits> kGridStretches = [] {
  constexpr int kStretchShift = kUnitGridBits - kStretchBits;
  std::array<GridStretch, 1u << kStretchBits> stretches{};
  for (std::uint32_t i = 0; i < stretches.size(); ++i) {
    const std::uint32_t first = i << kStretchShift;
    const std::uint32_t end = first + (1u << kStretchShift);
    int face = 1;
    std::uint32_t next = end;  // none here: the comparison never succeeds
    for (const std::uint32_t start : kFaceStarts) {
      if (start <= first) {
        ++face;
      } else if (start < end) {
        next = start;
      }
    }
    stretches[i] = {next, face};
  }
  return stretches;
}();
constexpr int die_on_grid(std::uint32_t k) {
  const GridStretch& stretch = kGridStretches[k >> (kUnitGridBits - kStretchBits)];
  return stretch.face + (k >= stretch.next_start ? 1 : 0);
}

// Counts the roll, then draws the first die and the second, in that order.
// A template, so that a simulator's own generator is called directly, not
// through the table's interface, and its grid values are read without the
// float; the table passes any RandomSource.
template <typename Dice>
void roll_dice(TableState& s, Dice& rng) {
  ++s.total_rolls;
  if constexpr (requires { rng.unit_grid(); }) {
    s.first_die = die_on_grid(rng.unit_grid());
    s.second_die = die_on_grid(rng.unit_grid());
  } else {
    s.first_die = die_from(rng.random_unit());
    s.second_die = die_from(rng.random_unit());
  }
}

}  // namespace stickworth

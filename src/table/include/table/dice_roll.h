// The two dice of one roll, from the table's source of chance.
#pragma once

#include "table/numbers.h"
#include "table/random_source.h"
#include "table/table_state.h"

namespace stickworth {

// A die from a value of [0, 1): scaled by a hair under 6 and rounded, so a
// draw just below 1 still gives 6.
inline int die_from(float r) { return cint(r * 5.999999f + 0.5f); }

// Counts the roll, then draws the first die and the second, in that order.
// A template, so that a simulator's own generator is called directly, not
// through the table's interface; the table passes any RandomSource.
template <typename Dice>
void roll_dice(TableState& s, Dice& rng) {
  ++s.total_rolls;
  s.first_die = die_from(rng.random_unit());
  s.second_die = die_from(rng.random_unit());
}

}  // namespace stickworth

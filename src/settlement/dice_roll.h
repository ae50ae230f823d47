// The two dice of one roll, from the table's source of chance.
#pragma once

#include "game/random_source.h"
#include "game/table_state.h"

namespace stickworth {

// Counts the roll, then draws the first die and the second, in that order.
void roll_dice(TableState& s, RandomSource& rng);

}  // namespace stickworth

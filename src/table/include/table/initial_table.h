// The table as a visit finds it.
#pragma once

#include "table/random_source.h"
#include "table/table_state.h"

namespace stickworth {

// Every field of TableState at its starting value, from the source of
// chance the visit plays with: draws its first random value (when the
// waitress first comes).
void set_initial_state(TableState& s, RandomSource& rng);

}  // namespace stickworth

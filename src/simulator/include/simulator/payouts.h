// What the table pays, learned from the table itself: settle_roll is run
// on probe tables, one bet at a time, so the exact edges follow whatever
// the settlement does and no payout is written twice.
#pragma once

#include <array>

#include "simulator/bet_kinds.h"

namespace stickworth {

// Chance of each face of a die (index 1-6) as this program rolls it from
// the generator's 2^24 evenly spaced values: face 6 is a hair short.
std::array<double, 7> face_chances();

// The house edge of each ledger line, exactly from the payouts and the
// dice: the player's expected loss per dollar wagered, pushes counted as
// wagered, from the moment the bet is put down until it is decided.
// Worked out once.
const std::array<double, kLedgerLines>& exact_edges();

}  // namespace stickworth

// What the table pays, learned from the table itself: settle_roll is run
// on probe tables, one bet at a time, so the exact edges and what a script
// is told of its bets follow whatever the settlement does and no payout is
// written twice.
#pragma once

#include <array>
#include <vector>

#include "simulator/bet_kinds.h"

namespace stickworth {

// Chance of each face of a die (index 1-6) as this program rolls it from
// the generator's 2^24 evenly spaced values: face 6 is a hair short.
std::array<double, 7> face_chances();

// Dollars back per dollar in each money field, by phase and dice, from one
// settlement: stake and winnings, 0 when lost or when the money stays or
// travels. Settlement is linear in the stakes, so a roll's money splits
// over the fields.
class PayoutTable {
 public:
  PayoutTable();
  const double* returns(int phase, int first_die, int second_die) const {
    return &table_[((phase * 6 + first_die - 1) * 6 + second_die - 1) * kMoneyFields];
  }

 private:
  std::vector<double> table_;
};

// The table's payouts, learned once.
const PayoutTable& payout_table();

// The house edge of each ledger line, exactly from the payouts and the
// dice: the player's expected loss per dollar wagered, pushes counted as
// wagered, from the moment the bet is put down until it is decided.
// Worked out once.
const std::array<double, kLedgerLines>& exact_edges();

}  // namespace stickworth

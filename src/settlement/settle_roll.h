// The roll of the dice and its settlement: the point cycle, every bet on the
// layout, the call, the roll's net result. Decided over the table's state
// alone; what happened is told as events, for the felt or any other front
// end to show.
#pragma once

#include "game/random_source.h"
#include "game/table_state.h"
#include "settlement/roll_events.h"

namespace stickworth {

// Settles the roll in first_die, second_die and dice_total: pays, takes and
// moves every bet, moves the point cycle and counts the bets on the table
// afresh, adding to events what happened, in order.
void settle_roll(TableState& s, RollEvents& events);

// One roll at the table, the same for the turn loop and the simulator:
// counts a come-out roll, rolls the dice, totals and settles them, and
// books the roll's net result in the statistics. events is cleared first
// and then holds the whole roll, from the dice to the crew's word.
void roll_step(TableState& s, RandomSource& rng, RollEvents& events);

}  // namespace stickworth

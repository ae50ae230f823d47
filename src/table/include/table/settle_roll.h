// The roll of the dice and its settlement: the point cycle, every bet on the
// layout, the call, the roll's net result. Decided over the table's state
// alone; what happened is told as events, for the felt or any other front
// end to show.
#pragma once

#include "table/booking.h"
#include "table/dice_roll.h"
#include "table/random_source.h"
#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

// Settles the roll in first_die, second_die and dice_total: pays, takes and
// moves every bet, moves the point cycle and counts the bets on the table
// afresh, adding to events what happened, in order.
void settle_roll(TableState& s, RollEvents& events);

// One roll at the table, the same for the turn loop and the simulator:
// counts a come-out roll, rolls the dice, totals and settles them, and
// books the roll's net result in the statistics. events is cleared first
// and then holds the whole roll, from the dice to the crew's word. Dice is
// a RandomSource, or a simulator's generator called without the interface.
template <typename Dice>
void roll_step(TableState& s, Dice& rng, RollEvents& events) {
  events.clear();
  // Betting moves money from hand to table and leaves the net position
  // where it was; only what follows moves it.
  const float net_before = net_position(s);
  if (s.coming_out) ++s.comeout_rolls;
  roll_dice(s, rng);
  s.dice_total = s.first_die + s.second_die;
  events.add({.kind = RollEventKind::kDiceRolled,
              .detail = static_cast<std::uint8_t>(s.second_die),
              .number = s.first_die});
  settle_roll(s, events);
  book_net_result(s, net_before, events);
}

}  // namespace stickworth

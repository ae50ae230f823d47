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

// One roll without its net result: counts a come-out roll, rolls the
// dice, totals and settles them. events is cleared first and then holds the
// roll from the dice to the crew's word. The simulator rolls with this
// alone: none of its figures reads the net result, which only the table's
// statistics and its words show. Dice is a RandomSource, or a simulator's
// generator called without the interface.
template <typename Dice>
void roll_and_settle(TableState& s, Dice& rng, RollEvents& events) {
  events.clear();
  if (s.coming_out) ++s.comeout_rolls;
  roll_dice(s, rng);
  s.dice_total = s.first_die + s.second_die;
  events.add({.kind = RollEventKind::kDiceRolled,
              .detail = static_cast<std::uint8_t>(s.second_die),
              .number = s.first_die});
  settle_roll(s, events);
}

// One roll at the table: the roll and its settlement, then the roll's net
// result booked in the statistics and told last.
template <typename Dice>
void roll_step(TableState& s, Dice& rng, RollEvents& events) {
  // Betting moves money from hand to table and leaves the net position
  // where it was; only what follows moves it.
  const float net_before = net_position(s);
  roll_and_settle(s, rng, events);
  book_net_result(s, net_before, events);
}

}  // namespace stickworth

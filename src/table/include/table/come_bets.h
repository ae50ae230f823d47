// Come and don't come bets: one roll in their area, then on the box of the
// number rolled until that number or a 7 decides them. On a come-out roll
// the two areas hold the pass line and the don't pass, which the same
// totals decide the same way. Each rule runs as a step of settle_roll and
// reads the roll from dice_total.
#pragma once

#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

// A roll of 2, 3, 7, 11 or 12: the bets in the two areas (the line bets on
// a come-out roll) are decided at once and come off the table.
void settle_come_areas(TableState& s, RollEvents& events);
// Point roll of a box number: the come bet on the box is paid with its
// odds, the don't come bet against it loses with its odds, and the bets in
// the two areas move onto the box without odds.
void move_come_bets_to_box(TableState& s, RollEvents& events);
// Come-out roll of a box number: the box is cleared, its come bet paid with
// its odds returned, its don't come bet lost.
void settle_box_on_come_out(TableState& s, RollEvents& events);
// Come-out 7 on every box: don't come bets win with their laid odds; come
// bets lose, but the odds on them were off and come back.
void settle_boxes_on_come_out_seven(TableState& s, RollEvents& events);
// Seven-out on every box: don't come bets win with their laid odds. The
// come bets and their odds are lost by the seven-out itself.
void pay_dont_come_bets_on_seven(TableState& s, RollEvents& events);

}  // namespace stickworth

// What the stickman calls after every roll.
#pragma once

#include <string_view>

#include "game/game.h"

namespace stickworth {

// The fixed call for a total: the easy call, replaced by the hard call when
// the number came hard and by the point-made call when it made the point.
// The seven-out has no fixed call (empty); it names the point it lost.
std::string_view roll_call(bool coming_out, int total, bool hard, bool point_made);

// Leaves the call for the roll being settled in message_text: reads
// coming_out, dice_total, first_die and point as they stand before the roll
// moves the point cycle.
void call_the_roll(Game& g);

}  // namespace stickworth

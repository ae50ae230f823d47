// How the table shows and sounds a roll: its events, in order, turned into
// the throw of the dice, the felt's figures and erasers, the stickman's call,
// the money panel, the notice, the pauses and the tunes; in the plain mode
// the roll is said, once it is over, as its report (roll_report.h).
#pragma once

#include "game/game.h"
#include "table/roll_events.h"

namespace stickworth {

void present_roll(Game& g, const RollEvents& events);

}  // namespace stickworth

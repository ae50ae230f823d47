// The statistics of the visit: money wagered, won and lost, the bankroll,
// the rolls and the time at the table.
#pragma once

#include "game/game.h"

namespace stickworth {

void show_statistics(Game& g);  // on the page being written
void view_statistics(Game& g);  // on the second page, during play

}  // namespace stickworth

// The spine of the game: start-up, the loop of turns, the end of the visit.
#pragma once

#include "game/game.h"

namespace stickworth {

void start_up(Game& g);   // ends by running turn_loop
void turn_loop(Game& g);  // returns once the visit has ended
void end_visit(Game& g, bool walked_away);
void set_initial_state(Game& g);  // every field's starting value, in order

}  // namespace stickworth

// Odds behind the line and on the come and don't come points: each bet
// that may take odds is offered them in turn, and the multiple asked for.
#pragma once

#include "game/game.h"

namespace stickworth {

void bet_odds(Game& g);

}  // namespace stickworth

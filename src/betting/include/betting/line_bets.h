// The line bets, one field a side: pass, or come while a point is on;
// don't pass, or don't come while a point is on.
#pragma once

#include "betting/decision.h"
#include "game/game.h"

namespace stickworth {

Decision bet_pass_or_come(Game& g);
Decision bet_dont_pass_or_dont_come(Game& g);

}  // namespace stickworth

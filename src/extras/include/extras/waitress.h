// The waitress's round between rolls: a drink, or one of her stored
// messages, drawn at random, and the roll she comes back at.
#pragma once

#include "game/game.h"

namespace stickworth {

void waitress_break(Game& g);

}  // namespace stickworth

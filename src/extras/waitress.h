/*
 * Interrupts play with a drink or a stored message.
 */
#pragma once

#include "game/game.h"

namespace stickworth {

// Sets next_break_roll at least three rolls ahead, before showing any message.
void waitress_break(Game& g);

}  // namespace stickworth

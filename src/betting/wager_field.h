// The shared "How much? " field on row 23 and the table limits.
#pragma once

#include "game/game.h"

namespace stickworth {

void read_wager_field(Game& g);
void ask_wager(Game& g);
void wager_refusal_beep(Game& g);  // 800 Hz, 5 ticks

}  // namespace stickworth

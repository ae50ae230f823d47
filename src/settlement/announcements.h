// Booking of wagers and the announcement of each roll's net result.
#pragma once

#include "game/game.h"

namespace stickworth {

void record_wager(Game& g);
void announce_win(Game& g);
void announce_loss(Game& g);

}  // namespace stickworth

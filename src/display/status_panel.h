// The money panel on the panel row: the reserve, the bets on the table,
// their total and the net gain or loss.
#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row

}  // namespace stickworth

// The money panel on the panel row: the reserve, the bets on the table,
// their total and the net gain or loss.
#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row
// "COMING OUT..." or the point on the panel row, and the point's number
// highlighted on its box. Both are said, in the plain mode, as the money and
// the point in words, whenever either has changed.
void show_point_status(Game& g);

}  // namespace stickworth

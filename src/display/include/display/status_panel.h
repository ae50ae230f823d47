// The money panel on the panel row: the reserve, the bets on the table,
// their total and the net gain or loss.
#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row
// "COMING OUT..." or the point on the panel row, and the point's number
// highlighted on its box.
void show_point_status(Game& g);
// The panel row in words, the money as the panel rounds it and the point's
// status: said when it has changed, and only in the plain mode.
void narrate_standing(Game& g);

}  // namespace stickworth

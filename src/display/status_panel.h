#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row
// "COMING OUT..." or the point on the panel row, and the point's number
// highlighted on its box.
void show_point_status(Game& g);

}  // namespace stickworth

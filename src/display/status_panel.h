#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on row 24
// "COMING OUT..." or the point on row 24, and the point's number
// highlighted on its box.
void show_point_status(Game& g);

}  // namespace stickworth

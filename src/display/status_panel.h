#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row
// The panel row in words, the money as the panel rounds it and the point's
// status: said when it has changed, and only in the plain mode.
void narrate_standing(Game& g);

}  // namespace stickworth

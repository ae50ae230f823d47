#pragma once

#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row

}  // namespace stickworth

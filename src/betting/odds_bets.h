#pragma once

#include "game/game.h"

namespace stickworth {

void bet_odds(Game& g);
void ask_odds_multiple(Game& g);
void record_odds_choice(Game& g);

}  // namespace stickworth

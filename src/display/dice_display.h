// The throw of the dice across the top of the table and their faces.
#pragma once

#include "game/game.h"

namespace stickworth {

// A short beat between two steps of the throw, so the dice are seen to fly;
// counted like the pauses, so the throw keeps pace with the table.
constexpr int kThrowStepCounts = 12;

void throw_dice(Game& g);
void draw_die(Game& g);
// The turn's display sequence after the roll: throw, clear the last frame,
// draw both faces.
void show_dice(Game& g);

}  // namespace stickworth

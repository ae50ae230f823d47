// The shared "How much? " field on row 23 and the table limits.
#pragma once

#include "game/game.h"

namespace stickworth {

void read_wager_field(Game& g);
void ask_wager(Game& g);

// What a bet handler does once ask_wager has returned.
enum class WagerStep {
  kNoBet,     // nothing to place: empty amount, or Esc/Down (selection now 0 or 1)
  kAskAgain,  // more than the player has in hand: put the question again
  kPlace,     // add wager to the bet and book it
};
WagerStep take_wager_step(Game& g);

// Books wager, just added to its bet's field, and redraws the money panel.
void record_wager(Game& g);

// The whole amount question of a bet asked at row 23, column 2: the old
// answer blanked from blank_col, the field, the limits, the money in hand.
// Adds the wager to bet and books it; false when nothing was placed.
bool wager_on(Game& g, float& bet, int blank_col);

}  // namespace stickworth

// The shared "How much? " field on row 23 and the table limits.
#pragma once

#include "game/game.h"

namespace stickworth {

void read_wager_field(Game& g);
void ask_wager(Game& g);
void wager_refusal_beep(Game& g);  // 800 Hz, 5 ticks

// What a bet handler does once ask_wager has returned.
enum class WagerStep {
  kNoBet,     // nothing to place: empty amount, or Esc/Down (selection now 0 or 1)
  kAskAgain,  // more than the player has in hand: put the question again
  kPlace,     // add wager to the bet and book it
};
WagerStep take_wager_step(Game& g);

}  // namespace stickworth

// What the player's keys decide for the turn while bets are being taken: a
// menu and a bet handler hand it back to the turn loop, which acts on it.
#pragma once

namespace stickworth {

enum class Decision {
  kBetOn,  // the main menu again, for another bet or for the roll
  kRoll,   // "RollDice" chosen, or Down on an empty wager field: roll now
  kLeave,  // Esc in any menu or on an empty wager field: leave the table
};

}  // namespace stickworth

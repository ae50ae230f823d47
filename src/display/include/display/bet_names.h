// The bets in words, as the plain lines name them: each area of the felt
// that holds a bet, and every bet lying on the table with its amount, as
// the felt's figures show them.
#pragma once

#include <string>
#include <vector>

#include "display/felt_areas.h"
#include "game/game.h"
#include "table/bet_name.h"

namespace stickworth {

struct BetOnTable {
  BetSpot spot;
  int box;
  float amount;  // dollars
};
// Every bet on the table now, in the order of the felt from its top row
// down: what the player hears for the `b` key.
std::vector<BetOnTable> bets_on_table(TableState& s);

// A bet placed or raised, in words with its amount and its new total.
std::string bet_placed_words(BetSpot area, int box, float total, float wager);

}  // namespace stickworth

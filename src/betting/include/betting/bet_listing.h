// The bets on the table as the line mode lists them for the `b` key: one
// line a bet, its odds with it, what the odds pay, and whether it works on
// the next roll.
#pragma once

#include <string>
#include <vector>

#include "table/table_state.h"

namespace stickworth {

// "Pass line $10 on the 6, odds $20 pay 6 to 5."; "No bets on the table."
// when there are none.
std::vector<std::string> bets_in_words(TableState& s);

}  // namespace stickworth

// A bet by its name, as the lines, the school and any front end say it.
#pragma once

#include <string>

#include "table/bet_spots.h"
#include "table/rule_bets.h"

namespace stickworth {

// "Pass line", "Come on 6", "Place 9", "Hard 8"; box counts for the areas
// every box has. Empty for an area that holds no bet.
std::string bet_name(BetSpot area, int box = 0);
// A bet of today's tables the same way: "Buy 4", "Horn high 12", "Hop 2-5",
// "C&E"; odds by the bet they stand behind ("Come odds on 5").
std::string called_name(const Bet& bet, BetType behind = BetType::kPass);

}  // namespace stickworth

// A bet by its name, as the lines, the school and any front end say it.
#pragma once

#include <string>

#include "table/bet_spots.h"

namespace stickworth {

// "Pass line", "Come on 6", "Place 9", "Hard 8"; box counts for the areas
// every box has. Empty for an area that holds no bet.
std::string bet_name(BetSpot area, int box = 0);

}  // namespace stickworth

// Keys drawn at random, weighted toward the ones that do something at the
// table: digits and Enter for the wager field, the arrows and the function
// keys of the menu, the answers to its questions, and a few that do nothing.
#pragma once

#include <random>

#include "game/key.h"

namespace stickworth::testing {

Key random_key(std::mt19937& gen);

}  // namespace stickworth::testing

// The compact music notation of the game's tunes, turned into notes.
#pragma once

#include <string_view>

#include "game/platform.h"

namespace stickworth {

Tune parse_tune(std::string_view text);

}  // namespace stickworth

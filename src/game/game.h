// The context every routine of the game takes: the table's state, the text
// screen it draws on, and the machine's services. There is no other state.
#pragma once

#include "game/platform.h"
#include "game/random_source.h"
#include "game/table_state.h"
#include "game/text_screen.h"

namespace stickworth {

struct Game {
  Game(Platform& platform, RandomSource& random) : io(platform), rng(random) {}

  TableState s;
  TextScreen screen;
  Platform& io;
  RandomSource& rng;
};

}  // namespace stickworth

// The keyboard and the mouse of the real game in a real pseudo-terminal:
// what a flood of keys, the digit keys and clicks do at the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

// With no sound device every tone is the terminal's bell, which can be
// counted.
PtyOptions with_the_bell() {
  return PtyOptions{.faketime = kFastClock, .env = {{"SDL_AUDIODRIVER", "nonexistent"}}};
}

std::size_t bells(const PtyScreen& game) {
  return static_cast<std::size_t>(std::count(game.output().begin(), game.output().end(), '\a'));
}

// A paste of a thousand keys the menu refuses costs at most the fifteen
// beeps of the keys the type-ahead holds (one more may find the place the
// first one left), and the key typed next is answered.
TEST(TypeAhead, AThousandRefusedKeysCostNoMoreThanFifteenBeeps) {
  PtyScreen game(with_the_bell());
  sit_down(game);
  game.send(std::string(1000, 'x'));
  ASSERT_TRUE(game.wait_for([&] { return bells(game) >= 2; })) << game.screen_text();
  game.send("s");
  ASSERT_TRUE(game.wait_for_text("Total Rolls")) << bells(game) << " beeps so far";
  EXPECT_GE(bells(game), 15u);
  EXPECT_LE(bells(game), 16u);
  game.send("q");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  walk_away(game);
}

}  // namespace
}  // namespace stickworth::e2e

// One game a terminal. A second game started on a terminal a game is
// playing on would fight it for every key and every cell, and whichever
// ended last would set back the modes it found, which were the other
// game's: the terminal would be left raw. So the second is refused before
// it touches anything.
#pragma once

#include <optional>

namespace stickworth {

// Claims the terminal on fd for as long as the descriptor returned stays
// open (closing it, or the end of the program however it comes, lets go).
// -1 when the terminal has no name of its own to claim it by, so no claim
// is made; nothing when another game holds it.
std::optional<int> claim_terminal(int fd);

}  // namespace stickworth

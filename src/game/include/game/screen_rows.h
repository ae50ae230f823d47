// The rows of the screen by what they hold, as the colours are named by
// their role: a routine says which row it writes, never its number.
#pragma once

#include "game/text_screen.h"

namespace stickworth::screen_row {

constexpr int kMessage = 1;  // the message line: calls, the waitress, the farewell
constexpr int kDice = 2;     // the top row of the dice, which stand on rows 2 to 4
constexpr int kMenu = 22;    // the bet menu
// The menu's prompt, the wager field, questions, warnings and notices.
constexpr int kPrompt = 23;
constexpr int kPanel = 24;  // the money panel and the point status
// Blank during play; on the second page, "--- More" and "Hit any key".
constexpr int kFoot = kScreenRows;

}  // namespace stickworth::screen_row

// The opening instructions, the help topics and the waitress's stored
// messages, read from the four data files.
#pragma once

#include <string>

#include "game/game.h"

namespace stickworth {

void show_instructions(Game& g);
void show_help_topic(Game& g, int topic);  // help_topic, 1-20
// A topic of today's tables' help file (1-13), shown as the classic topics
// are: today's felt calls them up for its bets and actions.
void show_today_topic(Game& g, int topic);
// A topic of the dealer's school's help file (1-2): the session and its
// keys, then the drills.
void show_school_topic(Game& g, int topic);
// Stored message m (1-48), line by line on the message line, at most three
// lines of it. When the message files are missing or damaged nothing is
// shown and the one line that says why is returned; otherwise "".
std::string show_stored_message(Game& g, int message_number);

}  // namespace stickworth

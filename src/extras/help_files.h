// The opening instructions, the help topics and the waitress's stored
// messages, read from the four data files.
#pragma once

#include "game/game.h"

namespace stickworth {

void show_instructions(Game& g);
void show_help_topic(Game& g);  // help_topic, 1-20
// Stored message m (1-48), line by line on the message line. Returns false,
// having shown nothing, when the message cannot be read: a file is missing,
// the index has no record m, or the record points outside the message text.
bool show_stored_message(Game& g, int message_number);

}  // namespace stickworth

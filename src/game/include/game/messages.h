// How the game talks to the player outside the layout: the message line,
// the notice, positioned warnings, yes/no questions, key waits and pauses.
#pragma once

#include <string_view>

#include "game/colours.h"
#include "game/game.h"
#include "game/key.h"

namespace stickworth {

void show_message(Game& g, std::string_view text);  // on the message line
void show_notice(Game& g, std::string_view text);   // on the prompt row, then a pause
void put_notice(Game& g, std::string_view text);    // the notice without its pause
// The prompt row blank to column 79, in the blue of the rows below the felt.
void clear_notice_row(Game& g);
// The text at row, col with a tone, held for the warning's delay, then
// blanked.
void show_warning(Game& g, int row, int col, std::string_view text);
// The question at row, col in colours until y or n is typed; true for yes.
// Asked again after a refused key, it stands in the plain colours the
// warning leaves.
bool ask_yes_no(Game& g, int row, int col, std::string_view question, Colours colours);
// ask_yes_no for a question whose yes goes on (More?): a click answers yes.
bool ask_to_go_on(Game& g, int row, int col, std::string_view question, Colours colours);
// pause_count counts; keys typed meanwhile are lost. The line mode takes
// none of these pauses.
void polling_pause(Game& g);
void polling_pause(Game& g, int counts);
void half_polling_pause(Game& g);
void idle_delay(Game& g, int counts);  // keys typed meanwhile wait for the next reader
Key wait_for_key(Game& g);             // any key or a click, which it hands back

}  // namespace stickworth

// How the game talks to the player outside the layout: the message line,
// the notice, positioned warnings, yes/no questions, key waits and pauses.
#pragma once

#include "game/game.h"

namespace stickworth {

void show_message(Game& g);  // message_text on row 1
void show_notice(Game& g);   // message_text on row 23, then a pause
void put_notice(Game& g);    // the notice without its pause
// Row 23 blank to column 79, in the blue of the rows below the felt.
void clear_notice_row(Game& g);
void show_warning(Game& g);  // warning_text at warning_row, warning_col, with a tone
void ask_yes_no(Game& g);    // question_text at question_row, question_col; leaves answer
// ask_yes_no for a question whose yes goes on (More?): a click answers yes.
void ask_to_go_on(Game& g);
void polling_pause(Game& g);  // pause_count counts; keys typed meanwhile are lost
void polling_pause(Game& g, int counts);
void half_polling_pause(Game& g);
void idle_delay(Game& g, int counts);  // keys typed meanwhile wait for the next reader
void wait_for_key(Game& g);            // any key or a click; leaves it in last_key

}  // namespace stickworth

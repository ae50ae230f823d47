#include "game/messages.h"

#include <string>

#include "game/console.h"
#include "game/narration.h"

namespace stickworth {

void show_message(Game& g) {
  locate(g, screen_row::kMessage, 1);
  set_colour(g, colour::kMessage);
  print_repeated(g, ' ', kScreenCols);
  locate(g, screen_row::kMessage, 1);
  print_text(g, g.ui.message_text);
  narrate(g, g.ui.message_text);
}

// A notice is shorter than the questions that stood on its row, so the row
// is cleared first; otherwise their ends would read on after the notice.
void show_notice(Game& g) {
  put_notice(g);
  idle_delay(g, g.s.pause_count);
}

void put_notice(Game& g) {
  clear_notice_row(g);
  locate(g, screen_row::kPrompt, 1);
  set_colour(g, colour::kNotice);
  print_text(g, g.ui.message_text);
  narrate(g, g.ui.message_text);
}

void clear_notice_row(Game& g) {
  locate(g, screen_row::kPrompt, 1);
  set_colour(g, colour::kPlain);
  print_text(g, std::string(kScreenCols - 1, ' '));
}

void show_warning(Game& g, int row, int col, std::string_view text) {
  locate(g, row, col);
  set_colour(g, colour::kWarning);
  print_text(g, text);
  narrate(g, text);
  tone(g, 600, 3);
  idle_delay(g, g.s.warning_pause_count);
  set_colour(g, colour::kPlain);
  locate(g, row, col);
  print_text(g, std::string(text.size(), ' '));
}

namespace {

// The yes/no question; a click answers yes where that is the way on.
bool ask(Game& g, int row, int col, std::string_view question, bool click_is_yes) {
  for (;;) {
    locate(g, row, col);
    print_text(g, std::string(kScreenCols - col, ' '));
    locate(g, row, col);
    print_text(g, question);
    narrate_question(g, question);
    Key key = click_is_yes ? next_key_or_click(g) : next_key(g);
    if (key.is_click()) key = 'y';
    if (key == 'y' || key == 'Y') {
      print_text(g, "yes");
      narrate_typed(g, "yes");
      narrate_line_end(g);
      return true;
    }
    if (key == 'n' || key == 'N') {
      print_text(g, "no");
      narrate_typed(g, "no");
      narrate_line_end(g);
      return false;
    }
    show_warning(g, row, col + static_cast<int>(question.size()) + 3,
                 "enter Y for 'yes', N for 'no'");
  }
}

}  // namespace

bool ask_yes_no(Game& g, int row, int col, std::string_view question) {
  return ask(g, row, col, question, false);
}

bool ask_to_go_on(Game& g, int row, int col, std::string_view question) {
  return ask(g, row, col, question, true);
}

namespace {

// Reads the keyboard for the whole pause and drops what it reads; blocking
// reads with the time that is left, so the pause never spins.
void poll_for_counts(Game& g, int counts) {
  // The line mode takes no pause, and so loses no key.
  if (plain(g)) {
    present(g);
    return;
  }
  const Millis deadline = g.io.now() + count_time(g, counts);
  present(g);
  for (Millis now = g.io.now(); now < deadline; now = g.io.now()) {
    (void)g.io.read_key(deadline - now);
  }
}

}  // namespace

void polling_pause(Game& g) { poll_for_counts(g, g.s.pause_count); }

void polling_pause(Game& g, int counts) { poll_for_counts(g, counts); }

void half_polling_pause(Game& g) { poll_for_counts(g, g.s.pause_count / 2); }

void idle_delay(Game& g, int counts) { idle_for(g, count_time(g, counts)); }

void wait_for_key(Game& g) { g.ui.last_key = next_key_or_click(g); }

}  // namespace stickworth

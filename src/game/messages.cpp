#include "game/messages.h"

#include <string>

#include "game/console.h"
#include "game/words.h"

namespace stickworth {

void show_message(Game& g, std::string_view text) {
  locate(g, screen_row::kMessage, 1);
  set_colour(g, colour::kMessage);
  print_repeated(g, ' ', kScreenCols);
  show_text(g, screen_row::kMessage, 1, text, colour::kMessage, Said::kLine);
}

// A notice is shorter than the questions that stood on its row, so the row
// is cleared first; otherwise their ends would read on after the notice.
void show_notice(Game& g, std::string_view text) {
  put_notice(g, text);
  idle_delay(g, g.s.pause_count);
}

void put_notice(Game& g, std::string_view text) {
  clear_notice_row(g);
  show_text(g, screen_row::kPrompt, 1, text, colour::kNotice, Said::kLine);
}

void clear_notice_row(Game& g) {
  locate(g, screen_row::kPrompt, 1);
  set_colour(g, colour::kPlain);
  print_text(g, std::string(kScreenCols - 1, ' '));
}

void show_warning(Game& g, int row, int col, std::string_view text) {
  show_text(g, row, col, text, colour::kWarning, Said::kLine);
  tone(g, 600, 3);
  idle_delay(g, g.s.warning_pause_count);
  set_colour(g, colour::kPlain);
  locate(g, row, col);
  print_text(g, std::string(text.size(), ' '));
}

namespace {

// The yes/no question; a click answers yes where that is the way on.
bool ask(Game& g, int row, int col, std::string_view question, Colours colours, bool click_is_yes) {
  const int answer_col = col + static_cast<int>(question.size());
  for (;;) {
    set_colour(g, colours);
    locate(g, row, col);
    print_text(g, std::string(kScreenCols - col, ' '));
    show_text(g, row, col, question, colours, Said::kQuestion);
    Key key = click_is_yes ? next_key_or_click(g) : next_key(g);
    if (key.is_click()) key = 'y';
    if (key == 'y' || key == 'Y') {
      show_text(g, row, answer_col, "yes", colours, Said::kAnswer);
      return true;
    }
    if (key == 'n' || key == 'N') {
      show_text(g, row, answer_col, "no", colours, Said::kAnswer);
      return false;
    }
    show_warning(g, row, answer_col + 3, "enter Y for 'yes', N for 'no'");
    colours = colour::kPlain;
  }
}

}  // namespace

bool ask_yes_no(Game& g, int row, int col, std::string_view question, Colours colours) {
  return ask(g, row, col, question, colours, false);
}

bool ask_to_go_on(Game& g, int row, int col, std::string_view question, Colours colours) {
  return ask(g, row, col, question, colours, true);
}

namespace {

// Reads the keyboard for the whole pause and drops what it reads; blocking
// reads with the time that is left, so the pause never spins.
void poll_for_counts(Game& g, int counts) {
  // The line mode takes no pause, and so loses no key.
  if (plain_mode(g)) {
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

Key wait_for_key(Game& g) { return next_key_or_click(g); }

}  // namespace stickworth

#include "betting/wager_field.h"

#include <string>

#include "betting/bet_acceptance.h"
#include "display/status_panel.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "game/console.h"
#include "game/messages.h"
#include "settlement/announcements.h"

namespace stickworth {

namespace {

constexpr int kWagerHelpTopic = 20;

// A key that means nothing in the field: 800 Hz, 5 ticks.
void wager_refusal_beep(Game& g) { tone(g, 800, 5); }

// Back to the field after a page shown on the other display page.
void return_to_field(Game& g) {
  set_colour(g, colour::kQuestion);
  locate(g, g.s.prompt_row, g.s.entry_cursor_col);
}

float value_of_digits(const std::string& digits) {
  float value = 0;
  for (char c : digits) value = value * 10 + static_cast<float>(c - '0');
  return value;
}

}  // namespace

void read_wager_field(Game& g) {
  TableState& s = g.s;
  set_colour(g, colour::kQuestion);
  s.entry_key = "";
  s.entry_text = "";
  s.wager = 0;
  s.entry_max_digits = 4;
  s.entry_digits = 0;

  locate(g, s.prompt_row, s.prompt_col);
  print_text(g, s.prompt_text + std::string(4, ' '));
  s.entry_cursor_col = s.prompt_col + static_cast<int>(s.prompt_text.size());
  locate(g, s.prompt_row, s.entry_cursor_col);

  for (;;) {
    s.last_key = next_key(g);
    const bool empty = s.entry_text.empty();
    // Cursor keys mean something only before the first digit: Down rolls.
    if (s.last_key.is_extended() && empty) {
      if (s.last_key == key::kDown) {
        s.entry_key = "D";
        return;
      }
      wager_refusal_beep(g);
      continue;
    }
    if (s.last_key == key::kBackspace && !empty) {
      --s.entry_cursor_col;
      locate(g, s.prompt_row, s.entry_cursor_col);
      print_text(g, " ");
      locate(g, s.prompt_row, s.entry_cursor_col);
      s.entry_text.pop_back();
      --s.entry_digits;
      continue;
    }
    if (s.last_key == key::kEnter) {
      s.wager = value_of_digits(s.entry_text);
      locate(g, s.prompt_row, s.entry_cursor_col);
      if (empty) print_text(g, "*** NO BET ***");
      if (s.wager > 1 && s.wager == s.bankroll) print_text(g, " *** SHOOTING THE WORKS! ***");
      return;
    }
    if (s.last_key == key::kEsc && empty) {
      s.entry_key = "Q";
      return;
    }
    s.key_code = static_cast<unsigned char>(s.last_key.character());
    if (s.key_code >= '0' && s.key_code <= '9') {
      if (s.entry_digits == s.entry_max_digits) {
        wager_refusal_beep(g);
        continue;
      }
      ++s.entry_digits;
      locate(g, s.prompt_row, s.entry_cursor_col);
      print_text(g, std::string(1, s.last_key.character()));
      ++s.entry_cursor_col;
      s.entry_text += s.last_key.character();
    } else if ((s.last_key == 's' || s.last_key == 'S') && empty) {
      view_statistics(g);
      return_to_field(g);
    } else if (s.last_key == '?' && empty) {
      s.help_topic = kWagerHelpTopic;
      show_help_topic(g);
      return_to_field(g);
    } else {
      wager_refusal_beep(g);
    }
  }
}

void ask_wager(Game& g) {
  TableState& s = g.s;
  for (;;) {
    read_wager_field(g);
    s.warning_row = s.prompt_row;
    s.warning_col = s.prompt_col + static_cast<int>(s.prompt_text.size()) + 6;
    const Refusal refusal = table_limits_refusal(g.s);
    if (refusal == Refusal::kNone) return;
    s.warning_text = refusal == Refusal::kBelowMinimum
                         ? "Minimum bet is $" + number_text(kHouseRules.table_minimum)
                         : "Maximum bet is $" + number_text(kHouseRules.table_maximum);
    show_warning(g);
  }
}

WagerStep take_wager_step(Game& g) {
  TableState& s = g.s;
  if (s.entry_key == "Q") {
    s.selection = 0;
    return WagerStep::kNoBet;
  }
  if (s.entry_key == "D") {
    s.selection = 1;
    return WagerStep::kNoBet;
  }
  if (s.wager == 0) return WagerStep::kNoBet;
  if (money_in_hand_refusal(g.s) != Refusal::kNone) return WagerStep::kAskAgain;
  return WagerStep::kPlace;
}

void record_wager(Game& g) {
  book_wager(g.s, g.s.wager);
  show_status_panel(g);
}

bool wager_on(Game& g, float& bet, int blank_col) {
  TableState& s = g.s;
  for (;;) {
    locate(g, 23, blank_col);
    print_text(g, std::string(20, ' '));
    s.prompt_row = 23;
    s.prompt_col = 2;
    s.current_bet = bet;
    s.prompt_text = "How much? ";
    ask_wager(g);
    const WagerStep step = take_wager_step(g);
    if (step == WagerStep::kNoBet) return false;
    if (step == WagerStep::kPlace) break;
  }
  bet += s.wager;
  record_wager(g);
  return true;
}

}  // namespace stickworth

#include "betting/wager_field.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "display/bet_names.h"
#include "display/status_panel.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"
#include "table/bet_acceptance.h"
#include "table/booking.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

constexpr int kWagerHelpTopic = 20;
// Every bet asks its amount with the same words.
constexpr std::string_view kPromptText = "How much? ";

// A key that means nothing in the field: 800 Hz, 5 ticks.
void wager_refusal_beep(Game& g) { tone(g, 800, 5); }

// Back to the field after a page shown on the other display page.
void return_to_field(Game& g) {
  set_colour(g, colour::kQuestion);
  locate(g, screen_row::kPrompt, g.ui.entry_cursor_col);
}

float value_of_digits(const std::string& digits) {
  float value = 0;
  for (char c : digits) value = value * 10 + static_cast<float>(c - '0');
  return value;
}

}  // namespace

WagerEntry read_wager_field(Game& g, int prompt_col, std::string_view said_question) {
  ScreenState& ui = g.ui;
  set_colour(g, colour::kQuestion);
  ui.entry_text = "";
  ui.entry_max_digits = 4;
  ui.entry_digits = 0;

  locate(g, screen_row::kPrompt, prompt_col);
  print_text(g, std::string(kPromptText) + std::string(4, ' '));
  ui.entry_cursor_col = prompt_col + static_cast<int>(kPromptText.size());
  locate(g, screen_row::kPrompt, ui.entry_cursor_col);
  narrate_question(g, said_question);

  for (;;) {
    ui.last_key = next_key(g);
    const bool empty = ui.entry_text.empty();
    // Cursor keys mean something only before the first digit: Down rolls.
    if (ui.last_key.is_extended() && empty) {
      if (ui.last_key == key::kDown) {
        narrate_line_end(g);
        return {EntryKey::kDown, 0};
      }
      wager_refusal_beep(g);
      continue;
    }
    if (ui.last_key == key::kBackspace && !empty) {
      --ui.entry_cursor_col;
      locate(g, screen_row::kPrompt, ui.entry_cursor_col);
      print_text(g, " ");
      locate(g, screen_row::kPrompt, ui.entry_cursor_col);
      ui.entry_text.pop_back();
      --ui.entry_digits;
      // A line cannot be taken back: the field is said again as it now
      // stands, on a line of its own.
      narrate_question(g, said_question);
      narrate_typed(g, ui.entry_text);
      continue;
    }
    if (ui.last_key == key::kEnter) {
      const float wager = value_of_digits(ui.entry_text);
      locate(g, screen_row::kPrompt, ui.entry_cursor_col);
      if (empty) {
        print_text(g, "*** NO BET ***");
        narrate_typed(g, "*** NO BET ***");
      }
      if (wager > 1 && wager == g.s.bankroll) {
        print_text(g, " *** SHOOTING THE WORKS! ***");
        narrate_typed(g, " *** SHOOTING THE WORKS! ***");
      }
      narrate_line_end(g);
      return {EntryKey::kEnter, wager};
    }
    if (ui.last_key == key::kEsc && empty) {
      narrate_line_end(g);
      return {EntryKey::kEsc, 0};
    }
    const char typed = ui.last_key.character();
    if (typed >= '0' && typed <= '9') {
      if (ui.entry_digits == ui.entry_max_digits) {
        wager_refusal_beep(g);
        continue;
      }
      ++ui.entry_digits;
      locate(g, screen_row::kPrompt, ui.entry_cursor_col);
      print_text(g, std::string(1, typed));
      narrate_typed(g, std::string(1, typed));
      ++ui.entry_cursor_col;
      ui.entry_text += typed;
    } else if ((ui.last_key == 's' || ui.last_key == 'S') && empty) {
      view_statistics(g);
      return_to_field(g);
    } else if (ui.last_key == '?' && empty) {
      show_help_topic(g, kWagerHelpTopic);
      return_to_field(g);
    } else {
      wager_refusal_beep(g);
    }
  }
}

namespace {

// "How much on Field, $2 to $500? ": the bet and the amounts it may take
// now, by the table's limits and the money in hand.
std::string said_wager_question(const Game& g, float current_bet, BetSpot area, int box) {
  if (!plain(g)) return std::string(kPromptText);
  const std::string name = bet_name(area, box);
  float least = std::max(1.0f, kHouseRules.table_minimum - current_bet);
  float most = std::min(kHouseRules.table_maximum - current_bet, g.s.bankroll);
  std::string units;
  if (area == BetSpot::kPlaceOnBox) {
    // A place bet is made in whole units of its number.
    const auto unit = static_cast<float>(place_unit(kBoxNumbers[static_cast<std::size_t>(box)]));
    least = std::max(least, unit);
    most = std::floor(most / unit) * unit;
    units = " in steps of " + dollars(unit);
  }
  if (most < least) return "How much on " + name + "? ";
  return "How much on " + name + ", " + dollars(least) + " to " + dollars(most) + units + "? ";
}

}  // namespace

WagerEntry ask_wager(Game& g, int prompt_col, float current_bet, BetSpot area, int box) {
  const std::string question = said_wager_question(g, current_bet, area, box);
  for (;;) {
    const WagerEntry entry = read_wager_field(g, prompt_col, question);
    const Refusal refusal = table_limits_refusal(current_bet, entry.wager);
    if (refusal == Refusal::kNone) return entry;
    // Two columns after the end of the field.
    const int warning_col = prompt_col + static_cast<int>(kPromptText.size()) + 6;
    show_warning(g, screen_row::kPrompt, warning_col, refusal_warning(refusal));
  }
}

WagerStep take_wager_step(const Game& g, const WagerEntry& entry) {
  if (entry.key == EntryKey::kEsc) return WagerStep::kLeave;
  if (entry.key == EntryKey::kDown) return WagerStep::kRoll;
  if (entry.wager == 0) return WagerStep::kNoBet;
  if (money_in_hand_refusal(g.s, entry.wager) != Refusal::kNone) return WagerStep::kAskAgain;
  return WagerStep::kPlace;
}

Decision decision_after(WagerStep step) {
  if (step == WagerStep::kLeave) return Decision::kLeave;
  if (step == WagerStep::kRoll) return Decision::kRoll;
  return Decision::kBetOn;
}

void record_wager(Game& g, float wager) {
  book_wager(g.s, wager);
  show_status_panel(g);
}

Decision wager_on(Game& g, float& bet, int blank_col, BetSpot area) {
  for (;;) {
    locate(g, screen_row::kPrompt, blank_col);
    print_text(g, std::string(20, ' '));
    const WagerEntry entry = ask_wager(g, 2, bet, area);
    const WagerStep step = take_wager_step(g, entry);
    if (step == WagerStep::kAskAgain) continue;
    if (step != WagerStep::kPlace) return decision_after(step);
    bet += entry.wager;
    narrate_bet_placed(g, area, 0, bet, entry.wager);
    record_wager(g, entry.wager);
    show_figure(g, area, bet);
    return Decision::kBetOn;
  }
}

}  // namespace stickworth

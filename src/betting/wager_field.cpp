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
#include "game/words.h"
#include "table/bet_acceptance.h"
#include "table/booking.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

constexpr int kWagerHelpTopic = 20;
// Every bet asks its amount with the same words, and takes at most four
// digits.
constexpr std::string_view kPromptText = "How much? ";
constexpr int kMostDigits = 4;

// A key that means nothing in the field: 800 Hz, 5 ticks.
void wager_refusal_beep(Game& g) { tone(g, 800, 5); }

// Back to the empty field after a page shown on the other display page.
// The question stands on the table page as it was; the plain mode, which
// said the page after it, puts the question again.
void return_to_field(Game& g, int prompt_col, std::string_view said_question) {
  show_question_said_as(g, screen_row::kPrompt, prompt_col, kPromptText, colour::kQuestion,
                        said_question);
}

// Builds the number from the left: "250" goes 2, 25, 250. Empty text gives 0, and the field's four
// digits reach 9999 at most, which a float holds exactly.
float value_of_digits(const std::string& digits) {
  float value = 0;
  for (char c : digits) value = value * 10 + static_cast<float>(c - '0');
  return value;
}

}  // namespace

WagerEntry read_wager_field(Game& g, int prompt_col, std::string_view said_question) {
  constexpr int row = screen_row::kPrompt;
  show_question_said_as(g, row, prompt_col, kPromptText, colour::kQuestion, said_question);
  print_text(g, std::string(kMostDigits, ' '));
  std::string typed;  // the digits typed so far
  // Where the next digit goes.
  int cursor_col = prompt_col + static_cast<int>(kPromptText.size());
  locate(g, row, cursor_col);

  for (;;) {
    const Key key = next_key(g);
    const bool empty = typed.empty();
    // Cursor keys mean something only before the first digit: Down rolls.
    if (key.is_extended() && empty) {
      if (key == key::kDown) {
        end_answer(g);
        return {EntryKey::kDown, 0};
      }
      wager_refusal_beep(g);
      continue;
    }
    if (key == key::kBackspace && !empty) {
      typed.pop_back();
      --cursor_col;
      take_back_typed(g, row, cursor_col, colour::kQuestion, said_question, typed);
      locate(g, row, cursor_col);
      continue;
    }
    if (key == key::kEnter) {
      const float wager = value_of_digits(typed);
      if (empty) {
        show_text(g, row, cursor_col, "*** NO BET ***", colour::kQuestion, Said::kAnswer);
      } else if (wager > 1 && wager == g.s.bankroll) {
        show_text(g, row, cursor_col, " *** SHOOTING THE WORKS! ***", colour::kQuestion,
                  Said::kAnswer);
      } else {
        end_answer(g);
      }
      return {EntryKey::kEnter, wager};
    }
    if (key == key::kEsc && empty) {
      end_answer(g);
      return {EntryKey::kEsc, 0};
    }
    const char digit = key.character();
    if (digit >= '0' && digit <= '9') {
      if (static_cast<int>(typed.size()) == kMostDigits) {
        wager_refusal_beep(g);
        continue;
      }
      show_text(g, row, cursor_col, std::string(1, digit), colour::kQuestion, Said::kTyped);
      ++cursor_col;
      typed += digit;
    } else if ((key == 's' || key == 'S') && empty) {
      view_statistics(g);
      return_to_field(g, prompt_col, said_question);
    } else if (key == '?' && empty) {
      show_help_topic(g, kWagerHelpTopic);
      return_to_field(g, prompt_col, said_question);
    } else {
      wager_refusal_beep(g);
    }
  }
}

namespace {

// "How much on Field, $2 to $500? ": the bet and the amounts it may take
// now, by the table's limits and the money in hand.
std::string said_wager_question(const Game& g, float current_bet, BetSpot area, int box) {
  if (!plain_mode(g)) return std::string(kPromptText);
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

void place_wager(Game& g, float& bet, float wager, BetSpot area, int box) {
  bet += wager;
  show_figure(g, area, bet, box, bet_placed_words(area, box, bet, wager));
  record_wager(g, wager);
}

Decision wager_on(Game& g, float& bet, int blank_col, BetSpot area) {
  for (;;) {
    locate(g, screen_row::kPrompt, blank_col);
    print_text(g, std::string(20, ' '));
    const WagerEntry entry = ask_wager(g, 2, bet, area);
    const WagerStep step = take_wager_step(g, entry);
    if (step == WagerStep::kAskAgain) continue;
    if (step != WagerStep::kPlace) return decision_after(step);
    place_wager(g, bet, entry.wager, area);
    return Decision::kBetOn;
  }
}

}  // namespace stickworth

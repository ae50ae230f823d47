/*
 * Takes the field, place and big 6/8 bets. The field goes straight to wager_on, while the other
 * two first ask for a number on the prompt row and then run their own amount loop: ask_wager reads
 * the amount, take_wager_step sorts it, and place_wager books it. Nothing is added to a bet before
 * that last call, so every earlier way out leaves the table as it was.
 */
#include "betting/number_bets.h"

#include <string>
#include <string_view>

#include "betting/wager_field.h"
#include "display/bet_markers.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/words.h"
#include "table/bet_acceptance.h"

namespace stickworth {

namespace {

// The handlers blank old answers from fixed columns that follow from these lengths: 2 + 14 = 16
// here and 2 + 23 = 25 for the big question. Rewording either one means changing its blanks_at
// column too.
constexpr std::string_view kPlaceQuestion = "4,5,6,8,9,10? ";
constexpr std::string_view kBigQuestion = "Which number (6 or 8)? ";

// Where the answer to a question asked at column 2 goes: right after it.
int answer_col(std::string_view question) { return 2 + static_cast<int>(question.size()); }

// The questions, their answers and their warnings share the prompt row.
void blanks_at(Game& g, int col, int count) {
  locate(g, screen_row::kPrompt, col);
  print_text(g, std::string(count, ' '));
}

void warn(Game& g, int col, std::string_view text) {
  show_warning(g, screen_row::kPrompt, col, text);
}

// The number a key stands for: a digit key its digit, any other key 0.
int key_number(Key key) {
  const char c = key.character();
  // A typed 0 and a key that is no digit look alike here; neither is a number that can be bet on.
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

Decision bet_field(Game& g) { return wager_on(g, g.s.field_bet(), 11, BetSpot::kField); }

Decision bet_place(Game& g) {
  TableState& s = g.s;
  int box = -1;
  int number = 0;  // the place number chosen
  std::string echo;
  while (box < 0) {
    blanks_at(g, 16, 20);
    // Tested before the question is put, so on the come-out no key is read for a number.
    if (const Refusal refusal = place_phase_refusal(g.s); refusal != Refusal::kNone) {
      warn(g, 2, refusal_warning(refusal));
      return Decision::kBetOn;
    }
    show_question_said_as(g, screen_row::kPrompt, 2, kPlaceQuestion, colour::kQuestion,
                          "Which number: 4, 5, 6, 8, 9 or 10 (1 for 10)?");
    const Key key = next_key(g);
    number = key_number(key);
    echo = std::string(1, key.character());
    // One key cannot type 10, so 1 stands for it.
    if (number == 1) {
      number = 10;
      echo = "10";
    }
    // A number without a box, such as 7, gives a negative index and keeps the loop going, so box
    // can index place_bets below.
    box = box_of_number(number);
    if (box < 0) warn(g, 17, "Enter a 4,5,6,8,9 or 10 only");
  }
  show_text(g, screen_row::kPrompt, answer_col(kPlaceQuestion), echo, colour::kQuestion,
            Said::kAnswer);

  for (;;) {
    const WagerEntry entry = ask_wager(g, 20, s.place_bets[box], BetSpot::kPlaceOnBox, box);
    const WagerStep step = take_wager_step(g, entry);
    if (step == WagerStep::kAskAgain) {
      // The field starts at column 20 and "How much? " fills ten columns, so the refused amount
      // begins at 30.
      blanks_at(g, 30, 10);
      continue;
    }
    if (step != WagerStep::kPlace) return decision_after(step);
    // Only this wager is judged: with $12 already on the 6, a further $5 is refused.
    if (const Refusal refusal = place_units_refusal(number, entry.wager);
        refusal != Refusal::kNone) {
      warn(g, 36, refusal_warning(refusal, number));
      continue;
    }
    place_wager(g, s.place_bets[box], entry.wager, BetSpot::kPlaceOnBox, box);
    return Decision::kBetOn;
  }
}

Decision bet_big_6_8(Game& g) {
  TableState& s = g.s;
  int number = 0;  // 6 or 8, once chosen
  for (;;) {
    blanks_at(g, 25, 20);
    show_text(g, screen_row::kPrompt, 2, kBigQuestion, colour::kQuestion, Said::kQuestion);
    number = key_number(next_key(g));
    if (number == 6 || number == 8) break;
    warn(g, 25, "Enter a 6 or 8 only");
  }
  show_text(g, screen_row::kPrompt, answer_col(kBigQuestion), std::to_string(number),
            colour::kQuestion, Said::kAnswer);

  const bool six = number == 6;
  // Held by reference, so place_wager adds to the table's own field.
  float& bet = six ? s.big6_bet : s.big8_bet;
  for (;;) {
    blanks_at(g, 40, 20);
    const WagerEntry entry = ask_wager(g, 30, bet, six ? BetSpot::kBig6 : BetSpot::kBig8);
    const WagerStep step = take_wager_step(g, entry);
    if (step == WagerStep::kAskAgain) continue;
    if (step != WagerStep::kPlace) return decision_after(step);
    place_wager(g, bet, entry.wager, six ? BetSpot::kBig6 : BetSpot::kBig8);
    return Decision::kBetOn;
  }
}

}  // namespace stickworth

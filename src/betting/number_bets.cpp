#include "betting/number_bets.h"

#include <string>

#include "betting/bet_acceptance.h"
#include "betting/wager_field.h"
#include "display/bet_markers.h"
#include "game/console.h"
#include "game/messages.h"

namespace stickworth {

namespace {

void blanks_at(Game& g, int row, int col, int count) {
  locate(g, row, col);
  print_text(g, std::string(count, ' '));
}

void warn(Game& g, int row, int col, const char* text) {
  g.s.warning_row = row;
  g.s.warning_col = col;
  g.s.warning_text = text;
  show_warning(g);
}

void ask_amount(Game& g, int col, float current_bet) {
  g.s.prompt_row = 23;
  g.s.prompt_col = col;
  g.s.current_bet = current_bet;
  g.s.prompt_text = "How much? ";
  ask_wager(g);
}

// The number a key stands for: a digit key its digit, any other key 0.
int key_number(Key key) {
  const char c = key.character();
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

}  // namespace

void bet_field(Game& g) {
  if (wager_on(g, g.s.field_bet(), 11)) show_figure(g, Area::kField, g.s.field_bet());
}

void bet_place(Game& g) {
  TableState& s = g.s;
  int box = -1;
  std::string echo;
  while (box < 0) {
    blanks_at(g, 23, 16, 20);
    if (place_phase_refusal(g.s) != Refusal::kNone) {
      warn(g, 23, 2, "Sorry, no PLACE bets are accepted on the come-out roll.");
      return;
    }
    set_colour(g, colour::kQuestion);
    locate(g, 23, 2);
    print_text(g, "4,5,6,8,9,10? ");
    s.last_key = next_key(g);
    s.bet_number = key_number(s.last_key);
    echo = std::string(1, s.last_key.character());
    // One key cannot type 10, so 1 stands for it.
    if (s.bet_number == 1) {
      s.bet_number = 10;
      echo = "10";
    }
    box = box_of_number(s.bet_number);
    if (box < 0) warn(g, 23, 17, "Enter a 4,5,6,8,9 or 10 only");
  }
  print_text(g, echo);

  for (;;) {
    ask_amount(g, 20, s.place_bets[box]);
    const WagerStep step = take_wager_step(g);
    if (step == WagerStep::kNoBet) return;
    if (step == WagerStep::kAskAgain) {
      blanks_at(g, 23, 30, 10);
      continue;
    }
    if (place_units_refusal(g.s) != Refusal::kNone) {
      warn(g, 23, 36,
           place_unit(s.bet_number) == 6 ? "Your bet must be a multiple of $6"
                                         : "Your bet must be a multiple of $5");
      continue;
    }
    s.place_bets[box] += s.wager;
    record_wager(g);
    show_figure(g, Area::kPlaceOnBox, s.place_bets[box], box);
    return;
  }
}

void bet_big_6_8(Game& g) {
  TableState& s = g.s;
  for (;;) {
    blanks_at(g, 23, 25, 20);
    set_colour(g, colour::kQuestion);
    locate(g, 23, 2);
    print_text(g, "Which number (6 or 8)? ");
    s.last_key = next_key(g);
    s.bet_number = key_number(s.last_key);
    if (s.bet_number == 6 || s.bet_number == 8) break;
    warn(g, 23, 25, "Enter a 6 or 8 only");
  }
  print_text(g, std::string(1, s.last_key.character()));

  const bool six = s.bet_number == 6;
  float& bet = six ? s.big6_bet : s.big8_bet;
  for (;;) {
    blanks_at(g, 23, 40, 20);
    ask_amount(g, 30, bet);
    const WagerStep step = take_wager_step(g);
    if (step == WagerStep::kNoBet) return;
    if (step == WagerStep::kAskAgain) continue;
    bet += s.wager;
    record_wager(g);
    show_figure(g, six ? Area::kBig6 : Area::kBig8, bet);
    return;
  }
}

}  // namespace stickworth

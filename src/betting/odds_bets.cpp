#include "betting/odds_bets.h"

#include <string>

#include "betting/bet_acceptance.h"
#include "betting/wager_field.h"
#include "display/bet_markers.h"
#include "display/bet_names.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"

namespace stickworth {

namespace {

void ask_odds_multiple(Game& g);
void record_odds_choice(Game& g);

// Where the odds of one slot are asked for and shown; what the slot may
// take is the table's rule.
struct OddsBet {
  int slot;   // its odds_state entry
  Area area;  // where their figure stands
  int box;
  int short_warning_col;  // where "not enough" is said
  std::string question;
};

OddsBet line_odds(int slot) {
  if (slot == 0) return {0, Area::kPassLineOdds, 0, 38, "PASS line odds: (y/n)? "};
  return {1, Area::kDontPassOdds, 0, 38, "DON'T PASS line odds: (y/n)? "};
}

std::string box_text(const TableState& s, int box) {
  return number_text(static_cast<float>(s.box_numbers[box]));
}

OddsBet come_odds(const TableState& s, int box) {
  return {2 + box, Area::kComeOddsOnBox, box, 38,
          "Odds on COME point" + box_text(s, box) + " (y/n)? "};
}

OddsBet dont_come_odds(const TableState& s, int box) {
  return {8 + box, Area::kDontComeOddsOnBox, box, 45,
          "Odds against DON'T COME point" + box_text(s, box) + " (y/n)? "};
}

void offer_odds(Game& g, const OddsBet& bet) {
  TableState& s = g.s;
  if (!odds_offered(s, bet.slot)) return;

  set_colour(g, colour::kQuestion);
  if (!ask_yes_no(g, screen_row::kPrompt, 2, bet.question)) return;

  ask_odds_multiple(g);
  s.odds_slot = bet.slot;
  size_odds(g.s);
  if (const Refusal refusal = odds_money_refusal(g.s); refusal != Refusal::kNone) {
    show_warning(g, screen_row::kPrompt, bet.short_warning_col, refusal_warning(refusal, g.s));
    return;
  }
  record_odds_choice(g);
  float& odds = odds_on_bet(s, bet.slot);
  odds += s.wager;
  if (s.wager > 0) {
    narrate_bet_placed(g, bet.area, bet.box, odds, s.wager);
    show_figure(g, bet.area, odds, bet.box);
  }
  record_wager(g);
}

}  // namespace

void bet_odds(Game& g) {
  TableState& s = g.s;
  offer_odds(g, line_odds(0));
  offer_odds(g, line_odds(1));
  for (int box = 0; box < 6; ++box) {
    offer_odds(g, come_odds(s, box));
    offer_odds(g, dont_come_odds(s, box));
  }
}

namespace {

void ask_odds_multiple(Game& g) {
  TableState& s = g.s;
  for (;;) {
    set_colour(g, colour::kQuestion);
    locate(g, screen_row::kPrompt, 2);
    print_text(g, std::string(78, ' '));
    locate(g, screen_row::kPrompt, 2);
    print_text(g, "Single or Double Odds: (S or D)?");
    narrate_question(g, "Single or Double Odds: (S or D)? ");
    g.ui.last_key = next_key(g);
    if (g.ui.last_key == 's' || g.ui.last_key == 'S') {
      print_line(g, "Single Odds.");
      narrate_typed(g, "Single Odds.");
      narrate_line_end(g);
      s.odds_multiple = 1;
      break;
    }
    if (g.ui.last_key == 'd' || g.ui.last_key == 'D') {
      print_line(g, "Double Odds.");
      narrate_typed(g, "Double Odds.");
      narrate_line_end(g);
      s.odds_multiple = 2;
      break;
    }
    show_warning(g, screen_row::kPrompt, 37, "Enter S for 'Single', D for 'Double' Odds.");
  }
}

void record_odds_choice(Game& g) {
  TableState& s = g.s;
  if (const Refusal refusal = odds_choice_refusal(g.s); refusal != Refusal::kNone) {
    show_warning(g, screen_row::kPrompt, 46, refusal_warning(refusal, s));
    s.wager = 0;
    return;
  }
  apply_odds_choice(g.s);
}

}  // namespace

}  // namespace stickworth

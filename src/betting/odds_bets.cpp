#include "betting/odds_bets.h"

#include <string>

#include "betting/wager_field.h"
#include "display/bet_markers.h"
#include "display/bet_names.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"
#include "table/bet_acceptance.h"

namespace stickworth {

namespace {

int ask_odds_multiple(Game& g, int slot);
float record_odds_choice(Game& g, int slot, int multiple, float whole_odds);

// Where the odds of one slot are asked for and shown; what the slot may
// take is the table's rule.
struct OddsBet {
  int slot;      // its odds_state entry
  BetSpot spot;  // where their figure stands
  int box;
  int short_warning_col;  // where "not enough" is said
  std::string question;
};

OddsBet line_odds(int slot) {
  if (slot == 0) return {0, BetSpot::kPassLineOdds, 0, 38, "PASS line odds: (y/n)? "};
  return {1, BetSpot::kDontPassOdds, 0, 38, "DON'T PASS line odds: (y/n)? "};
}

std::string box_text(int box) { return number_text(static_cast<float>(kBoxNumbers[box])); }

OddsBet come_odds(int box) {
  return {2 + box, BetSpot::kComeOddsOnBox, box, 38,
          "Odds on COME point" + box_text(box) + " (y/n)? "};
}

OddsBet dont_come_odds(int box) {
  return {8 + box, BetSpot::kDontComeOddsOnBox, box, 45,
          "Odds against DON'T COME point" + box_text(box) + " (y/n)? "};
}

void offer_odds(Game& g, const OddsBet& bet) {
  TableState& s = g.s;
  if (!odds_offered(s, bet.slot)) return;

  set_colour(g, colour::kQuestion);
  if (!ask_yes_no(g, screen_row::kPrompt, 2, bet.question)) return;

  const int multiple = ask_odds_multiple(g, bet.slot);
  const float whole_odds = size_odds(s, bet.slot, multiple);
  if (const Refusal refusal = odds_money_refusal(s, whole_odds); refusal != Refusal::kNone) {
    show_warning(g, screen_row::kPrompt, bet.short_warning_col, refusal_warning(refusal));
    return;
  }
  const float wager = record_odds_choice(g, bet.slot, multiple, whole_odds);
  float& odds = odds_on_bet(s, bet.slot);
  odds += wager;
  if (wager > 0) {
    narrate_bet_placed(g, bet.spot, bet.box, odds, wager);
    show_figure(g, bet.spot, odds, bet.box);
  }
  record_wager(g, wager);
}

}  // namespace

void bet_odds(Game& g) {
  TableState& s = g.s;
  // The felt shows nothing when no bet can take odds; the line says so.
  if (plain(g)) {
    bool any = false;
    for (int slot = 0; slot < static_cast<int>(s.odds_state.size()); ++slot) {
      any = any || odds_offered(s, slot);
    }
    if (!any) narrate(g, "No bet can take odds now.");
  }
  offer_odds(g, line_odds(0));
  offer_odds(g, line_odds(1));
  for (int box = 0; box < 6; ++box) {
    offer_odds(g, come_odds(box));
    offer_odds(g, dont_come_odds(box));
  }
}

namespace {

// The multiple asked for: 1 single, 2 double.
int ask_odds_multiple(Game& g, int slot) {
  for (;;) {
    set_colour(g, colour::kQuestion);
    locate(g, screen_row::kPrompt, 2);
    print_text(g, std::string(78, ' '));
    locate(g, screen_row::kPrompt, 2);
    print_text(g, "Single or Double Odds: (S or D)?");
    narrate_question(g, "Single " + dollars(size_odds(g.s, slot, 1)) + " or double " +
                            dollars(size_odds(g.s, slot, 2)) + " (S or D)? ");
    g.ui.last_key = next_key(g);
    if (g.ui.last_key == 's' || g.ui.last_key == 'S') {
      print_line(g, "Single Odds.");
      narrate_typed(g, "Single Odds.");
      narrate_line_end(g);
      return 1;
    }
    if (g.ui.last_key == 'd' || g.ui.last_key == 'D') {
      print_line(g, "Double Odds.");
      narrate_typed(g, "Double Odds.");
      narrate_line_end(g);
      return 2;
    }
    show_warning(g, screen_row::kPrompt, 37, "Enter S for 'Single', D for 'Double' Odds.");
  }
}

// What of whole_odds is put down: nothing when the choice is refused.
float record_odds_choice(Game& g, int slot, int multiple, float whole_odds) {
  if (const Refusal refusal = odds_choice_refusal(g.s, slot, multiple); refusal != Refusal::kNone) {
    show_warning(g, screen_row::kPrompt, 46, refusal_warning(refusal));
    return 0;
  }
  return apply_odds_choice(g.s, slot, multiple, whole_odds);
}

}  // namespace

}  // namespace stickworth

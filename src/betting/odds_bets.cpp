#include "betting/odds_bets.h"

#include <string>
#include <string_view>

#include "betting/wager_field.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/words.h"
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

  if (!ask_yes_no(g, screen_row::kPrompt, 2, bet.question, colour::kQuestion)) return;

  const int multiple = ask_odds_multiple(g, bet.slot);
  const float whole_odds = size_odds(s, bet.slot, multiple);
  if (const Refusal refusal = odds_money_refusal(s, whole_odds); refusal != Refusal::kNone) {
    show_warning(g, screen_row::kPrompt, bet.short_warning_col, refusal_warning(refusal));
    return;
  }
  const float wager = record_odds_choice(g, bet.slot, multiple, whole_odds);
  if (wager > 0) {
    place_wager(g, odds_on_bet(s, bet.slot), wager, bet.spot, bet.box);
  } else {
    record_wager(g, 0);  // nothing put down: the panel is drawn again all the same
  }
}

}  // namespace

void bet_odds(Game& g) {
  TableState& s = g.s;
  // The felt shows nothing when no bet can take odds; the line says so.
  if (plain_mode(g)) {
    bool any = false;
    for (int slot = 0; slot < static_cast<int>(s.odds_state.size()); ++slot) {
      any = any || odds_offered(s, slot);
    }
    if (!any) say_aside(g, "No bet can take odds now.");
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
    constexpr std::string_view question = "Single or Double Odds: (S or D)?";
    constexpr int answer_col = 2 + static_cast<int>(question.size());
    set_colour(g, colour::kQuestion);
    locate(g, screen_row::kPrompt, 2);
    print_text(g, std::string(78, ' '));
    show_question_said_as(g, screen_row::kPrompt, 2, question, colour::kQuestion,
                          "Single " + dollars(size_odds(g.s, slot, 1)) + " or double " +
                              dollars(size_odds(g.s, slot, 2)) + " (S or D)?");
    const Key key = next_key(g);
    if (key == 's' || key == 'S') {
      show_text(g, screen_row::kPrompt, answer_col, "Single Odds.", colour::kQuestion,
                Said::kAnswer);
      return 1;
    }
    if (key == 'd' || key == 'D') {
      show_text(g, screen_row::kPrompt, answer_col, "Double Odds.", colour::kQuestion,
                Said::kAnswer);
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

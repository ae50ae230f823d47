#include "betting/odds_bets.h"

#include <string>

#include "display/bet_markers.h"
#include "game/console.h"
#include "game/messages.h"
#include "settlement/announcements.h"

namespace stickworth {

namespace {

constexpr int kQuestionRow = 23;

// Everything that tells one bet able to take odds from another.
struct OddsBet {
  int slot;     // its odds_state entry
  float flat;   // the bet the odds stand behind
  int number;   // the point or the box number
  bool laid;    // odds laid against the number rather than taken
  float* odds;  // where the odds go
  int row;      // where their figure stands
  int col;
  int short_warning_col;  // where "not enough" is said
  std::string question;
};

OddsBet line_odds(TableState& s, int slot) {
  if (slot == 0) {
    return {0,  s.pass_line_bet,          s.point, false, &s.pass_odds_bet, 18, 45,
            38, "PASS line odds: (y/n)? "};
  }
  return {1,
          s.dont_pass_bet,
          s.point,
          true,
          &s.dont_pass_odds_bet,
          16,
          45,
          38,
          "DON'T PASS line odds: (y/n)? "};
}

OddsBet come_odds(TableState& s, int box) {
  return {2 + box,
          s.come_bets[box],
          s.box_numbers[box],
          false,
          &s.come_odds_bets[box],
          8,
          box_odds_col(box),
          38,
          "Odds on COME point" + number_text(static_cast<float>(s.box_numbers[box])) + " (y/n)? "};
}

OddsBet dont_come_odds(TableState& s, int box) {
  return {8 + box,
          s.dont_come_bets[box],
          s.box_numbers[box],
          true,
          &s.dont_come_odds_bets[box],
          6,
          box_odds_col(box),
          45,
          "Odds against DON'T COME point" + number_text(static_cast<float>(s.box_numbers[box])) +
              " (y/n)? "};
}

void offer_odds(Game& g, const OddsBet& bet) {
  TableState& s = g.s;
  if (!(bet.flat > 0) || s.odds_state[bet.slot] == 'd') return;

  set_colour(g, 15, 1);
  s.question_row = kQuestionRow;
  s.question_col = 2;
  s.question_text = bet.question;
  ask_yes_no(g);
  if (s.answer == "n") return;

  s.wager = bet.flat;
  s.bet_number = bet.number;
  ask_odds_multiple(g);
  // Laying odds risks the true-odds multiple of what taking them would.
  if (bet.laid) s.wager = static_cast<float>(cint(s.true_odds[s.bet_number] * s.wager));
  // The whole amount must be in hand, even when single odds already lie
  // on the bet and only the difference would be taken.
  if (s.wager > s.bankroll) {
    s.warning_row = kQuestionRow;
    s.warning_col = bet.short_warning_col;
    s.warning_text = "You don't have enough for full odds.";
    show_warning(g);
    return;
  }
  s.odds_slot = bet.slot;
  record_odds_choice(g);
  *bet.odds += s.wager;
  if (s.wager > 0) show_bet_amount(g, bet.row, bet.col, 15, 1, *bet.odds);
  record_wager(g);
}

}  // namespace

void bet_odds(Game& g) {
  TableState& s = g.s;
  offer_odds(g, line_odds(s, 0));
  offer_odds(g, line_odds(s, 1));
  for (int box = 0; box < 6; ++box) {
    offer_odds(g, come_odds(s, box));
    offer_odds(g, dont_come_odds(s, box));
  }
}

void ask_odds_multiple(Game& g) {
  TableState& s = g.s;
  for (;;) {
    set_colour(g, 15, 1);
    locate(g, kQuestionRow, 2);
    print_text(g, std::string(78, ' '));
    locate(g, kQuestionRow, 2);
    print_text(g, "Single or Double Odds: (S or D)?");
    s.last_key = next_key(g);
    if (s.last_key == "s" || s.last_key == "S") {
      print_line(g, "Single Odds.");
      s.odds_multiple = 1;
      break;
    }
    if (s.last_key == "d" || s.last_key == "D") {
      print_line(g, "Double Odds.");
      s.odds_multiple = 2;
      break;
    }
    s.warning_row = kQuestionRow;
    s.warning_col = 37;
    s.warning_text = "Enter S for 'Single', D for 'Double' Odds.";
    show_warning(g);
  }
  s.wager = s.wager * static_cast<float>(s.odds_multiple);
  // Sized so the odds pay a whole number of dollars: 3 to 2 on 5 and 9
  // wants an even amount, 6 to 5 on 6 and 8 a multiple of 5.
  const int c = cint(s.wager);
  switch (s.bet_number) {
    case 4:
    case 10:
      break;
    case 5:
    case 9:
      s.wager = s.wager + static_cast<float>(c % 2);
      break;
    default: {
      const int r = c % 5;
      s.wager = s.wager - static_cast<float>(r);
      if (r > 2) s.wager = s.wager + 5;
      break;
    }
  }
}

void record_odds_choice(Game& g) {
  TableState& s = g.s;
  char& state = s.odds_state[s.odds_slot];
  if (s.odds_multiple == 1 && state == 's') {
    s.warning_row = kQuestionRow;
    s.warning_col = 46;
    s.warning_text = "You've already laid single odds.";
    show_warning(g);
    s.wager = 0;
    return;
  }
  if (s.odds_multiple == 1) state = 's';
  if (s.odds_multiple == 2 && state == 's') deduct_odds_on_bet(g);
  if (s.odds_multiple == 2) state = 'd';
}

void deduct_odds_on_bet(Game& g) {
  TableState& s = g.s;
  float on_bet = 0;
  if (s.odds_slot == 0) {
    on_bet = s.pass_odds_bet;
  } else if (s.odds_slot == 1) {
    on_bet = s.dont_pass_odds_bet;
  } else if (s.odds_slot <= 7) {
    on_bet = s.come_odds_bets[s.odds_slot - 2];
  } else {
    on_bet = s.dont_come_odds_bets[s.odds_slot - 8];
  }
  s.wager = s.wager - on_bet;
}

}  // namespace stickworth

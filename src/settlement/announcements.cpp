/*
 * Books a wager out of the bankroll and announces what a roll won or lost. Wins and losses share
 * one helper, which shows the amount, then plays the tune unless sound is off. Both net figures
 * must be set before either announcement.
 */
#include "settlement/announcements.h"

#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"

namespace stickworth {

namespace {

// The crew puts in a word two or three rolls before the waitress comes.
bool crew_line_due(const TableState& s) {
  // With next_break_roll at 20, this holds on rolls 17 and 18.
  return s.total_rolls > s.next_break_roll - 4 && s.total_rolls < s.next_break_roll - 1;
}

void announce(Game& g, const char* words, float amount, const std::string& tune,
              const char* crew_line) {
  TableState& s = g.s;
  g.ui.message_text = words + number_text(amount) + ".";
  show_notice(g);
  if (!g.ui.sound_off) play_tune(g, tune);
  if (crew_line_due(s)) {
    // The crew line replaces the amount in message_text, so the pause comes first.
    polling_pause(g);
    g.ui.message_text = crew_line;
    show_message(g);
  }
}

}  // namespace

void record_wager(Game& g) {
  TableState& s = g.s;
  s.bankroll -= s.wager;
  s.bets_on_table += s.wager;
  s.total_wagered += s.wager;
  show_status_panel(g);
}

void announce_win(Game& g) {
  TableState& s = g.s;
  const float gain = s.net_after_roll - s.net_before_roll;
  s.amount_won += gain;
  g.ui.win_tune = "mbt255mso3l4eg.e8fg..";
  announce(g, "You just won $", gain, g.ui.win_tune, "How about a tip for the boys?");
}

void announce_loss(Game& g) {
  TableState& s = g.s;
  // Subtracted in the opposite order to a win, so amount_lost grows by a positive figure.
  const float loss = s.net_before_roll - s.net_after_roll;
  s.amount_lost += loss;
  g.ui.loss_tune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";
  announce(g, "You just lost $", loss, g.ui.loss_tune, "Win a few, lose a few.  C'est la vie.");
}

}  // namespace stickworth

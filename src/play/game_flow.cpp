#include "play/game_flow.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "betting/bet_menu.h"
#include "betting/today_bets.h"
#include "display/dice_display.h"
#include "display/felt.h"
#include "display/status_panel.h"
#include "display/today_felt.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "extras/waitress.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "game/messages.h"
#include "game/words.h"
#include "play/roll_presentation.h"
#include "play/today_roll.h"
#include "table/settle_roll.h"

namespace stickworth {

namespace {

void show_title(Game& g) {
  set_colour(g, colour::kTitle);
  clear_page(g);
  show_text(g, 4, 35, "STICKWORTH", colour::kTitle, Said::kLine);
  show_text(g, 5, 31, "Casino Craps Table", colour::kSubtitle, Said::kLine);
  show_text(g, 21, 18, "Requirements: 128K and a color graphics card", colour::kSubtitle,
            Said::kLine);
  set_colour(g, colour::kPlain);
}

bool ask_opening_question(Game& g, int row, const char* text) {
  return ask_yes_no(g, row, 7, text, colour::kPlain);
}

void end_visit(Game& g, bool walked_away) {
  TableState& s = g.s;
  g.outcome.ending = walked_away ? VisitOutcome::Ending::walked_away : VisitOutcome::Ending::broke;
  g.outcome.table_time = g.io.now() - g.outcome.table_since;
  if (walked_away) {
    clear_notice_row(g);
    show_text(g, screen_row::kPrompt, 1, "*** PLAYER LEAVES THE TABLE ***", colour::kQuestion,
              Said::kLine);
  }
  // The player walks away with money in hand, or leaves broke.
  show_message(g, s.bankroll + s.bets_on_table == 0
                      ? "You lost your shirt!  You should join Gambler's Anonymous!"
                      : "Come back to the table, player!  These dice are hot!");
  polling_pause(g);
  clear_page(g);
  show_statistics(g);
  show_text(g, screen_row::kPrompt, 1, "Hit any key to continue...", colour::kStatistics,
            Said::kLine);
  print_line(g, "");  // the last line of the visit is ended
  wait_for_key(g);
}

// The main menu, shown again after every bet until the player rolls or
// leaves.
Decision take_bets(Game& g) {
  for (;;) {
    const Decision decision = choose_bet(g, kMainMenu);
    if (decision != Decision::kBetOn) return decision;
  }
}

// The waitress's round, and the come-out's calls; false once the player
// is broke and the visit is over.
bool open_turn(Game& g) {
  TableState& s = g.s;
  if (s.total_rolls == s.next_break_roll) {
    const Patter patter(g);
    waitress_break(g);
  }
  if (s.bankroll + s.bets_on_table == 0) {
    end_visit(g, false);
    return false;
  }
  if (s.coming_out) {
    const Patter patter(g);
    // A seven, and the visit's start, which counts as one, calls a new
    // shooter; any other roll that ended in a come-out calls the second
    // line, after a second pause.
    polling_pause(g);
    if (s.dice_total != 7) polling_pause(g);
    show_message(g,
                 s.dice_total == 7
                     ? "New shooter coming out now, bet those hardways, bet the field, any craps!"
                     : "Coming out now, coming out, get those bets down on any craps, any seven!");
  }
  return true;
}

void turn_loop(Game& g) {
  TableState& s = g.s;
  // What each roll did, kept from turn to turn.
  RollEvents events;
  for (;;) {
    if (!open_turn(g)) return;
    show_status_panel(g);
    if (take_bets(g) == Decision::kLeave) {
      end_visit(g, true);
      return;
    }
    show_point_status(g);
    roll_step(s, g.rng, events);
    present_roll(g, events);
    show_point_status(g);
    idle_delay(g, s.pause_count);
  }
}

// A visit at one of today's tables, on its felt: the same turn, the
// table's own moves and roll.
void today_turn_loop(Game& g, const TodayFelt& felt) {
  for (;;) {
    if (!open_turn(g)) return;
    show_today_panel(g);
    show_today_point(g, felt);
    Decision decision = Decision::kBetOn;
    while (decision == Decision::kBetOn) decision = choose_today_bet(g, felt);
    if (decision == Decision::kLeave) {
      end_visit(g, true);
      return;
    }
    play_today_roll(g, felt);
    show_today_point(g, felt);
    idle_delay(g, g.s.pause_count);
  }
}

}  // namespace

void start_up(Game& g) {
  const LocalTime now = g.io.local_time();
  g.outcome.seed = g.settings.seed.value_or(now.day + now.hour + now.minute + now.second);
  seed_random(g, g.outcome.seed);
  set_pages(g, 1, 1);
  show_title(g);
  set_pages(g, 0, 1);
  flush_keyboard(g);
  set_initial_state(g);
  std::optional<TodayFelt> today_felt;
  if (g.settings.today_table) {
    g.today = std::make_unique<TodayVisit>(
        *g.settings.today_table, std::llround(static_cast<double>(g.s.bankroll) * kCentsPerDollar));
    today_felt.emplace(g.today->rules);
    today_felt->draw(g);
  } else {
    draw_felt(g);
  }
  g.ui.dice_col = 34;
  set_pages(g, 1, 1);
  set_colour(g, colour::kPlain);
  if (!ask_opening_question(g, 9, "Would you like sound effects (y/n)?: ")) g.ui.sound_off = true;
  if (ask_opening_question(g, 10, "Would you like instructions (y/n)?: ")) show_instructions(g);
  set_pages(g, 0, 0);
  g.outcome.table_since = g.io.now();
  set_colour(g, colour::kPlain);
  for (int row = screen_row::kMenu; row <= screen_row::kFoot; ++row) {
    locate(g, row, 1);
    print_text(g, std::string(79, ' '));
  }
  if (today_felt) {
    today_turn_loop(g, *today_felt);
  } else {
    turn_loop(g);
  }
}

}  // namespace stickworth

#include "extras/statistics.h"

#include <string>

#include "game/console.h"
#include "game/messages.h"
#include "game/words.h"

namespace stickworth {

namespace {

void stat_line(Game& g, int row, const char* label, float value, const char* unit = "") {
  show_text(g, row, 3, label + number_text(value) + " " + unit, colour::kStatistics, Said::kLine);
}

}  // namespace

void show_statistics(Game& g) {
  const TableState& s = g.s;
  set_colour(g, colour::kStatistics);
  clear_page(g);
  stat_line(g, 2, "Total Wagered: $", s.total_wagered);
  stat_line(g, 3, "Amount Won   : $", s.amount_won);
  stat_line(g, 4, "Amount Lost  : $", s.amount_lost);
  stat_line(g, 5, "Net Won/Lost : $", s.amount_won - s.amount_lost);
  stat_line(g, 6, "Bankroll     : $", s.bankroll);
  stat_line(g, 7, "Bets on Table: $", s.bets_on_table);
  stat_line(g, 9, "Comeout Rolls: ", static_cast<float>(s.comeout_rolls));
  stat_line(g, 10, "Total Rolls  : ", static_cast<float>(s.total_rolls));
  // A come-out roll takes 30 seconds at a real table, any other roll 10. The
  // count is kept in whole seconds without a ceiling, so a marathon visit
  // still shows its true length.
  const long seconds = 20L * s.comeout_rolls + 10L * s.total_rolls;
  stat_line(g, 11, "Approx Casino Time:", static_cast<float>(seconds / 60), " mins");
}

void view_statistics(Game& g) {
  set_pages(g, 1, 1);
  show_statistics(g);
  show_text(g, screen_row::kFoot, 1, "Hit any key to continue ...", colour::kStatistics,
            Said::kLine);
  wait_for_key(g);
  set_pages(g, 0, 0);
}

}  // namespace stickworth

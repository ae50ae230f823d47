#include "settlement/announcements.h"

#include "display/status_panel.h"

namespace stickworth {

void record_wager(Game& g) {
  TableState& s = g.s;
  s.bankroll -= s.wager;
  s.bets_on_table += s.wager;
  s.total_wagered += s.wager;
  show_status_panel(g);
}

// Stand-ins until the announcements land.
void announce_win(Game&) {}
void announce_loss(Game&) {}

}  // namespace stickworth

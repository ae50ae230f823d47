#include "display/status_panel.h"

#include <string>

#include "game/console.h"

namespace stickworth {

void show_status_panel(Game& g) {
  TableState& s = g.s;
  locate(g, screen_row::kPanel, 2);
  s.net_result = net_position(s);
  const char* word = "GAIN:";
  set_colour(g, colour::kPanelGain);
  if (s.net_result < 0) {
    s.net_result = -s.net_result;
    word = "LOSS:";
    set_colour(g, colour::kPanelLoss);
  }
  print_formatted(g, "Reserve: $#####  ", s.bankroll);
  print_formatted(g, "Bets: $#####  ", s.bets_on_table);
  print_formatted(g, "Total: $#####  ", s.bankroll + s.bets_on_table);
  print_text(g, "Net");
  print_text(g, word);
  print_formatted(g, " $#####", s.net_result);
  set_colour(g, colour::kPlain);
}

}  // namespace stickworth

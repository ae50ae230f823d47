#include "display/status_panel.h"

#include <string>

#include "game/console.h"

namespace stickworth {

void show_status_panel(Game& g) {
  const TableState& s = g.s;
  locate(g, screen_row::kPanel, 2);
  // The panel shows the size of the net; the word before it says which way.
  float net = net_position(s);
  const char* word = "GAIN:";
  set_colour(g, colour::kPanelGain);
  if (net < 0) {
    net = -net;
    word = "LOSS:";
    set_colour(g, colour::kPanelLoss);
  }
  print_formatted(g, "Reserve: $#####  ", s.bankroll);
  print_formatted(g, "Bets: $#####  ", s.bets_on_table);
  print_formatted(g, "Total: $#####  ", s.bankroll + s.bets_on_table);
  print_text(g, "Net");
  print_text(g, word);
  print_formatted(g, " $#####", net);
  set_colour(g, colour::kPlain);
}

}  // namespace stickworth

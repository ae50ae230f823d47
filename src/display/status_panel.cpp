#include "display/status_panel.h"

#include <string>

#include "display/bet_markers.h"
#include "game/console.h"
#include "game/narration.h"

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
  narrate_standing(g);
}

void narrate_standing(Game& g) {
  if (plain(g)) g.narration->status(g.s);
}

void show_point_status(Game& g) {
  const TableState& s = g.s;
  locate(g, screen_row::kPanel, 65);
  set_colour(g, colour::kPointStatus);
  if (s.coming_out) {
    print_text(g, "COMING OUT...");
    write_box_numbers(g);
  } else {
    print_text(g, " POINT is ");
    print_number(g, static_cast<float>(s.point));
    print_text(g, " ");
    if (const int box = box_of_number(s.point); box >= 0) show_point_number(g, box);
  }
  narrate_standing(g);
}

}  // namespace stickworth

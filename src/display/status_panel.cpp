#include "display/status_panel.h"

#include <string>

#include "display/bet_markers.h"
#include "game/console.h"

namespace stickworth {

void show_status_panel(Game& g) {
  TableState& s = g.s;
  locate(g, 24, 2);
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

void show_point_status(Game& g) {
  const TableState& s = g.s;
  locate(g, 24, 65);
  set_colour(g, colour::kPointStatus);
  if (s.coming_out) {
    print_text(g, "COMING OUT...");
    write_box_numbers(g);
    return;
  }
  print_text(g, " POINT is ");
  print_number(g, static_cast<float>(s.point));
  print_text(g, " ");
  const int box = box_of_number(s.point);
  if (box < 0) return;
  show_point_number(g, box);
}

}  // namespace stickworth

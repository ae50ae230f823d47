#include "display/status_panel.h"

#include <string>

#include "display/bet_markers.h"
#include "game/console.h"
#include "game/words.h"

namespace stickworth {

void show_status_panel(Game& g) {
  const TableState& s = g.s;
  // The panel shows the size of the net; the word before it says which way.
  float net = net_position(s);
  const char* word = "GAIN:";
  Colours colours = colour::kPanelGain;
  if (net < 0) {
    net = -net;
    word = "LOSS:";
    colours = colour::kPanelLoss;
  }
  const std::string panel = formatted_text("Reserve: $#####  ", s.bankroll) +
                            formatted_text("Bets: $#####  ", s.bets_on_table) +
                            formatted_text("Total: $#####  ", s.bankroll + s.bets_on_table) +
                            "Net" + word + formatted_text(" $#####", net);
  show_standing(g, screen_row::kPanel, 2, panel, colours, standing_of(s));
  set_colour(g, colour::kPlain);
}

void show_point_status(Game& g) {
  const TableState& s = g.s;
  if (s.coming_out) {
    show_standing(g, screen_row::kPanel, 65, "COMING OUT...", colour::kPointStatus, standing_of(s));
    write_box_numbers(g);
  } else {
    show_standing(g, screen_row::kPanel, 65,
                  " POINT is " + number_text(static_cast<float>(s.point)) + "  ",
                  colour::kPointStatus, standing_of(s));
    if (const int box = box_of_number(s.point); box >= 0) show_point_number(g, box);
  }
}

}  // namespace stickworth

/*
 * Writes the panel row in two parts that share one line: the money from column 2 and the point's
 * status from column 65. The classic pair works from TableState in float dollars, today's pair
 * from g.today in whole cents, so the latter two need a visit in g.today before they are called.
 * Each text goes out through show_standing together with standing_of(g.s).
 */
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
    // Coming out there is no point, so the numbers are rewritten to take the highlight off the
    // last one.
    write_box_numbers(g);
  } else {
    show_standing(g, screen_row::kPanel, 65,
                  " POINT is " + number_text(static_cast<float>(s.point)) + "  ",
                  colour::kPointStatus, standing_of(s));
    // A negative index means the point has no box, and then no number is highlighted.
    if (const int box = box_of_number(s.point); box >= 0) show_point_number(g, box);
  }
}

std::string panel_cents(Cents amount) {
  // The sign comes off before the division, because % on a negative amount gives a negative
  // remainder: -1205 becomes 1205, then 12 and 5, written "-$12.05".
  const Cents size = amount < 0 ? -amount : amount;
  const Cents cents = size % kCentsPerDollar;
  return std::string(amount < 0 ? "-$" : "$") + std::to_string(size / kCentsPerDollar) +
         (cents < 10 ? ".0" : ".") + std::to_string(cents);
}

void show_today_panel(Game& g) {
  const TodayVisit& today = *g.today;
  const Cents in_hand = today.table.bankroll();
  const Cents on_table = today.table.on_table();
  const Cents net = today.net();
  // The point's status starts at column 65; the money ends before it.
  std::string panel = "Reserve " + panel_cents(in_hand) + " Bets " + panel_cents(on_table) +
                      " Total " + panel_cents(in_hand + on_table) +
                      (net < 0 ? " Loss " : " Gain ") + panel_cents(net < 0 ? -net : net);
  // Padding to 62 fills columns 2 to 63, so a shorter text wipes the end of a longer one, and a
  // text that is too long is cut before the status.
  panel.resize(62, ' ');
  show_standing(g, screen_row::kPanel, 2, panel, net < 0 ? colour::kPanelLoss : colour::kPanelGain,
                standing_of(g.s));
  set_colour(g, colour::kPlain);
}

void show_today_point(Game& g, const TodayFelt& felt) {
  const Phase& phase = g.today->table.phase();
  const std::string status =
      phase.coming_out ? "COMING OUT..." : " POINT is " + std::to_string(phase.point) + "  ";
  show_standing(g, screen_row::kPanel, 65, status, colour::kPointStatus, standing_of(g.s));
  // 0 matches no box number, so coming out clears the highlight.
  felt.show_point(g, phase.coming_out ? 0 : phase.point);
}

}  // namespace stickworth

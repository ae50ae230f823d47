// Stand-in until the bet menu lands: Enter rolls, Esc leaves the table.
#include "betting/bet_menu.h"

#include "game/console.h"

namespace stickworth {

void choose_bet(Game& g) {
  for (;;) {
    g.s.last_key = next_key(g);
    if (g.s.last_key == "\r") {
      g.s.selection = 1;
      return;
    }
    if (g.s.last_key == "\x1b") {
      g.s.selection = 0;
      return;
    }
  }
}

void draw_menu_label(Game&) {}
void place_selected_bet(Game&) {}
void menu_refusal_beep(Game& g) { tone(g, 523, 8); }

}  // namespace stickworth

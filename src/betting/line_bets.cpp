#include "betting/line_bets.h"

#include <string>

#include "betting/wager_field.h"
#include "display/bet_markers.h"
#include "game/console.h"
#include "settlement/announcements.h"

namespace stickworth {

namespace {

struct Spot {
  int row;
  int col;
};

// One side of the line: the same field holds the line bet on a come-out
// roll and the come (or don't come) bet while a point is on; only where its
// figure stands tells them apart.
void bet_line_side(Game& g, float& bet, Spot on_come_out, Spot on_point) {
  TableState& s = g.s;
  for (;;) {
    locate(g, 23, 11);
    print_text(g, std::string(20, ' '));
    s.prompt_row = 23;
    s.prompt_col = 2;
    s.current_bet = bet;
    s.prompt_text = "How much? ";
    ask_wager(g);
    const WagerStep step = take_wager_step(g);
    if (step == WagerStep::kNoBet) return;
    if (step == WagerStep::kAskAgain) continue;
    bet += s.wager;
    record_wager(g);
    const Spot at = s.coming_out == 1 ? on_come_out : on_point;
    show_bet_amount(g, at.row, at.col, 15, 4, bet);
    return;
  }
}

}  // namespace

void bet_pass_or_come(Game& g) { bet_line_side(g, g.s.pass_come_bet(), {18, 29}, {10, 18}); }

void bet_dont_pass_or_dont_come(Game& g) {
  bet_line_side(g, g.s.dont_pass_come_bet(), {16, 29}, {10, 59});
}

}  // namespace stickworth

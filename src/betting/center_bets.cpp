#include "betting/center_bets.h"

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

// Above each label in the centre of the layout, in item order.
constexpr Spot kPropositionSpots[6] = {{13, 5}, {13, 19}, {16, 5}, {16, 19}, {19, 5}, {19, 19}};
constexpr Spot kHardwaySpots[4] = {{19, 57}, {16, 57}, {16, 71}, {19, 71}};

void bet_center(Game& g, float& bet, Spot at) {
  TableState& s = g.s;
  for (;;) {
    locate(g, 23, 16);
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
    show_bet_amount(g, at.row, at.col, 15, 4, bet);
    return;
  }
}

}  // namespace

void bet_proposition(Game& g) {
  const int item = g.s.selection;
  bet_center(g, g.s.entry_bets[item - 7], kPropositionSpots[item - 10]);
}

void bet_hardway(Game& g) {
  const int item = g.s.selection;
  bet_center(g, g.s.hardway_bets[item - 16], kHardwaySpots[item - 16]);
}

}  // namespace stickworth

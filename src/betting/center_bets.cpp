#include "betting/center_bets.h"

#include "betting/wager_field.h"
#include "display/bet_markers.h"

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
  if (wager_on(g, bet, 16)) show_bet_amount(g, at.row, at.col, 15, 4, bet);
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

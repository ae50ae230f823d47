#include "betting/center_bets.h"

#include "betting/wager_field.h"
#include "display/felt_areas.h"

namespace stickworth {

namespace {

// The areas of the items, in item order.
constexpr Area kPropositionAreas[6] = {Area::kAnySeven, Area::kAnyCraps, Area::kTwo,
                                       Area::kTwelve,   Area::kThree,    Area::kEleven};
constexpr Area kHardwayAreas[4] = {Area::kHard4, Area::kHard6, Area::kHard8, Area::kHard10};

void bet_center(Game& g, float& bet, Area area) {
  if (wager_on(g, bet, 16)) show_figure(g, area, bet);
}

}  // namespace

void bet_proposition(Game& g) {
  const int item = g.s.selection;
  bet_center(g, g.s.entry_bets[item - 7], kPropositionAreas[item - 10]);
}

void bet_hardway(Game& g) {
  const int item = g.s.selection;
  bet_center(g, g.s.hardway_bets[item - 16], kHardwayAreas[item - 16]);
}

}  // namespace stickworth

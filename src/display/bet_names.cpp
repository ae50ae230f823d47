#include "display/bet_names.h"

#include "game/words.h"

namespace stickworth {

std::vector<BetOnTable> bets_on_table(TableState& s) {
  std::vector<BetOnTable> bets;
  const auto add = [&](BetSpot area, float amount, int box = 0) {
    if (amount != 0) bets.push_back({area, box, amount});
  };
  // On a come-out roll the first two entry slots are the line bets; while a
  // point is on they are the COME and DON'T COME areas, and the line bets
  // ride in fields of their own.
  for (int box = 0; box < 6; ++box) {
    add(BetSpot::kDontComeOnBox, s.dont_come_bets[box], box);
    add(BetSpot::kDontComeOddsOnBox, s.dont_come_odds_bets[box], box);
  }
  for (int box = 0; box < 6; ++box) {
    add(BetSpot::kComeOnBox, s.come_bets[box], box);
    add(BetSpot::kComeOddsOnBox, s.come_odds_bets[box], box);
  }
  for (int box = 0; box < 6; ++box) add(BetSpot::kPlaceOnBox, s.place_bets[box], box);
  add(BetSpot::kComeArea, s.come_area_bet);
  add(BetSpot::kDontComeArea, s.dont_come_area_bet);
  add(BetSpot::kPassLine, s.pass_line_bet);
  add(BetSpot::kDontPass, s.dont_pass_bet);
  add(BetSpot::kPassLineOdds, s.pass_odds_bet);
  add(BetSpot::kDontPassOdds, s.dont_pass_odds_bet);
  add(BetSpot::kField, s.field_bet());
  add(BetSpot::kBig6, s.big6_bet);
  add(BetSpot::kBig8, s.big8_bet);
  for (int k = 0; k < 6; ++k)
    add(kOneRollSpots[k], s.one_roll_bets[static_cast<std::size_t>(1 + k)]);
  for (int k = 0; k < 4; ++k) add(kHardwaySpots[k], s.hardway_bets[static_cast<std::size_t>(k)]);
  return bets;
}

std::string bet_placed_words(BetSpot area, int box, float total, float wager) {
  const std::string name = bet_name(area, box);
  if (total == wager) return name + " " + dollars(total) + ".";
  return name + " raised by " + dollars(wager) + " to " + dollars(total) + ".";
}

}  // namespace stickworth

#include "display/bet_names.h"

#include "game/narration.h"

namespace stickworth {

std::string bet_name(const TableState& s, Area area, int box) {
  const std::string number = std::to_string(s.box_numbers[static_cast<std::size_t>(box)]);
  switch (area) {
    case Area::kPassLine:
      return "Pass line";
    case Area::kPassLineOdds:
      return "Pass line odds";
    case Area::kDontPass:
      return "Don't pass";
    case Area::kDontPassOdds:
      return "Don't pass odds";
    case Area::kComeArea:
      return "Come";
    case Area::kDontComeArea:
      return "Don't come";
    case Area::kField:
      return "Field";
    case Area::kBig6:
      return "Big 6";
    case Area::kBig8:
      return "Big 8";
    case Area::kAnySeven:
      return "Any seven";
    case Area::kAnyCraps:
      return "Any craps";
    case Area::kTwo:
      return "Two";
    case Area::kTwelve:
      return "Twelve";
    case Area::kThree:
      return "Three";
    case Area::kEleven:
      return "Eleven";
    case Area::kHard4:
      return "Hard 4";
    case Area::kHard6:
      return "Hard 6";
    case Area::kHard8:
      return "Hard 8";
    case Area::kHard10:
      return "Hard 10";
    case Area::kComeOnBox:
      return "Come on " + number;
    case Area::kComeOddsOnBox:
      return "Come odds on " + number;
    case Area::kDontComeOnBox:
      return "Don't come on " + number;
    case Area::kDontComeOddsOnBox:
      return "Don't come odds on " + number;
    case Area::kPlaceOnBox:
      return "Place " + number;
    case Area::kBoxNumber:
      break;
  }
  return "";
}

std::vector<BetOnTable> bets_on_table(TableState& s) {
  std::vector<BetOnTable> bets;
  const auto add = [&](Area area, float amount, int box = 0) {
    if (amount != 0) bets.push_back({area, box, amount});
  };
  // On a come-out roll the first two entry slots are the line bets; while a
  // point is on they are the COME and DON'T COME areas, and the line bets
  // ride in fields of their own.
  for (int box = 0; box < 6; ++box) {
    add(Area::kDontComeOnBox, s.dont_come_bets[box], box);
    add(Area::kDontComeOddsOnBox, s.dont_come_odds_bets[box], box);
  }
  for (int box = 0; box < 6; ++box) {
    add(Area::kComeOnBox, s.come_bets[box], box);
    add(Area::kComeOddsOnBox, s.come_odds_bets[box], box);
  }
  for (int box = 0; box < 6; ++box) add(Area::kPlaceOnBox, s.place_bets[box], box);
  if (s.coming_out) {
    add(Area::kPassLine, s.pass_come_bet());
    add(Area::kDontPass, s.dont_pass_come_bet());
  } else {
    add(Area::kComeArea, s.pass_come_bet());
    add(Area::kDontComeArea, s.dont_pass_come_bet());
    add(Area::kPassLine, s.pass_line_bet);
    add(Area::kDontPass, s.dont_pass_bet);
  }
  add(Area::kPassLineOdds, s.pass_odds_bet);
  add(Area::kDontPassOdds, s.dont_pass_odds_bet);
  add(Area::kField, s.field_bet());
  add(Area::kBig6, s.big6_bet);
  add(Area::kBig8, s.big8_bet);
  for (int k = 0; k < 6; ++k) add(kOneRollAreas[k], s.entry_bets[static_cast<std::size_t>(3 + k)]);
  for (int k = 0; k < 4; ++k) add(kHardwayAreas[k], s.hardway_bets[static_cast<std::size_t>(k)]);
  return bets;
}

void narrate_bet_placed(Game& g, Area area, int box, float total, float wager) {
  if (!plain(g)) return;
  const std::string name = bet_name(g.s, area, box);
  g.narration->bet_placed(total == wager ? name + " " + dollars(total) + "."
                                         : name + " raised by " + dollars(wager) + " to " +
                                               dollars(total) + ".");
}

}  // namespace stickworth

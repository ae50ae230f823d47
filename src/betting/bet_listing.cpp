#include "betting/bet_listing.h"

#include "display/bet_names.h"
#include "game/narration.h"
#include "settlement/house_rules.h"

namespace stickworth {

namespace {

// The odds that ride behind a bet, and the bet they ride behind.
bool is_odds(Area area) {
  return area == Area::kPassLineOdds || area == Area::kDontPassOdds ||
         area == Area::kComeOddsOnBox || area == Area::kDontComeOddsOnBox;
}
Area odds_behind(Area area) {
  switch (area) {
    case Area::kPassLine:
      return Area::kPassLineOdds;
    case Area::kDontPass:
      return Area::kDontPassOdds;
    case Area::kComeOnBox:
      return Area::kComeOddsOnBox;
    case Area::kDontComeOnBox:
      return Area::kDontComeOddsOnBox;
    default:
      return area;
  }
}
bool is_dont(Area area) { return area == Area::kDontPass || area == Area::kDontComeOnBox; }

std::string pays(bool laid, int number) {
  const TrueOdds r = true_odds(number);
  return laid ? std::to_string(r.den) + " to " + std::to_string(r.num)
              : std::to_string(r.num) + " to " + std::to_string(r.den);
}

}  // namespace

std::vector<std::string> bets_in_words(TableState& s) {
  const std::vector<BetOnTable> bets = bets_on_table(s);
  std::vector<std::string> lines;
  for (const BetOnTable& bet : bets) {
    if (is_odds(bet.area)) continue;  // said with the bet it rides behind
    const bool on_box = bet.area == Area::kComeOnBox || bet.area == Area::kDontComeOnBox;
    const bool line_bet = (bet.area == Area::kPassLine || bet.area == Area::kDontPass);
    const int number = on_box ? s.box_numbers[static_cast<std::size_t>(bet.box)] : s.point;
    std::string text;
    if (on_box) {
      text = std::string(bet.area == Area::kComeOnBox ? "Come " : "Don't come ") +
             dollars(bet.amount) + " on the " + std::to_string(number);
    } else {
      text = bet_name(s, bet.area, bet.box) + " " + dollars(bet.amount);
      if (line_bet && !s.coming_out) text += " on the " + std::to_string(number);
    }
    if (const Area odds = odds_behind(bet.area); odds != bet.area) {
      for (const BetOnTable& behind : bets) {
        if (behind.area != odds || behind.box != bet.box) continue;
        text += ", odds " + dollars(behind.amount) + " pay " + pays(is_dont(bet.area), number);
        // The odds on a come bet rest while a new shooter comes out.
        if (odds == Area::kComeOddsOnBox && s.coming_out) text += ", off on the come-out";
      }
    }
    if (bet.area == Area::kPlaceOnBox && s.coming_out && kHouseRules.place_bets_off_on_come_out) {
      text += ", off on the come-out";
    }
    lines.push_back(text + ".");
  }
  if (lines.empty()) lines.push_back("No bets on the table.");
  return lines;
}

}  // namespace stickworth

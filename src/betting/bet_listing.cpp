/*
 * Puts the bets lying on the table into sentences and answers the line mode's letter keys. The
 * list is built from one snapshot taken by bets_on_table: an outer pass writes a line for each bet
 * that is not itself odds, and an inner pass over the same snapshot finds the odds riding behind
 * it. The key handler gets its items and bets through functions the caller supplies, so it need
 * not know which menu is up.
 */
#include "betting/bet_listing.h"

#include "display/bet_names.h"
#include "game/words.h"
#include "table/bet_spots.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

// The odds that ride behind a bet, and the bet they ride behind.
bool is_odds(BetSpot area) {
  return area == BetSpot::kPassLineOdds || area == BetSpot::kDontPassOdds ||
         area == BetSpot::kComeOddsOnBox || area == BetSpot::kDontComeOddsOnBox;
}
// A bet that carries no odds comes back as itself, which bets_in_words takes to mean there is
// nothing to look for.
BetSpot odds_behind(BetSpot area) {
  switch (area) {
    case BetSpot::kPassLine:
      return BetSpot::kPassLineOdds;
    case BetSpot::kDontPass:
      return BetSpot::kDontPassOdds;
    case BetSpot::kComeOnBox:
      return BetSpot::kComeOddsOnBox;
    case BetSpot::kDontComeOnBox:
      return BetSpot::kDontComeOddsOnBox;
    default:
      return area;
  }
}
bool is_dont(BetSpot area) { return area == BetSpot::kDontPass || area == BetSpot::kDontComeOnBox; }

// Laid odds turn the ratio round: where the 6 pays 6 to 5, the odds behind a don't bet on it pay 5
// to 6.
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
    if (is_odds(bet.spot)) continue;  // said with the bet it rides behind
    const bool on_box = bet.spot == BetSpot::kComeOnBox || bet.spot == BetSpot::kDontComeOnBox;
    const bool line_bet = (bet.spot == BetSpot::kPassLine || bet.spot == BetSpot::kDontPass);
    // For a field or place bet this number goes unused; the point matters only to the line bets
    // and their odds.
    const int number = on_box ? kBoxNumbers[static_cast<std::size_t>(bet.box)] : s.point;
    std::string text;
    if (on_box) {
      text = std::string(bet.spot == BetSpot::kComeOnBox ? "Come " : "Don't come ") +
             dollars(bet.amount) + " on the " + std::to_string(number);
    } else {
      text = bet_name(bet.spot, bet.box) + " " + dollars(bet.amount);
      if (line_bet && !s.coming_out) text += " on the " + std::to_string(number);
    }
    if (const BetSpot odds = odds_behind(bet.spot); odds != bet.spot) {
      for (const BetOnTable& behind : bets) {
        // Come bets can stand on several boxes at once, so the box must match as well as the kind
        // of odds.
        if (behind.spot != odds || behind.box != bet.box) continue;
        text += ", odds " + dollars(behind.amount) + " pay " + pays(is_dont(bet.spot), number);
        // The odds on a come bet rest while a new shooter comes out.
        if (odds == BetSpot::kComeOddsOnBox && s.coming_out) text += ", off on the come-out";
      }
    }
    if (bet.spot == BetSpot::kPlaceOnBox && s.coming_out &&
        kHouseRules.place_bets_off_on_come_out) {
      text += ", off on the come-out";
    }
    lines.push_back(text + ".");
  }
  if (lines.empty()) lines.push_back("No bets on the table.");
  return lines;
}

bool answer_line_mode_key(Game& g, Key key, const LineModeAnswers& answers) {
  // False leaves the key to the caller; the bet menu then beeps at it.
  if (!plain_mode(g)) return false;
  const auto say_all = [&](const std::vector<std::string>& lines) {
    for (const std::string& line : lines) say_aside(g, line);
  };
  switch (key.character()) {
    case 'l':
    case 'L':
      say_all(answers.items());
      return true;
    case 'b':
    case 'B':
      say_all(answers.bets());
      return true;
    case 'm':
    case 'M':
      say_standing_again(g);
      return true;
    case 'r':
    case 'R':
      say_last_roll_again(g);
      return true;
    case 'k':
    case 'K':
      for (const std::string_view line : answers.keys) say_aside(g, line);
      return true;
    case 'v':
    case 'V':
      say_aside(g, switch_verbosity(g) ? "Full: every call, notice and bet."
                                       : "Brief: each roll in a line or two.");
      return true;
    default:
      return false;
  }
}

}  // namespace stickworth

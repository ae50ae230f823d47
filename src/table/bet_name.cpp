/*
 * Gives a bet its display name, either from its spot on the layout and a box index, or from a Bet
 * with its own type and number. Each way is one switch that adds the number only where the name
 * needs it. The two use the same words for the bets they share, such as "Come on 6", so a change
 * of wording belongs in both.
 */
#include "table/bet_name.h"

namespace stickworth {

std::string bet_name(BetSpot area, int box) {
  // Looked up before the switch for every spot, so box must be a valid index even for a name
  // without a number, such as "Field".
  const std::string number = std::to_string(kBoxNumbers[static_cast<std::size_t>(box)]);
  switch (area) {
    case BetSpot::kPassLine:
      return "Pass line";
    case BetSpot::kPassLineOdds:
      return "Pass line odds";
    case BetSpot::kDontPass:
      return "Don't pass";
    case BetSpot::kDontPassOdds:
      return "Don't pass odds";
    case BetSpot::kComeArea:
      return "Come";
    case BetSpot::kDontComeArea:
      return "Don't come";
    case BetSpot::kField:
      return "Field";
    case BetSpot::kBig6:
      return "Big 6";
    case BetSpot::kBig8:
      return "Big 8";
    case BetSpot::kAnySeven:
      return "Any seven";
    case BetSpot::kAnyCraps:
      return "Any craps";
    case BetSpot::kTwo:
      return "Two";
    case BetSpot::kTwelve:
      return "Twelve";
    case BetSpot::kThree:
      return "Three";
    case BetSpot::kEleven:
      return "Eleven";
    case BetSpot::kHard4:
      return "Hard 4";
    case BetSpot::kHard6:
      return "Hard 6";
    case BetSpot::kHard8:
      return "Hard 8";
    case BetSpot::kHard10:
      return "Hard 10";
    case BetSpot::kComeOnBox:
      return "Come on " + number;
    case BetSpot::kComeOddsOnBox:
      return "Come odds on " + number;
    case BetSpot::kDontComeOnBox:
      return "Don't come on " + number;
    case BetSpot::kDontComeOddsOnBox:
      return "Don't come odds on " + number;
    case BetSpot::kPlaceOnBox:
      return "Place " + number;
  }
  // Reached only by a value that matches none of the cases.
  return "";
}

// The second argument is the type of the flat bet that odds stand behind; it is read for the two
// odds types alone.
std::string called_name(const Bet& bet, BetType behind) {
  const std::string number = std::to_string(bet.number);
  switch (bet.type) {
    case BetType::kPass:
      return "Pass line";
    case BetType::kDontPass:
      return "Don't pass";
    case BetType::kCome:
      // A number of 0 marks a come bet that has none yet, so it is plain "Come"; with 6 it becomes
      // "Come on 6".
      return bet.number == 0 ? "Come" : "Come on " + number;
    case BetType::kDontCome:
      return bet.number == 0 ? "Don't come" : "Don't come on " + number;
    case BetType::kPut:
      return "Put on " + number;
    case BetType::kOdds:
      // Pass line odds go without a number. Whatever is neither pass nor put behind the odds is
      // named as come odds.
      return behind == BetType::kPass  ? "Pass line odds"
             : behind == BetType::kPut ? "Put odds on " + number
                                       : "Come odds on " + number;
    case BetType::kLaidOdds:
      // Laid odds work the same way: don't pass is named alone, and all else reads as don't come
      // with its number.
      return behind == BetType::kDontPass ? "Don't pass odds" : "Don't come odds on " + number;
    case BetType::kField:
      return "Field";
    case BetType::kAnySeven:
      return "Any seven";
    case BetType::kAnyCraps:
      return "Any craps";
    case BetType::kTwo:
      return "Two";
    case BetType::kThree:
      return "Three";
    case BetType::kEleven:
      return "Eleven";
    case BetType::kTwelve:
      return "Twelve";
    case BetType::kHardway:
      return "Hard " + number;
    case BetType::kBig6:
      return "Big 6";
    case BetType::kBig8:
      return "Big 8";
    case BetType::kPlace:
      return "Place " + number;
    case BetType::kBuy:
      return "Buy " + number;
    case BetType::kLay:
      return "Lay " + number;
    case BetType::kHorn:
      return "Horn";
    case BetType::kHornHigh:
      return "Horn high " + number;
    case BetType::kCe:
      return "C&E";
    case BetType::kWorld:
      return "World";
    case BetType::kHop:
      // Here number is the first die and not a total, so 2 and 3 give "Hop 2-3".
      return "Hop " + number + "-" + std::to_string(bet.second);
    case BetType::kFire:
      return "Fire bet";
    case BetType::kAll:
      return "All";
    case BetType::kTall:
      return "Tall";
    case BetType::kSmall:
      return "Small";
  }
  return "";
}

}  // namespace stickworth

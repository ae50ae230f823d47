#include "table/bet_name.h"

namespace stickworth {

std::string bet_name(BetSpot area, int box) {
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
  return "";
}

}  // namespace stickworth

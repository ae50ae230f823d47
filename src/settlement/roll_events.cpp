/*
 * Turns the area and box an event carries into the address of the matching stake in the table
 * passed in. Nothing is read or changed here, and the pointer refers to live state, so after
 * settlement it may show a cleared bet.
 */
#include "settlement/roll_events.h"

namespace stickworth {

// coming_out must be the value from before the roll was settled. A come-out 6 clears the table's
// flag, and asking with the new value would give pass_line_bet for a stake that lay in the entry
// slot.
float* bet_in_area(TableState& s, Area area, int box, bool coming_out) {
  switch (area) {
    case Area::kPassLine:
      return coming_out ? &s.pass_come_bet() : &s.pass_line_bet;
    case Area::kPassLineOdds:
      return &s.pass_odds_bet;
    case Area::kDontPass:
      return coming_out ? &s.dont_pass_come_bet() : &s.dont_pass_bet;
    case Area::kDontPassOdds:
      return &s.dont_pass_odds_bet;
    case Area::kComeArea:
      return &s.pass_come_bet();
    case Area::kDontComeArea:
      return &s.dont_pass_come_bet();
    case Area::kField:
      return &s.field_bet();
    case Area::kBig6:
      return &s.big6_bet;
    case Area::kBig8:
      return &s.big8_bet;
    case Area::kAnySeven:
      return &s.any_seven_bet();
    case Area::kAnyCraps:
      return &s.any_craps_bet();
    case Area::kTwo:
      return &s.two_bet();
    case Area::kTwelve:
      return &s.twelve_bet();
    case Area::kThree:
      return &s.three_bet();
    case Area::kEleven:
      return &s.eleven_bet();
    case Area::kHard4:
      return &s.hard4_bet();
    case Area::kHard6:
      return &s.hard6_bet();
    case Area::kHard8:
      return &s.hard8_bet();
    case Area::kHard10:
      return &s.hard10_bet();
    // From here on box is an unchecked array index and must be 0 to 5.
    case Area::kComeOnBox:
      return &s.come_bets[box];
    case Area::kComeOddsOnBox:
      return &s.come_odds_bets[box];
    case Area::kDontComeOnBox:
      return &s.dont_come_bets[box];
    case Area::kDontComeOddsOnBox:
      return &s.dont_come_odds_bets[box];
    case Area::kPlaceOnBox:
      return &s.place_bets[box];
    case Area::kBoxNumber:
      break;
  }
  return nullptr;
}

}  // namespace stickworth

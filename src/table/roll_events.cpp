/*
 * Finds the float in TableState that holds the bet on a given spot of the layout, and doubles the
 * slots RollEvents keeps its entries in when more room is wanted. The two routines do not call
 * each other.
 */
#include "table/roll_events.h"

namespace stickworth {

// The pointer leads to the live bet, so writing through it changes s. box is read for the five
// OnBox spots alone and must be a valid index there; an area that matches no case gives nullptr.
float* bet_on_spot(TableState& s, BetSpot area, int box) {
  switch (area) {
    case BetSpot::kPassLine:
      return &s.pass_line_bet;
    case BetSpot::kPassLineOdds:
      return &s.pass_odds_bet;
    case BetSpot::kDontPass:
      return &s.dont_pass_bet;
    case BetSpot::kDontPassOdds:
      return &s.dont_pass_odds_bet;
    case BetSpot::kComeArea:
      return &s.come_area_bet;
    case BetSpot::kDontComeArea:
      return &s.dont_come_area_bet;
    case BetSpot::kField:
      return &s.field_bet();
    case BetSpot::kBig6:
      return &s.big6_bet;
    case BetSpot::kBig8:
      return &s.big8_bet;
    case BetSpot::kAnySeven:
      return &s.any_seven_bet();
    case BetSpot::kAnyCraps:
      return &s.any_craps_bet();
    case BetSpot::kTwo:
      return &s.two_bet();
    case BetSpot::kTwelve:
      return &s.twelve_bet();
    case BetSpot::kThree:
      return &s.three_bet();
    case BetSpot::kEleven:
      return &s.eleven_bet();
    case BetSpot::kHard4:
      return &s.hard4_bet();
    case BetSpot::kHard6:
      return &s.hard6_bet();
    case BetSpot::kHard8:
      return &s.hard8_bet();
    case BetSpot::kHard10:
      return &s.hard10_bet();
    case BetSpot::kComeOnBox:
      return &s.come_bets[box];
    case BetSpot::kComeOddsOnBox:
      return &s.come_odds_bets[box];
    case BetSpot::kDontComeOnBox:
      return &s.dont_come_bets[box];
    case BetSpot::kDontComeOddsOnBox:
      return &s.dont_come_odds_bets[box];
    case BetSpot::kPlaceOnBox:
      return &s.place_bets[box];
  }
  return nullptr;
}

void RollEvents::grow() {
  // The count is taken before the resize, which may move the slots; next_ and room_end_ point into
  // them and so are set again from data().
  const std::size_t size = this->size();
  slots_.resize(2 * size);
  next_ = slots_.data() + size;
  room_end_ = slots_.data() + slots_.size();
}

}  // namespace stickworth

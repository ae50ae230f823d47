// The layout of today's tables: every bet a rule set deals has an area on
// it, the number boxes (six, or ten on a crapless table) with the line bets,
// odds, place, buy and lay bets on each, the come and field areas, the line,
// the proposition centre, the fire bet's points made and the numbers
// all/tall/small have seen. It keeps the classic felt's rows (rows 5 to 21,
// the dice above, the menu and the panel below), so it fits 80x24 the same
// way, and its colour roles.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "display/felt_areas.h"
#include "game/game.h"
#include "table/rule_bets.h"
#include "table/rule_set.h"

namespace stickworth {

// An area of today's felt that carries a figure.
enum class TodaySpot : std::uint8_t {
  // On a number box (box: its index, 0 from the smallest point up).
  kDontComeOnBox,      // a don't come bet moved to the number
  kDontComeOddsOnBox,  // the odds laid behind it
  kComeOnBox,          // a come bet moved to the number, and a put bet made there
  kComeOddsOnBox,      // the odds taken behind them
  kPlace,
  kBuy,
  kLay,
  // The areas where a bet is made.
  kComeArea,
  kDontComeArea,
  kField,
  kPassLine,
  kPassLineOdds,
  kDontPass,
  kDontPassOdds,
  // The proposition centre and the bets around it.
  kAnySeven,
  kAnyCraps,
  kTwo,
  kThree,
  kEleven,
  kTwelve,
  kHorn,
  kHornHigh,  // its number is written in its label
  kCe,
  kWorld,
  kHardway,  // box: 0-3 for the hard 4, 6, 8 and 10
  kBig6,
  kBig8,
  kHop,  // box: the hop's slot, 0 to kHopSlots - 1, its faces in the figure
  kFire,
  kSmall,
  kTall,
  kAll,
};

// The hops the felt holds at once; a table takes no more at a time.
constexpr int kHopSlots = 3;

// A bet as the layout holds it: odds know the flat bet they stand behind.
struct FeltBet {
  Bet bet;
  BetType behind = BetType::kPass;  // for odds: pass, come, put, don't pass or don't come
};

// The area a bet stands on and the box, hardway or hop slot of it.
struct TodayArea {
  TodaySpot spot;
  int box = 0;
  friend constexpr bool operator==(const TodayArea&, const TodayArea&) = default;
};

// The layout for a rule set: the number boxes its points make.
class TodayFelt {
 public:
  explicit TodayFelt(const RuleSet& rules);

  int boxes() const { return static_cast<int>(points_.size()); }
  int box_of(int number) const;  // -1 when the number has no box
  int number_of(int box) const { return points_[static_cast<std::size_t>(box)]; }
  const RuleSet& rules() const { return rules_; }

  // Where a figure stands, its width and colours; {0, 0, 0, kFelt} for an
  // area the rule set does not deal.
  FeltPlace place(TodaySpot spot, int box = 0) const;
  // The number of a box, highlighted while it is the point.
  FeltPlace box_number_place(int box) const;

  // The boxes' numbers, the point's highlighted (0: coming out, none).
  void show_point(Game& g, int point) const;
  // The layout with no bet on it, its labels and pays written from the rules.
  void draw(Game& g) const;

  // A bet's figure on its area: its amount in dollars (and cents where it
  // has them), written "(25)" while the bet is off, and tagged B or L on
  // a buy or a lay box. amount 0 gives the area back to the felt.
  void show(Game& g, TodaySpot spot, int box, Cents amount, bool off = false) const;
  // The area of a bet (a hop's slot is the caller's: 0).
  TodayArea area_of(const FeltBet& bet) const;
  // Every figure of the layout from the bets on it: a come bet and a put
  // bet on one number together, a bet that does not work on the roll to
  // come (its rule or the player's word) in brackets, the hops in their
  // slots in the order given, horn high's number, the fire bet's points
  // made and the numbers all/tall/small have seen. Areas without a bet are
  // given back to the felt.
  void show_bets(Game& g, const std::vector<FeltBet>& bets, const Phase& phase) const;
  // A hop in its slot: its faces and its amount, or the slot emptied.
  void show_hop(Game& g, int slot, int first, int second, Cents amount) const;
  // horn high's number in its label (0: the label without a number).
  void show_horn_high_number(Game& g, int number) const;
  // The fire bet's points made and the totals all/tall/small have seen, one
  // bit a total as the bets keep them, highlighted where made or rolled.
  void show_fire_points(Game& g, std::uint16_t made) const;
  void show_numbers_rolled(Game& g, std::uint16_t rolled) const;

 private:
  RuleSet rules_;
  std::vector<int> points_;
  bool wide_boxes() const { return boxes() <= 6; }
  int box_left(int box) const;
  int box_right(int box) const;
};

// A figure as today's felt writes it in width columns: "B" or "L" for a buy
// or a lay, then the amount between blanks, or between brackets when off.
std::string today_figure(Cents amount, char tag, bool off, int width);
// "30:1", "9:5", "30 for 1" shortened to "30f1"; "" for a pay not paid.
std::string short_pay(Pay pay);

}  // namespace stickworth

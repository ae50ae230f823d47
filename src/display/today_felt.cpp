/*
 * Lays out and updates the text-screen felt for one rule set. place holds the coordinates of the
 * bet figures and answers width 0 for an area that is not dealt, on which show and show_hop do
 * nothing. draw clears the page and writes borders and labels, so it must run before figures go
 * on. show_bets maps bets to areas through area_of, sums the stakes by area and rewrites the
 * figures, empty areas included, so a bet that has gone leaves nothing behind. Colour and cursor
 * are shared screen state that some helpers leave set for the next print.
 */
#include "display/today_felt.h"

#include <algorithm>
#include <map>

#include "display/felt.h"
#include "game/console.h"

namespace stickworth {

namespace {

using namespace glyph;
using colour::kBetFigure;
using colour::kFelt;
using colour::kOddsFigure;

constexpr int kDoubleTeeDown = 209;

// The rows of the layout, top to bottom.
constexpr int kTopRule = 5;
constexpr int kNumberRow = 7;
constexpr int kBoxesEnd = 12;  // the double rule under the boxes
constexpr int kComeRow = 13;
constexpr int kBlocksTop = 14;  // the rule over the three blocks
constexpr int kCentreRule = 18;
constexpr int kBottomRule = 21;

// The three blocks under the come areas: the proposition centre on the
// left, the field and the line in the centre, the hardways, the big 6 and
// 8, the fire bet and all/tall/small on the right. Each side block is two
// cells a row.
constexpr int kLeftCellBorder = 14;
constexpr int kCentreLeft = 29;
constexpr int kCentreRight = 51;
constexpr int kRightCellBorder = 66;
// The borders stand just outside the centre block, at columns 28 and 52, which leaves columns 29
// to 51, 23 in all, for its text.
constexpr int kCentreBorders[2] = {kCentreLeft - 1, kCentreRight + 1};
// The come area and the don't come area part here on a table with don'ts.
constexpr int kComeBorder = 40;

// A side cell's label from its left edge, its figure in the last columns.
constexpr int kCellFigureWidth = 4;

// The six boxes of an ordinary table stand where the classic felt's do.
constexpr int kWideBoxRights[6] = {13, 27, 39, 51, 65, 80};
// Ten boxes of eight columns less their border.
constexpr int kNarrowBoxWidth = 8;

// The hops: a label, then the slots.
constexpr int kHopRow = 20;
constexpr int kHopFirstCol = 4;  // after "HOP"
// Three slots from column 4 take 4-11, 12-19 and 20-27 and end right at the border in column 28. A
// wider slot or a fourth one would write over that border.
constexpr int kHopSlotWidth = 8;

constexpr int kFireRow = 18;
constexpr int kFirePointsCol = 66;
constexpr int kAtsRow = 19;
constexpr int kRolledRow = 20;

// Both edges are inclusive: the label starts at col and the figure ends at right.
struct SideCell {
  int row;
  int col;  // the cell's left edge
  int right;
};

void put(Game& g, int row, int col, int character) { draw_line(g, row, col, 1, character); }

void label(Game& g, int row, int col, std::string_view text) {
  locate(g, row, col);
  print_text(g, text);
}

// Centres text between two inclusive columns, an odd spare column going to the right. Text longer
// than the room starts at left and runs on past right, so the caller must see that it fits.
void centred(Game& g, int row, int left, int right, std::string_view text) {
  const int room = right - left + 1;
  label(g, row, left + std::max(0, (room - static_cast<int>(text.size())) / 2), text);
}

// The cells of the side blocks: left block columns 1-13 and 15-27, right
// block 53-65 and 67-80.
SideCell side_cell(int row, bool right_block, bool second) {
  if (right_block) return second ? SideCell{row, 67, 80} : SideCell{row, 53, 65};
  return second ? SideCell{row, kLeftCellBorder + 1, kCentreLeft - 2} : SideCell{row, 1, 13};
}

// The figure takes the last four columns of the cell, for example 10 to 13 in the cell 1 to 13.
// That leaves nine columns for the label, which "ANY 7 4:1" would fill exactly; a longer label
// would be overwritten by the figure.
FeltPlace cell_figure(SideCell cell) {
  return {cell.row, cell.right - kCellFigureWidth + 1, kCellFigureWidth, kBetFigure};
}

// An area's columns given back to the felt, the cursor left at its start.
void give_back(Game& g, const FeltPlace& at) {
  set_colour(g, kFelt);
  locate(g, at.row, at.col);
  print_repeated(g, ' ', at.width);
  locate(g, at.row, at.col);
}

// Drops the leading dollar sign, since a figure on the felt has few columns to spend.
std::string amount_digits(Cents amount) {
  std::string text = money_text(amount);
  if (!text.empty() && text.front() == '$') text.erase(0, 1);
  return text;
}

// The totals a bet keeps one bit a total for, as the layout writes them.
constexpr int kSmallNumbers[5] = {2, 3, 4, 5, 6};
constexpr int kTallNumbers[5] = {8, 9, 10, 11, 12};
// Each number is followed by one blank, so the small numbers run from column 55 to 63 and the tall
// ones from 67 to 78. Both groups share one row and must not meet.
constexpr int kSmallCol = 55;
constexpr int kTallCol = 67;

// Joins the totals that have a pay in the rules with dashes, such as "2-3-4-9-10-11-12", which is
// 16 columns of the 23 in the centre block.
std::string field_totals(const RuleSet& rules) {
  std::string text;
  for (int total = 2; total <= 12; ++total) {
    if (!rules.field[static_cast<std::size_t>(total)].paid()) continue;
    if (!text.empty()) text += '-';
    text += std::to_string(total);
  }
  return text;
}

// The field's totals that pay more than even money, in the layout's words:
// "2 PAYS 2:1  12 PAYS 3:1", shorter when that does not fit.
std::string field_pays(const RuleSet& rules, int room) {
  std::vector<std::pair<int, std::string>> better;
  for (int total = 2; total <= 12; ++total) {
    const Pay pay = rules.field[static_cast<std::size_t>(total)];
    // A total that loses and one that pays even money are both left out, so the list holds just
    // the pays worth pointing out.
    if (pay.paid() && !(pay == to(1))) better.emplace_back(total, short_pay(pay));
  }
  if (better.empty()) return "ALL PAY EVEN MONEY";
  for (const char* joiner : {" PAYS ", "=", ":"}) {
    std::string text;
    for (const auto& [total, pay] : better) {
      if (!text.empty()) text += joiner[0] == ' ' ? "  " : " ";
      text += std::to_string(total) + (joiner[0] == ':' ? "" : joiner) + pay;
      if (joiner[0] == ':') text.erase(text.size() - 2);  // "2x"-less: "2:2"
    }
    // The widest wording is tried first and taken if it fits: "2 PAYS 2:1  12 PAYS 3:1" is 23
    // columns, exactly the room draw passes in.
    if (static_cast<int>(text.size()) <= room) return text;
  }
  return "SEE THE RULES";
}

// The dice that make a one-roll total, as the layout pictures them.
const char* dice_of(int total) {
  switch (total) {
    case 2:
      return "1+1";
    case 3:
      return "1+2";
    case 11:
      return "5+6";
    default:
      return "6+6";
  }
}

std::string one_roll_label(const char* name, Pay pay) {
  return std::string(name) + " " + short_pay(pay);
}

constexpr int kHardwayNumbers[4] = {4, 6, 8, 10};

}  // namespace

// A pay "for one" is marked with f in place of the colon, so 30 for 1 reads "30f1" and cannot be
// taken for 30 to 1. An unpaid bet gives an empty string, which leaves its label without odds.
std::string short_pay(Pay pay) {
  if (!pay.paid()) return "";
  return std::to_string(pay.num) + (pay.for_one ? "f" : ":") + std::to_string(pay.den);
}

// Tries the forms from the roomiest to the tightest and returns the first that fits width. In four
// columns, $25 gives " 25 ", while $12,500 is too long in full and ends as "12k+". An off bet has
// a single form for each amount: $25 gives "(25)", but "(100)" needs five columns and, being under
// 1000, has no short form, so four columns show "####".
std::string today_figure(Cents amount, char tag, bool off, int width) {
  const std::string prefix = tag != 0 ? std::string(1, tag) : "";
  // The amount as it is, then in thousands ("25k", "12k+" where it is more)
  // when that does not fit; the panel keeps every cent of it.
  const Cents dollars = amount / kCentsPerDollar;
  // The thousands are rounded down, and the plus sign stands for any remainder, cents included:
  // $25,000 is "25k" and $25,000.50 is "25k+".
  const std::string thousands =
      std::to_string(dollars / 1000) + "k" + (amount % (1000 * kCentsPerDollar) != 0 ? "+" : "");
  std::vector<std::string> amounts{amount_digits(amount)};
  if (dollars >= 1000) amounts.push_back(thousands);
  for (const std::string& digits : amounts) {
    // A figure too long for its area gives up its blanks before anything
    // it says; an off bet keeps its brackets.
    const std::vector<std::string> forms =
        off ? std::vector<std::string>{prefix + "(" + digits + ")"}
            : std::vector<std::string>{prefix + " " + digits + " ", prefix + " " + digits,
                                       prefix + digits};
    for (const std::string& form : forms) {
      if (static_cast<int>(form.size()) <= width) return form;
    }
  }
  // When no form fits, the area is filled with # signs, so a cut amount is never shown as if it
  // were a smaller one. A negative width gives an empty string.
  return std::string(static_cast<std::size_t>(std::max(width, 0)), '#');
}

// rules_ is the felt's own copy, and the points are worked out once from the same rules, so boxes
// and pays stay in step for the life of the object.
TodayFelt::TodayFelt(const RuleSet& rules) : rules_{rules}, points_{points_of(rules)} {}

// The index is the position in points_, which also orders the boxes from left to right. -1 is
// passed on by area_of and turned down by place.
int TodayFelt::box_of(int number) const {
  const auto it = std::find(points_.begin(), points_.end(), number);
  return it == points_.end() ? -1 : static_cast<int>(it - points_.begin());
}

// Adding 2 steps over the border column between boxes: with six boxes, box 0 ends at 13, the
// border is 14 and box 1 starts at 15.
int TodayFelt::box_left(int box) const { return box == 0 ? 1 : box_right(box - 1) + 2; }

int TodayFelt::box_right(int box) const {
  if (wide_boxes()) return kWideBoxRights[box];
  // A narrow box ends one column before a multiple of eight, where its border goes: box 0 covers 1
  // to 7 and box 1 covers 9 to 15. The last box has no border to its right and runs to the
  // screen's edge.
  return box == boxes() - 1 ? kScreenCols : (box + 1) * kNarrowBoxWidth - 1;
}

// The single answer to where a bet's figure goes. An area that is not dealt, or a box out of
// range, gives width 0, which callers must test before printing. The labels that draw writes have
// fixed columns of their own, so moving a figure here means checking its label there.
FeltPlace TodayFelt::place(TodaySpot spot, int box) const {
  const bool dont = rules_.dont_bets;
  const FeltPlace none{0, 0, 0, kFelt};
  // This test relies on the order of TodaySpot: the spots that stand on a number box come first
  // and kLay is the last of them. A new box spot has to go before kLay.
  if (spot <= TodaySpot::kLay) {
    if (box < 0 || box >= boxes()) return none;
    const int left = box_left(box);
    const int width = box_right(box) - left + 1;
    if (wide_boxes()) {
      // A wide box: the don'ts over the number, the come bet and its odds
      // under it, then place beside buy, and the lay under them.
      constexpr int kHalf = 6;
      // The left figure has six columns and the right one whatever the box has left: box 0 is 13
      // wide and leaves seven, box 2 is 11 wide and leaves five. Row 7 is skipped because it
      // carries the number.
      switch (spot) {
        case TodaySpot::kDontComeOnBox:
          return dont ? FeltPlace{6, left, kHalf, kBetFigure} : none;
        case TodaySpot::kDontComeOddsOnBox:
          return dont ? FeltPlace{6, left + kHalf, width - kHalf, kOddsFigure} : none;
        case TodaySpot::kComeOnBox:
          return {8, left, kHalf, kBetFigure};
        case TodaySpot::kComeOddsOnBox:
          return {8, left + kHalf, width - kHalf, kOddsFigure};
        case TodaySpot::kPlace:
          return {9, left, kHalf, kBetFigure};
        case TodaySpot::kBuy:
          return rules_.buy_lay ? FeltPlace{9, left + kHalf, width - kHalf, kBetFigure} : none;
        default:
          return rules_.buy_lay ? FeltPlace{10, left, width, kBetFigure} : none;
      }
    }
    // A narrow box holds one figure a row.
    switch (spot) {
      case TodaySpot::kComeOnBox:
        return {6, left, width, kBetFigure};
      case TodaySpot::kComeOddsOnBox:
        return {8, left, width, kOddsFigure};
      case TodaySpot::kPlace:
        return {9, left, width, kBetFigure};
      case TodaySpot::kBuy:
        return rules_.buy_lay ? FeltPlace{10, left, width, kBetFigure} : none;
      case TodaySpot::kLay:
        return rules_.buy_lay ? FeltPlace{11, left, width, kBetFigure} : none;
      default:
        // A narrow box has no room over its number for the don'ts.
        return none;
    }
  }
  switch (spot) {
    case TodaySpot::kComeArea:
      // Without don't bets the come area has the whole row, so its label is drawn further right
      // and the figure moves along with it, to column 41.
      return dont ? FeltPlace{kComeRow, 20, 7, kBetFigure} : FeltPlace{kComeRow, 41, 7, kBetFigure};
    case TodaySpot::kDontComeArea:
      return dont ? FeltPlace{kComeRow, 67, 7, kBetFigure} : none;
    case TodaySpot::kField:
      return {16, 40, 7, kBetFigure};
    case TodaySpot::kDontPass:
      return dont ? FeltPlace{19, 39, 6, kBetFigure} : none;
    case TodaySpot::kDontPassOdds:
      return dont ? FeltPlace{19, 45, 7, kOddsFigure} : none;
    case TodaySpot::kPassLine:
      return {20, 39, 6, kBetFigure};
    case TodaySpot::kPassLineOdds:
      return {20, 45, 7, kOddsFigure};
    case TodaySpot::kAnySeven:
      return cell_figure(side_cell(15, false, false));
    case TodaySpot::kAnyCraps:
      return cell_figure(side_cell(15, false, true));
    case TodaySpot::kTwo:
      return cell_figure(side_cell(16, false, false));
    case TodaySpot::kTwelve:
      return cell_figure(side_cell(16, false, true));
    case TodaySpot::kThree:
      return cell_figure(side_cell(17, false, false));
    case TodaySpot::kEleven:
      return cell_figure(side_cell(17, false, true));
    case TodaySpot::kHorn:
      return rules_.horn_bets ? cell_figure(side_cell(18, false, false)) : none;
    case TodaySpot::kHornHigh:
      return rules_.horn_bets ? cell_figure(side_cell(18, false, true)) : none;
    case TodaySpot::kCe:
      return rules_.horn_bets ? cell_figure(side_cell(19, false, false)) : none;
    case TodaySpot::kWorld:
      return rules_.horn_bets ? cell_figure(side_cell(19, false, true)) : none;
    case TodaySpot::kHardway:
      if (box < 0 || box > 3) return none;
      // Boxes 0 to 3 are the hard 4, 6, 8 and 10. The 4 and 10 share row 15 and the 6 and 8 row
      // 16, with 8 and 10 in the right-hand cell. draw uses the same sums for the labels, so the
      // two must change together.
      return cell_figure(side_cell(15 + (box == 1 || box == 2 ? 1 : 0), true, box >= 2));
    case TodaySpot::kBig6:
      return rules_.big_six_eight.paid() ? cell_figure(side_cell(17, true, false)) : none;
    case TodaySpot::kBig8:
      return rules_.big_six_eight.paid() ? cell_figure(side_cell(17, true, true)) : none;
    case TodaySpot::kHop:
      if (!rules_.hop_easy.paid() || box < 0 || box >= kHopSlots) return none;
      return {kHopRow, kHopFirstCol + box * kHopSlotWidth, kHopSlotWidth, kBetFigure};
    case TodaySpot::kFire:
      // fire[4] serves as the sign that the fire bet is dealt, here as in draw and
      // show_fire_points.
      return rules_.fire[4].paid() ? FeltPlace{kFireRow, 59, 6, kBetFigure} : none;
    case TodaySpot::kSmall:
      return rules_.small.paid() ? FeltPlace{kAtsRow, 58, 4, kBetFigure} : none;
    case TodaySpot::kTall:
      return rules_.tall.paid() ? FeltPlace{kAtsRow, 67, 4, kBetFigure} : none;
    case TodaySpot::kAll:
      return rules_.all.paid() ? FeltPlace{kAtsRow, 75, 6, kBetFigure} : none;
    default:
      return none;
  }
}

// Centres the number in its box: the 4 in box 0, columns 1 to 13, goes to 1 + (13 - 1) / 2 = 7.
// The box index must be valid, as it is not checked here.
FeltPlace TodayFelt::box_number_place(int box) const {
  const int left = box_left(box);
  const int width = box_right(box) - left + 1;
  const int digits = number_of(box) >= 10 ? 2 : 1;
  return {kNumberRow, left + (width - digits) / 2, digits, kFelt};
}

// Rewrites the number of each box, not just the new point's, so the highlight of an earlier point
// goes without anyone having to remember it. The colour left set is that of the last box, so
// callers set their own afterwards.
void TodayFelt::show_point(Game& g, int point) const {
  for (int box = 0; box < boxes(); ++box) {
    const FeltPlace at = box_number_place(box);
    set_colour(g, number_of(box) == point ? colour::kPointNumber : at.colours);
    label(g, at.row, at.col, std::to_string(number_of(box)));
  }
}

// The order matters, because later characters replace earlier ones: the long rules come first,
// then the borders and their joints over them, then the labels. Bets are not drawn, and the
// numbers show no point, so show_bets and show_point have to follow when there is something to
// show.
void TodayFelt::draw(Game& g) const {
  set_colour(g, kFelt);
  clear_page(g);
  const bool dont = rules_.dont_bets;

  // The number boxes.
  draw_line(g, kTopRule, 1, kScreenCols, kSingleRule);
  draw_line(g, kNumberRow, 1, kScreenCols, kDoubleRule);
  draw_line(g, kBoxesEnd, 1, kScreenCols, kDoubleRule);
  // Stops one box short, since the last box ends at the screen's edge and has no border.
  for (int box = 0; box + 1 < boxes(); ++box) {
    const int col = box_right(box) + 1;
    put(g, kTopRule, col, kTeeDown);
    for (int row = kTopRule + 1; row < kBoxesEnd; ++row) put(g, row, col, kBar);
    put(g, kNumberRow, col, kDoubleCross);
    put(g, kBoxesEnd, col, kDoubleTeeUp);
  }
  // The numbers go on after the double rule of the same row, which would otherwise cover them.
  show_point(g, 0);
  set_colour(g, kFelt);

  // The come areas.
  if (dont) {
    put(g, kBoxesEnd, kComeBorder, kDoubleTeeDown);
    put(g, kComeRow, kComeBorder, kBar);
    label(g, kComeRow, 15, "COME");
    label(g, kComeRow, 49, "DON'T COME bar 12");
  } else {
    label(g, kComeRow, 36, "COME");
  }

  // The three blocks.
  draw_line(g, kBlocksTop, 1, kScreenCols, kSingleRule);
  draw_line(g, kBottomRule, 1, kScreenCols, kSingleRule);
  if (dont) put(g, kBlocksTop, kComeBorder, kTeeUp);
  for (int col : kCentreBorders) {
    put(g, kBlocksTop, col, kTeeDown);
    for (int row = kBlocksTop + 1; row < kBottomRule; ++row) put(g, row, col, kBar);
    put(g, kBottomRule, col, kTeeUp);
  }
  // The cells' borders: the hops' row and the fire bet's and
  // all/tall/small's rows run the width of their block.
  for (int col : {kLeftCellBorder, kRightCellBorder}) {
    put(g, kBlocksTop, col, kTeeDown);
    // The left border stops above the hops and the right one above the fire bet, because those
    // rows use the full width of their block and a bar would cut through their figures.
    const int last = col == kLeftCellBorder ? kHopRow - 1 : kFireRow - 1;
    for (int row = kBlocksTop + 1; row <= last; ++row) put(g, row, col, kBar);
  }

  // The proposition centre.
  const auto cell_label = [&](int row, bool right_block, bool second, const std::string& text) {
    const SideCell cell = side_cell(row, right_block, second);
    label(g, row, cell.col, text);
  };
  cell_label(15, false, false, one_roll_label("ANY 7", rules_.any_seven));
  cell_label(15, false, true, one_roll_label("CRAPS", rules_.any_craps));
  cell_label(16, false, false, one_roll_label(dice_of(2), rules_.two));
  cell_label(16, false, true, one_roll_label(dice_of(12), rules_.twelve));
  cell_label(17, false, false, one_roll_label(dice_of(3), rules_.three));
  cell_label(17, false, true, one_roll_label(dice_of(11), rules_.eleven));
  if (rules_.horn_bets) {
    cell_label(18, false, false, "HORN");
    cell_label(18, false, true, "HORN HI");
    cell_label(19, false, false, "C & E");
    cell_label(19, false, true, "WORLD");
  }
  if (rules_.hop_easy.paid()) label(g, kHopRow, 1, "HOP");

  // The hardways and the big 6 and 8.
  for (int i = 0; i < 4; ++i) {
    const int number = kHardwayNumbers[i];
    const std::string dice = std::to_string(number / 2) + "+" + std::to_string(number / 2);
    cell_label(15 + (i == 1 || i == 2 ? 1 : 0), true, i >= 2,
               dice + " " + short_pay(rules_.hardway[static_cast<std::size_t>(number)]));
  }
  if (rules_.big_six_eight.paid()) {
    cell_label(17, true, false, "BIG 6");
    cell_label(17, true, true, "BIG 8");
  }
  if (rules_.fire[4].paid()) {
    label(g, kFireRow, 54, "FIRE");
    // With no bits set the numbers are written in the felt's colours, which also leaves the right
    // colour for the labels that follow. The same holds for show_numbers_rolled below.
    show_fire_points(g, 0);
  }
  if (rules_.small.paid()) label(g, kAtsRow, 53, "SMALL");
  if (rules_.tall.paid()) label(g, kAtsRow, 63, "TALL");
  if (rules_.all.paid()) label(g, kAtsRow, 72, "ALL");
  if (rules_.all.paid() || rules_.tall.paid() || rules_.small.paid()) show_numbers_rolled(g, 0);

  // The field and the line.
  const std::string totals = field_totals(rules_);
  centred(g, 15, kCentreLeft, kCentreRight, totals);
  label(g, 16, 33, "FIELD");
  const int room = kCentreRight - kCentreLeft + 1;
  centred(g, 17, kCentreLeft, kCentreRight, field_pays(rules_, room));
  draw_line(g, kCentreRule, kCentreLeft, room, kSingleRule);
  put(g, kCentreRule, kCentreLeft - 1, kTeeRight);
  put(g, kCentreRule, kCentreRight + 1, kTeeLeft);
  if (dont) {
    label(g, 19, 29, "DON'T PASS");
  } else {
    centred(g, 19, kCentreLeft, kCentreRight, "NO CALL BETS");
  }
  label(g, 20, 29, "PASS LINE");
}

// Erases the whole width before printing, because a new figure may be shorter than the old one: "
// 5 " over " 100" would otherwise leave a digit standing. Amount 0 stops after the erasing.
void TodayFelt::show(Game& g, TodaySpot spot, int box, Cents amount, bool off) const {
  const FeltPlace at = place(spot, box);
  if (at.width == 0) return;
  give_back(g, at);
  if (amount == 0) return;
  const char tag = spot == TodaySpot::kBuy ? 'B' : spot == TodaySpot::kLay ? 'L' : 0;
  set_colour(g, at.colours);
  print_text(g, today_figure(amount, tag, off, at.width));
}

TodayArea TodayFelt::area_of(const FeltBet& felt_bet) const {
  const Bet& bet = felt_bet.bet;
  // -1 for a number without a box, including 0 for a bet that has not moved to a number. The
  // result matters only for the bets that stand on a box.
  const int box = box_of(bet.number);
  switch (bet.type) {
    case BetType::kPass:
      return {TodaySpot::kPassLine};
    case BetType::kDontPass:
      return {TodaySpot::kDontPass};
    case BetType::kCome:
      // Number 0 means the come bet still waits in the come area; once it has a number it belongs
      // on that box. Don't come works the same way.
      return bet.number == 0 ? TodayArea{TodaySpot::kComeArea}
                             : TodayArea{TodaySpot::kComeOnBox, box};
    case BetType::kDontCome:
      return bet.number == 0 ? TodayArea{TodaySpot::kDontComeArea}
                             : TodayArea{TodaySpot::kDontComeOnBox, box};
    case BetType::kPut:
      return {TodaySpot::kComeOnBox, box};
    case BetType::kOdds:
      // Odds behind the pass line have an area of their own. Behind a come or a put bet they go to
      // the number's box, where the flat bet stands.
      return felt_bet.behind == BetType::kPass ? TodayArea{TodaySpot::kPassLineOdds}
                                               : TodayArea{TodaySpot::kComeOddsOnBox, box};
    case BetType::kLaidOdds:
      return felt_bet.behind == BetType::kDontPass ? TodayArea{TodaySpot::kDontPassOdds}
                                                   : TodayArea{TodaySpot::kDontComeOddsOnBox, box};
    case BetType::kField:
      return {TodaySpot::kField};
    case BetType::kAnySeven:
      return {TodaySpot::kAnySeven};
    case BetType::kAnyCraps:
      return {TodaySpot::kAnyCraps};
    case BetType::kTwo:
      return {TodaySpot::kTwo};
    case BetType::kThree:
      return {TodaySpot::kThree};
    case BetType::kEleven:
      return {TodaySpot::kEleven};
    case BetType::kTwelve:
      return {TodaySpot::kTwelve};
    case BetType::kHardway:
      // The index follows kHardwayNumbers, so the hard 8 gives 2. A number that is not there gives
      // 4, which place turns down.
      return {TodaySpot::kHardway,
              static_cast<int>(
                  std::find(std::begin(kHardwayNumbers), std::end(kHardwayNumbers), bet.number) -
                  std::begin(kHardwayNumbers))};
    case BetType::kBig6:
      return {TodaySpot::kBig6};
    case BetType::kBig8:
      return {TodaySpot::kBig8};
    case BetType::kPlace:
      return {TodaySpot::kPlace, box};
    case BetType::kBuy:
      return {TodaySpot::kBuy, box};
    case BetType::kLay:
      return {TodaySpot::kLay, box};
    case BetType::kHorn:
      return {TodaySpot::kHorn};
    case BetType::kHornHigh:
      return {TodaySpot::kHornHigh};
    case BetType::kCe:
      return {TodaySpot::kCe};
    case BetType::kWorld:
      return {TodaySpot::kWorld};
    case BetType::kHop:
      return {TodaySpot::kHop};
    case BetType::kFire:
      return {TodaySpot::kFire};
    case BetType::kAll:
      return {TodaySpot::kAll};
    case BetType::kTall:
      return {TodaySpot::kTall};
    case BetType::kSmall:
      return {TodaySpot::kSmall};
  }
  return {TodaySpot::kField};
}

void TodayFelt::show_bets(Game& g, const std::vector<FeltBet>& bets, const Phase& phase) const {
  struct Figure {
    Cents amount = 0;
    bool off = false;
  };
  // Keyed by area and box, so bets that share a place add up: a $10 come bet and a $15 put bet on
  // the 6 show as one figure of 25.
  std::map<std::pair<TodaySpot, int>, Figure> figures;
  int horn_high_number = 0;
  std::uint16_t fire_made = 0;
  std::uint16_t rolled = 0;
  int hop = 0;
  for (const FeltBet& felt_bet : bets) {
    const Bet& bet = felt_bet.bet;
    if (bet.type == BetType::kHop) {
      // Hops are not summed, as each has its own faces. They fill the slots in the order of the
      // list, and one beyond the last slot is counted but not drawn.
      if (hop < kHopSlots) show_hop(g, hop, bet.number, bet.second, bet.stake);
      ++hop;
      continue;
    }
    const TodayArea area = area_of(felt_bet);
    Figure& figure = figures[{area.spot, area.box}];
    figure.amount += bet.stake;
    // One bet that is off puts the shared figure in brackets, even if another bet in the same sum
    // is working.
    figure.off = figure.off || !works(rules_, bet, phase);
    if (bet.type == BetType::kHornHigh) horn_high_number = bet.number;
    if (bet.type == BetType::kFire) fire_made = bet.progress;
    if (bet.type == BetType::kAll || bet.type == BetType::kTall || bet.type == BetType::kSmall) {
      // The three bets keep their totals as bits, and the row under them is shared, so it shows a
      // total that any of them has seen.
      rolled |= bet.progress;
    }
  }
  // Slots left over are emptied, which removes a hop that was there the last time.
  for (int slot = hop; slot < kHopSlots; ++slot) show_hop(g, slot, 0, 0, 0);
  // Goes through the spots by their enum value and so relies on kAll being the last one. Spots
  // without a bet are visited too, since their amount of 0 is what erases an old figure.
  for (int spot = 0; spot <= static_cast<int>(TodaySpot::kAll); ++spot) {
    const auto area = static_cast<TodaySpot>(spot);
    if (area == TodaySpot::kHop) continue;
    const int count = area <= TodaySpot::kLay ? boxes() : area == TodaySpot::kHardway ? 4 : 1;
    for (int box = 0; box < count; ++box) {
      const auto it = figures.find({area, box});
      const Figure figure = it == figures.end() ? Figure{} : it->second;
      show(g, area, box, figure.amount, figure.off);
    }
  }
  // These labels are written even with no bet down: the zeros bring back "HORN HI" and the plain
  // fire points.
  show_horn_high_number(g, horn_high_number);
  show_fire_points(g, fire_made);
  if (rules_.all.paid() || rules_.tall.paid() || rules_.small.paid())
    show_numbers_rolled(g, rolled);
}

void TodayFelt::show_hop(Game& g, int slot, int first, int second, Cents amount) const {
  const FeltPlace at = place(TodaySpot::kHop, slot);
  if (at.width == 0) return;
  give_back(g, at);
  if (amount == 0) return;
  // The faces in the felt's colours, so that hops side by side stay apart,
  // and a blank between them and the amount however wide it is.
  const std::string faces = " " + std::to_string(first) + "-" + std::to_string(second);
  label(g, at.row, at.col, faces);
  set_colour(g, at.colours);
  const int rest = at.width - static_cast<int>(faces.size());
  std::string figure = today_figure(amount, 0, false, rest);
  // A figure that gave up its leading blank would run into the faces, so it is made again one
  // column narrower: $1,234 first gives "1234", then "1k+", written " 1k+".
  if (figure.front() != ' ') figure = " " + today_figure(amount, 0, false, rest - 1);
  print_text(g, figure);
}

void TodayFelt::show_horn_high_number(Game& g, int number) const {
  if (!rules_.horn_bets) return;
  const SideCell cell = side_cell(18, false, true);
  set_colour(g, kFelt);
  locate(g, cell.row, cell.col);
  std::string text = number == 0 ? "HORN HI" : "HI " + std::to_string(number);
  // Eight columns cover the longer "HORN HI", so "HI 12" leaves none of it behind, and they end
  // before the figure in the cell's last four columns.
  text.resize(8, ' ');
  print_text(g, text);
}

void TodayFelt::show_fire_points(Game& g, std::uint16_t made) const {
  if (!rules_.fire[4].paid()) return;
  int col = kFirePointsCol;
  for (int number : {4, 5, 6, 8, 9, 10}) {
    const std::string text = std::to_string(number);
    // Bit n stands for number n, so a made 6 is bit 6, the value 64. The rolled totals are read
    // the same way.
    set_colour(g, (made >> number) & 1U ? kBetFigure : kFelt);
    label(g, kFireRow, col, text);
    // Moves on by the width of the number and one blank, so the two digits of the 10 need no
    // special case.
    col += static_cast<int>(text.size()) + 1;
  }
}

void TodayFelt::show_numbers_rolled(Game& g, std::uint16_t rolled) const {
  // Takes the array by reference with its size, so a list of any other length does not compile.
  const auto write = [&](const int(&numbers)[5], int col) {
    for (int number : numbers) {
      const std::string text = std::to_string(number);
      set_colour(g, (rolled >> number) & 1U ? kBetFigure : kFelt);
      label(g, kRolledRow, col, text);
      col += static_cast<int>(text.size()) + 1;
    }
  };
  write(kSmallNumbers, kSmallCol);
  write(kTallNumbers, kTallCol);
}

}  // namespace stickworth

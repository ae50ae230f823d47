/*
 * Checks that taking bet figures off the table leaves the felt as it was drawn. The parameterized
 * tests keep a copy of the page right after the table opens, print figures over it, run one eraser
 * and compare the cells with the copy. Positions are worked out here from the box index, 0 to 5
 * for the numbers 4, 5, 6, 8, 9 and 10. The amounts are wide, so that they reach lettering and
 * borders which an eraser has to restore. The last tests fix which rows and columns an eraser may
 * touch.
 */
#include <functional>
#include <string>
#include <vector>

#include "display/bet_markers.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

// Where the figures of box k stand on the felt, as this test expects them:
// its come and don't come bets, their odds, a place bet.
int box_marker_col(int box) {
  static constexpr int kCols[6] = {3, 16, 29, 41, 55, 68};
  return kCols[box];
}
int box_odds_col(int box) { return 13 * box + 9; }
int place_marker_col(int box) { return 13 * box + 6; }

struct Marker {
  int row;
  int col;
  float amount;
  int bg;  // 4 for bets, 1 for odds
};

struct EraserCase {
  std::string name;
  std::vector<Marker> markers;  // the widest figures each place can hold
  std::function<void(Game&)> erase;
  std::vector<int> rows;  // rows that must read and look like the felt again
};

void PrintTo(const EraserCase& c, std::ostream* os) { *os << c.name; }

class EraserTest : public TableTest, public ::testing::WithParamInterface<EraserCase> {
 protected:
  void SetUp() override {
    open_table();
    // Copied before a marker is drawn; it is the reference for the whole test.
    felt = page();
  }
  // The row as drawn on the felt, characters and colours.
  ::testing::AssertionResult is_felt(int r) const {
    for (int c = 1; c <= kScreenCols; ++c) {
      if (!(cell(r, c) == felt.at(r, c))) {
        return ::testing::AssertionFailure()
               << "row " << r << " col " << c << " differs from the felt\n  now:  \"" << row(r)
               << "\"\n  felt: \"" << felt.row_text(r) << "\"";
      }
    }
    return ::testing::AssertionSuccess();
  }
  Page felt;
};

TEST_P(EraserTest, GivesTheFeltBack) {
  const EraserCase& c = GetParam();
  for (const Marker& m : c.markers) show_bet_amount(g, m.row, m.col, 15, m.bg, m.amount);
  // Without this check an eraser that does nothing would pass whenever the markers miss their
  // rows. One differing row is enough: the place figures lie on row 9, though row 7 is compared
  // after the erasing as well.
  bool covered = false;
  for (int r : c.rows) covered = covered || !is_felt(r);
  ASSERT_TRUE(covered) << "the markers did not reach the rows under test";
  c.erase(g);
  for (int r : c.rows) EXPECT_TRUE(is_felt(r));
}

std::vector<Marker> every_box_marker() {
  std::vector<Marker> markers;
  for (int box = 0; box < 6; ++box) {
    markers.push_back({8, box_marker_col(box), 500, 4});
    markers.push_back({6, box_marker_col(box), 500, 4});
    markers.push_back({8, box_odds_col(box), 1000, 1});
    markers.push_back({6, box_odds_col(box), 2000, 1});
  }
  return markers;
}

std::vector<Marker> every_place_marker() {
  std::vector<Marker> markers;
  // 498 is the largest multiple of 6 within the limit of 500, and as wide as any three-digit bet.
  for (int box = 0; box < 6; ++box) markers.push_back({9, place_marker_col(box), 498, 4});
  return markers;
}

// One figure on one number: for the 8, which is box 3, it stands at column 13 * 3 + 6 = 45. The
// lambda copies number, since it runs long after this function has returned.
EraserCase place_case(int number) {
  EraserCase c{"PlaceMarkerOn" + std::to_string(number),
               {{9, place_marker_col(box_of_number(number)), 498, 4}},
               [number](Game& g) { clear_place_marker(g, box_of_number(number)); },
               {9}};
  return c;
}

INSTANTIATE_TEST_SUITE_P(
    Erasers, EraserTest,
    ::testing::Values(
        // The don't pass figures cover "Do" and "r 12" of "Don't Pass Bar 12".
        EraserCase{"LineMarkers",
                   {{16, 29, 100, 4}, {16, 45, 2000, 1}, {18, 29, 500, 4}, {18, 45, 1000, 1}},
                   clear_line_markers,
                   {16, 18}},
        // Odds figures on box 4 run over its border at column 14.
        EraserCase{"BoxMarkers", every_box_marker(), clear_box_markers, {6, 8}},
        EraserCase{"PlaceRow", every_place_marker(), redraw_place_row, {7, 9}},
        EraserCase{"BigMarkers", {{13, 57, 500, 4}, {13, 71, 500, 4}}, clear_big_markers, {13}},
        EraserCase{"HardwayMarkers",
                   {{16, 57, 500, 4}, {16, 71, 500, 4}, {19, 57, 500, 4}, {19, 71, 500, 4}},
                   clear_hardway_markers,
                   {16, 19}},
        EraserCase{"OneRollMarkers",
                   {{13, 5, 500, 4},
                    {13, 19, 500, 4},
                    {16, 5, 500, 4},
                    {16, 19, 500, 4},
                    {19, 5, 500, 4},
                    {19, 19, 500, 4}},
                   clear_one_roll_markers,
                   {13, 16, 19}},
        // A place figure on 6 hides "P" of "Place Bets", one on 8 its "s".
        place_case(4), place_case(5), place_case(6), place_case(8), place_case(9), place_case(10)),
    CaseName());

class BoxBlankingTest : public TableTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    open_table();
    felt = page();
    for (int box = 0; box < 6; ++box) {
      show_bet_amount(g, 8, box_marker_col(box), 15, 4, 25);
      show_bet_amount(g, 6, box_marker_col(box), 15, 4, 30);
      show_bet_amount(g, 8, box_odds_col(box), 15, 1, 1000);  // reaches the border
    }
  }
  Page felt;
};

TEST_P(BoxBlankingTest, ClearsOneBoxAndLeavesTheOthers) {
  const int box = GetParam();
  blank_box(g, box);
  const int first = box_marker_col(box);
  for (int r : {6, 8}) {
    // Eleven columns from the first figure: 3 to 13 in box 0, whose border follows at 14, and 68
    // to 78 in box 5.
    for (int c = first; c < first + 11; ++c) {
      EXPECT_EQ(cell(r, c).ch, felt.at(r, c).ch) << r << "," << c;
      EXPECT_EQ(cell(r, c).bg, 2) << r << "," << c;
    }
    // The figure 1000 can lie on a border: in box 3 it starts with a blank at column 48, so its
    // last digit falls on 52, and blanking has to put the line back. Box 5 has no entry here.
    static constexpr int kBorders[5] = {14, 28, 40, 52, 66};
    if (box < 5) {
      EXPECT_TRUE(shows(r, kBorders[box], std::string(1, char(179)), 15, 2));
    }
  }
  for (int other = 0; other < 6; ++other) {
    if (other == box) continue;
    EXPECT_TRUE(shows(8, box_marker_col(other), " 25 ", 15, 4)) << "box " << other;
    EXPECT_TRUE(shows(6, box_marker_col(other), " 30 ", 15, 4)) << "box " << other;
    EXPECT_TRUE(shows(8, box_odds_col(other), " 1000", 15, 1)) << "box " << other;
  }
}

std::string box_name(const ::testing::TestParamInfo<int>& info) {
  static constexpr int kNumbers[6] = {4, 5, 6, 8, 9, 10};
  return "Box" + std::to_string(kNumbers[info.param]);
}

INSTANTIATE_TEST_SUITE_P(EveryBox, BoxBlankingTest, ::testing::Range(0, 6), box_name);

class MarkerTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }
};

TEST_F(MarkerTest, TheLastBoxIsBlankedInTheGreenOfTheFelt) {
  show_bet_amount(g, 6, 68, 15, 4, 25);
  blank_box(g, 5);
  // Eleven blanks at columns 68 to 78, green on green; row 8 is checked too, although a figure was
  // drawn on row 6 alone.
  EXPECT_TRUE(shows(6, 68, std::string(11, ' '), 2, 2));
  EXPECT_TRUE(shows(8, 68, std::string(11, ' '), 2, 2));
}

TEST_F(MarkerTest, ClearingTheBoxesLeavesTheNumbersAndTheirHighlight) {
  set_colour(g, 31, 4);
  locate(g, 7, 33);
  print_text(g, "6");
  locate(g, 6, 80);
  print_text(g, "#");
  // Clears rows 6 and 8, so the highlighted number on row 7 between them has to come through
  // unchanged.
  clear_box_markers(g);
  EXPECT_TRUE(shows(7, 33, "6", 31, 4));
  EXPECT_TRUE(shows(6, 80, "#", 31, 4));  // the rows are blanked up to column 79
}

TEST_F(MarkerTest, RedrawingThePlaceRowTakesTheHighlightOff) {
  set_colour(g, 31, 4);
  locate(g, 7, 73);
  print_text(g, "10");
  // Unlike clear_box_markers, this writes the numbers on row 7 afresh, so the blinking 31 on 4
  // gives way to 15 on 2.
  redraw_place_row(g);
  EXPECT_TRUE(shows(7, 73, "10", 15, 2));
}

}  // namespace
}  // namespace stickworth::testing

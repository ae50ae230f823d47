#include "display/today_felt.h"

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

// The layout's glyphs as the fixtures show them, in UTF-8 so they can be
// read; the screen holds code page 437.
const std::map<int, std::string>& glyphs() {
  static const std::map<int, std::string> kGlyphs = {{196, "─"}, {205, "═"}, {179, "│"}, {194, "┬"},
                                                     {193, "┴"}, {197, "┼"}, {180, "┤"}, {195, "├"},
                                                     {216, "╪"}, {207, "╧"}, {209, "╤"}};
  return kGlyphs;
}

// The colours of a cell by their role, one letter a cell: the felt, a bet's
// figure, the odds, the point's number; '?' for any other.
char role_letter(const Cell& cell) {
  const Colours colours{cell.fg, cell.bg};
  if (colours == colour::kFelt) return '.';
  if (colours == colour::kBetFigure) return 'b';
  if (colours == colour::kOddsFigure) return 'o';
  if (colours == colour::kPointNumber) return 'p';
  return '?';
}

constexpr int kFirstRow = 5;
constexpr int kLastRow = 21;

class TodayFeltTest : public TableTest {
 protected:
  // The layout's rows in UTF-8, then a blank line, then their colours.
  std::string picture() const {
    std::ostringstream text;
    for (int r = kFirstRow; r <= kLastRow; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) {
        const auto it = glyphs().find(cell(r, c).ch);
        if (it != glyphs().end()) {
          text << it->second;
        } else {
          EXPECT_LT(cell(r, c).ch, 128) << "an unexpected character at " << r << "," << c;
          text << static_cast<char>(cell(r, c).ch);
        }
      }
      text << '\n';
    }
    text << '\n';
    for (int r = kFirstRow; r <= kLastRow; ++r) {
      for (int c = 1; c <= kScreenCols; ++c) text << role_letter(cell(r, c));
      text << '\n';
    }
    return text.str();
  }

  // Compares the page with a fixture of tests/fixtures; with
  // STICKWORTH_WRITE_FIXTURES set the fixture is written instead, to be
  // looked at and committed.
  void expect_fixture(const std::string& name) {
    const std::string path = STICKWORTH_SOURCE_DIR "/tests/fixtures/" + name;
    if (std::getenv("STICKWORTH_WRITE_FIXTURES") != nullptr) {
      std::ofstream(path) << picture();
      return;
    }
    std::ifstream file(path);
    ASSERT_TRUE(file.good()) << path;
    std::ostringstream expected;
    expected << file.rdbuf();
    const std::string shown = picture();
    std::istringstream want(expected.str());
    std::istringstream got(shown);
    std::string want_line;
    std::string got_line;
    for (int line = 1; std::getline(want, want_line); ++line) {
      ASSERT_TRUE(std::getline(got, got_line)) << name << " ends at line " << line;
      EXPECT_EQ(got_line, want_line) << name << ", line " << line;
    }
    EXPECT_FALSE(std::getline(got, got_line)) << name << " has lines the page has not";
  }

  // Every area of the rule set's layout with a bet on it: the amounts grow
  // from area to area so a figure in the wrong place shows.
  void cover_every_area(const TodayFelt& felt) {
    Cents amount = in_cents(5);
    const auto next = [&] { return amount += in_cents(5); };
    for (int box = 0; box < felt.boxes(); ++box) {
      for (TodaySpot spot :
           {TodaySpot::kDontComeOnBox, TodaySpot::kDontComeOddsOnBox, TodaySpot::kComeOnBox,
            TodaySpot::kComeOddsOnBox, TodaySpot::kPlace, TodaySpot::kBuy, TodaySpot::kLay}) {
        // Every third figure off, to show the mark.
        felt.show(g, spot, box, next(), static_cast<int>(spot) == box % 3);
      }
    }
    for (int spot = static_cast<int>(TodaySpot::kComeArea);
         spot <= static_cast<int>(TodaySpot::kAll); ++spot) {
      const auto area = static_cast<TodaySpot>(spot);
      if (area == TodaySpot::kHardway) {
        for (int i = 0; i < 4; ++i) felt.show(g, area, i, next());
      } else if (area == TodaySpot::kHop) {
        felt.show_hop(g, 0, 1, 2, next());
        felt.show_hop(g, 1, 3, 3, next());
        felt.show_hop(g, 2, 5, 6, in_cents(2500));
      } else {
        felt.show(g, area, 0, next());
      }
    }
    felt.show_horn_high_number(g, 12);
    felt.show_fire_points(g, (1U << 4) | (1U << 9));
    felt.show_numbers_rolled(g, (1U << 2) | (1U << 6) | (1U << 11));
  }
};

TEST_F(TodayFeltTest, VegasEmptyAndCoveredMatchTheirPictures) {
  const TodayFelt felt(*built_in_rule_set("vegas"));
  felt.draw(g);
  expect_fixture("today_felt_vegas.txt");
  cover_every_area(felt);
  expect_fixture("today_felt_vegas_bets.txt");
}

TEST_F(TodayFeltTest, CraplessEmptyAndCoveredMatchTheirPictures) {
  const TodayFelt felt(*built_in_rule_set("crapless"));
  ASSERT_EQ(felt.boxes(), 10);
  felt.draw(g);
  expect_fixture("today_felt_crapless.txt");
  cover_every_area(felt);
  expect_fixture("today_felt_crapless_bets.txt");
}

}  // namespace
}  // namespace stickworth::testing

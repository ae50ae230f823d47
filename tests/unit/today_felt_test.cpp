/*
 * Draws the layout of a rule set on the test screen and reads the cells back to check what a
 * player would see. Whole pages are held against fixture files, which pin the positions, while the
 * other tests ask the felt itself where an area lies and look there. A felt has to be drawn before
 * anything is shown on it, and later calls write over the same page, so a test's steps build on
 * one another. The wording of a figure is also tested by itself, without a screen, and the areas
 * are checked for overlaps and for room at the table limits.
 */
#include "display/today_felt.h"

#include "table/rule_acceptance.h"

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
  // Keyed by the code page 437 code. A line character newly used by the layout has to be added
  // here, or picture() reports it as unexpected.
  static const std::map<int, std::string> kGlyphs = {{196, "─"}, {205, "═"}, {179, "│"}, {194, "┬"},
                                                     {193, "┴"}, {197, "┼"}, {180, "┤"}, {195, "├"},
                                                     {216, "╪"}, {207, "╧"}, {209, "╤"}};
  return kGlyphs;
}

// The colours of a cell by their role, one letter a cell: the felt, a bet's
// figure, the odds, the point's number; '?' for any other.
char role_letter(const Cell& cell) {
  // Foreground and background must both match a role. An unknown pair becomes '?', which keeps one
  // letter to a cell, so it shows in the picture at its own column.
  const Colours colours{cell.fg, cell.bg};
  if (colours == colour::kFelt) return '.';
  if (colours == colour::kBetFigure) return 'b';
  if (colours == colour::kOddsFigure) return 'o';
  if (colours == colour::kPointNumber) return 'p';
  return '?';
}

// The layout takes 17 rows, so a picture has 35 lines: 17 of text, a blank one and 17 of colours.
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
          // From 128 up a single byte is not valid UTF-8, so a code missing from the glyph map
          // would spoil the fixture; the check names its cell, and the picture is still finished.
          EXPECT_LT(cell(r, c).ch, 128) << "an unexpected character at " << r << "," << c;
          text << static_cast<char>(cell(r, c).ch);
        }
      }
      text << '\n';
    }
    text << '\n';
    // Colours go in a block of their own, so a change of colour alone fails on its own line and
    // leaves the text lines matching.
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
    // The variable only has to be set, whatever its value. Nothing is compared in such a run, so a
    // pass then says nothing about the layout.
    if (std::getenv("STICKWORTH_WRITE_FIXTURES") != nullptr) {
      std::ofstream(path) << picture();
      return;
    }
    std::ifstream file(path);
    // A failed ASSERT leaves this helper but not the test that called it, which goes on to its
    // next picture.
    ASSERT_TRUE(file.good()) << path;
    std::ostringstream expected;
    expected << file.rdbuf();
    const std::string shown = picture();
    std::istringstream want(expected.str());
    std::istringstream got(shown);
    std::string want_line;
    std::string got_line;
    // Goes line by line so that a failure names the row. A picture that ends early stops at the
    // ASSERT; one with lines left over is caught after the loop.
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
    // Adds before it returns, so the first figure is $10 and each later call gives $5 more.
    const auto next = [&] { return amount += in_cents(5); };
    for (int box = 0; box < felt.boxes(); ++box) {
      // The off mark goes to the spot whose enum value equals box % 3, so it shifts from one box
      // to the next and starts again at every third box.
      for (TodaySpot spot :
           {TodaySpot::kDontComeOnBox, TodaySpot::kDontComeOddsOnBox, TodaySpot::kComeOnBox,
            TodaySpot::kComeOddsOnBox, TodaySpot::kPlace, TodaySpot::kBuy, TodaySpot::kLay}) {
        // Every third figure off, to show the mark.
        felt.show(g, spot, box, next(), static_cast<int>(spot) == box % 3);
      }
    }
    // Relies on the areas from kComeArea to kAll being consecutive in the enum, after those that
    // belong to a box. Areas the table does not deal are asked for too, such as don't pass on the
    // crapless layout, where the area has no width.
    for (int spot = static_cast<int>(TodaySpot::kComeArea);
         spot <= static_cast<int>(TodaySpot::kAll); ++spot) {
      const auto area = static_cast<TodaySpot>(spot);
      if (area == TodaySpot::kHardway) {
        for (int i = 0; i < 4; ++i) felt.show(g, area, i, next());
      } else if (area == TodaySpot::kHop) {
        // Hops have numbered slots and need their two faces as well as the amount. The third gets
        // $2500 to try a wide figure beside the faces.
        felt.show_hop(g, 0, 1, 2, next());
        felt.show_hop(g, 1, 3, 3, next());
        felt.show_hop(g, 2, 5, 6, in_cents(2500));
      } else {
        felt.show(g, area, 0, next());
      }
    }
    felt.show_horn_high_number(g, 12);
    // In these masks bit n stands for the number n, so this marks 4 and 9 as made.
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
  // A crapless table makes every number but the 7 a point: 2 to 6 and 8 to 12, ten boxes.
  ASSERT_EQ(felt.boxes(), 10);
  felt.draw(g);
  expect_fixture("today_felt_crapless.txt");
  cover_every_area(felt);
  expect_fixture("today_felt_crapless_bets.txt");
}

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

// The amount is in cents, the width in screen cells, and a tag of 0 means no letter before the
// figure.
struct FigureCase {
  const char* words;
  Cents amount;
  char tag;
  bool off;
  int width;
  const char* shown;
};

void PrintTo(const FigureCase& c, std::ostream* out) { *out << c.words; }

class TodayFigure : public ::testing::TestWithParam<FigureCase> {};

TEST_P(TodayFigure, FitsItsAreaAndSaysTheAmount) {
  const FigureCase& c = GetParam();
  EXPECT_EQ(today_figure(c.amount, c.tag, c.off, c.width), c.shown);
}

// Room is given up in steps: the trailing blank, the leading one, then the dollars for thousands,
// and last the figure itself. An off $250,500 needs 8 cells as "(250500)", so in 7 it becomes
// "(250k+)"; $123,456 would still need 5 as "123k+", so in 4 it is "####". Brackets take the place
// of the blanks.
INSTANTIATE_TEST_SUITE_P(
    Cases, TodayFigure,
    ::testing::Values(
        FigureCase{"between blanks where there is room", in_cents(25), 0, false, 6, " 25 "},
        FigureCase{"the trailing blank given up first", in_cents(2500), 0, false, 5, " 2500"},
        FigureCase{"then the leading one", in_cents(30000), 0, false, 5, "30000"},
        FigureCase{"cents kept", 1250, 0, false, 7, " 12.50 "},
        FigureCase{"a buy tagged", in_cents(35), 'B', false, 5, "B 35 "},
        FigureCase{"a tag kept before the blanks", in_cents(5000), 'B', false, 5, "B5000"},
        FigureCase{"an off bet in brackets", in_cents(25), 0, true, 6, "(25)"},
        FigureCase{"an off lay tagged and bracketed", in_cents(110), 'L', true, 7, "L(110)"},
        FigureCase{"in thousands when the dollars do not fit", in_cents(500000), 0, false, 5,
                   " 500k"},
        FigureCase{"a plus where the thousands leave some over", in_cents(250500), 0, true, 7,
                   "(250k+)"},
        FigureCase{"never past its area", in_cents(123456), 0, false, 4, "####"}),
    CaseName());

// Every area of a layout stands on blank felt between its lines and labels,
// on the felt's rows, and apart from every other area.
class TodayAreas : public TableTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(TodayAreas, StandOnBlankFeltAndNeverOnEachOther) {
  const TodayFelt felt(*built_in_rule_set(GetParam()));
  felt.draw(g);
  // Maps each claimed row and column to the area that took it first, so a clash can name both.
  std::map<std::pair<int, int>, std::string> claimed;
  const auto claim = [&](TodaySpot spot, int box) {
    const FeltPlace at = felt.place(spot, box);
    // A width of 0 means that this layout has no such area.
    if (at.width == 0) return;
    const std::string name =
        "area " + std::to_string(static_cast<int>(spot)) + " box " + std::to_string(box);
    ASSERT_GE(at.row, kFirstRow) << name;
    ASSERT_LE(at.row, kLastRow) << name;
    ASSERT_GE(at.col, 1) << name;
    ASSERT_LE(at.col + at.width - 1, kScreenCols) << name;
    for (int c = at.col; c < at.col + at.width; ++c) {
      EXPECT_EQ(cell(at.row, c).ch, ' ') << name << " covers the felt at column " << c;
      // emplace leaves an existing entry as it is, so on a clash the iterator still points to the
      // earlier owner.
      const auto [it, fresh] = claimed.emplace(std::pair{at.row, c}, name);
      EXPECT_TRUE(fresh) << name << " and " << it->second << " meet at " << at.row << "," << c;
    }
  };
  for (int spot = 0; spot <= static_cast<int>(TodaySpot::kAll); ++spot) {
    const auto area = static_cast<TodaySpot>(spot);
    // Depends on the enum order: everything up to kLay belongs to a number box. Ten boxes are
    // asked for even on a table with six, and the extra ones must either have no width or pass the
    // same checks.
    const int boxes = area <= TodaySpot::kLay       ? 10
                      : area == TodaySpot::kHardway ? 4
                      : area == TodaySpot::kHop     ? kHopSlots
                                                    : 1;
    for (int box = 0; box < boxes; ++box) claim(area, box);
  }
  // The boxes the rule set makes, and every area of a bet it deals.
  EXPECT_EQ(felt.boxes(), static_cast<int>(points_of(felt.rules()).size()));
  const RuleSet& rules = felt.rules();
  // Comparing the two truths checks both ways: an area missing for a bet the table deals, and one
  // left over for a bet it does not.
  EXPECT_EQ(felt.place(TodaySpot::kLay, 0).width > 0, rules.buy_lay);
  EXPECT_EQ(felt.place(TodaySpot::kDontPass).width > 0, rules.dont_bets);
  EXPECT_EQ(felt.place(TodaySpot::kWorld).width > 0, rules.horn_bets);
  EXPECT_EQ(felt.place(TodaySpot::kHop, kHopSlots - 1).width > 0, rules.hop_easy.paid());
  EXPECT_EQ(felt.place(TodaySpot::kFire).width > 0, rules.fire[4].paid());
  EXPECT_EQ(felt.place(TodaySpot::kAll).width > 0, rules.all.paid());
}

INSTANTIATE_TEST_SUITE_P(Tables, TodayAreas,
                         ::testing::Values("classic", "vegas", "crapless", "high-odds"),
                         CaseName());

// At the table's limits every working bet's figure is written whole in its
// area: the largest flat bet, and the most odds behind it on each number.
TEST(TodayFeltLimits, TheLargestBetsOfVegasAndCraplessAreWrittenWhole) {
  for (const char* name : {"vegas", "crapless"}) {
    const TodayFelt felt(*built_in_rule_set(name));
    const RuleSet& rules = felt.rules();
    const auto whole = [&](TodaySpot spot, int box, Cents amount, char tag) {
      const FeltPlace at = felt.place(spot, box);
      if (at.width == 0) return;
      const std::string shown = today_figure(amount, tag, false, at.width);
      // Only a shortened figure holds a 'k' or a '#', and the tags used are 'B' and 'L', so
      // finding either character means the amount was cut.
      EXPECT_EQ(shown.find_first_of("k#"), std::string::npos)
          << name << ", area " << static_cast<int>(spot) << " box " << box << ": " << shown;
    };
    for (int box = 0; box < felt.boxes(); ++box) {
      const int number = felt.number_of(box);
      whole(TodaySpot::kComeOnBox, box, rules.maximum, 0);
      whole(TodaySpot::kComeOddsOnBox, box, most_odds(rules, BetType::kOdds, number, rules.maximum),
            0);
      whole(TodaySpot::kDontComeOddsOnBox, box,
            most_odds(rules, BetType::kLaidOdds, number, rules.maximum), 0);
      whole(TodaySpot::kPlace, box, rules.maximum, 0);
      whole(TodaySpot::kBuy, box, rules.maximum, 'B');
      whole(TodaySpot::kLay, box, rules.maximum, 'L');
    }
    // At 3-4-5x the 6 takes the largest odds, five times the flat bet. Laid odds on the 4 win
    // three times the flat bet at 1 to 2, so they cost six times it: $60 behind $10.
    whole(TodaySpot::kPassLineOdds, 0, most_odds(rules, BetType::kOdds, 6, rules.maximum), 0);
    whole(TodaySpot::kDontPassOdds, 0, most_odds(rules, BetType::kLaidOdds, 4, rules.maximum), 0);
    for (TodaySpot spot : {TodaySpot::kPassLine, TodaySpot::kField, TodaySpot::kComeArea,
                           TodaySpot::kFire, TodaySpot::kAll}) {
      whole(spot, 0, rules.maximum, 0);
    }
  }
}

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

class TodayBets : public TableTest {
 protected:
  const TodayFelt felt{*built_in_rule_set("vegas")};
  void SetUp() override { felt.draw(g); }

  // Trims trailing blanks but keeps the leading one, so $10 reads " 10". On an empty area
  // find_last_not_of gives npos, which wraps to 0 when 1 is added, and the whole text is erased.
  std::string figure_at(TodaySpot spot, int box = 0) const {
    const FeltPlace at = felt.place(spot, box);
    std::string text = text_at(at.row, at.col, at.width);
    return text.erase(text.find_last_not_of(' ') + 1);
  }

  // The amount is passed in whole dollars, despite its type, and turned into cents here.
  static FeltBet bet(BetType type, int number, Cents dollars, BetType behind = BetType::kPass) {
    return {Bet{.type = type, .number = number, .stake = in_cents(dollars)}, behind};
  }
};

TEST_F(TodayBets, StandWhereTheyAreMadeOffInBracketsAndGiveTheirAreasBack) {
  // The lines below reach into this list by position: 1 is the place bet, 2 the lay, 8 and 9 the
  // hops, 10 the fire bet and 11 the small. Adding a bet anywhere but at the end means changing
  // those indices.
  std::vector<FeltBet> bets = {
      bet(BetType::kPass, 0, 10),   bet(BetType::kPlace, 6, 30),
      bet(BetType::kLay, 4, 40),    bet(BetType::kCome, 5, 10),
      bet(BetType::kPut, 5, 15),    bet(BetType::kOdds, 5, 20, BetType::kCome),
      bet(BetType::kHardway, 8, 5), bet(BetType::kHornHigh, 12, 5),
      bet(BetType::kHop, 1, 5),     bet(BetType::kHop, 3, 10),
      bet(BetType::kFire, 0, 5),    bet(BetType::kSmall, 0, 5),
  };
  bets[2].bet.word = Word::kOnComeOut;  // the lay said to work on the come-out
  // For a hop the number is the first die; the helper takes no second one, so it is set here,
  // making 1-2 and then 3-3.
  bets[8].bet.second = 2;
  bets[9].bet.second = 3;
  bets[10].bet.progress = (1U << 4) | (1U << 9);
  bets[11].bet.progress = 1U << 3;

  const Phase coming_out{};
  felt.show_bets(g, bets, coming_out);
  EXPECT_EQ(figure_at(TodaySpot::kPassLine), " 10");
  // Vegas keeps the numbers and come odds off on the come-out.
  EXPECT_EQ(figure_at(TodaySpot::kPlace, felt.box_of(6)), "(30)");
  EXPECT_EQ(figure_at(TodaySpot::kComeOddsOnBox, felt.box_of(5)), "(20)");
  // The lay's own word outweighs the table's rule for the come-out, so it has no brackets while
  // the place bet beside it has.
  EXPECT_EQ(figure_at(TodaySpot::kLay, felt.box_of(4)), "L 40");
  // A come bet and a put bet on one number: one figure.
  EXPECT_EQ(figure_at(TodaySpot::kComeOnBox, felt.box_of(5)), " 25");
  // Hardways are indexed in the order 4, 6, 8, 10, so the 8 is index 2.
  EXPECT_EQ(figure_at(TodaySpot::kHardway, 2), " 5");
  EXPECT_EQ(figure_at(TodaySpot::kHornHigh), " 5");
  // The last two arguments are the foreground and background colours; a number already made or
  // rolled differs from the others only in its background, 4 instead of 2.
  EXPECT_TRUE(shows(18, 15, "HI 12   ", 15, 2));
  EXPECT_EQ(figure_at(TodaySpot::kHop, 0), " 1-2 5");
  EXPECT_EQ(figure_at(TodaySpot::kHop, 1), " 3-3 10");
  EXPECT_EQ(figure_at(TodaySpot::kHop, 2), "");
  // The fire bet's 4 and 9 made, small's 3 rolled: in the figures' colours.
  EXPECT_TRUE(shows(18, 66, "4", 15, 4));
  EXPECT_TRUE(shows(18, 68, "5", 15, 2));
  EXPECT_TRUE(shows(18, 74, "9", 15, 4));
  EXPECT_TRUE(shows(20, 57, "3", 15, 4));
  EXPECT_TRUE(shows(20, 55, "2", 15, 2));

  // Once the point is on, the numbers and the come odds work.
  felt.show_bets(g, bets, Phase{.coming_out = false, .point = 6, .new_hand = false});
  EXPECT_EQ(figure_at(TodaySpot::kPlace, felt.box_of(6)), " 30");
  EXPECT_EQ(figure_at(TodaySpot::kComeOddsOnBox, felt.box_of(5)), " 20");
  // The other way round from the lay: the point is on and place bets work, but this bet's own word
  // turns it off.
  bets[1].bet.word = Word::kOffNextRoll;
  felt.show_bets(g, bets, Phase{.coming_out = false, .point = 6, .new_hand = false});
  EXPECT_EQ(figure_at(TodaySpot::kPlace, felt.box_of(6)), "(30)");

  // Every bet gone: the layout as it was drawn.
  felt.show_bets(g, {}, coming_out);
  // Copied before the redraw, since draw writes to the same page and the comparison would
  // otherwise have nothing earlier to set against it.
  const Page shown = page();
  felt.draw(g);
  for (int r = kFirstRow; r <= kLastRow; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      EXPECT_EQ(shown.at(r, c), page().at(r, c)) << r << "," << c;
    }
  }
}

TEST_F(TodayBets, ThePointsNumberBlinksOnItsBoxUntilTheComeOut) {
  // The fixture's own felt is vegas, where 11 is no point, so a crapless one is drawn over it.
  const TodayFelt crapless(*built_in_rule_set("crapless"));
  crapless.draw(g);
  crapless.show_point(g, 11);
  // Goes through every box, not just the 11, so a mark on a second number fails too. The point's
  // box has foreground 31, which is 15 with 16 added.
  for (int box = 0; box < crapless.boxes(); ++box) {
    const FeltPlace at = crapless.box_number_place(box);
    const bool point = crapless.number_of(box) == 11;
    EXPECT_TRUE(shows(at.row, at.col, std::to_string(crapless.number_of(box)), point ? 31 : 15,
                      point ? 4 : 2))
        << "box " << box;
  }
  // A point of 0 means none is set, and the 11 must return to the plain colours of the other
  // boxes.
  crapless.show_point(g, 0);
  const FeltPlace eleven = crapless.box_number_place(crapless.box_of(11));
  EXPECT_TRUE(shows(eleven.row, eleven.col, "11", 15, 2));
}

// Each pair shares a type and a number and differs in the bet behind it and in the amount. If that
// bet were ignored, the figures would be added together or stand in the wrong area.
TEST_F(TodayBets, OddsStandBehindTheBetTheyBack) {
  const std::vector<FeltBet> bets = {
      bet(BetType::kOdds, 6, 30, BetType::kPass),
      bet(BetType::kOdds, 6, 25, BetType::kCome),
      bet(BetType::kLaidOdds, 4, 40, BetType::kDontPass),
      bet(BetType::kLaidOdds, 4, 60, BetType::kDontCome),
  };
  felt.show_bets(g, bets, Phase{.coming_out = false, .point = 6, .new_hand = false});
  EXPECT_EQ(figure_at(TodaySpot::kPassLineOdds), " 30");
  EXPECT_EQ(figure_at(TodaySpot::kComeOddsOnBox, felt.box_of(6)), " 25");
  EXPECT_EQ(figure_at(TodaySpot::kDontPassOdds), " 40");
  EXPECT_EQ(figure_at(TodaySpot::kDontComeOddsOnBox, felt.box_of(4)), " 60");
}

}  // namespace
}  // namespace stickworth::testing

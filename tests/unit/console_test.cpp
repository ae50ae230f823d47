/*
 * Checks the text screen of 25 rows and 80 columns, the writing of numbers as text, rounding, and
 * sound. Screen tests print through g and then read cells and the cursor back from the fixture;
 * row 25 needs care because it stays put while rows 1 to 24 scroll. Number tests are tables of a
 * value and its exact text, spaces included. Sound tests read the clock of the fixture's io before
 * and after a call to tell whether the game was held up.
 */
#include <cmath>
#include <string>

#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

// The fixture's own opening of the table is not used here, so each test starts from an empty page.
class ConsoleTest : public TableTest {
 protected:
  // Pages are chosen first because clearing acts on the page being written.
  void SetUp() override {
    set_pages(g, 0, 0);
    set_colour(g, 7, 1);
    clear_page(g);
  }
  // Labels are short enough never to wrap or scroll. Tests look for "row1 " with its space, since
  // "row1" alone would also match rows 10 to 19.
  void fill_rows_with_their_numbers() {
    for (int r = 1; r <= 25; ++r) {
      locate(g, r, 1);
      print_text(g, "row" + std::to_string(r));
    }
  }
};

// Columns 78 to 80 take "abc" and the rest goes on at column 1 of the next row, which leaves the
// cursor after the "e".
TEST_F(ConsoleTest, TextWrapsPastColumn80) {
  locate(g, 3, 78);
  print_text(g, "abcde");
  EXPECT_TRUE(shows(3, 78, "abc"));
  EXPECT_TRUE(shows(4, 1, "de"));
  EXPECT_EQ(page().cursor_row, 4);
  EXPECT_EQ(page().cursor_col, 3);
}

TEST_F(ConsoleTest, CarriageReturnAndLineFeedEachStartANewRow) {
  locate(g, 2, 5);
  print_text(g, "ab\rcd\nef");
  EXPECT_TRUE(shows(2, 5, "ab"));
  EXPECT_TRUE(shows(3, 1, "cd"));
  EXPECT_TRUE(shows(4, 1, "ef"));
}

// After 79 characters the cursor is at column 80 but nothing has been written there, and it is the
// writing of that cell that scrolls.
TEST_F(ConsoleTest, Row25HoldsSeventyNineCharactersWithoutScrolling) {
  fill_rows_with_their_numbers();
  locate(g, 25, 1);
  print_text(g, std::string(79, '.'));
  EXPECT_EQ(page().cursor_row, 25);
  EXPECT_TRUE(shows(1, 1, "row1 "));
}

TEST_F(ConsoleTest, The80thCharacterOnRow25ScrollsRowsOneTo24) {
  fill_rows_with_their_numbers();
  // The colours change after the rows are filled, so the blank row that scrolls in can be told
  // from the old ones.
  set_colour(g, 14, 4);
  locate(g, 25, 1);
  print_text(g, std::string(80, '.'));
  EXPECT_EQ(page().cursor_row, 24);
  EXPECT_EQ(page().cursor_col, 1);
  EXPECT_TRUE(shows(1, 1, "row2 "));
  EXPECT_TRUE(shows(23, 1, "row24"));
  EXPECT_TRUE(shows(24, 1, std::string(80, ' '), 14, 4));  // new row in the current colours
  EXPECT_TRUE(shows(25, 1, std::string(80, '.')));         // row 25 never moves
}

// Each of the two line ends scrolls once, so row 3's label reaches row 1 and "last" goes from row
// 24 to 22. The match covers just those four characters, because the "4" of "row24" is still
// behind them.
TEST_F(ConsoleTest, LineEndsOnRow24ScrollAndStayOnRow24) {
  fill_rows_with_their_numbers();
  locate(g, 24, 1);
  print_line(g, "last");
  print_line(g, "more");
  EXPECT_TRUE(shows(1, 1, "row3 "));
  EXPECT_TRUE(shows(22, 1, "last"));
  EXPECT_TRUE(shows(23, 1, "more"));
  EXPECT_EQ(page().cursor_row, 24);
  EXPECT_TRUE(shows(25, 1, "row25"));
}

TEST_F(ConsoleTest, APageNotWrittenKeepsItsContents) {
  locate(g, 5, 5);
  print_text(g, "table");
  // Both arguments move to page 1, so the clear and the text that follow must leave page 0 alone.
  set_pages(g, 1, 1);
  clear_page(g);
  print_text(g, "help");
  set_pages(g, 0, 0);
  EXPECT_TRUE(shows(5, 5, "table"));
  EXPECT_EQ(g.screen.pages[1].row_text(1).substr(0, 4), "help");
}

TEST_F(ConsoleTest, WhatIsShownReachesThePlatformBeforeAWait) {
  locate(g, 1, 1);
  print_text(g, "seen");
  // The key is queued before the wait, so next_key has an answer to return; the frame it showed on
  // the way is what the next check reads.
  io.answer('x');
  EXPECT_EQ(next_key(g), 'x');
  EXPECT_EQ(io.last_shown.row_text(1).substr(0, 4), "seen");
}

// The text includes the leading space that stands where a minus sign would be.
struct NumberCase {
  const char* name;
  float value;
  const char* text;
};

void PrintTo(const NumberCase& c, std::ostream* os) { *os << c.name; }

class NumberTextTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberTextTest, WritesTheDisplayForm) {
  EXPECT_EQ(number_text(GetParam().value), GetParam().text);
}

// A number that is not negative starts with a space, and no zero is written before the point. Up
// to seven significant digits are kept: 1234567 is written out, while 12345678 has eight and
// becomes 1.234568E+07. The product case shows that a float result close to a whole number is
// written as that number.
INSTANTIATE_TEST_SUITE_P(
    Values, NumberTextTest,
    ::testing::Values(NumberCase{"Zero", 0, " 0"}, NumberCase{"TwoAndAHalf", 2.5f, " 2.5"},
                      NumberCase{"AFraction", 0.6f, " .6"}, NumberCase{"Negative", -3, "-3"},
                      NumberCase{"NegativeFraction", -0.25f, "-.25"},
                      NumberCase{"Whole", 500, " 500"},
                      NumberCase{"WholeAndAHalf", 512.5f, " 512.5"},
                      NumberCase{"WholeFloat", 26.0f, " 26"},
                      NumberCase{"SevenDigits", 1234567, " 1234567"},
                      NumberCase{"EightDigitsInExponentForm", 12345678, " 1.234568E+07"},
                      NumberCase{"TinyInExponentForm", 1e-7f, " 1E-07"},
                      NumberCase{"ProductOfFractions", 13.0f / 6.0f * 12.0f, " 26"},
                      NumberCase{"SevenSignificantDigits", 1.0f / 3.0f, " .3333333"}),
    CaseName());

// There is no name field, so the expected text also identifies the case.
struct FormatCase {
  const char* pattern;
  float value;
  const char* text;
};

// Signs are spelled out as words so that they are not lost where a case's name can hold only
// letters and digits.
void PrintTo(const FormatCase& c, std::ostream* os) {
  for (const char* t = c.text; *t != '\0'; ++t)
    *os << (*t == '-' ? " minus " : *t == '%' ? " wide " : std::string(1, *t));
}

class FormattedTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormattedTest, FillsTheFiveFigureField) {
  EXPECT_EQ(formatted_text(GetParam().pattern, GetParam().value), GetParam().text);
}

// The number is set to the right in five places, with halves rounded away from zero: 512.5 gives
// 513 and -2.5 gives -3. The value 99999 just fits; 100000 does not, so it is written in full
// behind a '%' instead of being cut.
INSTANTIATE_TEST_SUITE_P(
    Values, FormattedTest,
    ::testing::Values(FormatCase{"Bets: $#####  ", 0, "Bets: $    0  "},
                      FormatCase{"Reserve: $#####  ", 512.5f, "Reserve: $  513  "},
                      FormatCase{"Reserve: $#####  ", 99999, "Reserve: $99999  "},
                      FormatCase{"Reserve: $#####  ", 100000, "Reserve: $%100000  "},
                      FormatCase{"NetLOSS: $#####", 20, "NetLOSS: $   20"},
                      FormatCase{"x#####", -2.5f, "x   -3"}, FormatCase{"x#####", 0.5f, "x    1"}),
    CaseName());

TEST(Cint, RoundsHalvesAwayFromZero) {
  EXPECT_EQ(cint(0.5f), 1);
  EXPECT_EQ(cint(1.5f), 2);
  EXPECT_EQ(cint(2.5f), 3);
  EXPECT_EQ(cint(-0.5f), -1);
  EXPECT_EQ(cint(2.49f), 2);
  // Just under a half, where adding a half and cutting would round up.
  EXPECT_EQ(cint(std::nextafter(0.5f, 0.0f)), 0);
  EXPECT_EQ(cint(-2.5f), -3);
  // The value is 2^24 - 1, where a float has no room for a half: adding 0.5 in float would round
  // to 16777216.
  EXPECT_EQ(cint(16777215.0f), 16777215);
}

TEST_F(ConsoleTest, AToneIsHeardInFullBeforeTheGameGoesOn) {
  const Millis before = io.now();
  tone(g, 523, 8);
  ASSERT_EQ(io.tones.size(), 1u);
  EXPECT_DOUBLE_EQ(io.tones[0].frequency_hz, 523);
  EXPECT_NEAR(io.tones[0].seconds, 8 / 18.2, 1e-9);
  // Eight ticks at 18.2 a second last 0.4396 seconds, rounded to 440 milliseconds, and the clock
  // has moved by all of it.
  EXPECT_EQ((io.now() - before).count(), 440);
}

// The "mb" at the start of the first tune puts it in the background, so the clock stands still.
// The second has no such mark and holds the game for its one quarter note: 60000 / 120 = 500
// milliseconds.
TEST_F(ConsoleTest, ABackgroundTuneLetsTheGameGoOn) {
  const Millis before = io.now();
  play_tune(g, "mbt255mso3l4eg.e8fg..");
  ASSERT_EQ(io.tunes.size(), 1u);
  EXPECT_TRUE(io.tunes[0].background);
  EXPECT_EQ(io.now(), before);
  play_tune(g, "t120l4c");
  EXPECT_EQ((io.now() - before).count(), 500);
}

}  // namespace
}  // namespace stickworth::testing

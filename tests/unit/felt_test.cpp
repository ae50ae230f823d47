/*
 * Compares the drawn felt with what it should hold: the characters with a picture kept in a text
 * file, then the colours, the labels and the line routine. SetUp draws the felt alone, and
 * to_cp437 turns a picture line into the bytes that row() returns.
 */
#include <fstream>
#include <map>
#include <string>

#include "display/felt.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

// The picture of the layout is kept in UTF-8 so it can be read; the screen
// holds code page 437.
std::string to_cp437(const std::string& utf8) {
  static const std::map<std::string, char> kBoxChars = {
      {"─", char(196)}, {"═", char(205)}, {"│", char(179)}, {"┬", char(194)}, {"┴", char(193)},
      {"┼", char(197)}, {"┤", char(180)}, {"├", char(195)}, {"╪", char(216)}, {"╧", char(207)}};
  std::string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const unsigned char c = utf8[i];
    if (c < 0x80) {
      out += utf8[i++];
      continue;
    }
    // Each box character takes three bytes in UTF-8, so a glyph is read and skipped as a whole.
    const std::string glyph = utf8.substr(i, 3);
    const auto it = kBoxChars.find(glyph);
    EXPECT_NE(it, kBoxChars.end()) << "unexpected glyph in the picture";
    out += it == kBoxChars.end() ? '?' : it->second;
    i += 3;
  }
  // Short picture lines are filled with blanks to the full width that row() gives.
  out.resize(kScreenCols, ' ');
  return out;
}

class FeltTest : public TableTest {
 protected:
  void SetUp() override { draw_felt(g); }
};

TEST_F(FeltTest, MatchesThePictureCharacterForCharacter) {
  std::ifstream picture(STICKWORTH_SOURCE_DIR "/tests/fixtures/felt.txt");
  ASSERT_TRUE(picture.good());
  std::string line;
  for (int r = 5; r <= 21; ++r) {
    ASSERT_TRUE(std::getline(picture, line)) << "picture ends before row " << r;
    EXPECT_EQ(row(r), to_cp437(line)) << "row " << r;
  }
}

TEST_F(FeltTest, TheWholePageIsBrightWhiteOnGreen) {
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      ASSERT_EQ(cell(r, c).fg, 15) << r << "," << c;
      ASSERT_EQ(cell(r, c).bg, 2) << r << "," << c;
    }
  }
  for (int r : {1, 2, 3, 4, 22, 23, 24, 25}) EXPECT_EQ(row(r), std::string(80, ' '));
}

TEST_F(FeltTest, LabelsAreWrittenOverTheJunctions) {
  EXPECT_EQ(cell(7, 40).ch, 'e');
  EXPECT_EQ(cell(9, 40).ch, 'e');
  EXPECT_EQ(cell(12, 40).ch, 193);
  EXPECT_EQ(text_at(18, 29, 23), "       PASS LINE       ");
}

TEST_F(FeltTest, DrawLineRepeatsItsCharacterInTheCurrentColours) {
  g.screen.fg = 14;
  g.screen.bg = 1;
  draw_line(g, 3, 10, 4, 'x');
  // Looks one column past either end; the colours are left out here because the neighbours keep
  // the felt's 15 on 2.
  EXPECT_TRUE(shows(3, 9, " xxxx ", -1, -1));
  EXPECT_TRUE(shows(3, 10, "xxxx", 14, 1));
}

}  // namespace
}  // namespace stickworth::testing

/*
 * Checks dice from the random draw to the picture on the table. Tests push chosen values into rng,
 * which are used up in the order pushed, then call roll_dice, draw_die, show_dice or throw_dice
 * and read the state, the cells or the recorded frames. A throw takes the direction first and the
 * resting column second, so the pushes must keep that order. Two tests need no screen and compare
 * the simulator's faster way of reading a die with the table's formula.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "display/dice_display.h"
#include "game/console.h"
#include "simulator/visit_random.h"
#include "support/table_fixture.h"
#include "table/dice_roll.h"

namespace stickworth::testing {
namespace {

// Unlike a bare console page, the opened table gives the background, colour 2, that the throw
// tests look for around the dice.
class DiceTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }
  // The value is pushed twice because a roll takes one draw for each die; a single push would
  // leave the second die to another draw.
  int roll_with(float r) {
    rng.push(r);
    rng.push(r);
    roll_dice(g.s, g.rng);
    return g.s.first_die;
  }
};

// A draw is scaled by 5.999999 and cut to a whole number, and face 1 starts at 0. One sixth scales
// to just under 1 and is still face 1, and 0.5 scales to just under 3, which gives face 3. The
// largest float below 1 must not reach a seventh face.
TEST_F(DiceTest, TheFormulaGivesOneToSixAtItsBoundaries) {
  EXPECT_EQ(roll_with(0.0f), 1);
  EXPECT_EQ(roll_with(std::nextafter(1.0f, 0.0f)), 6);
  EXPECT_EQ(roll_with(ScriptedRandom::for_face(2)), 2);
  // Faces 1 to 5 each cover 1/5.999999 of the range, not a sixth.
  EXPECT_EQ(roll_with(1.0f / 6.0f), 1);
  EXPECT_EQ(roll_with(0.5f), 3);
}

TEST_F(DiceTest, TheFirstDrawIsTheFirstDieAndEveryRollIsCounted) {
  rng.push(ScriptedRandom::for_face(2));
  rng.push(ScriptedRandom::for_face(5));
  roll_dice(g.s, g.rng);
  EXPECT_EQ(g.s.first_die, 2);
  EXPECT_EQ(g.s.second_die, 5);
  EXPECT_EQ(g.s.total_rolls, 1);
  // Nothing is pushed for this roll, since only the count is checked.
  roll_dice(g.s, g.rng);
  EXPECT_EQ(g.s.total_rolls, 2);
}

TEST_F(DiceTest, EachFaceComesAboutOneTimeInSix) {
  // Indexed by face, so slot 0 exists only to show that no die ever gives 0.
  std::array<int, 7> counts{};
  constexpr int kRolls = 60000;
  for (int i = 0; i < kRolls; ++i) {
    roll_dice(g.s, g.rng);
    ++counts[g.s.first_die];
    ++counts[g.s.second_die];
  }
  EXPECT_EQ(counts[0], 0);
  // 120000 dice give 20000 of each face on average with a deviation of about 129, so a count may
  // be off by about 645.
  for (int face = 1; face <= 6; ++face) {
    // Five standard deviations of a binomial count either side.
    EXPECT_NEAR(counts[face], 2 * kRolls / 6.0, 5 * std::sqrt(2 * kRolls * (1 / 6.0) * (5 / 6.0)));
  }
}

// The simulator's dice read the generator's grid value without the float:
// every value of the grid must give the face the formula gives, and a
// generator rolled both ways the same faces in the same order.
TEST(DiceOnTheGrid, EveryGridValueGivesTheFormulasFace) {
  // Mismatches are tallied by the formula's face and checked once after the loop, so a failure
  // shows which faces are wrong without a message for each grid value.
  std::array<int, 7> mismatches{};
  for (std::uint32_t k = 0; k < (1u << kUnitGridBits); ++k) {
    const int face = die_from(unit_of_grid(k));
    if (die_on_grid(k) != face) ++mismatches[static_cast<std::size_t>(face)];
  }
  EXPECT_EQ(mismatches, (std::array<int, 7>{}));
  EXPECT_EQ(die_on_grid(0), 1);
  EXPECT_EQ(die_on_grid((1u << kUnitGridBits) - 1), 6);
}

// Both generators get the same seed, but one is passed as its own type and the other through
// RandomSource. The checks stop at the first difference, because once the two are out of step the
// later rolls say nothing more.
TEST(DiceOnTheGrid, TheSimulatorsGeneratorRollsTheSameFacesEitherWay) {
  VisitRandom direct;
  VisitRandom through_interface;
  direct.seed_visit(12345);
  through_interface.seed_visit(12345);
  RandomSource& source = through_interface;
  TableState a;
  TableState b;
  for (int roll = 0; roll < 10000; ++roll) {
    roll_dice(a, direct);
    roll_dice(b, source);
    ASSERT_EQ(a.first_die, b.first_die) << "roll " << roll;
    ASSERT_EQ(a.second_die, b.second_die) << "roll " << roll;
  }
}

// Each string is one row of the face, five columns wide, with 'o' for a pip.
struct FaceCase {
  int face;
  std::array<const char*, 3> lines;
};

void PrintTo(const FaceCase& c, std::ostream* os) { *os << "face " << c.face; }

// The table fixture is already the base class, so the parameter comes in through
// WithParamInterface instead of TestWithParam.
class DieFaceTest : public DiceTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(DieFaceTest, PipsStandWhereTheFaceHasThem) {
  draw_die(g, 2, 20, GetParam().face);
  for (int line = 0; line < 3; ++line) {
    std::string expected = GetParam().lines[line];
    // The pattern is turned into what the screen holds: character 236 for a pip and a space
    // elsewhere.
    for (char& c : expected) c = c == 'o' ? char(236) : ' ';
    EXPECT_TRUE(shows(2 + line, 20, expected, 15, 4)) << "face " << GetParam().face;
  }
}

INSTANTIATE_TEST_SUITE_P(Faces, DieFaceTest,
                         ::testing::Values(FaceCase{1, {".....", "..o..", "....."}},
                                           FaceCase{2, {"...o.", ".....", ".o..."}},
                                           FaceCase{3, {"...o.", "..o..", ".o..."}},
                                           FaceCase{4, {".o.o.", ".....", ".o.o."}},
                                           FaceCase{5, {".o.o.", "..o..", ".o.o."}},
                                           FaceCase{6, {".o.o.", ".o.o.", ".o.o."}}),
                         CaseName());

// One value on each side of the valid range is tried, and the cells must keep the table's
// background.
TEST_F(DiceTest, AFaceOutsideOneToSixDrawsNothing) {
  for (int face : {0, 7}) draw_die(g, 2, 20, face);
  EXPECT_TRUE(shows(2, 20, "     ", 15, 2));
}

// The draws are in the order show_dice takes them, and dice_col is the left column of the left die
// at rest.
struct ThrowCase {
  float direction_value;
  float column_value;
  int dice_col;
};

void PrintTo(const ThrowCase& c, std::ostream* os) {
  *os << "direction draw " << c.direction_value << " column draw " << c.column_value;
}

class ThrowTest : public DiceTest, public ::testing::WithParamInterface<ThrowCase> {};

TEST_P(ThrowTest, TheDiceComeToRestWithinTheClearedStrip) {
  // The faces are set by hand because show_dice draws the dice without rolling them.
  g.s.first_die = 3;
  g.s.second_die = 4;
  rng.push(GetParam().direction_value);
  rng.push(GetParam().column_value);
  // Recording has to start before the throw, or the first step would be missing from the frames.
  record_frames();
  show_dice(g);
  const int col = GetParam().dice_col;
  EXPECT_EQ(g.ui.dice_col, col);
  // The first step shows the dice at the edge they come from: the left one
  // for a throw out to the right, which the lower draws give.
  ASSERT_FALSE(frames.empty());
  const bool out_right = GetParam().direction_value < 0.5f;
  EXPECT_EQ(frames.front().at(3, 6).bg, out_right ? 4 : 2);
  EXPECT_EQ(frames.front().at(3, 74).bg, out_right ? 2 : 4);
  // Row 3 holds the two middle lines of the faces and nothing else.
  for (int c = 1; c <= 80; ++c) {
    // Each die is five columns wide with three between them: dice at column 15 cover 15 to 19 and
    // 23 to 27.
    const bool on_die = (c >= col && c < col + 5) || (c >= col + 8 && c < col + 13);
    EXPECT_EQ(cell(3, c).bg, on_die ? 4 : 2) << "column " << c;
  }
  // The right die ends twelve columns after the left one starts, so the farthest rest, column 54,
  // ends exactly at 66.
  EXPECT_LE(col + 12, 66);
}

// Draws of 0.49 and 0.5 stand on either side of the change of direction, and column draws of 0 and
// 0.999999 give the two extreme resting places, 15 and 54.
INSTANTIATE_TEST_SUITE_P(Columns, ThrowTest,
                         ::testing::Values(ThrowCase{0.1f, 0.0f, 15}, ThrowCase{0.9f, 0.0f, 15},
                                           ThrowCase{0.49f, 0.999999f, 54},
                                           ThrowCase{0.5f, 0.999999f, 54},
                                           ThrowCase{0.2f, 0.5f, 34}, ThrowCase{0.7f, 0.3f, 26}),
                         CaseName());

TEST_F(DiceTest, TheFirstThrowClearsTheStripAtColumn34) {
  // The strip is 13 columns wide, the room of two dice and their gap. With a column draw of 0 the
  // dice come to rest at 15 to 27, clear of it, so blanks there show that the old text was wiped.
  for (int r = 2; r <= 4; ++r) {
    locate(g, r, 34);
    print_text(g, std::string(13, 'x'));
  }
  rng.push(0.1f);
  rng.push(0.0f);
  throw_dice(g);
  EXPECT_TRUE(shows(2, 34, std::string(13, ' '), 2, 2));
  EXPECT_TRUE(shows(4, 34, std::string(13, ' '), 2, 2));
}

TEST_F(DiceTest, AThrowSoundsTwoTonesWithSoundOnAndNoneWithSoundOff) {
  rng.push(0.1f);
  rng.push(0.5f);
  throw_dice(g);
  ASSERT_EQ(io.tones.size(), 2u);
  EXPECT_DOUBLE_EQ(io.tones[0].frequency_hz, 200);
  EXPECT_NEAR(io.tones[0].seconds, 2 / 18.2, 1e-9);
  EXPECT_DOUBLE_EQ(io.tones[1].frequency_hz, 800);
  EXPECT_NEAR(io.tones[1].seconds, 1 / 18.2, 1e-9);
  // Two more draws are pushed for the silent throw, which still moves the dice; the count of tones
  // must stay at two.
  g.ui.sound_off = true;
  rng.push(0.9f);
  rng.push(0.5f);
  throw_dice(g);
  EXPECT_EQ(io.tones.size(), 2u);
}

class ThrowPathTest : public DiceTest, public ::testing::WithParamInterface<int> {};

TEST_P(ThrowPathTest, TheOutwardLegReachesTheFarEdgeAndTheThrowIsBrief) {
  // Both start just outside columns 1 to 80, so the first cell that belongs to the dice replaces
  // them.
  int leftmost = 81, rightmost = 0;
  // The extremes are gathered over every frame shown, because the far edge is touched only in
  // passing and the final page would not tell.
  io.on_show = [&](const Page& frame) {
    for (int c = 1; c <= 80; ++c) {
      const Cell& k = frame.at(3, c);
      if (k.bg == 4 || k.ch == 4) {
        leftmost = std::min(leftmost, c);
        rightmost = std::max(rightmost, c);
      }
    }
  };
  const int direction = GetParam();
  rng.push(direction == 0 ? 0.1f : 0.9f);
  rng.push(0.5f);
  const Millis before = io.now();
  throw_dice(g);
  // Only the edge the dice are thrown towards is checked: column 79 for a throw to the right and
  // column 1 for one to the left.
  if (direction == 0) {
    EXPECT_EQ(rightmost, 79);
  } else {
    EXPECT_EQ(leftmost, 1);
  }
  EXPECT_LT((io.now() - before).count(), 1000);
}

// A plain int has no name to print, so the suffix is made here and a failure says which direction
// it was.
INSTANTIATE_TEST_SUITE_P(Directions, ThrowPathTest, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::string(info.param == 0 ? "OutToTheRight" : "OutToTheLeft");
                         });

}  // namespace
}  // namespace stickworth::testing

#include "game/tune.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/case_names.h"

namespace stickworth {
namespace {

// Equal-tempered pitches of the octaves the game's tunes use.
constexpr double kC2 = 65.406, kD2 = 73.416, kDs2 = 77.782, kG2 = 97.999;
constexpr double kE3 = 164.814, kF3 = 174.614, kG3 = 195.998;

// At tempo 255 a quarter note lasts 60/255 s.
constexpr double kQuarter = 60.0 / 255.0;

struct Expected {
  double hz;
  double quarters;
};

void expect_notes(const Tune& tune, const std::vector<Expected>& expected, double articulation) {
  ASSERT_EQ(tune.notes.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("note " + std::to_string(i));
    const Note& note = tune.notes[i];
    EXPECT_NEAR(note.frequency_hz, expected[i].hz, 0.01);
    EXPECT_NEAR(note.seconds, expected[i].quarters * kQuarter, 1e-9);
    double sounding = expected[i].hz == 0 ? 0 : expected[i].quarters * kQuarter * articulation;
    EXPECT_NEAR(note.sounding_seconds, sounding, 1e-9);
  }
}

TEST(TuneTest, WinTuneIsStaccatoInOctaveThree) {
  Tune tune = parse_tune("mbt255mso3l4eg.e8fg..");
  EXPECT_TRUE(tune.background);
  expect_notes(tune, {{kE3, 1}, {kG3, 1.5}, {kE3, 0.5}, {kF3, 1}, {kG3, 1.75}}, 3.0 / 4.0);
  EXPECT_NEAR(tune.total_seconds(), 5.75 * kQuarter, 1e-9);
}

TEST(TuneTest, LossTuneHasNormalNotesAndTwoHalfRests) {
  Tune tune = parse_tune("mbt255o2c..dd#.cp2p2c..dd#.c.g..");
  EXPECT_TRUE(tune.background);
  expect_notes(tune,
               {{kC2, 1.75},
                {kD2, 1},
                {kDs2, 1.5},
                {kC2, 1},
                {0, 2},
                {0, 2},
                {kC2, 1.75},
                {kD2, 1},
                {kDs2, 1.5},
                {kC2, 1.5},
                {kG2, 1.75}},
               7.0 / 8.0);
}

TEST(TuneTest, UpperCaseReadsLikeLowerCase) {
  EXPECT_EQ(parse_tune("MBT255MSO3L4EG.E8FG..").notes, parse_tune("mbt255mso3l4eg.e8fg..").notes);
}

TEST(TuneTest, DefaultsArePlayedInTheForegroundAtTempo120InOctave4) {
  Tune tune = parse_tune("a");
  EXPECT_FALSE(tune.background);
  ASSERT_EQ(tune.notes.size(), 1u);
  EXPECT_NEAR(tune.notes[0].frequency_hz, 440.0, 1e-9);
  EXPECT_NEAR(tune.notes[0].seconds, 0.5, 1e-9);
  EXPECT_NEAR(tune.notes[0].sounding_seconds, 0.5 * 7 / 8, 1e-9);
}

// A tune's text with its signs spelt out, to name a case after it.
void print_tune(const char* text, std::ostream* os) {
  for (; *text != '\0'; ++text) {
    switch (*text) {
      case '#':
        *os << " sharp ";
        break;
      case '+':
        *os << " plus ";
        break;
      case '-':
        *os << " minus ";
        break;
      case '>':
        *os << " up ";
        break;
      case '<':
        *os << " down ";
        break;
      case '.':
        *os << " dot ";
        break;
      case ' ':
        *os << " space ";
        break;
      case '!':
        *os << " bang ";
        break;
      default:
        *os << *text;
    }
  }
}

// One note per case, every length in default-tempo quarters (0.5 s).
struct NoteCase {
  const char* text;
  double hz;
  double seconds;
  double sounding;
};

void PrintTo(const NoteCase& c, std::ostream* os) { print_tune(c.text, os); }

class SingleNoteTest : public ::testing::TestWithParam<NoteCase> {};

TEST_P(SingleNoteTest, ReadsAsOneNote) {
  const NoteCase& c = GetParam();
  Tune tune = parse_tune(c.text);
  ASSERT_EQ(tune.notes.size(), 1u);
  EXPECT_NEAR(tune.notes[0].frequency_hz, c.hz, 0.01);
  EXPECT_NEAR(tune.notes[0].seconds, c.seconds, 1e-9);
  EXPECT_NEAR(tune.notes[0].sounding_seconds, c.sounding, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Notation, SingleNoteTest,
    ::testing::Values(NoteCase{"o4c", 261.626, 0.5, 0.4375},       // middle C
                      NoteCase{"o3c", 130.813, 0.5, 0.4375},       //
                      NoteCase{"o0c", 16.352, 0.5, 0.4375},        // lowest key
                      NoteCase{"o6b", 1975.533, 0.5, 0.4375},      // highest key
                      NoteCase{"o0c-", 16.352, 0.5, 0.4375},       // no key below: stays
                      NoteCase{"o6b#", 1975.533, 0.5, 0.4375},     // no key above: stays
                      NoteCase{"c+", 277.183, 0.5, 0.4375},        // "+" is a sharp too
                      NoteCase{"d-", 277.183, 0.5, 0.4375},        // flat
                      NoteCase{"o4>c", 523.251, 0.5, 0.4375},      //
                      NoteCase{"o4<c", 130.813, 0.5, 0.4375},      //
                      NoteCase{"o6>c", 1046.502, 0.5, 0.4375},     // no octave above 6
                      NoteCase{"o0<c", 16.352, 0.5, 0.4375},       // nor below 0
                      NoteCase{"n58", 440.0, 0.5, 0.4375},         // note by number
                      NoteCase{"n0", 0, 0.5, 0},                   // rest by number
                      NoteCase{"l8a", 440.0, 0.25, 0.21875},       //
                      NoteCase{"a2", 440.0, 1.0, 0.875},           //
                      NoteCase{"a...", 440.0, 0.9375, 0.8203125},  // each dot adds half the last
                      NoteCase{"mla", 440.0, 0.5, 0.5},            // legato
                      NoteCase{"msmna", 440.0, 0.5, 0.4375},       // back to normal
                      NoteCase{"t60a", 440.0, 1.0, 0.875},         //
                      NoteCase{"p8.", 0, 0.375, 0}),
    testing::CaseName());

TEST(TuneTest, ForegroundMarkerUndoesBackground) {
  EXPECT_FALSE(parse_tune("mbmfc").background);
  EXPECT_TRUE(parse_tune("mfmbc").background);
}

// Odd input is never an error: the tune is whatever can be read from it.
struct OddCase {
  const char* text;
  const char* reads_as;
};

void PrintTo(const OddCase& c, std::ostream* os) { print_tune(c.text, os); }

class OddInputTest : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddInputTest, ReadsAsTheSensiblePart) {
  const OddCase& c = GetParam();
  EXPECT_EQ(parse_tune(c.text).notes, parse_tune(c.reads_as).notes) << '"' << c.text << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Notation, OddInputTest,
    ::testing::Values(OddCase{"c x!z d", "cd"},   // unknown letters and signs skipped
                      OddCase{"#", ""},           // a lone sharp is nothing
                      OddCase{"c#", "c#"},        //
                      OddCase{"c##", "c#"},       // a second sharp is a stray sign
                      OddCase{"o9c", "o6c"},      // octave clamped
                      OddCase{"t10c", "t32c"},    // tempo clamped
                      OddCase{"t999c", "t255c"},  //
                      OddCase{"l0c", "l1c"},      // default length clamped
                      OddCase{"l65c", "l64c"},    //
                      OddCase{"c0", "c"},         // a note's own length out of range
                      OddCase{"c65", "c"},        //   leaves the default
                      OddCase{"p99", "p"},        //
                      OddCase{"n85c", "c"},       // no such note number: ignored
                      OddCase{"mxc", "c"},        // unknown music mode
                      OddCase{"cdo", "cd"},       // trailing octave without number
                      OddCase{"cdt", "cd"},       //
                      OddCase{"cm", "c"},         //
                      OddCase{"o99999999999999999999c", "o6c"},  // huge numbers saturate
                      OddCase{"c99999999999999999999", "c"},     //
                      OddCase{"t99999999999999999999c", "t255c"}),
    testing::CaseName());

TEST(TuneTest, EmptyOrUnreadableTuneHasNoNotes) {
  for (const char* text : {"", "mb", "xyz", "...", "t120o4l8", "#-+<>"}) {
    Tune tune = parse_tune(text);
    EXPECT_TRUE(tune.notes.empty()) << '"' << text << '"';
    EXPECT_EQ(tune.total_seconds(), 0) << '"' << text << '"';
  }
}

TEST(TuneTest, EveryByteValueIsSafe) {
  std::string all;
  for (int c = 1; c < 256; ++c) all.push_back(static_cast<char>(c));
  Tune tune = parse_tune(all + all);
  for (const Note& note : tune.notes) {
    EXPECT_GE(note.seconds, 0);
    EXPECT_LE(note.sounding_seconds, note.seconds);
  }
}

}  // namespace
}  // namespace stickworth

// The school's options and its lines in the ledger: what --school and its
// settings take and refuse, and a session's score read back by --history
// as progress by drill.
#include <gtest/gtest.h>

#include "extras/visit_record.h"
#include "options/options.h"
#include "school/drill_session.h"

namespace stickworth {
namespace {

// Argument lists go through parse_options, and the tests read back either the settings filled in
// or the one error text. The ledger tests take a score through its whole path: score_line writes
// the KindScore array as text, school_ledger_line sets it in a line of fields parted by tabs, and
// parse_school_line turns that into marks again, while history_table totals a whole ledger.
// Expected texts are spelled out, so new wording or column widths must be changed here too.
ParsedOptions parse(std::vector<std::string_view> arguments) { return parse_options(arguments); }

TEST(SchoolOptionsTest, TheSchoolTakesItsSettings) {
  const ParsedOptions parsed = parse({"--school", "--drill=place,props", "--level=mixed",
                                      "--answer-time=5", "--layouts=20", "--seed=3", "--plain"});
  // The text after << is evaluated only on failure, when there is an error to dereference.
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const Options& o = parsed.options;
  EXPECT_TRUE(o.school);
  EXPECT_EQ(o.drills, (std::vector<std::string>{"place", "props"}));
  EXPECT_TRUE(o.mixed_amounts);
  EXPECT_EQ(o.answer_seconds, 5);
  EXPECT_EQ(o.layouts, 20);
  const ParsedOptions plain = parse({"--school"});
  EXPECT_FALSE(plain.options.mixed_amounts);
  EXPECT_EQ(plain.options.answer_seconds, 0);
  EXPECT_TRUE(plain.options.drills.empty());
  // Untimed is stored as 0 seconds, the same value as when the setting is left out.
  EXPECT_EQ(parse({"--school", "--answer-time=untimed"}).options.answer_seconds, 0);
}

TEST(SchoolOptionsTest, RefusalsSayWhatWasWrong) {
  struct Case {
    std::vector<std::string_view> arguments;
    const char* error;
  };
  // A value refused is quoted back whole, even when only one name in the list is empty. The last
  // four cases have valid values and are refused for the company they keep.
  const Case cases[] = {
      {{"--school", "--level=hard"}, "--level: the level is unit or mixed, not 'hard'"},
      {{"--school", "--answer-time=4"},
       "--answer-time: an answer's time is untimed, 10, 5 or 3, not '4'"},
      {{"--school", "--drill=place,,props"},
       "--drill: the drills are names parted by commas, not 'place,,props'"},
      {{"--school", "--drill="}, "--drill: the drills are names parted by commas, not ''"},
      {{"--school", "--layouts=0"},
       "--layouts: the number of layouts is a whole number from 1 to "
       "500, not '0'"},
      {{"--drill=place"}, "--drill goes with --school"},
      {{"--answer-time=3"}, "--answer-time goes with --school"},
      {{"--school", "--simulate=pass"}, "--school is a session at the felt, not with --simulate"},
      {{"--school", "--history"}, "--school is a session at the felt, not with --history"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed = parse(c.arguments);
    // ASSERT, since the next line dereferences the error; a case wrongly accepted ends the test
    // there.
    ASSERT_TRUE(parsed.error) << c.error;
    EXPECT_EQ(*parsed.error, c.error);
  }
}

TEST(SchoolLedgerTest, ASessionsLineReadsBackAsItsMarks) {
  std::array<KindScore, kDrillKinds> scores{};
  // Sorted, the times are 2.9, 3.0, 3.1, 3.1, 3.2 and 4.0, so the median is 3.1; their mean would
  // print as 3.2.
  scores[static_cast<std::size_t>(DrillKind::kPlace)] = {
      .answered = 6, .right = 5, .seconds = {3.0, 3.2, 2.9, 4.0, 3.1, 3.1}};
  scores[static_cast<std::size_t>(DrillKind::kWhatRollDoes)] = {
      .answered = 1, .right = 0, .seconds = {12.5}};
  const std::string line = school_ledger_line("2027-01-04 10:00:00", 7, score_line(scores));
  EXPECT_EQ(line, "2027-01-04 10:00:00\tschool\t7\tplace 5/6 3.1s roll 0/1 12.5s\n");
  // The marks' kinds lie within the line read.
  const std::string read = line.substr(0, line.size() - 1);
  // The kinds would dangle if the shortened line were passed as a temporary, hence the named copy.
  const auto marks = parse_school_line(read);
  ASSERT_TRUE(marks);
  ASSERT_EQ(marks->size(), 2u);
  EXPECT_EQ((*marks)[0].kind, "place");
  EXPECT_EQ((*marks)[0].right, 5);
  EXPECT_EQ((*marks)[0].answered, 6);
  EXPECT_DOUBLE_EQ((*marks)[0].median_seconds, 3.1);
  EXPECT_EQ((*marks)[1].kind, "roll");
  EXPECT_DOUBLE_EQ((*marks)[1].median_seconds, 12.5);
}

TEST(SchoolLedgerTest, DamagedSchoolLinesAreNotSessions) {
  // Each line departs from a good one in a single place. The score 0/0 passes a check that right
  // is not above answered, and nan passes a test for seconds below zero, so both need refusing on
  // their own.
  for (const char* line : {
           "2027-01-04 10:00:00\tschool\t7\t",
           "2027-01-04 10:00:00\tschool\t\tplace 5/6 3.1s",
           "2027-01-04 10:00:00\tschool\tx\tplace 5/6 3.1s",
           "2027-01-04 10:00:00\tschool\t7\tplace 7/6 3.1s",
           "2027-01-04 10:00:00\tschool\t7\tplace 5/6 3.1",
           "2027-01-04 10:00:00\tschool\t7\tplace 5/6 -3.1s",
           "2027-01-04 10:00:00\tschool\t7\tplace 5/6 nans",
           "2027-01-04 10:00:00\tschool\t7\tplace 5/6 3.1s extra",
           "2027-01-04 10:00:00\tschool\t7\tplace 0/0 3.1s",
           "2027-13-04 10:00:00\tschool\t7\tplace 5/6 3.1s",
           "2027-01-04 10:00:00\tschools\t7\tplace 5/6 3.1s",
       }) {
    EXPECT_FALSE(parse_school_line(line)) << line;
  }
}

TEST(SchoolLedgerTest, TheHistoryShowsProgressByDrillBesideTheVisits) {
  // Place adds up 2/6 and 6/6 to 8/12 over two sessions. The last line claims 9 right of 6, so it
  // counts as damaged and adds to neither sessions nor answers.
  std::string text =
      "2027-01-02 20:00:00\t3\t10\t100\t20\t30\t-10\twalked away\n"
      "2027-01-03 10:00:00\tschool\t7\tplace 2/6 6.0s props 3/3 2.0s\n"
      "2027-01-04 10:00:00\tschool\t8\tplace 6/6 2.5s\n"
      "2027-01-04 10:00:00\tschool\t8\tplace 9/6 2.5s\n";
  const std::string history = history_table(text);
  EXPECT_TRUE(history.starts_with("1 visit (1 walked away, 0 broke)")) << history;
  // Props was drilled once, so its first and last columns show the same session.
  EXPECT_NE(history.find("The dealer's school, 2 sessions (right answers and median time by "
                         "drill):\n"
                         "Drill  Sessions  Right      First  Last\n"
                         "place         2   8/12  2/6 6.0 s  6/6 2.5 s\n"
                         "props         1    3/3  3/3 2.0 s  3/3 2.0 s\n"),
            std::string::npos)
      << history;
  EXPECT_TRUE(history.ends_with("1 damaged line was skipped.\n")) << history;
  // A ledger of school sessions alone has no visits to total.
  EXPECT_TRUE(history_table("2027-01-04 10:00:00\tschool\t8\tplace 6/6 2.5s\n")
                  .starts_with("No visits in the ledger yet.\n\nThe dealer's school, 1 session"));
}

}  // namespace
}  // namespace stickworth

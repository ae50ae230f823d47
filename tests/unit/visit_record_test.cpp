/*
 * Checks the account of a finished visit along its whole path: scripted play ends in a record, the
 * record becomes a printed summary or one tab-separated ledger line, and ledger lines are parsed
 * back and totalled into a history. Only the two fixture tests play a game; the summary tests
 * start from records that visit_of fills by hand, and the parser and history tests also take raw
 * text. Amounts are dollars in a VisitRecord but cents in a LedgerVisit, so expected values change
 * scale between them. A damaged line is counted and skipped, and the lines after it are still
 * read.
 */
#include "extras/visit_record.h"

#include <chrono>
#include <string>

#include "play/game_flow.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class VisitRecordTest : public TableTest {
 protected:
  // With no seed given, the clock's four figures are added up to make one, here 18 + 9 + 30 + 15 =
  // 72, so the clock must be set before start_up.
  void SetUp() override { io.set_local_time(LocalTime{18, 9, 30, 15}); }
};

// $10 on the pass line rides on a point of 4 when the player walks away
// after three minutes of thought at the menu.
TEST_F(VisitRecordTest, WalkingAwayLeavesTheBetsOnTheTableOutOfWhatIsTakenHome) {
  // The two n's answer the opening questions, F2 with 10 and Enter bets on the pass line, F1
  // rolls, Esc leaves the table and q ends the last page.
  io.answer({'n', 'n', key::f(2), '1', '0', key::kEnter, key::f(1), key::kEsc, 'q'});
  // The first draw of a visit sets the waitress's first break, so this value has to be queued
  // before the dice.
  rng.push(0.5f);
  rng.push_roll(1, 3);
  bool thought = false;
  io.on_key_wait = [&] {
    // The three minutes are added at the first key wait after the roll. The flag is set only
    // afterwards and then stays set, so the later waits, where total_rolls is still 1, add nothing
    // more.
    if (!thought && g.s.total_rolls == 1) io.advance(std::chrono::minutes(3));
    thought = thought || g.s.total_rolls == 1;
  };
  start_up(g);

  const VisitRecord visit = record_of_visit(g);
  EXPECT_EQ(visit.seed, 18 + 9 + 30 + 15);
  EXPECT_EQ(visit.rolls, 1);
  EXPECT_EQ(visit.wagered, 10);
  // The $10 bet has left the bankroll, so 500 - 10 = 490 goes home. The net is measured on that
  // figure alone: 490 - 500 = -10, even though the bet was never settled.
  EXPECT_EQ(visit.taken_home, 490);
  EXPECT_EQ(visit.left_on_table, 10);
  EXPECT_EQ(visit.net, -10);
  EXPECT_EQ(visit.minutes, 3);
  EXPECT_FALSE(visit.broke);
}

TEST_F(VisitRecordTest, LosingEverythingIsABrokeEnding) {
  // There is no Esc here: with the whole $500 lost on the field the visit ends by itself, and q
  // answers the last key wait.
  io.answer({'n', 'n', key::f(5), '5', '0', '0', key::kEnter, key::f(1), 'q'});
  rng.push(0.5f);
  rng.push_roll(3, 3);  // the field loses on 6
  start_up(g);

  const VisitRecord visit = record_of_visit(g);
  EXPECT_TRUE(visit.broke);
  EXPECT_EQ(visit.lost, 500);
  EXPECT_EQ(visit.taken_home, 0);
  EXPECT_EQ(visit.net, -500);
  EXPECT_EQ(visit.minutes, 0);
}

// Fills a record without playing. Nothing checks that the figures agree with one another, so a
// case can set won, lost and broke independently of the money taken home.
VisitRecord visit_of(int seed, int rolls, float wagered, float won, float lost, float home,
                     float on_table, long minutes, bool broke) {
  VisitRecord visit;
  visit.when = "2026-12-18 17:29:30";
  visit.seed = seed;
  visit.rolls = rolls;
  visit.wagered = wagered;
  visit.won = won;
  visit.lost = lost;
  visit.taken_home = home;
  visit.left_on_table = on_table;
  // The net comes from the $500 every visit here starts with, not from won and lost: 435 taken
  // home gives -65, and 490 with $10 still on the table gives -10 although nothing was won or
  // lost.
  visit.net = home - 500;
  visit.minutes = minutes;
  visit.broke = broke;
  return visit;
}

struct SummaryCase {
  const char* name;
  VisitRecord visit;
  // An empty optional means the ledger was written; a text adds a second line to the summary that
  // quotes it.
  std::optional<std::string> ledger_problem;
  std::string text;
};

// GoogleTest finds this overload through the namespace of SummaryCase and prints the name in its
// reports instead of the raw bytes of the struct.
void PrintTo(const SummaryCase& c, std::ostream* out) { *out << c.name; }

class VisitSummary : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(VisitSummary, SaysHowTheVisitWent) {
  EXPECT_EQ(visit_summary(GetParam().visit, GetParam().ledger_problem), GetParam().text);
}

// The cases cover the wording that depends on the figures: "roll" for exactly one, "under a
// minute" for zero minutes, a net of zero without a sign, cents only when there are some, and the
// bets left on the table only when they are not zero. The name becomes part of the test's name, so
// it must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Visits, VisitSummary,
    ::testing::Values(
        SummaryCase{"ALoss", visit_of(61, 37, 420, 95, 160, 435, 0, 12, false), std::nullopt,
                    "STICKWORTH: 37 rolls in 12 min; wagered $420, won $95, lost $160; leaving "
                    "with $435 (net -$65); seed 61.\n"},
        SummaryCase{"AGain", visit_of(7, 2, 20, 30, 0, 530, 0, 1, false), std::nullopt,
                    "STICKWORTH: 2 rolls in 1 min; wagered $20, won $30, lost $0; leaving with "
                    "$530 (net +$30); seed 7.\n"},
        SummaryCase{"NothingMoved", visit_of(5, 0, 0, 0, 0, 500, 0, 0, false), std::nullopt,
                    "STICKWORTH: 0 rolls in under a minute; wagered $0, won $0, lost $0; leaving "
                    "with $500 (net $0); seed 5.\n"},
        SummaryCase{"BetsLeftOnTheTable", visit_of(9, 1, 10, 0, 0, 490, 10, 0, false), std::nullopt,
                    "STICKWORTH: 1 roll in under a minute; wagered $10, won $0, lost $0; leaving "
                    "with $490 ($10 left on the table, net -$10); seed 9.\n"},
        SummaryCase{"Cents", visit_of(9, 3, 25, 12.5f, 0, 512.5f, 0, 2, false), std::nullopt,
                    "STICKWORTH: 3 rolls in 2 min; wagered $25, won $12.50, lost $0; leaving "
                    "with $512.50 (net +$12.50); seed 9.\n"},
        SummaryCase{"TheLedgerCouldNotBeWritten", visit_of(3, 1, 500, 0, 500, 0, 0, 0, true),
                    "/home/x/.local/state/stickworth: Permission denied",
                    "STICKWORTH: 1 roll in under a minute; wagered $500, won $0, lost $500; "
                    "leaving with $0 (net -$500); seed 3.\n"
                    "STICKWORTH: the ledger could not be written: "
                    "/home/x/.local/state/stickworth: Permission denied.\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The line mode's summary: the net in words, no line past 80 columns even
// for the longest figures.
TEST(VisitSummary, TheLineModeSaysItInShortLinesAndTheNetInWords) {
  EXPECT_EQ(spoken_visit_summary(visit_of(61, 37, 420, 95, 160, 435, 0, 12, false)),
            "Stickworth: 37 rolls in 12 min.\nWagered $420, won $95, lost $160.\n"
            "Leaving with $435, down $65; seed 61.\n");
  EXPECT_EQ(spoken_visit_summary(visit_of(7, 2, 20, 30, 0, 530, 0, 1, false)),
            "Stickworth: 2 rolls in 1 min.\nWagered $20, won $30, lost $0.\n"
            "Leaving with $530, up $30; seed 7.\n");
  // A float cannot hold 99999999.5 and rounds it to 100000000, which makes those figures nine
  // digits long. 9999.5 is held exactly, so the net is exactly 9999.5 - 500 = 9499.5.
  const std::string longest = spoken_visit_summary(visit_of(
      2147483647, 99999999, 99999999.5f, 99999999.5f, 99999999.5f, 9999.5f, 9999.5f, 99999, false));
  EXPECT_NE(longest.find(", $9999.50 left on the table, up $9499.50; seed 2147483647.\n"),
            std::string::npos)
      << longest;
  std::istringstream lines(longest);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80u) << line;
}

TEST(Ledger, ALineReadsBackAsTheVisitItRecords) {
  // The broke flag is set although $435.50 goes home, which shows that the ending in the line is
  // taken from the flag and not worked out from the money.
  const VisitRecord visit = visit_of(2147483647, 37, 420, 95.5f, 160, 435.5f, 0, 12, true);
  const std::string line = ledger_line(visit);
  // Eight fields: time, seed, rolls, wagered, won, lost, net and ending. Whole dollars are written
  // without a point, other amounts with two decimals. Minutes, money taken home and bets left on
  // the table are not stored, so they cannot be read back.
  EXPECT_EQ(line, "2026-12-18 17:29:30\t2147483647\t37\t420\t95.50\t160\t-64.50\tbroke\n");
  // The parser takes a line without its line feed, so the last character is cut off first.
  const std::string without_end = line.substr(0, line.size() - 1);
  const std::optional<LedgerVisit> back = parse_ledger_line(without_end);
  ASSERT_TRUE(back);
  EXPECT_EQ(back->when, visit.when);
  EXPECT_EQ(back->seed, visit.seed);
  EXPECT_EQ(back->rolls, visit.rolls);
  // Parsed amounts are in cents: $420 reads back as 42000, and the net of -64.50 as -6450.
  EXPECT_EQ(back->wagered, 42000);
  EXPECT_EQ(back->won, 9550);
  EXPECT_EQ(back->lost, 16000);
  EXPECT_EQ(back->net, -6450);
  EXPECT_TRUE(back->broke);
  const std::string walked = ledger_line(visit_of(1, 0, 0, 0, 0, 500, 0, 0, false));
  EXPECT_TRUE(walked.ends_with("\twalked away\n")) << walked;
  const std::optional<LedgerVisit> walked_back =
      parse_ledger_line(walked.substr(0, walked.size() - 1));
  ASSERT_TRUE(walked_back);
  EXPECT_FALSE(walked_back->broke);
}

// What a hand, another program or a calendar may leave that is still a
// visit the game wrote.
TEST(Ledger, ALineTakenThroughAnotherSystemIsStillAVisit) {
  // A single decimal counts as tenths, so 95.5 is 9550 cents, and one CR at the very end is
  // dropped. The net of -65 does not match 95.5 - 160 = -64.5, yet the line is accepted: the
  // parser does not check the sums.
  const std::string line = "2024-02-29 23:59:60\t61\t37\t420\t95.5\t160\t-65\tbroke\r";
  const std::optional<LedgerVisit> with_cr = parse_ledger_line(line);
  ASSERT_TRUE(with_cr) << "a CR LF line end";
  EXPECT_EQ(with_cr->when, "2024-02-29 23:59:60") << "a leap day and a leap second";
  EXPECT_EQ(with_cr->won, 9550);
  EXPECT_TRUE(with_cr->broke);
}

struct DamagedCase {
  const char* name;
  std::string line;
};

void PrintTo(const DamagedCase& c, std::ostream* out) { *out << c.name; }

class DamagedLedgerLines : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedLedgerLines, AreNotVisits) { EXPECT_FALSE(parse_ledger_line(GetParam().line)); }

// Several cases sit just past a limit that a good line may touch: seed 2147483648 is one more than
// the largest accepted in the round trip, 2024-02-30 is the day after a valid leap day, and three
// decimals are one more than the writer uses. The forms "4e2" and "nan" would pass a general
// floating-point parser, so amounts need a stricter one. A CR is refused anywhere but at the end
// of the line.
INSTANTIATE_TEST_SUITE_P(
    Ledger, DamagedLedgerLines,
    ::testing::Values(
        DamagedCase{"Empty", ""}, DamagedCase{"CutShort", "2026-12-18 17:29:30\t61\t37\t420\t95"},
        DamagedCase{"OneFieldTooMany", "2026-12-18 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke\tx"},
        DamagedCase{"SpacesForTabs", "2026-12-18 17:29:30 61 37 420 95 160 -65 broke"},
        DamagedCase{"NoDate", "yesterday\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"SeedZero", "2026-12-18 17:29:30\t0\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"SeedTooLarge",
                    "2026-12-18 17:29:30\t2147483648\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"NegativeRolls", "2026-12-18 17:29:30\t61\t-1\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"NegativeWager", "2026-12-18 17:29:30\t61\t37\t-420\t95\t160\t-65\tbroke"},
        DamagedCase{"AmountNotANumber", "2026-12-18 17:29:30\t61\t37\t420\t9x\t160\t-65\tbroke"},
        DamagedCase{"NetNotANumber", "2026-12-18 17:29:30\t61\t37\t420\t95\t160\tnan\tbroke"},
        DamagedCase{"UnknownEnding", "2026-12-18 17:29:30\t61\t37\t420\t95\t160\t-65\tleft"},
        DamagedCase{"MonthThirteen", "2026-13-18 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"MonthZero", "2026-00-18 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"ThirtiethOfFebruary", "2024-02-30 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"LeapDayOfACommonYear",
                    "2026-02-29 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"ThirtyFirstOfApril", "2026-04-31 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"DayZero", "2026-12-00 17:29:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"HourTwentyFour", "2026-12-18 24:00:00\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"MinuteSixty", "2026-12-18 17:60:30\t61\t37\t420\t95\t160\t-65\tbroke"},
        DamagedCase{"AFigureTooLargeToHold",
                    "2026-12-18 17:29:30\t61\t37\t100000000000000000000000000000\t95\t160\t-"
                    "65\tbroke"},
        DamagedCase{"ThreeDecimals", "2026-12-18 17:29:30\t61\t37\t420.125\t95\t160\t-65\tbroke"},
        DamagedCase{"APointWithoutCents", "2026-12-18 17:29:30\t61\t37\t420.\t95\t160\t-65\tbroke"},
        DamagedCase{"AnExponent", "2026-12-18 17:29:30\t61\t37\t4e2\t95\t160\t-65\tbroke"},
        DamagedCase{"ACarriageReturnInside",
                    "2026-12-18 17:29:30\t61\t37\t420\r\t95\t160\t-65\tbroke"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Ledger, TheHistoryTotalsEveryVisitAndShowsTheLastTen) {
  std::string text;
  for (int i = 1; i <= 12; ++i) {
    // The visits differ only in seed, date and ending, so the totals are twelve times one line: 12
    // x 10 = 120 rolls, 12 x $100 = $1200 wagered and 12 x -$10 = -$120 net. Only the twelfth is
    // broke.
    VisitRecord visit = visit_of(i, 10, 100, 20, 30, 490, 0, 0, i == 12);
    visit.when = "2026-12-" + std::string(i < 10 ? "0" : "") + std::to_string(i) + " 20:00:00";
    text += ledger_line(visit);
    // The bad line stands in the middle, so the eight good visits after it are counted only if
    // reading goes on.
    if (i == 4) text += "damaged\n";
  }
  text += "2026-12-13 20:00:00\t13\t10";  // cut short by a crash: no line end
  const std::string history = history_table(text);
  EXPECT_EQ(history.substr(0, history.find('\n')),
            "12 visits (11 walked away, 1 broke): 120 rolls; wagered $1200, won $240, lost $360; "
            "net -$120.");
  // Of twelve visits the last ten are those of days 3 to 12, oldest first, so day 3 must follow
  // the heading directly.
  EXPECT_NE(
      history.find("The last 10 visits:\n"
                   "When                 Seed  Rolls  Wagered  Won  Lost   Net  Ended\n"
                   "2026-12-03 20:00:00     3     10     $100  $20   $30  -$10  walked away\n"),
      std::string::npos)
      << history;
  EXPECT_EQ(history.find("2026-12-02"), std::string::npos);
  EXPECT_NE(history.find("2026-12-12 20:00:00    12     10     $100  $20   $30  -$10  broke\n"),
            std::string::npos)
      << history;
  // The two are the line after visit 4 and the unfinished last one, which is examined even though
  // it has no line feed.
  EXPECT_TRUE(history.ends_with("\n2 damaged lines were skipped.\n")) << history;
}

TEST(Ledger, TheLifetimeTotalsKeepEveryCent) {
  std::string text;
  for (int i = 0; i < 1000; ++i) {
    // Neither 1234.56 nor 5.83 has an exact binary fraction, so adding them a thousand times as
    // floats would drift. In cents the sums are exact: 123456 x 1000 is $1234560 and 583 x 1000 is
    // $5830.
    text += "2026-12-18 17:29:30\t1\t1\t1234.56\t5.83\t0\t5.83\twalked away\n";
  }
  const std::string history = history_table(text);
  EXPECT_EQ(history.substr(0, history.find('\n')),
            "1000 visits (1000 walked away, 0 broke): 1000 rolls; wagered $1234560, won $5830, "
            "lost $0; net +$5830.");
}

// Each figure fits, but the second line's would take the lifetime total
// past what it can hold: that line is damaged, and the total stays exact.
TEST(Ledger, AFigureTooLargeToAddIsADamagedLine) {
  // In cents this is 9 x 10^18, just below the signed 64-bit limit of about 9.22 x 10^18, so one
  // such figure fits and two do not.
  const std::string huge =
      "2026-12-18 17:29:30\t1\t1\t90000000000000000\t0\t0\t-"
      "90000000000000000\tbroke\n";
  // The one-cent visit after the refused line shows that none of the refused line's figures were
  // added: the totals are the first line plus 0.01, with 2 rolls and 2 visits.
  const std::string history =
      history_table(huge + huge + "2026-12-19 17:29:30\t2\t1\t0.01\t0\t0\t-0.01\tbroke\n");
  EXPECT_EQ(history.substr(0, history.find('\n')),
            "2 visits (0 walked away, 2 broke): 2 rolls; wagered $90000000000000000.01, won $0, "
            "lost $0; net -$90000000000000000.01.")
      << history;
  EXPECT_TRUE(history.ends_with("\n1 damaged line was skipped.\n")) << history;
}

TEST(Ledger, ALineTooLongToBeAVisitIsDamaged) {
  VisitHistory history;
  history.add(std::nullopt);  // as the reader hands on a line too long to hold
  // The leading zeros leave the wager worth only 5 and the line has its eight fields, so its
  // length is what makes it damaged.
  history.add("2026-12-18 17:29:30\t1\t1\t" + std::string(kLongestLedgerLine, '0') +
              "5\t0\t0\t-5\tbroke");
  EXPECT_EQ(history.table(), "No visits in the ledger yet.\n2 damaged lines were skipped.\n");
}

TEST(Ledger, AHistoryWithoutVisitsSaysSo) {
  // Empty text holds no lines at all, so it adds no damaged line, although an empty line given to
  // the parser is not a visit.
  EXPECT_EQ(history_table(""), "No visits in the ledger yet.\n");
  EXPECT_EQ(history_table("garbage\n"),
            "No visits in the ledger yet.\n1 damaged line was skipped.\n");
}

}  // namespace
}  // namespace stickworth::testing

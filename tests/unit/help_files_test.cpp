/*
 * Checks how instructions, help topics and stored messages are read from pairs of text and index
 * files and drawn on the screen. A test first puts its files into the scripted platform io and
 * queues the keys, then calls a show function on the game g, which uses up those keys while it
 * runs. The result is read from g.screen, and what was visible only during the call from the
 * recorded frames. The suites for damaged files start from a good pair, spoil it in one way and
 * expect one complaint. The last suite loads the built files from disk instead.
 */
#include "extras/help_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "extras/help_file_format.h"
#include "game/console.h"
#include "simulator/sha256.h"
#include "support/help_file_bytes.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

namespace fmt = help_format;

// Both ends are included, and every line, the last one too, ends in CR LF. Tests that need the
// last visible byte therefore step back over two bytes.
std::string numbered_lines(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) out += "Line " + std::to_string(n) + "\r\n";
  return out;
}

std::string trimmed(std::string text) {
  // For a row of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text is
  // erased. Leading blanks are kept, which lets a test check the column a heading starts in.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// A help index of 21 records, all pointing at the same range.
std::string help_index(int first, int last) {
  // Topic n lies in record n + 1, so 21 records reach up to topic 20. At 84 bytes for the index, a
  // record takes 4.
  std::string index;
  for (int r = 1; r <= 21; ++r) index += index_record(first, last);
  return index;
}

class HelpFilesTest : public TableTest {
 protected:
  // Recording starts once the table is open, because tests such as those of the stored messages
  // compare the whole list of recorded rows, and the opening of the table has no place in it.
  void SetUp() override {
    open_table();
    record_frames();
  }
  // Pages are counted from 0: the table is on page 0, and the instructions and help topics are
  // drawn on page 1.
  const Page& second_page() const { return g.screen.pages[1]; }
  std::string second_row(int r) const { return trimmed(second_page().row_text(r)); }
  // Searches every recorded frame, so it also finds text that was erased again before the show
  // function returned.
  bool any_frame_row(int r, const std::string& text) const {
    for (const Page& frame : frames) {
      if (trimmed(frame.row_text(r)) == text) return true;
    }
    return false;
  }
  // Both rows are included. EXPECT lets the loop go on, so one run names all the rows with
  // leftovers.
  void expect_rows_empty(const Page& page, int from, int to) const {
    for (int r = from; r <= to; ++r) EXPECT_EQ(trimmed(page.row_text(r)), "") << "row " << r;
  }
};

// --- The opening instructions ---

class InstructionsTest : public HelpFilesTest {
 protected:
  // The table has to be open before the pages are switched. With page 1 both written and shown,
  // the instructions land on the page that second_page() reads.
  void SetUp() override {
    HelpFilesTest::SetUp();
    set_pages(g, 1, 1);  // as start-up leaves it
  }
  // The instructions are read with the index that belongs to them; every
  // topic here is empty.
  void install(const std::string& text) {
    // The index range 1 to 0, with its last byte before its first, stands for an empty topic. It
    // fits whatever text is installed, so these tests can vary the text freely.
    io.set_data_file(fmt::kHelpTextFile, text);
    io.set_data_file(fmt::kHelpIndexFile, help_index(1, 0));
  }
};

TEST_F(InstructionsTest, AFullPageAsksForMoreEvenWhenTheEndMarkFollows) {
  install(numbered_lines(1, 22) + "~\r\n" + "Topic text\r\n");
  // The y answers the More question and the k ends the key wait at the closing prompt; both have
  // to be queued before the call.
  io.answer({'y', 'k'});
  show_instructions(g);

  // While the question waited, the page held lines 1-22 and the question.
  bool asked = false;
  for (const Page& frame : frames) {
    // substr counts from 0 and at() from 1, so offset 4 here and column 5 below are the same cell.
    // The 20 characters include the blank after the last dash.
    if (frame.row_text(25).substr(4, 20) == "--- More (y/n)? --- ") {
      asked = true;
      EXPECT_EQ(trimmed(frame.row_text(1)), "Line 1");
      EXPECT_EQ(trimmed(frame.row_text(22)), "Line 22");
      EXPECT_EQ(frame.at(25, 5).fg, 11);
      EXPECT_EQ(frame.at(25, 5).bg, 1);
      break;
    }
  }
  EXPECT_TRUE(asked);
  // The y brings an empty page with the closing prompt.
  expect_rows_empty(second_page(), 1, 24);
  // The end mark was already next when the question was asked, so the new page has no text, yet
  // the closing prompt still comes and takes the second key.
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  EXPECT_EQ(io.keys_left(), 0u);
}

// A click answers the More question yes and the key wait after it.
TEST_F(InstructionsTest, AClickGoesOnAtMoreAndEndsTheKeyWait) {
  install(numbered_lines(1, 22) + "~\r\n");
  // The first click is on the row of the question and the second far from the prompt.
  io.answer({Key::click(25, 10), Key::click(1, 1)});
  show_instructions(g);
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(InstructionsTest, AnsweringNoClearsThePageAndEndsWithoutAKeyWait) {
  install(numbered_lines(1, 30) + "~\r\n");
  // Only one key is queued, and the closing prompt must not be in any frame: a no leaves at once,
  // where a yes would lead to one more wait.
  io.answer('n');
  show_instructions(g);
  expect_rows_empty(second_page(), 1, 25);
  EXPECT_EQ(second_page().at(1, 1).bg, 1);
  EXPECT_FALSE(any_frame_row(25, "Hit any key to continue..."));
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(InstructionsTest, TheSecondPageStartsOnAClearedPage) {
  // Lines of the first page are long, so that leftovers would show.
  std::string text;
  for (int n = 1; n <= 22; ++n) text += std::string(70, 'x') + "\r\n";
  // A line that begins with ~ ends the instructions even when more text follows on it. Neither
  // that line nor the one after it may show, so rows 3 to 24 stay empty.
  text += "Page two\r\nLast line\r\n~ the end mark\r\nAfter the mark\r\n";
  install(text);
  // The capital Y is taken as a yes too.
  io.answer({'Y', 'k'});
  show_instructions(g);
  EXPECT_EQ(second_row(1), "Page two");
  EXPECT_EQ(second_row(2), "Last line");
  expect_rows_empty(second_page(), 3, 24);
  EXPECT_TRUE(shows(25, 1, "Hit any key to continue...", 7, 1));
}

TEST_F(InstructionsTest, ALineWiderThanTheScreenIsCutAtItsEdge) {
  // The line has 4541 characters. All beyond column 80 is dropped and not wrapped, and the next
  // text line goes on row 2 directly; a help topic leaves an empty row there.
  install(std::string(80, 'a') + std::string(4461, 'b') + "\r\nNext\r\n~\r\n");
  io.answer('k');
  show_instructions(g);
  EXPECT_EQ(second_row(1), std::string(80, 'a'));
  EXPECT_EQ(second_row(2), "Next");
  expect_rows_empty(second_page(), 3, 24);
}

TEST_F(InstructionsTest, AFileThatFailsItsChecksIsNamedAndNeverShown) {
  // The text is checked as a whole before any of it is drawn, so even the first line, which could
  // be read, must not appear. The complaint takes row 1 and the usual prompt and key wait follow.
  install("Never shown\r\nNor this");  // no end mark
  io.answer('k');
  show_instructions(g);
  EXPECT_EQ(second_row(1), "The file stikwrth.hlp is damaged: the instructions have no end mark.");
  expect_rows_empty(second_page(), 2, 24);
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  EXPECT_EQ(io.keys_left(), 0u);
}

// --- Help topics ---

// Topics other than 5 cover "Other"; the end mark comes first.
const std::string kTextStart = "~\r\nOther\r\n";
// Bytes are counted from 1 and a range leaves out the final line end. The ~ and its CR LF are
// bytes 1 to 3, "Other" is 4 to 8 and its CR LF 9 and 10, so a body placed after kTextStart begins
// at byte 11.
constexpr int kOtherFirst = 4;
constexpr int kOtherLast = 8;

class HelpTopicTest : public HelpFilesTest {
 protected:
  Page table_before;

  void SetUp() override {
    HelpFilesTest::SetUp();
    // Taken before any help is shown, so that a topic can be proved to leave the table's page as
    // it was.
    table_before = g.screen.pages[0];
  }
  // Topic 5 (record 6) covers the given range of kTextStart + body.
  void install(const std::string& body, int first, int last) {
    io.set_data_file(fmt::kHelpIndexFile, topic_index(first, last));
    io.set_data_file(fmt::kHelpTextFile, kTextStart + body);
  }
  // All records but the sixth get the valid range of "Other", because the whole index is checked
  // even when only topic 5 is asked for.
  static std::string topic_index(int first, int last, int records = 21) {
    std::string index;
    for (int r = 1; r <= records; ++r) {
      index += r == 6 ? index_record(first, last) : index_record(kOtherFirst, kOtherLast);
    }
    return index;
  }
  // Byte number (from 1) of the first byte of the body.
  static int body_byte(std::size_t at) { return static_cast<int>(kTextStart.size() + at + 1); }
  void show_topic(int topic) {
    // The key goes in first, as show_help_topic waits for it before it returns.
    io.answer('k');
    show_help_topic(g, topic);
  }
  // Page 1 keeps the help after the return to page 0, so its prompt can still be checked here.
  // This prompt has a blank before the dots, unlike the one that closes the instructions.
  void expect_back_on_the_table() {
    EXPECT_EQ(g.screen.write_page, 0);
    EXPECT_EQ(g.screen.shown_page, 0);
    EXPECT_EQ(g.screen.pages[0].cells, table_before.cells);
    EXPECT_EQ(io.keys_left(), 0u);
    EXPECT_EQ(trimmed(second_page().row_text(25)), "Hit any key to continue ...");
    EXPECT_EQ(second_page().at(25, 1).fg, 11);
  }
};

TEST_F(HelpTopicTest, ShowsItsRangeOneScreenLinePerTextLine) {
  const std::string body = "First line\r\nSecond\r\n\r\nFourth\r\nNot this\r\n";
  // The range ends on the h of "Fourth": the CR after it is at offset 28, so the last byte is
  // offset 27 of the body. The index gets 11 to 38, and "Not this" lies outside.
  install(body, body_byte(0), body_byte(body.find("\r\nNot") - 1));
  show_topic(5);
  EXPECT_EQ(second_row(1), "First line");
  EXPECT_EQ(second_row(2), "Second");
  EXPECT_EQ(second_row(3), "");
  EXPECT_EQ(second_row(4), "Fourth");
  expect_rows_empty(second_page(), 5, 24);
  EXPECT_EQ(second_page().at(1, 1).fg, 7);
  EXPECT_EQ(second_page().at(1, 1).bg, 1);
  // The help page was on display while the key was awaited.
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(trimmed(frames.back().row_text(1)), "First line");
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, ARangeWithFirstAfterLastShowsOnlyThePrompt) {
  // The range is 12 to 11. A first byte after the last means an empty topic and not a damaged
  // index, so no complaint is expected.
  install("Text\r\n", body_byte(1), body_byte(0));
  show_topic(5);
  expect_rows_empty(second_page(), 1, 24);
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, ALongTopicScrollsAndThePromptComesAfterTheScrolling) {
  const std::string lines = numbered_lines(1, 30);
  install(lines, body_byte(0), body_byte(lines.size() - 3));
  show_topic(5);
  // 29 line feeds: from the 24th on each one scrolls rows 1-24 once.
  EXPECT_EQ(second_row(1), "Line 7");
  EXPECT_EQ(second_row(24), "Line 30");
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, ALineWiderThanTheScreenIsCutAtItsEdge) {
  const std::string body = std::string(80, 'a') + std::string(4461, 'b') + "\r\nNext\r\n";
  install(body, body_byte(0), body_byte(body.size() - 3));
  show_topic(5);
  EXPECT_EQ(second_row(1), std::string(80, 'a'));
  EXPECT_EQ(second_row(2), "");  // the 80th column already moved the cursor on
  EXPECT_EQ(second_row(3), "Next");
  expect_rows_empty(second_page(), 4, 24);
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, EveryCallReadsTheFilesAgain) {
  install("Old text\r\n", body_byte(0), body_byte(7));
  show_topic(5);
  EXPECT_EQ(second_row(1), "Old text");
  // Only the text is replaced. "New text" is as long as "Old text", eight bytes, so the range 11
  // to 18 in the old index still fits; text kept from the first call would show here.
  io.set_data_file(fmt::kHelpTextFile, kTextStart + "New text\r\n");
  show_topic(5);
  EXPECT_EQ(second_row(1), "New text");
}

// The damage is a plain function pointer, so the lambdas in the table may not capture anything and
// get the platform as their argument.
struct DamagedTopic {
  const char* name;
  void (*damage)(ScriptedPlatform&);
  const char* complaint;  // all that the page shows above the prompt
};

// The good pair the damage is done to: topic 5 is "Shown part".
const std::string kShownPart = kTextStart + "Shown part\r\n";

// Topic 5 is the sixth record, hence the offset of five records. The other records keep the range
// of "Other", so topic 5 is the only one that can be out of place.
void point_topic_5_at(ScriptedPlatform& p, int first, int last) {
  std::string index = help_index(kOtherFirst, kOtherLast);
  index.replace(5 * fmt::kRecordBytes, fmt::kRecordBytes, index_record(first, last));
  p.set_data_file(fmt::kHelpIndexFile, index);
}

void PrintTo(const DamagedTopic& c, std::ostream* os) { *os << c.name; }

// HelpTopicTest already derives from the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class DamagedHelpTopicTest : public HelpTopicTest,
                             public ::testing::WithParamInterface<DamagedTopic> {};

TEST_P(DamagedHelpTopicTest, SaysWhichFileInOneLineAndShowsNothingOfIt) {
  install("Shown part\r\n", body_byte(0), body_byte(9));
  // The damage comes after the good pair is installed and before the topic is shown. Each case
  // changes or removes just what it is about.
  GetParam().damage(io);
  show_topic(5);
  EXPECT_EQ(second_row(1), GetParam().complaint);
  expect_rows_empty(second_page(), 2, 24);
  expect_back_on_the_table();
}

// The good range of topic 5 is 11 to 20, the ten bytes of "Shown part". Starting at 12 or ending
// at 19 cuts the line, and ending at 22 takes in its CR LF; each is refused. In RangePastTheEnd
// the text is only 12 bytes long, so byte 20 does not exist.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHelpTopicTest,
    ::testing::Values(
        DamagedTopic{"IndexMissing",
                     [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.ind"); },
                     "The file stikwrth.ind is missing beside stikwrth.hlp."},
        DamagedTopic{"TextMissing", [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.hlp"); },
                     "The file stikwrth.hlp is missing beside stikwrth.ind."},
        DamagedTopic{"BothMissing",
                     [](ScriptedPlatform& p) {
                       p.remove_data_file("stikwrth.hlp");
                       p.remove_data_file("stikwrth.ind");
                     },
                     "The files stikwrth.hlp and stikwrth.ind are missing."},
        DamagedTopic{"TextTooLarge",
                     [](ScriptedPlatform& p) {
                       // The good text stands in front, and the added bytes alone already reach
                       // the limit of 32769, so the total is over it.
                       p.set_data_file("stikwrth.hlp", kShownPart + std::string(32769, 'x'));
                     },
                     "The file stikwrth.hlp is damaged: it is larger than the 32769 bytes it may "
                     "hold."},
        DamagedTopic{"IndexTooLong",
                     [](ScriptedPlatform& p) {
                       // One byte more than 21 records is enough to be refused.
                       p.set_data_file("stikwrth.ind", help_index(kOtherFirst, kOtherLast) + "x");
                     },
                     "The file stikwrth.ind is damaged: it is larger than the 84 bytes it may "
                     "hold."},
        DamagedTopic{"IndexOfTheMessages",
                     [](ScriptedPlatform& p) {
                       std::string index;
                       // These 48 records make 192 bytes, the size of a message index. Each range
                       // would fit the help text, so the length is what gives the wrong file away.
                       for (int r = 1; r <= 48; ++r) index += index_record(kOtherFirst, kOtherLast);
                       p.set_data_file("stikwrth.ind", index);
                     },
                     "The file stikwrth.ind is damaged: it is larger than the 84 bytes it may "
                     "hold."},
        DamagedTopic{"TextInTheIndex",
                     [](ScriptedPlatform& p) {
                       std::string garbage;
                       while (garbage.size() < 84) garbage += "0123456789";
                       // The digits are cut to exactly 84 bytes, so the length check passes and
                       // the ranges have to fail. The complaint names topic 1, which is record 2,
                       // although record 1 is garbage as well.
                       p.set_data_file("stikwrth.ind", garbage.substr(0, 84));
                     },
                     "The file stikwrth.ind is damaged: its topic 1 does not fit stikwrth.hlp."},
        DamagedTopic{"IndexTooShort",
                     [](ScriptedPlatform& p) {
                       // 23 bytes end in the middle of the sixth record. A short index is reported
                       // with its actual length, a long one only with the limit.
                       p.set_data_file("stikwrth.ind",
                                       help_index(kOtherFirst, kOtherLast).substr(0, 23));
                     },
                     "The file stikwrth.ind is damaged: 23 bytes long, not 84."},
        DamagedTopic{
            "RangePastTheEnd",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.hlp", kTextStart + "Sh"); },
            "The file stikwrth.ind is damaged: its topic 5 does not fit stikwrth.hlp."},
        DamagedTopic{"RangeBeforeTheStart", [](ScriptedPlatform& p) { point_topic_5_at(p, -3, 8); },
                     "The file stikwrth.ind is damaged: its topic 5 does not fit stikwrth.hlp."},
        DamagedTopic{"RangeStartsInALine", [](ScriptedPlatform& p) { point_topic_5_at(p, 12, 20); },
                     "The file stikwrth.ind is damaged: its topic 5 does not fit stikwrth.hlp."},
        DamagedTopic{"RangeEndsInALine", [](ScriptedPlatform& p) { point_topic_5_at(p, 11, 19); },
                     "The file stikwrth.ind is damaged: its topic 5 does not fit stikwrth.hlp."},
        DamagedTopic{"RangeTakesTheLineEnd",
                     [](ScriptedPlatform& p) { point_topic_5_at(p, 11, 22); },
                     "The file stikwrth.ind is damaged: its topic 5 does not fit stikwrth.hlp."},
        DamagedTopic{"AnotherTopicIsOutside",
                     [](ScriptedPlatform& p) {
                       std::string index = help_index(kOtherFirst, kOtherLast);
                       // Record 21 is topic 20, and its end at 900 is far past the 22 bytes of
                       // text. Topic 5 is the one asked for, but one bad record makes the whole
                       // index unusable.
                       index.replace(20 * fmt::kRecordBytes, fmt::kRecordBytes,
                                     index_record(11, 900));
                       p.set_data_file("stikwrth.ind", index);
                     },
                     "The file stikwrth.ind is damaged: its topic 20 does not fit stikwrth.hlp."},
        DamagedTopic{
            "LineFeedsOnly",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.hlp", "~\nOther\nShown part\n"); },
            "The file stikwrth.ind is damaged: its topic 1 does not fit stikwrth.hlp."},
        DamagedTopic{"NoEndMark",
                     [](ScriptedPlatform& p) {
                       // A blank takes the place of the ~, so no byte moves and all ranges still
                       // fit; only the end mark is gone.
                       p.set_data_file("stikwrth.hlp", " \r\nOther\r\nShown part\r\n");
                     },
                     "The file stikwrth.hlp is damaged: the instructions have no end mark."}),
    CaseName());

// --- Stored messages ---

class StoredMessageTest : public HelpFilesTest {
 protected:
  // Message 2 covers the given text; every other message says "x".
  void install(const std::string& message) {
    // Message text is stored shifted, while the index counts its bytes from 1. The first "x" with
    // its CR LF fills bytes 1 to 3, so message 2 starts at byte 4. Unlike help topics, these
    // ranges include the final line end: "Never shown" runs from 4 to 16.
    const std::string text = shifted("x\r\n") + shifted(message) + shifted("x\r\n");
    const int last = 3 + static_cast<int>(message.size());
    std::string index = index_record(1, 3) + index_record(4, last);
    // All messages from the third on share the last three bytes of the text, which gives the index
    // its full number of records with valid ranges.
    for (int m = 3; m <= fmt::kMessageCount; ++m) index += index_record(last + 1, last + 3);
    io.set_data_file(fmt::kMessageIndexFile, index);
    io.set_data_file(fmt::kMessageTextFile, text);
  }
  std::vector<std::string> message_lines() const {
    std::vector<std::string> lines;
    for (const Page& frame : frames) {
      std::string line = trimmed(frame.row_text(1));
      // A line stays on the screen over several frames, so equal neighbours are merged. Two equal
      // message lines in a row would count as one.
      if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(StoredMessageTest, ShowsEachLineAloneForTwoHalfPauses) {
  install("First line\r\nSecond line\r\n");
  // The clock is read before and after, so the pauses can be checked exactly: two lines of two
  // half pauses, 820 ms each, make 3280 ms.
  const Millis before = io.now();
  EXPECT_EQ(show_stored_message(g, 2), "");
  const std::vector<std::string> expected{"First line", "Second line"};
  EXPECT_EQ(message_lines(), expected);
  EXPECT_TRUE(shows(1, 1, "Second line", 15, 4));
  EXPECT_EQ((io.now() - before).count(), 4 * 820);
}

TEST_F(StoredMessageTest, NoMoreThanThreeLinesAreShown) {
  std::string many;
  // The text has 2000 lines and still fits the file limit. Only three are shown, and the time
  // below, six half pauses or 4920 ms, proves that the rest cost no waiting either.
  for (int n = 1; n <= 2000; ++n) many += std::to_string(n) + "\r\n";
  install(many);
  const Millis before = io.now();
  EXPECT_EQ(show_stored_message(g, 2), "");
  const std::vector<std::string> expected{"1", "2", "3"};
  EXPECT_EQ(message_lines(), expected);
  EXPECT_EQ((io.now() - before).count(), 6 * 820);
}

TEST_F(StoredMessageTest, ALineWiderThanTheMessageLineIsCutAtItsEdge) {
  install(std::string(80, 'a') + std::string(4461, 'b') + "\r\n");
  // Row 2 is kept to compare afterwards: if the long line wrapped, its rest would overwrite that
  // row.
  const std::string dice_row = g.screen.pages[0].row_text(2);
  EXPECT_EQ(show_stored_message(g, 2), "");
  EXPECT_TRUE(shows(1, 1, std::string(80, 'a'), 15, 4));
  EXPECT_EQ(g.screen.pages[0].row_text(2), dice_row);
}

TEST_F(StoredMessageTest, KeysTypedDuringTheMessageAreLost) {
  install("One\r\n");
  // One line takes 1640 ms, so the key at 100 ms falls in the first half pause and the one at 900
  // ms in the second. Neither may be left for the game to read.
  io.type_at(Millis{100}, 'a');
  io.type_at(Millis{900}, 'b');
  show_stored_message(g, 2);
  EXPECT_EQ(io.keys_left(), 0u);
}

// The complaint here is the string that show_stored_message returns; unlike a help topic's, it is
// not drawn on the page.
struct DamagedMessage {
  const char* name;
  void (*damage)(ScriptedPlatform&);
  const char* complaint;
};

void point_message_2_at(ScriptedPlatform& p, int first, int last) {
  std::string index;
  for (int m = 1; m <= fmt::kMessageCount; ++m) {
    // Message m is record m, without the extra first record of the help index. The others point at
    // bytes 1 to 3, the first "x" line, and so stay valid.
    index += m == 2 ? index_record(first, last) : index_record(1, 3);
  }
  p.set_data_file("stikwrth.eix", index);
}

void PrintTo(const DamagedMessage& c, std::ostream* os) { *os << c.name; }

class DamagedStoredMessageTest : public StoredMessageTest,
                                 public ::testing::WithParamInterface<DamagedMessage> {};

TEST_P(DamagedStoredMessageTest, ShowsNothingAndSaysWhy) {
  install("Never shown\r\n");
  GetParam().damage(io);
  // Page and clock are copied after the damage and right before the call, so the comparison shows
  // that a refused message neither draws nor waits.
  const Page before = g.screen.pages[0];
  const Millis time_before = io.now();
  EXPECT_EQ(show_stored_message(g, 2), GetParam().complaint);
  EXPECT_EQ(g.screen.pages[0].cells, before.cells);
  EXPECT_EQ(io.now(), time_before);
}

// The good range of message 2 is 4 to 16. A start at 0 lies before the first byte, a start at 5 is
// inside the line, and an end at 15 leaves out the LF. In RangePastTheEnd only 8 bytes of text
// remain.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoredMessageTest,
    ::testing::Values(
        DamagedMessage{"IndexMissing",
                       [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.eix"); },
                       "The file stikwrth.eix is missing beside stikwrth.enc."},
        DamagedMessage{"TextMissing",
                       [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.enc"); },
                       "The file stikwrth.enc is missing beside stikwrth.eix."},
        DamagedMessage{
            "IndexOfTheHelp",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.eix", help_index(1, 3)); },
            "The file stikwrth.eix is damaged: 84 bytes long, not 192."},
        DamagedMessage{
            "TextTooLarge",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.enc", std::string(40000, 'x')); },
            "The file stikwrth.enc is damaged: it is larger than the 32769 bytes it "
            "may hold."},
        DamagedMessage{
            "RangePastTheEnd",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.enc", shifted("x\r\nNever")); },
            "The file stikwrth.eix is damaged: its message 2 does not fit "
            "stikwrth.enc."},
        DamagedMessage{"RangeBeforeTheStart",
                       [](ScriptedPlatform& p) { point_message_2_at(p, 0, 5); },
                       "The file stikwrth.eix is damaged: its message 2 does not fit "
                       "stikwrth.enc."},
        DamagedMessage{"RangeStartsInALine",
                       [](ScriptedPlatform& p) { point_message_2_at(p, 5, 16); },
                       "The file stikwrth.eix is damaged: its message 2 does not fit "
                       "stikwrth.enc."},
        DamagedMessage{"RangeEndsWithoutItsLineEnd",
                       [](ScriptedPlatform& p) { point_message_2_at(p, 4, 15); },
                       "The file stikwrth.eix is damaged: its message 2 does not fit "
                       "stikwrth.enc."},
        DamagedMessage{"LineFeedsOnly",
                       [](ScriptedPlatform& p) {
                         // Without the CR the first line is only two bytes long, so the range 1 to
                         // 3 of message 1 no longer ends at a line end, and message 1 is named
                         // although message 2 was asked for.
                         p.set_data_file("stikwrth.enc", shifted("x\nNever shown\nx\n"));
                       },
                       "The file stikwrth.eix is damaged: its message 1 does not fit "
                       "stikwrth.enc."},
        DamagedMessage{"ByteBeyondTheCharacterSet",
                       [](ScriptedPlatform& p) {
                         // 255 + 10 is no character at all.
                         p.set_data_file("stikwrth.enc", shifted("x\r\nNe") + "\xFF" +
                                                             shifted("er shown\r\nx\r\n"));
                       },
                       "The file stikwrth.enc is damaged: message 2 holds a byte that is no "
                       "character."}),
    CaseName());

// --- The files the build made from data/ ---

class ShippedFilesTest : public HelpFilesTest {
 protected:
  // A topic's heading names its item, bet or action; most also give a pay
  // or a rule of it.
  struct Expected {
    int topic;
    const char* heading;
    // An empty string is found in every text, so a topic with no pay or rule to look for passes
    // this check.
    const char* payout;
  };

  void SetUp() override {
    HelpFilesTest::SetUp();
    for (const char* name :
         {fmt::kHelpTextFile, fmt::kHelpIndexFile, fmt::kMessageIndexFile, fmt::kMessageTextFile,
          fmt::kTodayHelpTextFile, fmt::kTodayHelpIndexFile, fmt::kSchoolHelpTextFile,
          fmt::kSchoolHelpIndexFile}) {
      // Binary mode keeps each CR LF as two bytes; a translated line end would move the text
      // against the byte ranges in the index.
      std::ifstream in(std::filesystem::path(STICKWORTH_BINARY_DIR) / name, std::ios::binary);
      // A fatal failure in SetUp makes GoogleTest skip the test body, so a file the build did not
      // make is reported by its name and not through wrong screens.
      ASSERT_TRUE(in) << name;
      std::ostringstream bytes;
      bytes << in.rdbuf();
      io.set_data_file(name, bytes.str());
    }
  }
  void show_topic_and_check(int topic, const std::string& heading, const std::string& payout,
                            void (*show)(Game&, int) = show_help_topic) {
    io.answer('k');
    show(g, topic);
    std::string screen;
    for (int r = 1; r <= 24; ++r) screen += second_row(r) + "\n";
    // The heading has to be on row 1 after the whole topic was drawn. A topic too long for rows 1
    // to 24 would have scrolled it away, so this check also proves that the topic fits.
    EXPECT_NE(second_row(1).find(heading), std::string::npos) << screen;
    EXPECT_NE(screen.find(payout), std::string::npos) << screen;
    EXPECT_EQ(screen.find("stikwrth."), std::string::npos) << screen;  // no complaint
    EXPECT_EQ(screen.find("stiktday."), std::string::npos) << screen;
    EXPECT_EQ(screen.find("stikschl."), std::string::npos) << screen;
    EXPECT_EQ(second_row(25), "Hit any key to continue ...");
    EXPECT_EQ(g.screen.write_page, 0);
  }
};

TEST_F(ShippedFilesTest, EveryTopicOpensWithItsItemAndFitsTheScreen) {
  // The one-roll and hardway topics give the payout printed on the layout.
  const Expected topics[] = {
      {1, "ROLLDICE", ""},           {2, "PASS  and  COME", "even money"},
      {3, "DONTPASS", "even money"}, {4, "ODDS", "2 to 1"},
      {5, "FIELD", "2 to 1"},        {6, "PLACE", "9 to 5"},
      {7, "BIG6/8", "even money"},   {8, "PROPOSITION", "30 to 1"},
      {9, "HARDWAYS", "9 to 1"},     {10, "ANY SEVEN", "4 to 1"},
      {11, "ANY CRAPS", "7 to 1"},   {12, "TWO", "30 to 1"},
      {13, "TWELVE", "30 to 1"},     {14, "THREE", "15 to 1"},
      {15, "ELEVEN", "15 to 1"},     {16, "2+2", "7 to 1"},
      {17, "3+3", "9 to 1"},         {18, "4+4", "9 to 1"},
      {19, "5+5", "7 to 1"},         {20, "HOW MUCH?", "$500"},
  };
  for (const Expected& e : topics) {
    SCOPED_TRACE("topic " + std::to_string(e.topic));
    show_topic_and_check(e.topic, e.heading, e.payout);
  }
}

TEST_F(ShippedFilesTest, EveryTodaysTopicOpensWithItsBetOrActionAndFitsTheScreen) {
  const Expected topics[] = {
      {1, "BUY", "6 to 5"},
      {2, "LAY", "1 to 2"},
      {3, "PUT", "even money"},
      {4, "HORN", "30 to 1"},
      {5, "HORN HIGH", "two parts"},
      {6, "C & E", "7 to 1"},
      {7, "WORLD", "a push"},
      {8, "HOP", "30 to 1"},
      {9, "FIRE", "999 to 1"},
      {10, "ALL,  TALL  and  SMALL", "175 to 1"},
      {11, "PRESS", "contract"},
      {12, "TAKE DOWN", "contract"},
      {13, "OFF  and  ON", "come-out"},
      {14, "ODDS", "3-4-5x"},
  };
  // A topic added to the files without an entry in this table stops the build, so none can go
  // unchecked.
  static_assert(std::size(topics) == fmt::kTodayTopicCount);
  for (const Expected& e : topics) {
    SCOPED_TRACE("today's topic " + std::to_string(e.topic));
    show_topic_and_check(e.topic, e.heading, e.payout, show_today_topic);
  }
}

TEST_F(ShippedFilesTest, TheSchoolsTopicsOpenWithTheirHeadingsAndFitTheScreen) {
  const Expected topics[] = {
      {1, "THE DEALER'S SCHOOL", "five units of $6 at 7 to 6"},
      {2, "THE DRILLS", "$500, $100, $25, $5, $1"},
  };
  static_assert(std::size(topics) == fmt::kSchoolTopicCount);
  for (const Expected& e : topics) {
    SCOPED_TRACE("school topic " + std::to_string(e.topic));
    show_topic_and_check(e.topic, e.heading, e.payout, show_school_topic);
  }
}

// The classic topics are today's program's, byte for byte: today's topics
// have a file of their own.
TEST_F(ShippedFilesTest, TheClassicHelpFilesAreUnchanged) {
  const auto digest_of = [](const char* name) {
    // Read straight from the build directory and in binary, so the digest covers the bytes on
    // disk. A single changed byte, even a line end, gives another digest.
    std::ifstream in(std::filesystem::path(STICKWORTH_BINARY_DIR) / name, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return sha256_hex(bytes.str());
  };
  EXPECT_EQ(digest_of(fmt::kHelpTextFile),
            "4c8ab7af8af602b326ec172b97a817c2ae13dee30c534881b4b247b022cb2741");
  EXPECT_EQ(digest_of(fmt::kHelpIndexFile),
            "e7af7011ae96ac456d2b0a0b1524a5951546ebd27d82f610eb10d8e91dca9621");
}

TEST_F(ShippedFilesTest, AMissingTodaysFileIsNamedInOneLine) {
  // SetUp has loaded the complete set, so this index is the only file absent. The pair for today's
  // topics is checked by itself, and the complaint names both of its files.
  io.remove_data_file(fmt::kTodayHelpIndexFile);
  io.answer('k');
  show_today_topic(g, 1);
  EXPECT_EQ(second_row(1), "The file stiktday.ind is missing beside stiktday.hlp.");
  EXPECT_EQ(second_row(2), "");
}

TEST_F(ShippedFilesTest, TheInstructionsRunToTheirEnd) {
  // Six yeses and one key have to be used up exactly, so the length of the shipped text is part of
  // this test: another More question, or one fewer, changes the count of keys needed.
  for (int page = 1; page <= 6; ++page) io.answer('y');
  io.answer('k');
  // This suite leaves the table's page selected, so the pages are set here as the tests of the
  // instructions do in their SetUp.
  set_pages(g, 1, 1);
  show_instructions(g);
  EXPECT_EQ(io.keys_left(), 0u);
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  // The last page starts with its heading after two blanks, hence position 2.
  EXPECT_EQ(second_row(1).find("THE KEYS"), 2u) << second_row(1);
}

TEST_F(ShippedFilesTest, EveryStoredMessageCanBeRead) {
  const std::string dice_row = g.screen.pages[0].row_text(2);
  for (int m = 1; m <= fmt::kMessageCount; ++m) {
    EXPECT_EQ(show_stored_message(g, m), "") << "message " << m;
    // The last line of a message stays on row 1 after the call, so an empty row here means that
    // nothing was shown although no complaint came back.
    EXPECT_FALSE(trimmed(g.screen.pages[0].row_text(1)).empty()) << "message " << m;
    EXPECT_EQ(g.screen.pages[0].row_text(2), dice_row) << "message " << m << " ran past row 1";
  }
}

}  // namespace
}  // namespace stickworth::testing

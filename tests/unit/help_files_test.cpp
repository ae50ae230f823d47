#include "extras/help_files.h"

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "extras/help_file_format.h"
#include "game/console.h"
#include "support/help_file_bytes.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

namespace fmt = help_format;

std::string numbered_lines(int from, int to) {
  std::string out;
  for (int n = from; n <= to; ++n) out += "Line " + std::to_string(n) + "\r\n";
  return out;
}

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

class HelpFilesTest : public TableTest {
 protected:
  void SetUp() override {
    open_table();
    record_frames();
  }
  const Page& second_page() const { return g.screen.pages[1]; }
  std::string second_row(int r) const { return trimmed(second_page().row_text(r)); }
  bool any_frame_row(int r, const std::string& text) const {
    for (const Page& frame : frames) {
      if (trimmed(frame.row_text(r)) == text) return true;
    }
    return false;
  }
};

// --- The opening instructions ---

class InstructionsTest : public HelpFilesTest {
 protected:
  void SetUp() override {
    HelpFilesTest::SetUp();
    set_pages(g, 1, 1);  // as start-up leaves it
  }
};

TEST_F(InstructionsTest, AFullPageAsksForMoreEvenWhenTheEndMarkFollows) {
  io.set_data_file(fmt::kHelpTextFile, numbered_lines(1, 22) + "~\r\n" + "Topic text\r\n");
  io.answer({"y", "k"});
  show_instructions(g);

  // While the question waited, the page held lines 1-22 and the question.
  bool asked = false;
  for (const Page& frame : frames) {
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
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(second_row(r), "") << "row " << r;
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  EXPECT_EQ(g.s.last_key, "k");
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(InstructionsTest, AnsweringNoClearsThePageAndEndsWithoutAKeyWait) {
  io.set_data_file(fmt::kHelpTextFile, numbered_lines(1, 30) + "~\r\n");
  io.answer("n");
  show_instructions(g);
  for (int r = 1; r <= 25; ++r) EXPECT_EQ(second_row(r), "") << "row " << r;
  EXPECT_EQ(second_page().at(1, 1).bg, 1);
  EXPECT_FALSE(any_frame_row(25, "Hit any key to continue..."));
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(InstructionsTest, TheSecondPageStartsOnAClearedPage) {
  // Lines of the first page are long, so that leftovers would show.
  std::string text;
  for (int n = 1; n <= 22; ++n) text += std::string(70, 'x') + "\r\n";
  text += "Page two\r\nLast line\r\n~ the end mark\r\nAfter the mark\r\n";
  io.set_data_file(fmt::kHelpTextFile, text);
  io.answer({"Y", "k"});
  show_instructions(g);
  EXPECT_EQ(second_row(1), "Page two");
  EXPECT_EQ(second_row(2), "Last line");
  for (int r = 3; r <= 24; ++r) EXPECT_EQ(second_row(r), "") << "row " << r;
  EXPECT_TRUE(shows(25, 1, "Hit any key to continue...", 7, 1));
}

TEST_F(InstructionsTest, AMissingFileIsSaidInOneLineBeforeTheKeyWait) {
  io.answer("k");
  show_instructions(g);
  EXPECT_NE(second_row(1).find("stikwrth.hlp is missing"), std::string::npos) << second_row(1);
  EXPECT_EQ(second_row(2), "");
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(InstructionsTest, AFileWithoutTheEndMarkShowsItsLinesAndSaysSo) {
  io.set_data_file(fmt::kHelpTextFile, "One\r\nTwo");  // the last line has no line end either
  io.answer("k");
  show_instructions(g);
  EXPECT_EQ(second_row(1), "One");
  EXPECT_EQ(second_row(2), "Two");
  EXPECT_NE(second_row(3).find("stikwrth.hlp is damaged"), std::string::npos) << second_row(3);
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
}

// --- Help topics ---

class HelpTopicTest : public HelpFilesTest {
 protected:
  Page table_before;

  void SetUp() override {
    HelpFilesTest::SetUp();
    table_before = g.screen.pages[0];
  }
  // A help text whose topic 5 (record 6) covers the given range; the other
  // records point at "Other".
  void install(const std::string& text, int first, int last) {
    std::string index;
    for (int r = 1; r <= 21; ++r) index += r == 6 ? index_record(first, last) : index_record(1, 5);
    io.set_data_file(fmt::kHelpIndexFile, index);
    io.set_data_file(fmt::kHelpTextFile, text);
  }
  void show_topic(int topic) {
    g.s.help_topic = topic;
    io.answer("k");
    show_help_topic(g);
  }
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
  const std::string text = "Other~\r\nFirst line\r\nSecond\r\n\r\nFourth\r\nNot this";
  const int first = 9;                                  // "F"
  const int last = static_cast<int>(text.find("Not"));  // the LF before "Not"
  install(text, first, last);
  show_topic(5);
  EXPECT_EQ(second_row(1), "First line");
  EXPECT_EQ(second_row(2), "Second");
  EXPECT_EQ(second_row(3), "");
  EXPECT_EQ(second_row(4), "Fourth");
  EXPECT_EQ(second_row(5), "");
  EXPECT_EQ(second_page().at(1, 1).fg, 7);
  EXPECT_EQ(second_page().at(1, 1).bg, 1);
  // The help page was on display while the key was awaited.
  ASSERT_FALSE(frames.empty());
  EXPECT_EQ(trimmed(frames.back().row_text(1)), "First line");
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, ARangeWithFirstAfterLastShowsOnlyThePrompt) {
  install("Other\r\nText\r\n", 9, 8);
  show_topic(5);
  for (int r = 1; r <= 24; ++r) EXPECT_EQ(second_row(r), "") << "row " << r;
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, ALongTopicScrollsAndThePromptComesAfterTheScrolling) {
  std::string lines = numbered_lines(1, 30);
  lines.resize(lines.size() - 2);  // no line end after the last line
  install("Other\r\n" + lines, 8, 7 + static_cast<int>(lines.size()));
  show_topic(5);
  // 29 line feeds: from the 24th on each one scrolls rows 1-24 once.
  EXPECT_EQ(second_row(1), "Line 7");
  EXPECT_EQ(second_row(24), "Line 30");
  expect_back_on_the_table();
}

TEST_F(HelpTopicTest, EveryCallReadsTheFilesAgain) {
  install("Other\r\nOld text", 8, 15);
  show_topic(5);
  EXPECT_EQ(second_row(1), "Old text");
  io.set_data_file(fmt::kHelpTextFile, "Other\r\nNew text");
  show_topic(5);
  EXPECT_EQ(second_row(1), "New text");
}

struct DamagedTopic {
  const char* name;
  void (*damage)(ScriptedPlatform&);
  const char* first_row;  // what row 1 starts with
  const char* complaint;  // the line that says what is wrong
};

void PrintTo(const DamagedTopic& c, std::ostream* os) { *os << c.name; }

class DamagedHelpTopicTest : public HelpTopicTest,
                             public ::testing::WithParamInterface<DamagedTopic> {};

TEST_P(DamagedHelpTopicTest, SaysWhichFileAndStillWaitsForAKey) {
  install("Other\r\nShown part", 8, 17);
  GetParam().damage(io);
  show_topic(5);
  std::string screen;
  for (int r = 1; r <= 24; ++r) screen += second_row(r) + "\n";
  EXPECT_EQ(second_row(1).rfind(GetParam().first_row, 0), 0u) << screen;
  EXPECT_NE(screen.find(GetParam().complaint), std::string::npos) << screen;
  expect_back_on_the_table();
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedHelpTopicTest,
    ::testing::Values(
        DamagedTopic{"IndexMissing",
                     [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.ind"); },
                     "The file stikwrth.ind is missing", "stikwrth.ind is missing"},
        DamagedTopic{"TextMissing", [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.hlp"); },
                     "The file stikwrth.hlp is missing", "stikwrth.hlp is missing"},
        DamagedTopic{
            "IndexTooShort",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.ind", index_record(1, 5)); },
            "The file stikwrth.ind is damaged", "no entry for topic 5"},
        DamagedTopic{"IndexCutInARecord",
                     [](ScriptedPlatform& p) {
                       std::string index;
                       for (int r = 1; r <= 5; ++r) index += index_record(1, 5);
                       p.set_data_file("stikwrth.ind", index + std::string(3, '\0'));
                     },
                     "The file stikwrth.ind is damaged", "no entry for topic 5"},
        DamagedTopic{"RangePastTheEnd",
                     [](ScriptedPlatform& p) { p.set_data_file("stikwrth.hlp", "Other\r\nShown"); },
                     "Shown", "stikwrth.hlp is damaged: topic 5 runs past its end"},
        DamagedTopic{"RangeBeforeTheStart",
                     [](ScriptedPlatform& p) {
                       std::string index;
                       for (int r = 1; r <= 21; ++r)
                         index += r == 6 ? index_record(-3, 5) : index_record(1, 5);
                       p.set_data_file("stikwrth.ind", index);
                     },
                     "Other", "stikwrth.hlp is damaged"}),
    CaseName());

// --- Stored messages ---

class StoredMessageTest : public HelpFilesTest {
 protected:
  // Message 2 covers the given text; messages 1 and 3 say "x".
  void install(const std::string& message) {
    const std::string text = shifted("x\r") + shifted(message) + shifted("x\r");
    const int last = 2 + static_cast<int>(message.size());
    io.set_data_file(fmt::kMessageIndexFile,
                     index_record(1, 2) + index_record(3, last) + index_record(last + 1, last + 2));
    io.set_data_file(fmt::kMessageTextFile, text);
  }
  std::vector<std::string> message_lines() const {
    std::vector<std::string> lines;
    for (const Page& frame : frames) {
      std::string line = trimmed(frame.row_text(1));
      if (lines.empty() || lines.back() != line) lines.push_back(line);
    }
    return lines;
  }
};

TEST_F(StoredMessageTest, ShowsEachLineAloneForTwoHalfPauses) {
  install("First line\r\nSecond line\r\n");
  const Millis before = io.now();
  EXPECT_TRUE(show_stored_message(g, 2));
  const std::vector<std::string> expected{"First line", "Second line"};
  EXPECT_EQ(message_lines(), expected);
  EXPECT_TRUE(shows(1, 1, "Second line", 15, 4));
  EXPECT_EQ((io.now() - before).count(), 4 * 820);
  EXPECT_EQ(g.s.message_text, "");
}

TEST_F(StoredMessageTest, ALineWithoutItsCarriageReturnIsNeverShown) {
  install("Shown\rLost at the end");
  const Millis before = io.now();
  EXPECT_TRUE(show_stored_message(g, 2));
  EXPECT_TRUE(shows(1, 1, "Shown" + std::string(75, ' ')));
  EXPECT_EQ((io.now() - before).count(), 2 * 820);
}

TEST_F(StoredMessageTest, KeysTypedDuringTheMessageAreLost) {
  install("One\r\n");
  io.type_at(Millis{100}, "a");
  io.type_at(Millis{900}, "b");
  show_stored_message(g, 2);
  EXPECT_EQ(io.keys_left(), 0u);
}

struct DamagedMessage {
  const char* name;
  void (*damage)(ScriptedPlatform&);
};

void PrintTo(const DamagedMessage& c, std::ostream* os) { *os << c.name; }

class DamagedStoredMessageTest : public StoredMessageTest,
                                 public ::testing::WithParamInterface<DamagedMessage> {};

TEST_P(DamagedStoredMessageTest, ShowsNothingAndSaysItCouldNotBeRead) {
  install("Never shown\r\n");
  GetParam().damage(io);
  const Page before = g.screen.pages[0];
  const Millis time_before = io.now();
  EXPECT_FALSE(show_stored_message(g, 2));
  EXPECT_EQ(g.screen.pages[0].cells, before.cells);
  EXPECT_EQ(io.now(), time_before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedStoredMessageTest,
    ::testing::Values(
        DamagedMessage{"IndexMissing",
                       [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.eix"); }},
        DamagedMessage{"TextMissing",
                       [](ScriptedPlatform& p) { p.remove_data_file("stikwrth.enc"); }},
        DamagedMessage{
            "NoRecord",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.eix", index_record(1, 2)); }},
        DamagedMessage{
            "RangePastTheEnd",
            [](ScriptedPlatform& p) { p.set_data_file("stikwrth.enc", shifted("x\rNever")); }},
        DamagedMessage{"RangeBeforeTheStart",
                       [](ScriptedPlatform& p) {
                         p.set_data_file("stikwrth.eix", index_record(1, 2) + index_record(0, 5));
                       }},
        DamagedMessage{"ByteBeyondTheCharacterSet",
                       [](ScriptedPlatform& p) {
                         // 255 + 10 is no character at all.
                         p.set_data_file("stikwrth.enc",
                                         shifted("x\rNe") + "\xFF" + shifted("er shown\r\nx\r"));
                       }}),
    CaseName());

// --- The files the build made from data/ ---

class ShippedFilesTest : public HelpFilesTest {
 protected:
  void SetUp() override {
    HelpFilesTest::SetUp();
    for (const char* name :
         {fmt::kHelpTextFile, fmt::kHelpIndexFile, fmt::kMessageIndexFile, fmt::kMessageTextFile}) {
      std::ifstream in(std::filesystem::path(STICKWORTH_BINARY_DIR) / name, std::ios::binary);
      ASSERT_TRUE(in) << name;
      std::ostringstream bytes;
      bytes << in.rdbuf();
      io.set_data_file(name, bytes.str());
    }
  }
  void show_topic_and_check(int topic, const std::string& heading, const std::string& payout) {
    g.s.help_topic = topic;
    io.answer("k");
    show_help_topic(g);
    std::string screen;
    for (int r = 1; r <= 24; ++r) screen += second_row(r) + "\n";
    EXPECT_NE(second_row(1).find(heading), std::string::npos) << screen;
    EXPECT_NE(screen.find(payout), std::string::npos) << screen;
    EXPECT_EQ(screen.find("stikwrth."), std::string::npos) << screen;  // no complaint
    EXPECT_EQ(second_row(25), "Hit any key to continue ...");
    EXPECT_EQ(g.screen.write_page, 0);
  }
};

TEST_F(ShippedFilesTest, EveryTopicOpensWithItsItemAndFitsTheScreen) {
  // The heading of each topic names its menu item; the one-roll and hardway
  // topics also give the payout printed on the layout.
  struct Expected {
    int topic;
    const char* heading;
    const char* payout;
  };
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

TEST_F(ShippedFilesTest, TheInstructionsRunToTheirEnd) {
  for (int page = 1; page <= 6; ++page) io.answer("y");
  io.answer("k");
  set_pages(g, 1, 1);
  show_instructions(g);
  EXPECT_EQ(io.keys_left(), 0u);
  EXPECT_EQ(second_row(25), "Hit any key to continue...");
  EXPECT_EQ(second_row(1).find("THE KEYS"), 2u) << second_row(1);
}

TEST_F(ShippedFilesTest, EveryStoredMessageCanBeRead) {
  const std::string dice_row = g.screen.pages[0].row_text(2);
  for (int m = 1; m <= fmt::kMessageCount; ++m) {
    EXPECT_TRUE(show_stored_message(g, m)) << "message " << m;
    EXPECT_FALSE(trimmed(g.screen.pages[0].row_text(1)).empty()) << "message " << m;
    EXPECT_EQ(g.screen.pages[0].row_text(2), dice_row) << "message " << m << " ran past row 1";
  }
}

}  // namespace
}  // namespace stickworth::testing

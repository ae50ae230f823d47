/*
 * Checks the help file writer at three levels. First it builds files in memory from small made-up
 * sources and compares them with bytes worked out by hand, then spoils one source at a time and
 * expects a SourceError with a fitting message. Next it runs the real tool in a scratch directory
 * and looks at its exit status, its error text and the files it leaves. Last, the files in the
 * build directory are compared with what the writer makes of the real sources. The hand-worked
 * offsets and the line numbers in the expected errors rest on the exact fixture texts, so a change
 * to those texts shifts both.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "extras/help_file_format.h"
#include "help_file_writer.h"

namespace stickworth::help_tool {
namespace {

namespace fs = std::filesystem;
namespace fmt = stickworth::help_format;

// Builds the string value by value because index data is full of zero bytes, at which a plain
// literal would be cut short.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// Keeps every numbered line equally wide, 7 as "07" and 12 as "12", so that offsets grow by a
// fixed step per topic or message.
std::string two_digits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Small sources whose files can be worked out by hand: topic 1 has two
// lines, topics 2-20 read "Topic NN text." (14 columns), message 1 has two
// lines and messages 2-48 read "mNN".
struct Fixture {
  std::string instructions = "# a comment\n\n=== page 1\nHello\n=== page 2\nBye\n\n\n";
  std::string topics;
  std::string messages;
  std::string today = "=== topic 1: buy\nBuy\n";
  std::string school = "=== topic 1: keys\nKeys\n=== topic 2: drills\nDrills\n";

  Fixture() {
    topics = "=== topic 1: first\nA\nB\n\n";
    for (int t = 2; t <= 20; ++t) {
      topics += "=== topic " + std::to_string(t) + "\nTopic " + two_digits(t) + " text.\n";
    }
    messages = "=== message 1\nHi\nYo\n";
    for (int m = 2; m <= 48; ++m) {
      messages += "=== message " + std::to_string(m) + "\nm" + two_digits(m) + "\n";
    }
    for (int t = 2; t <= fmt::kTodayTopicCount; ++t) {
      today += "=== topic " + std::to_string(t) + "\nToday " + two_digits(t) + "\n";
    }
  }
  // A test that alters a text has to do so before calling this, since the writer works on what is
  // handed over here.
  HelpSources sources() const {
    return {{"instructions.txt", instructions}, {"topics.txt", topics}, {"messages.txt", messages}};
  }
};

TEST(HelpFileWriter, WritesTheHelpTextAndItsIndexByteForByte) {
  const HelpFiles files = build_help_files(Fixture().sources());

  // Page 1 is filled out to 22 lines, the last page is not; then the end mark.
  std::string instructions = "Hello\r\n";
  for (int i = 0; i < 21; ++i) instructions += "\r\n";
  instructions += "Bye\r\n~\r\n";
  // 7 bytes for "Hello", 21 x 2 for the blank lines, 5 for "Bye" and 3 for the end mark. The first
  // topic therefore starts at byte 58, counted from 1, and the index figures below depend on it.
  ASSERT_EQ(instructions.size(), 57u);
  std::string expected = instructions + "A\r\nB\r\n";
  for (int t = 2; t <= 20; ++t) expected += "Topic " + two_digits(t) + " text.\r\n";
  EXPECT_EQ(files.help_text, expected);

  // Topic 1 covers bytes 58-61 ("A", CR, LF, "B"), its final line end left
  // out; topic t >= 2 starts at 64 + 16 (t - 2). Topic 20: 352-365, which
  // needs the high byte.
  ASSERT_EQ(files.help_index.size(), 21u * 4);
  // Entry 0 is all zeros, so topic t has its entry at offset 4t. An entry is a start and an end,
  // two bytes each with the low byte first.
  EXPECT_EQ(files.help_index.substr(0, 4), bytes({0, 0, 0, 0}));
  EXPECT_EQ(files.help_index.substr(4, 4), bytes({58, 0, 61, 0}));
  EXPECT_EQ(files.help_index.substr(8, 4), bytes({64, 0, 77, 0}));
  // 0x0160 is 352 and 0x016D is 365.
  EXPECT_EQ(files.help_index.substr(80, 4), bytes({0x60, 0x01, 0x6D, 0x01}));
  // The index counts bytes from 1 and substr from 0, hence 351 for byte 352.
  EXPECT_EQ(files.help_text.substr(351, 14), "Topic 20 text.");
}

TEST(HelpFileWriter, WritesTodaysTopicsAloneLaidOutAsTheClassicOnes) {
  const TopicFiles files = build_today_topics({"today_topics.txt", Fixture().today});
  std::string expected = "Buy\r\n";
  for (int t = 2; t <= fmt::kTodayTopicCount; ++t) expected += "Today " + two_digits(t) + "\r\n";
  EXPECT_EQ(files.help_text, expected);
  // Topic 1 is bytes 1-3; topic t >= 2 starts at 6 + 10 (t - 2) and runs 8 bytes.
  ASSERT_EQ(files.help_index.size(), static_cast<std::size_t>(fmt::kTodayHelpIndexBytes));
  EXPECT_EQ(files.help_index.substr(0, 4), bytes({0, 0, 0, 0}));
  EXPECT_EQ(files.help_index.substr(4, 4), bytes({1, 0, 3, 0}));
  EXPECT_EQ(files.help_index.substr(8, 4), bytes({6, 0, 13, 0}));
  // The high bytes are written as 0 below, which holds while last + 7 is at most 255. That allows
  // up to 26 topics: 6 + 10 x 24 + 7 = 253.
  const int last = 6 + 10 * (fmt::kTodayTopicCount - 2);
  EXPECT_EQ(files.help_index.substr(fmt::kTodayTopicCount * 4, 4), bytes({last, 0, last + 7, 0}));
}

TEST(HelpFileWriter, RefusesTodaysTopicsShortOfTheirCount) {
  Fixture fixture;
  // Cuts from the last heading to the end, which leaves whole topics but one too few.
  fixture.today = fixture.today.substr(0, fixture.today.rfind("=== topic"));
  EXPECT_THROW(build_today_topics({"today_topics.txt", fixture.today}), SourceError);
}

TEST(HelpFileWriter, WritesTheSchoolsTopicsInAFileOfTheirOwn) {
  const TopicFiles files = build_school_topics({"school_topics.txt", Fixture().school});
  EXPECT_EQ(files.help_text, "Keys\r\nDrills\r\n");
  ASSERT_EQ(files.help_index.size(), static_cast<std::size_t>(fmt::kSchoolHelpIndexBytes));
  // After the zero entry, "Keys" covers bytes 1-4, its line end 5-6, and "Drills" 7-12.
  EXPECT_EQ(files.help_index, bytes({0, 0, 0, 0, 1, 0, 4, 0, 7, 0, 12, 0}));
  Fixture fixture;
  // One topic too many is refused as well, so the count must match exactly.
  fixture.school += "=== topic 3: more\nMore\n";
  EXPECT_THROW(build_school_topics({"school_topics.txt", fixture.school}), SourceError);
}

TEST(HelpFileWriter, WritesTheMessagesShiftedWithTheirIndex) {
  const HelpFiles files = build_help_files(Fixture().sources());
  static_assert(fmt::kCharacterShift == 10, "the bytes below are worked out for a shift of 10");
  // "Hi" CR LF "Yo" CR LF, each code lowered by 10: CR is stored as 3 and LF as 0.
  EXPECT_EQ(files.message_text.substr(0, 13),
            bytes({72 - 10, 105 - 10, 3, 0, 89 - 10, 111 - 10, 3, 0,  //
                   109 - 10, 48 - 10, 50 - 10, 3, 0}));
  // Message 1 takes 8 bytes and each of the other 47 takes 5: three characters and a line end.
  EXPECT_EQ(files.message_text.size(), 8u + 47 * 5);
  ASSERT_EQ(files.message_index.size(), 48u * 4);
  // Unlike the topic index, this one has no zero entry in front, so message m is at offset 4 (m -
  // 1). The end also counts the final CR LF: message 1 runs to byte 8, not 6.
  EXPECT_EQ(files.message_index.substr(0, 4), bytes({1, 0, 8, 0}));
  EXPECT_EQ(files.message_index.substr(4, 4), bytes({9, 0, 13, 0}));
  EXPECT_EQ(files.message_index.substr(47 * 4, 4), bytes({8 + 46 * 5 + 1, 0, 8 + 47 * 5, 0}));
}

// One way to spoil a good fixture. The function changes the fixture in place, and the complaint is
// matched as a substring, so the rest of the message may be reworded freely.
struct Refusal {
  const char* name;
  void (*spoil)(Fixture&);
  const char* complaint;  // part of the error message
};

void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }

// Changes the first match only. A missing pattern is a test failure, since otherwise a case could
// run on unspoiled sources; the assertion leaves this helper but does not stop its caller.
void replace(std::string& text, const std::string& from, const std::string& to) {
  const std::size_t at = text.find(from);
  ASSERT_NE(at, std::string::npos) << from;
  text.replace(at, from.size(), to);
}

class HelpFileWriterRefuses : public ::testing::TestWithParam<Refusal> {};

TEST_P(HelpFileWriterRefuses, WithAMessageNamingTheFault) {
  Fixture fixture;
  GetParam().spoil(fixture);
  try {
    build_help_files(fixture.sources());
    // Reached only if nothing was thrown. An exception of another type is not caught here and
    // fails the test too.
    FAIL() << "the sources were accepted";
  } catch (const SourceError& error) {
    EXPECT_NE(std::string(error.what()).find(GetParam().complaint), std::string::npos)
        << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, HelpFileWriterRefuses,
    ::testing::Values(
        Refusal{"InstructionLineOver80",
                [](Fixture& f) { replace(f.instructions, "Hello", std::string(81, 'x')); },
                "instructions.txt:4: line is 81 columns long"},
        Refusal{"TopicLineOf80",
                [](Fixture& f) { replace(f.topics, "Topic 07 text.", std::string(80, 'x')); },
                "topics.txt:16: line is 80 columns long; a topic line takes at most 79"},
        Refusal{"MessageLineOver80",
                [](Fixture& f) { replace(f.messages, "m30", std::string(81, 'x')); },
                "messages.txt:61: line is 81 columns long; the message line"},
        Refusal{"NineteenTopics", [](Fixture& f) { f.topics.erase(f.topics.find("=== topic 20")); },
                "19 topics; the game reads exactly 20"},
        Refusal{"TwentyOneTopics", [](Fixture& f) { f.topics += "=== topic 21\nextra\n"; },
                "21 topics"},
        Refusal{"FortySevenMessages",
                [](Fixture& f) { f.messages.erase(f.messages.find("=== message 48")); },
                "47 messages; the game reads exactly 48"},
        Refusal{"TopicsOutOfOrder",
                [](Fixture& f) { replace(f.topics, "=== topic 2\n", "=== topic 3\n"); },
                "topic 3 where topic 2 should come"},
        Refusal{"ByteNumberOver32767",
                [](Fixture& f) {
                  // 20 topics of 24 lines of 79 columns: about 38,000 bytes.
                  std::string full;
                  // Each topic stays within 24 lines of 79 columns, so only the total can be at
                  // fault: 24 x 81 x 20 = 38,880 bytes with the line ends, past 32,767.
                  for (int i = 0; i < 24; ++i) full += std::string(79, 'x') + "\n";
                  f.topics.clear();
                  for (int t = 1; t <= 20; ++t) {
                    f.topics += "=== topic " + std::to_string(t) + "\n" + full;
                  }
                },
                "would reach byte"},
        Refusal{"PageOf23Lines",
                [](Fixture& f) {
                  std::string lines;
                  // One line more than the 22 a page may hold.
                  for (int i = 0; i < 23; ++i) lines += "line\n";
                  replace(f.instructions, "Bye\n", lines);
                },
                "page 2 has 23 lines"},
        Refusal{"TopicOf25Lines",
                [](Fixture& f) {
                  std::string lines;
                  // One line more than the 24 a topic may hold.
                  for (int i = 0; i < 25; ++i) lines += "line\n";
                  replace(f.topics, "A\nB\n", lines);
                },
                "topic 1 has 25 lines"},
        Refusal{"InstructionLineWithTheEndMark",
                [](Fixture& f) { replace(f.instructions, "Bye", "~ not yet"); },
                "would end the instructions"},
        Refusal{"TabCharacter", [](Fixture& f) { replace(f.topics, "A\n", "\tA\n"); },
                "control character (code 9)"},
        Refusal{"DashWrittenInUtf8",
                [](Fixture& f) { replace(f.topics, "B\n", "A \xE2\x80\x93 B\n"); },
                "topics.txt:3: byte 226 is not plain ASCII"},
        Refusal{"MessageOfFourLines",
                [](Fixture& f) { replace(f.messages, "m05\n", "a\nb\nc\nd\n"); },
                "message 5 has 4 lines; the waitress shows at most 3"},
        Refusal{"EmptyMessage", [](Fixture& f) { replace(f.messages, "m05\n", "\n"); },
                "message 5 has no text"},
        Refusal{"TextBeforeTheFirstSection",
                [](Fixture& f) { f.messages = "stray\n" + f.messages; }, "text before"}),
    [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the refusals: each text is filled to the largest size allowed, and the writer
// must not throw. Together they pin every limit from both sides for page, topic and message
// lengths.
TEST(HelpFileWriter, AcceptsTheLimitsThemselves) {
  Fixture f;
  std::string page;
  for (int i = 0; i < 22; ++i) page += std::string(80, 'p') + "\n";
  replace(f.instructions, "Bye\n", page);
  std::string topic;
  for (int i = 0; i < 24; ++i) topic += std::string(79, 't') + "\n";
  replace(f.topics, "A\nB\n", topic);
  replace(f.messages, "m30", std::string(80, 'm'));
  replace(f.messages, "m31", "~");  // the highest code a source may hold
  replace(f.messages, "m32", "one\ntwo\nthree");
  const HelpFiles files = build_help_files(f.sources());
  EXPECT_EQ(files.message_index.size(), 48u * 4);
}

// The tool itself, as the build runs it.
class MakeHelpFilesTool : public ::testing::Test {
 protected:
  // The process id and the test name keep runs in parallel out of each other's files. The two
  // paths below are built from root, so it must stay declared before them.
  fs::path root =
      fs::temp_directory_path() / ("make_help_files_test_" + std::to_string(::getpid()) + "_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  fs::path data = root / "data";
  fs::path out = root / "out";

  void SetUp() override {
    // Clears what an interrupted run with the same name may have left, since some tests require an
    // empty output directory.
    fs::remove_all(root);
    fs::create_directories(data);
    fs::create_directories(out);
  }
  void TearDown() override { fs::remove_all(root); }

  void write(const fs::path& path, const std::string& text) {
    // Binary mode keeps line ends as given, and the temporary stream closes at the end of the
    // statement, so the file is complete before the tool reads it.
    std::ofstream(path, std::ios::binary) << text;
  }
  static std::string read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void write_sources(const Fixture& f) {
    write(data / kInstructionsSource, f.instructions);
    write(data / kTopicsSource, f.topics);
    write(data / kMessagesSource, f.messages);
    write(data / kTodayTopicsSource, f.today);
    write(data / kSchoolTopicsSource, f.school);
  }
  // Runs the tool with the data and output directories as arguments and returns its exit status.
  // Its error text goes to a file in root rather than in out, where it would spoil the checks for
  // an empty directory.
  int run() {
    const std::string command = std::string(STICKWORTH_BINARY_DIR) + "/make_help_files '" +
                                data.string() + "' '" + out.string() + "' 2>'" +
                                (root / "stderr").string() + "'";
    const int status = std::system(command.c_str());
    // The value from system() is a wait status and has to be decoded; -1 stands for a tool that
    // did not exit normally, such as one ended by a signal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
};

TEST_F(MakeHelpFilesTool, WritesTheEightFiles) {
  const Fixture fixture;
  write_sources(fixture);
  ASSERT_EQ(run(), 0) << read(root / "stderr");
  // The same sources go through the writer in memory, so this checks that each result lands in the
  // right file unchanged; the bytes themselves are checked above.
  const HelpFiles files = build_help_files(fixture.sources());
  EXPECT_EQ(read(out / fmt::kHelpTextFile), files.help_text);
  EXPECT_EQ(read(out / fmt::kHelpIndexFile), files.help_index);
  EXPECT_EQ(read(out / fmt::kMessageIndexFile), files.message_index);
  EXPECT_EQ(read(out / fmt::kMessageTextFile), files.message_text);
  const TopicFiles today = build_today_topics({kTodayTopicsSource, fixture.today});
  EXPECT_EQ(read(out / fmt::kTodayHelpTextFile), today.help_text);
  EXPECT_EQ(read(out / fmt::kTodayHelpIndexFile), today.help_index);
  const TopicFiles school = build_school_topics({kSchoolTopicsSource, fixture.school});
  EXPECT_EQ(read(out / fmt::kSchoolHelpTextFile), school.help_text);
  EXPECT_EQ(read(out / fmt::kSchoolHelpIndexFile), school.help_index);
}

TEST_F(MakeHelpFilesTool, RefusesBadSourcesWithoutWritingAnything) {
  Fixture fixture;
  replace(fixture.messages, "m30", std::string(90, 'x'));
  write_sources(fixture);
  EXPECT_EQ(run(), 1);
  EXPECT_NE(read(root / "stderr").find("messages.txt:61: line is 90 columns long"),
            std::string::npos);
  // An empty directory shows that a refusal leaves no partial set of files behind.
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(MakeHelpFilesTool, RefusesAMissingSource) {
  write_sources(Fixture());
  // Removed after all the sources were written, so that this one alone is missing.
  fs::remove(data / kTopicsSource);
  EXPECT_EQ(run(), 1);
  EXPECT_NE(read(root / "stderr").find("cannot read"), std::string::npos);
  EXPECT_TRUE(fs::is_empty(out));
}

TEST_F(MakeHelpFilesTool, RefusesBadTodaysTopicsWithoutWritingTheClassicFiles) {
  Fixture fixture;
  // 80 columns is one over the limit for a topic line. The classic sources are good here, so the
  // empty output directory shows that today's topics are checked before the first file is written.
  replace(fixture.today, "Today 05", std::string(80, 'x'));
  write_sources(fixture);
  EXPECT_EQ(run(), 1);
  EXPECT_NE(read(root / "stderr").find("today_topics.txt:"), std::string::npos)
      << read(root / "stderr");
  EXPECT_TRUE(fs::is_empty(out));
}

// The files the build made from data/ are what the writer makes of them.
TEST(ShippedHelpFiles, AreTheWritersOutputForTheDataSources) {
  auto read = [](const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  };
  // Sources come from the source tree and results from the build tree, so data edited without
  // rebuilding the help files makes this test fail.
  const fs::path source_dir = fs::path(STICKWORTH_SOURCE_DIR) / "data";
  const fs::path built = STICKWORTH_BINARY_DIR;
  const HelpFiles files =
      build_help_files({{kInstructionsSource, read(source_dir / kInstructionsSource)},
                        {kTopicsSource, read(source_dir / kTopicsSource)},
                        {kMessagesSource, read(source_dir / kMessagesSource)}});
  EXPECT_EQ(read(built / fmt::kHelpTextFile), files.help_text);
  EXPECT_EQ(read(built / fmt::kHelpIndexFile), files.help_index);
  EXPECT_EQ(read(built / fmt::kMessageIndexFile), files.message_index);
  EXPECT_EQ(read(built / fmt::kMessageTextFile), files.message_text);
  const TopicFiles today =
      build_today_topics({kTodayTopicsSource, read(source_dir / kTodayTopicsSource)});
  EXPECT_EQ(read(built / fmt::kTodayHelpTextFile), today.help_text);
  EXPECT_EQ(read(built / fmt::kTodayHelpIndexFile), today.help_index);
  const TopicFiles school =
      build_school_topics({kSchoolTopicsSource, read(source_dir / kSchoolTopicsSource)});
  EXPECT_EQ(read(built / fmt::kSchoolHelpTextFile), school.help_text);
  EXPECT_EQ(read(built / fmt::kSchoolHelpIndexFile), school.help_index);
}

}  // namespace
}  // namespace stickworth::help_tool

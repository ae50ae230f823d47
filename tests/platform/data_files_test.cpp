// The data files as the player may really have them lying about: copies in
// two places, half a set, a damaged or huge file, something else standing
// in a file's place. Each is read from real directories and shown by the
// game's own help routines.
#include "platform/data_files.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "extras/help_file_format.h"
#include "extras/help_files.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

namespace fs = std::filesystem;
namespace fmt = help_format;

// Opened in binary so that no byte is changed. A file that cannot be opened gives an empty string,
// not an error.
std::string read_whole(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Replaces whatever the file held. The temporary stream is closed at the end of the statement, so
// the bytes are in the file before the next step looks at it.
void write(const fs::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// The files the build wrote, beside the test program.
fs::path built(const char* name) { return fs::read_symlink("/proc/self/exe").parent_path() / name; }

// The copy keeps its name. A source that is not there makes copy_file throw, which fails the test
// instead of quietly leaving a file out.
void copy_built(const char* name, const fs::path& directory) {
  fs::copy_file(built(name), directory / name, fs::copy_options::overwrite_existing);
}

void copy_help_pair(const fs::path& directory) {
  copy_built(fmt::kHelpTextFile, directory);
  copy_built(fmt::kHelpIndexFile, directory);
}

// The highest resident size the whole process has had so far, in KiB on Linux. It never falls, so
// a difference of two readings shows only growth beyond every earlier peak.
long peak_kib() {
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// Which of the game's routines does the reading. The first two need the help text and its index,
// the last one the message pair.
enum class Reader { topic_1, instructions, message_1 };

struct FilesCase {
  const char* name;
  // Lays out files in the first and the second place the game looks.
  void (*lay_out)(const fs::path& first, const fs::path& second);
  Reader reader;
  // Compared as a prefix, so leading spaces count, and a long complaint may be given only as far
  // as it matters.
  const char* shown;  // how row 1 (of the help page, or the message line) starts
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FilesCase.
void PrintTo(const FilesCase& c, std::ostream* os) { *os << c.name; }

class DataFilesTest : public TableTest, public ::testing::WithParamInterface<FilesCase> {
 protected:
  // The process id keeps test programs that run side by side out of each other's directories. The
  // two places below are built from this member, so it must be declared before them.
  fs::path scratch =
      fs::temp_directory_path() / ("stickworth_data_files_" + std::to_string(::getpid()));
  fs::path first = scratch / "first";
  fs::path second = scratch / "second";

  void SetUp() override {
    fs::remove_all(scratch);
    fs::create_directories(first);
    fs::create_directories(second);
    open_table();
    // The directories are read anew at each call, so files that a case lays out after SetUp are
    // found.
    io.data_files_from = [this](const std::vector<DataFileWanted>& files) {
      return read_data_files_in({first, second}, files);
    };
  }
  // Symbolic links are removed and not followed, so the case that links to /dev/zero loses only
  // its link.
  void TearDown() override { fs::remove_all(scratch); }
};

TEST_P(DataFilesTest, ShowsTheRightTextOrSaysWhatIsWrongInOneLine) {
  GetParam().lay_out(first, second);
  // Taken after the files are laid out, so that what the layout itself reads into memory does not
  // count against the game.
  const long peak_before = peak_kib();
  std::string row_1;
  std::string row_2;
  switch (GetParam().reader) {
    case Reader::topic_1:
      io.answer('k');
      show_help_topic(g, 1);
      row_1 = g.screen.pages[1].row_text(1);
      row_2 = g.screen.pages[1].row_text(2);
      break;
    case Reader::instructions:
      set_pages(g, 1, 1);
      io.answer({'n'});
      io.answer({'k'});
      show_instructions(g);
      row_1 = io.last_shown.row_text(1);
      row_2 = io.last_shown.row_text(2);
      break;
    case Reader::message_1: {
      // An empty answer means that the message went to page 0. A complaint comes back as a string
      // instead of on a page, so row_2 stays empty here.
      std::string problem = show_stored_message(g, 1);
      row_1 = problem.empty() ? g.screen.pages[0].row_text(1) : problem;
      break;
    }
  }
  // Searching backwards from position 0 can match only at the very start, so this asks whether row
  // 1 begins with the expected text.
  EXPECT_EQ(row_1.rfind(GetParam().shown, 0), 0u) << row_1;
  // This prefix also takes in "The files ... are missing", but not the message that starts with
  // "The waitress".
  if (row_1.rfind("The file", 0) == 0) {
    // The complaint stands alone: nothing of the file is shown under it.
    EXPECT_EQ(row_2.find_first_not_of(' '), std::string::npos) << row_2;
  }
  // Nothing was read past its limit: the peak grows by less than a few times
  // the largest file the game accepts.
  EXPECT_LT(peak_kib() - peak_before, 4096);
}

INSTANTIATE_TEST_SUITE_P(
    Places, DataFilesTest,
    ::testing::Values(
        FilesCase{"BothInTheFirstPlace",
                  [](const fs::path& first, const fs::path&) { copy_help_pair(first); },
                  Reader::topic_1, "  ROLLDICE"},
        FilesCase{"ALoneTextInTheFirstPlaceIsPassedOver",
                  [](const fs::path& first, const fs::path& second) {
                    // An older copy whose bytes lie elsewhere.
                    write(first / fmt::kHelpTextFile,
                          read_whole(built(fmt::kHelpTextFile)).substr(100));
                    // The whole pair must win over the lone text before it. That text lacks its
                    // first 100 bytes, so reading it by the second place's index would give the
                    // wrong passage.
                    copy_help_pair(second);
                  },
                  Reader::topic_1, "  ROLLDICE"},
        FilesCase{"ALoneIndexInTheFirstPlaceIsPassedOver",
                  [](const fs::path& first, const fs::path& second) {
                    write(first / fmt::kHelpIndexFile, "older");
                    copy_help_pair(second);
                  },
                  Reader::instructions, "                   STICKWORTH"},
        FilesCase{"EachFileInAnotherPlace",
                  [](const fs::path& first, const fs::path& second) {
                    // Each file exists, but no directory holds both, and the two must not be
                    // paired across places.
                    copy_built(fmt::kHelpTextFile, first);
                    copy_built(fmt::kHelpIndexFile, second);
                  },
                  Reader::topic_1, "The file stikwrth.ind is missing beside stikwrth.hlp."},
        FilesCase{"NeitherAnywhere", [](const fs::path&, const fs::path&) {}, Reader::instructions,
                  "The files stikwrth.hlp and stikwrth.ind are missing."},
        FilesCase{"AHugeText",
                  [](const fs::path& first, const fs::path&) {
                    copy_help_pair(first);
                    // That is 3 GiB, too much for a 32-bit int, hence the wide type. Growing the
                    // file this way normally writes no data, yet reading it all in would break the
                    // memory limit checked above.
                    fs::resize_file(first / fmt::kHelpTextFile, std::uintmax_t{3} << 30);
                  },
                  Reader::topic_1, "The file stikwrth.hlp is damaged: it is larger than the"},
        FilesCase{"ATextOneByteTooLarge",
                  [](const fs::path& first, const fs::path&) {
                    copy_help_pair(first);
                    // The smallest size that must be refused. The case with a message text of
                    // zeros uses the limit itself and gets past the size check.
                    fs::resize_file(first / fmt::kHelpTextFile, fmt::kLargestTextFileBytes + 1);
                  },
                  Reader::instructions, "The file stikwrth.hlp is damaged: it is larger than"},
        FilesCase{"ATruncatedText",
                  [](const fs::path& first, const fs::path&) {
                    copy_help_pair(first);
                    // The size is still allowed, so the fault shows only when the index is held
                    // against the text: topic 20 would reach past the shortened end.
                    fs::resize_file(first / fmt::kHelpTextFile,
                                    fs::file_size(first / fmt::kHelpTextFile) - 40);
                  },
                  Reader::topic_1, "The file stikwrth.ind is damaged: its topic 20 does not fit"},
        FilesCase{"TheMessageIndexInTheHelpIndexsPlace",
                  [](const fs::path& first, const fs::path&) {
                    copy_built(fmt::kHelpTextFile, first);
                    // Copied by hand because copy_built keeps the name, and here the wrong
                    // contents must stand under the right one.
                    fs::copy_file(built(fmt::kMessageIndexFile), first / fmt::kHelpIndexFile);
                  },
                  Reader::topic_1, "The file stikwrth.ind is damaged: it is larger than the 84"},
        FilesCase{"ADirectoryInTheTextsPlace",
                  [](const fs::path& first, const fs::path& second) {
                    // Both names exist in the first place, so the search stops there and
                    // complains, though a good pair lies in the second.
                    fs::create_directory(first / fmt::kHelpTextFile);
                    copy_built(fmt::kHelpIndexFile, first);
                    copy_help_pair(second);
                  },
                  Reader::topic_1, "The file stikwrth.hlp cannot be read: it is not a plain file."},
        FilesCase{"DevZeroInTheTextsPlace",
                  [](const fs::path& first, const fs::path&) {
                    copy_help_pair(first);
                    // The link cannot be made while the name is taken. Its target never ends, so
                    // it has to be refused for its kind and not by reading up to some size.
                    fs::remove(first / fmt::kHelpTextFile);
                    fs::create_symlink("/dev/zero", first / fmt::kHelpTextFile);
                  },
                  Reader::instructions,
                  "The file stikwrth.hlp cannot be read: it is not a plain file."},
        FilesCase{"APipeInTheIndexsPlace",
                  [](const fs::path& first, const fs::path&) {
                    copy_built(fmt::kHelpTextFile, first);
                    // Opening a pipe that has no writer normally blocks, so a reader that did not
                    // look at the kind of file first would hang here.
                    ASSERT_EQ(::mkfifo((first / fmt::kHelpIndexFile).c_str(), 0600), 0);
                  },
                  Reader::topic_1, "The file stikwrth.ind cannot be read: it is not a plain file."},
        FilesCase{"TheMessagesInTheFirstPlace",
                  [](const fs::path& first, const fs::path&) {
                    copy_built(fmt::kMessageIndexFile, first);
                    copy_built(fmt::kMessageTextFile, first);
                  },
                  Reader::message_1, "The waitress"},
        FilesCase{"AMessageTextFullOfZeros",
                  [](const fs::path& first, const fs::path&) {
                    copy_built(fmt::kMessageIndexFile, first);
                    fs::copy_file(built(fmt::kMessageTextFile), first / fmt::kMessageTextFile);
                    // Cutting to nothing and growing again leaves only zero bytes. The size is
                    // then exactly the largest allowed, so the complaint must come from checking
                    // message 1 itself.
                    fs::resize_file(first / fmt::kMessageTextFile, 0);
                    fs::resize_file(first / fmt::kMessageTextFile, fmt::kLargestTextFileBytes);
                  },
                  Reader::message_1,
                  "The file stikwrth.eix is damaged: its message 1 does not fit stikwrth.enc."}),
    CaseName());

TEST(DataFileNames, OnlyPlainNamesAreLookedFor) {
  const fs::path here = fs::read_symlink("/proc/self/exe").parent_path();
  // Several of these would lead to something real if joined to the directory. An absolute name
  // even replaces the directory in a path join, so /etc/passwd would be reached. All must count as
  // missing, not as unreadable.
  for (const char* name :
       {"sub/stikwrth.hlp", "./stikwrth.hlp", "../stikwrth.hlp", "/etc/passwd", "", ".", ".."}) {
    const DataFileSet set = read_data_files_in({here}, {{name, 1000}});
    EXPECT_EQ(set.problem, DataFileSet::Problem::missing) << '"' << name << '"';
    EXPECT_TRUE(set.contents.empty()) << '"' << name << '"';
  }
}

TEST(DataFileNames, TheProgramsOwnDirectoryIsSearchedAfterTheCurrentOne) {
  const std::vector<fs::path> places = data_file_directories();
  // An assertion that ends the test, since the lines below index into the list.
  ASSERT_GE(places.size(), 4u);
  EXPECT_EQ(places[0], fs::path("."));
  EXPECT_EQ(places[1], fs::read_symlink("/proc/self/exe").parent_path());
  // Only the last part of the path is fixed here; what comes before it is left open.
  EXPECT_EQ(places[2].filename(), "stickworth");
}

}  // namespace
}  // namespace stickworth::testing

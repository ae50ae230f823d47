// The ledger of visits in real directories: where it goes, what appending
// makes of it, and what reading finds.
#include "platform/visit_ledger.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace stickworth {
namespace {

namespace fs = std::filesystem;

struct PathCase {
  const char* name;
  std::optional<std::string> xdg_state_home;
  std::optional<std::string> home;
  std::optional<std::string> path;
};

void PrintTo(const PathCase& c, std::ostream* out) { *out << c.name; }

class LedgerPath : public ::testing::TestWithParam<PathCase> {};

TEST_P(LedgerPath, FollowsTheStateDirectory) {
  const std::optional<fs::path> path = ledger_path(GetParam().xdg_state_home, GetParam().home);
  EXPECT_EQ(path ? std::optional<std::string>(path->string()) : std::nullopt, GetParam().path);
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, LedgerPath,
    ::testing::Values(
        PathCase{"StateHomeSet", "/var/state", "/home/p", "/var/state/stickworth/visits.tsv"},
        PathCase{"StateHomeUnset", std::nullopt, "/home/p",
                 "/home/p/.local/state/stickworth/visits.tsv"},
        PathCase{"StateHomeEmpty", "", "/home/p", "/home/p/.local/state/stickworth/visits.tsv"},
        PathCase{"StateHomeRelative", "state", "/home/p",
                 "/home/p/.local/state/stickworth/visits.tsv"},
        PathCase{"NoHomeButAStateHome", "/var/state", std::nullopt,
                 "/var/state/stickworth/visits.tsv"},
        PathCase{"Neither", std::nullopt, std::nullopt, std::nullopt},
        PathCase{"EmptyHome", std::nullopt, "", std::nullopt}),
    [](const auto& info) { return std::string(info.param.name); });

class LedgerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "stickworth_ledger_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  static std::string content(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  static unsigned mode(const fs::path& path) {
    struct stat status {};
    ::stat(path.c_str(), &status);
    return status.st_mode & 0777;
  }

  fs::path dir;
};

TEST_F(LedgerFile, AppendingMakesThePrivateDirectoriesAndAddsWholeLines) {
  const fs::path file = dir / "state" / "stickworth" / "visits.tsv";
  EXPECT_EQ(append_to_ledger(file, "first\n"), std::nullopt);
  EXPECT_EQ(append_to_ledger(file, "second\n"), std::nullopt);
  EXPECT_EQ(content(file), "first\nsecond\n");
  EXPECT_EQ(mode(dir / "state"), 0700u);
  EXPECT_EQ(mode(dir / "state" / "stickworth"), 0700u);
  EXPECT_EQ(mode(file), 0600u);

  const LedgerText read = read_ledger(file);
  EXPECT_EQ(read.state, LedgerText::State::read);
  EXPECT_EQ(read.text, "first\nsecond\n");
}

TEST_F(LedgerFile, ALastLineCutShortDoesNotSwallowTheNextOne) {
  const fs::path file = dir / "visits.tsv";
  std::ofstream(file) << "whole\ncut sh";
  EXPECT_EQ(append_to_ledger(file, "next\n"), std::nullopt);
  EXPECT_EQ(content(file), "whole\ncut sh\nnext\n");
}

TEST_F(LedgerFile, AFileInTheWayIsReportedNotThrown) {
  std::ofstream(dir / "state") << "not a directory";
  EXPECT_EQ(append_to_ledger(dir / "state" / "stickworth" / "visits.tsv", "line\n"),
            (dir / "state" / "stickworth").string() + ": Not a directory");
  EXPECT_EQ(content(dir / "state"), "not a directory");

  fs::create_directories(dir / "visits.tsv");  // a directory where the file should be
  EXPECT_EQ(append_to_ledger(dir / "visits.tsv", "line\n"),
            (dir / "visits.tsv").string() + ": Is a directory");
}

TEST_F(LedgerFile, ReadingTellsAMissingFileFromAnUnreadableOne) {
  const LedgerText missing = read_ledger(dir / "visits.tsv");
  EXPECT_EQ(missing.state, LedgerText::State::missing);

  fs::create_directories(dir / "visits.tsv");
  const LedgerText unreadable = read_ledger(dir / "visits.tsv");
  EXPECT_EQ(unreadable.state, LedgerText::State::unreadable);
  EXPECT_EQ(unreadable.problem, (dir / "visits.tsv").string() + ": Is a directory");
}

}  // namespace
}  // namespace stickworth

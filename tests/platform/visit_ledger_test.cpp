// The ledger of visits in real directories: where it goes, what appending
// makes of it, what reading finds, and what stands in for it that must be
// neither written nor read.
#include "platform/visit_ledger.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sched.h>
#include <stdlib.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "extras/visit_record.h"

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

// What reading handed on: each line, or nothing for one too long.
struct Read {
  LedgerReading reading;
  std::vector<std::optional<std::string>> lines;
};

Read read_all(const fs::path& file, std::size_t longest_line = kLongestLedgerLine) {
  Read read;
  read.reading = read_ledger(file, longest_line, [&](std::optional<std::string_view> line) {
    read.lines.push_back(line ? std::optional<std::string>(*line) : std::nullopt);
  });
  return read;
}

std::string content(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

unsigned mode(const fs::path& path) {
  struct stat status {};
  ::stat(path.c_str(), &status);
  return status.st_mode & 0777;
}

class LedgerFile : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "stickworth_ledger_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { fs::remove_all(dir); }

  // Every name under the directory, with the text of each plain file: what
  // a refused ledger must leave exactly as it was.
  std::string tree() const {
    std::string listing;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
      listing += entry.path().lexically_relative(dir).string();
      if (entry.is_symlink()) {
        listing += " -> " + fs::read_symlink(entry.path()).string();
      } else if (entry.is_regular_file()) {
        listing += ": " + content(entry.path());
      }
      listing += '\n';
    }
    return listing;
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

  const Read read = read_all(file);
  EXPECT_EQ(read.reading.state, LedgerReading::State::read);
  EXPECT_EQ(read.lines, (std::vector<std::optional<std::string>>{"first", "second"}));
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
}

TEST_F(LedgerFile, ReadingWithoutALedgerFindsItMissing) {
  EXPECT_EQ(read_all(dir / "visits.tsv").reading.state, LedgerReading::State::missing);
  EXPECT_EQ(read_all(dir / "stickworth" / "visits.tsv").reading.state,
            LedgerReading::State::missing);
}

// The reader holds one buffer and the line under way, never the file: a
// line is handed on whole across the buffers it spans, one too long is
// handed on as nothing, and a last line without its end is a line.
TEST_F(LedgerFile, LinesAreHandedOnWholeWhateverBuffersTheySpan) {
  constexpr std::size_t kMebibyte = 1 << 20;
  const std::string across(kMebibyte - 3, 'a');  // ends just past the first buffer
  const std::string too_long(3 * kMebibyte, 'b');
  const fs::path file = dir / "visits.tsv";
  std::ofstream(file) << across << "\nshort\n" << too_long << "\n\nafter\nno end";
  const Read read = read_all(file, 2 * kMebibyte);
  EXPECT_EQ(read.reading.state, LedgerReading::State::read);
  ASSERT_EQ(read.lines.size(), 6u);
  EXPECT_EQ(read.lines[0], across);
  EXPECT_EQ(read.lines[1], "short");
  EXPECT_EQ(read.lines[2], std::nullopt);
  EXPECT_EQ(read.lines[3], "");
  EXPECT_EQ(read.lines[4], "after");
  EXPECT_EQ(read.lines[5], "no end");
}

// What can stand where the ledger should be. None of it is followed,
// written, read or waited on; each is named in one line.
struct InPlaceCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

void PrintTo(const InPlaceCase& c, std::ostream* out) { *out << c.name; }

class NotAPlainFile : public LedgerFile, public ::testing::WithParamInterface<InPlaceCase> {};

TEST_P(NotAPlainFile, IsNamedAndNeitherWrittenNorRead) {
  const fs::path file = dir / "visits.tsv";
  GetParam().make(file);
  struct stat status {};
  ASSERT_EQ(::lstat(file.c_str(), &status), 0);
  // A pipe with a reader: a line written into it would be read here.
  const int pipe_reader =
      S_ISFIFO(status.st_mode) ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
  const std::string before = tree();

  EXPECT_EQ(append_to_ledger(file, "line\n"), file.string() + " is not a plain file");
  const Read read = read_all(file);
  EXPECT_EQ(read.reading.state, LedgerReading::State::unreadable);
  EXPECT_EQ(read.reading.problem, file.string() + " is not a plain file");
  EXPECT_TRUE(read.lines.empty());

  EXPECT_EQ(tree(), before) << "something was made or changed";
  if (pipe_reader >= 0) {
    char got[8];
    EXPECT_LE(::read(pipe_reader, got, sizeof got), 0) << "the line went into the pipe";
    ::close(pipe_reader);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, NotAPlainFile,
    ::testing::Values(
        InPlaceCase{"APipe",
                    [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        InPlaceCase{"ALinkToADevice",
                    [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        InPlaceCase{"ALinkToAPlainFile",
                    [](const fs::path& file) {
                      std::ofstream(file.parent_path() / "theirs.txt") << "not the game's\n";
                      fs::create_symlink("theirs.txt", file);
                    }},
        InPlaceCase{"ADanglingLink",
                    [](const fs::path& file) { fs::create_symlink("nowhere.txt", file); }},
        InPlaceCase{"ADirectory", [](const fs::path& file) { fs::create_directory(file); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A directory of the ledger's that someone else could change, or that is
// someone else's, could hold anything by the time the game looks: it is
// refused before anything in it is opened.
TEST_F(LedgerFile, ADirectoryOthersCanWriteIsRefused) {
  for (const unsigned others : {0777u, 0770u, 0703u}) {
    const fs::path state = dir / "stickworth";
    fs::create_directory(state);
    std::ofstream(dir / "theirs.txt") << "not the game's\n";
    fs::create_symlink("../theirs.txt", state / "visits.tsv");
    ASSERT_EQ(::chmod(state.c_str(), others), 0);
    const std::string before = tree();

    const std::string refusal = state.string() + " can be written by others";
    EXPECT_EQ(append_to_ledger(state / "visits.tsv", "line\n"), refusal) << std::oct << others;
    const Read read = read_all(state / "visits.tsv");
    EXPECT_EQ(read.reading.state, LedgerReading::State::unreadable);
    EXPECT_EQ(read.reading.problem, refusal);
    EXPECT_EQ(tree(), before);
    fs::remove_all(state);
  }
}

// Another directory of the player's own, linked in the state directory's
// place, is neither written nor read.
TEST_F(LedgerFile, ADirectoryThatIsALinkIsNotFollowed) {
  const fs::path elsewhere = dir / "elsewhere";
  fs::create_directory(elsewhere);
  fs::permissions(elsewhere, fs::perms::owner_all);
  std::ofstream(elsewhere / "visits.tsv") << "their own notes\n";
  fs::create_directory_symlink(elsewhere, dir / "stickworth");
  const std::string before = tree();
  const fs::path file = dir / "stickworth" / "visits.tsv";
  const std::string refusal =
      (dir / "stickworth").string() + " is a symbolic link, not a directory";
  EXPECT_EQ(append_to_ledger(file, "line\n"), refusal);
  EXPECT_EQ(read_all(file).reading.problem, refusal);
  EXPECT_EQ(tree(), before);
}

// A disk that fills in the middle of a line: the line is taken back off,
// not left as a stub that later reads as a damaged line. The disk is a
// small file system of its own, mounted where only a child process sees
// it; a machine that does not let the test mount one skips it.
TEST_F(LedgerFile, ALineTheDiskCutsShortIsTakenBackOff) {
  int report[2];
  ASSERT_EQ(::pipe(report), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(report[0]);
    std::string said;
    const fs::path disk = dir / "disk";
    fs::create_directory(disk);
    if (::unshare(CLONE_NEWNS) != 0 ||
        ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", disk.c_str(), "tmpfs", 0, "size=64k,mode=0700") != 0) {
      said = "skip";
    } else {
      // The ledger ends 20 bytes before a page ends; the rest of the disk is full.
      const fs::path file = disk / "visits.tsv";
      std::ofstream(file) << std::string(4075, 'x') << '\n';
      std::ofstream filler(disk / "filler");
      while (filler << std::string(4096, 'f') << std::flush) {
      }
      const std::optional<std::string> problem =
          append_to_ledger(file, std::string(99, 'y') + "\n");
      said = problem.value_or("appended") + "|" + std::to_string(fs::file_size(file));
    }
    (void)::write(report[1], said.data(), said.size());
    ::_exit(0);
  }
  ::close(report[1]);
  std::string said;
  char buffer[512];
  for (ssize_t got; (got = ::read(report[0], buffer, sizeof buffer)) > 0;) said.append(buffer, got);
  ::close(report[0]);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (said == "skip") GTEST_SKIP() << "no small file system can be mounted here";
  EXPECT_EQ(said, (dir / "disk" / "visits.tsv").string() + ": " + std::strerror(ENOSPC) + "|4076");
}

TEST_F(LedgerFile, ADirectoryOfAnotherUserIsRefused) {
  // Root can give a directory away; anyone else finds one of root's.
  fs::path state = "/usr";
  if (::geteuid() == 0) {
    state = dir / "stickworth";
    fs::create_directory(state, dir);
    ASSERT_EQ(::chown(state.c_str(), 65534, 65534), 0);
  }
  ASSERT_NE(::geteuid(), [&] {
    struct stat status {};
    ::stat(state.c_str(), &status);
    return status.st_uid;
  }());
  const std::string refusal = state.string() + " belongs to another user";
  EXPECT_EQ(append_to_ledger(state / "visits.tsv", "line\n"), refusal);
  EXPECT_EQ(read_all(state / "visits.tsv").reading.problem, refusal);
  EXPECT_FALSE(fs::exists(state / "visits.tsv"));
}

// Fifty games finishing at once, forty visits each, onto a ledger whose
// last line lost its end: every line is whole, and the missing end is put
// back once, not by every game that saw it missing. The lines are of
// different lengths, so that many of them cross a page of the file.
TEST_F(LedgerFile, FiftyGamesAppendingAtOnceLeaveEveryLineWhole) {
  constexpr int kGames = 50;
  constexpr int kVisits = 40;
  const fs::path file = dir / "stickworth" / "visits.tsv";
  fs::create_directories(file.parent_path());
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  std::ofstream(file) << "cut short";

  int start[2];
  ASSERT_EQ(::pipe(start), 0);
  std::vector<pid_t> games;
  for (int game = 0; game < kGames; ++game) {
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(start[1]);
      char go;
      (void)::read(start[0], &go, 1);  // returns when the parent lets all go at once
      bool all_written = true;
      for (int visit = 0; visit < kVisits; ++visit) {
        VisitRecord record;
        record.when = "2026-12-18 17:29:30";
        record.seed = game * kVisits + visit + 1;
        record.rolls = visit * 37 % 1000;
        record.wagered = static_cast<float>(visit % 7 == 0 ? 1234567 : 5 * visit);
        record.won = static_cast<float>(game) + 0.5f;
        record.net = record.won - record.wagered;
        all_written = append_to_ledger(file, ledger_line(record)) == std::nullopt && all_written;
      }
      ::_exit(all_written ? 0 : 1);
    }
    games.push_back(pid);
  }
  ::close(start[0]);
  ::close(start[1]);
  for (const pid_t pid : games) {
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a game could not append";
  }

  VisitHistory history;
  std::set<int> seeds;
  std::vector<std::string> damaged;
  const LedgerReading reading =
      read_ledger(file, kLongestLedgerLine, [&](std::optional<std::string_view> line) {
        history.add(line);
        const auto visit = line ? parse_ledger_line(*line) : std::nullopt;
        if (visit) {
          seeds.insert(visit->seed);
        } else {
          damaged.emplace_back(line.value_or("(too long)"));
        }
      });
  EXPECT_EQ(reading.state, LedgerReading::State::read);
  EXPECT_EQ(damaged, std::vector<std::string>{"cut short"});
  EXPECT_EQ(seeds.size(), static_cast<std::size_t>(kGames * kVisits));
  const std::string table = history.table();
  EXPECT_EQ(table.substr(0, table.find(' ')), std::to_string(kGames * kVisits)) << table;
  EXPECT_TRUE(table.ends_with("\n1 damaged line was skipped.\n")) << table;
}

}  // namespace
}  // namespace stickworth

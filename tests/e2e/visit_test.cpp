// The visit as a whole, through the real program: its pace and seed on the
// command line, the summary it leaves on the terminal, and the ledger.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"
#include "e2e/temporary_directory.h"

namespace stickworth::e2e {
namespace {

// Runs the real program from the outside and judges it by its exit status, its output and the
// files it leaves under a temporary home. Refused settings and refused ledgers are tried without a
// terminal, so stdout and stderr can be compared apart. Visits run in a pseudo-terminal: a test
// sits down, plays or walks away, and then reads the summary that follows the alternate screen.
// The ledger tests next look into the same home, which is declared before the screen and so
// outlives it. Where a summary or ledger line is compared, the visit is given its seed.
struct RefusedCase {
  // Becomes the test's name through the lambda at the end of the table, so it must be unique there
  // and hold only letters, digits and underscores.
  const char* name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  std::string message;
};

// GoogleTest finds this by the parameter's namespace and prints the case by name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedSettings : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettings, EndTheProgramWithOneLineAndStatusTwo) {
  const PlainRun run = run_without_terminal(GetParam().args, kDefaultTimeout, GetParam().env);
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  // The whole of stderr is compared, so a second line or a usage text after the message would
  // fail. The line ends in a bare \n, as no terminal stands between to turn it into \r\n.
  EXPECT_EQ(run.err, "stickworth: " + GetParam().message + "\n");
  EXPECT_EQ(run.out, "");
}

// Ends just before the refused value, which each case adds in quotes: "... to 4, not 'brisk'".
constexpr const char* kPaces = "the pace is slow, normal, fast or a factor from 0.1 to 4, not ";

// The numbers lie just outside each end of the range: 0.05 is under 0.1 and 5 is over 4. Each
// message starts with the place the value came from, the option or the environment variable. The
// option is tried both as one argument with an equals sign and as two arguments.
INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedSettings,
    ::testing::Values(
        RefusedCase{"PaceByAnUnknownName",
                    {"--pace=brisk"},
                    {},
                    std::string("--pace: ") + kPaces + "'brisk'"},
        RefusedCase{
            "PaceTooFast", {"--pace=0.05"}, {}, std::string("--pace: ") + kPaces + "'0.05'"},
        RefusedCase{"PaceTooSlow", {"--pace", "5"}, {}, std::string("--pace: ") + kPaces + "'5'"},
        RefusedCase{"PaceFromTheEnvironment",
                    {},
                    {{"STICKWORTH_PACE", "turbo"}},
                    std::string("STICKWORTH_PACE: ") + kPaces + "'turbo'"},
        RefusedCase{"SeedZero",
                    {"--seed=0"},
                    {},
                    "--seed: the seed is a whole number from 1 to 2147483647, not '0'"}),
    [](const auto& info) { return std::string(info.param.name); });

namespace fs = std::filesystem;

// A home of its own for one test, removed afterwards, with a runtime
// directory of its own inside it: without one, the sound server's client
// makes a directory in /tmp for every new home and leaves it there.
struct TemporaryHome : TemporaryDirectory {
  // The base class comes first, so path is already set when runtime() builds on it.
  TemporaryHome() : TemporaryDirectory("stickworth_home_") {
    fs::create_directory(runtime());
    // A runtime directory is meant to be its owner's alone, so the mode is set outright and does
    // not depend on the umask.
    fs::permissions(runtime(), fs::perms::owner_all);
  }
  fs::path runtime() const { return path / "run"; }
};

// What the program wrote after it left the alternate screen: the terminal
// was already given back.
std::string after_the_table(const PtyScreen& game) {
  // The last switch back from the alternate screen counts, so text drawn during the game can't be
  // taken for the summary. Other control sequences may follow the switch; the second search steps
  // over them. What is returned runs to the end of the output, so a ledger warning after the
  // summary line is included. An empty string means that there was no switch or no summary after
  // it.
  const std::size_t left = game.output().rfind("\x1b[?1049l");
  if (left == std::string::npos) return "";
  const std::string rest = game.output().substr(left);
  const std::size_t line = rest.find("STICKWORTH:");
  return line == std::string::npos ? "" : rest.substr(line);
}

// Whether anything of the game's own lies under the home (the sound
// libraries may keep files of theirs there).
bool game_wrote_under(const fs::path& home) {
  // Only a file or directory named exactly "stickworth" counts, at whatever depth:
  // .local/state/stickworth is found by its directory, even if no ledger was put into it.
  for (const auto& entry : fs::recursive_directory_iterator(home)) {
    if (entry.path().filename() == "stickworth") return true;
  }
  return false;
}

// Takes env by value because it adds the home's two variables to it before handing it on. The home
// must stay alive as long as the game that is started with these options.
PtyOptions visit_options(std::vector<std::string> args, const TemporaryHome& home,
                         std::vector<std::pair<std::string, std::string>> env = {}) {
  env.emplace_back("HOME", home.path.string());
  env.emplace_back("XDG_RUNTIME_DIR", home.runtime().string());
  return PtyOptions{.args = std::move(args), .faketime = kFastClock, .env = std::move(env)};
}

TEST(VisitSummary, IsLeftOnTheTerminalAfterWalkingAway) {
  TemporaryHome home;
  PtyScreen game(visit_options({"--seed=61", "--pace=fast"}, home));
  sit_down(game);
  walk_away(game);
  // The terminal turns each \n into \r\n, hence the ending. With no roll made, the $500 brought to
  // the table is also what is left, so the net is $0.
  EXPECT_EQ(after_the_table(game),
            "STICKWORTH: 0 rolls in under a minute; wagered $0, won $0, lost $0; leaving with "
            "$500 (net $0); seed 61.\r\n");
  EXPECT_FALSE(game_wrote_under(home.path)) << "a file was written without --ledger";
}

// Seed 3 rolls a 6 first: $500 on the field is lost and so is everything.
TEST(VisitSummary, IsLeftOnTheTerminalAfterGoingBroke) {
  TemporaryHome home;
  PtyScreen game(visit_options({"--seed", "3"}, home));
  sit_down(game);
  game.send_key("F5");  // Field
  // Each key is sent only after the screen shows that the game is ready for it. These waits are
  // assertions, since going on after a missed prompt would send the later keys to the wrong place.
  ASSERT_TRUE(game.wait_for_text(23, 2, "How much? ")) << game.screen_text();
  game.send("500");
  game.send_key("Enter");
  ASSERT_TRUE(menu_waits(game)) << game.screen_text();
  game.send_key("F1");
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("Bankroll     : $ 0")) << game.screen_text();
  // This answers "Hit any key"; with a bankroll of $0 the game then ends by itself, with status 0
  // and without the usual walking away.
  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_EQ(game.restore_problems(), "");
  // The bankroll went from $500 to $0 on one roll: won $0 less lost $500 gives the net of -$500.
  EXPECT_EQ(after_the_table(game),
            "STICKWORTH: 1 roll in under a minute; wagered $500, won $0, lost $500; leaving with "
            "$0 (net -$500); seed 3.\r\n");
}

// The ledger is asked for here, so its absence at the end is due to the signal and not to a
// missing option.
TEST(VisitSummary, IsNotPrintedWhenASignalEndsTheGame) {
  TemporaryHome home;
  PtyScreen game(visit_options({"--ledger"}, home));
  sit_down(game);
  game.send_signal(SIGTERM);
  const std::optional<ExitStatus> status = game.wait_exit();
  // Must stop the test here: the status is dereferenced on the next line, and it is empty if the
  // game did not end in time.
  ASSERT_TRUE(status);
  // Either a death by the signal or an exit with an error status will do; only a normal end is
  // ruled out.
  EXPECT_NE(*status, ExitStatus::code_of(0));
  EXPECT_EQ(game.output().find("STICKWORTH:"), std::string::npos);
  EXPECT_FALSE(game_wrote_under(home.path));
}

struct LedgerCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  const char* file;  // under the home; empty when none may be written
};

void PrintTo(const LedgerCase& c, std::ostream* out) { *out << c.name; }

class VisitLedger : public ::testing::TestWithParam<LedgerCase> {};

TEST_P(VisitLedger, IsWrittenOnlyWhenAskedFor) {
  TemporaryHome home;
  // A copy, because the parameter is const and shared, while the paths in it depend on this run's
  // home.
  std::vector<std::pair<std::string, std::string>> env = GetParam().env;
  for (auto& [name, value] : env) {
    // The table can't know the temporary home, so it gives a relative path: "state" becomes the
    // home's path followed by /state.
    if (name == "XDG_STATE_HOME") value = (home.path / value).string();
  }
  PtyScreen game(visit_options(GetParam().args, home, env));
  sit_down(game);
  walk_away(game);
  const std::string summary = after_the_table(game);
  EXPECT_TRUE(summary.ends_with("seed 17.\r\n")) << summary;  // one line: the ledger was written
  if (*GetParam().file == '\0') {
    EXPECT_FALSE(game_wrote_under(home.path));
    return;
  }
  const fs::path file = home.path / GetParam().file;
  const std::string line = content(file);
  // The line starts with the time of the visit, which can't be foretold, so only the rest is
  // compared: seed 17, then rolls, wagered, won, lost and net, all 0, and how the visit ended.
  EXPECT_TRUE(line.ends_with("\t17\t0\t0\t0\t0\t0\twalked away\n")) << line;
  EXPECT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  struct stat status {};
  // Asserted, since the mode below means nothing if stat failed.
  ASSERT_EQ(::stat(file.parent_path().c_str(), &status), 0);
  // The mask drops the file type bits and keeps the permissions: the ledger's directory is open to
  // its owner only.
  EXPECT_EQ(status.st_mode & 0777, 0700u);
}

INSTANTIATE_TEST_SUITE_P(Ledger, VisitLedger,
                         ::testing::Values(LedgerCase{"NotAskedFor", {"--seed=17"}, {}, ""},
                                           LedgerCase{"SwitchedOffInTheEnvironment",
                                                      {"--seed=17"},
                                                      {{"STICKWORTH_LEDGER", "0"}},
                                                      ""},
                                           LedgerCase{"OnTheCommandLine",
                                                      {"--seed=17", "--ledger"},
                                                      {},
                                                      ".local/state/stickworth/visits.tsv"},
                                           LedgerCase{"FromTheEnvironment",
                                                      {"--seed=17"},
                                                      {{"STICKWORTH_LEDGER", "1"}},
                                                      ".local/state/stickworth/visits.tsv"},
                                           LedgerCase{"UnderTheStateHome",
                                                      {"--seed=17", "--ledger"},
                                                      {{"XDG_STATE_HOME", "state"}},
                                                      "state/stickworth/visits.tsv"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Walking away must work as usual and the summary must still come first; the failure only adds a
// second line after it.
TEST(VisitLedger, ThatCannotBeWrittenNeverStopsTheVisit) {
  TemporaryHome home;
  // The unnamed stream closes at the end of this statement, so the file is in place before the
  // game starts. As .local is a file, .local/state can't be made under it, which gives "Not a
  // directory".
  std::ofstream(home.path / ".local") << "a file where a directory should be";
  PtyScreen game(visit_options({"--seed=17", "--ledger"}, home));
  sit_down(game);
  walk_away(game);
  EXPECT_TRUE(after_the_table(game).ends_with(
      "seed 17.\r\nSTICKWORTH: the ledger could not be written: " +
      (home.path / ".local" / "state").string() + ": Not a directory.\r\n"))
      << after_the_table(game);
}

// A pipe in the ledger's place would take the line and give it to nobody.
TEST(VisitLedger, ThatIsNotAPlainFileIsNamedInTheSummary) {
  TemporaryHome home;
  const fs::path file = home.path / ".local" / "state" / "stickworth" / "visits.tsv";
  fs::create_directories(file.parent_path());
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  // Holds a reading end open, so that a writer could open the pipe and succeed. O_NONBLOCK makes
  // this open return at once, though nobody is writing yet.
  const int pipe_reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
  PtyScreen game(visit_options({"--seed=17", "--ledger"}, home));
  sit_down(game);
  walk_away(game);
  EXPECT_TRUE(after_the_table(game).ends_with(
      "seed 17.\r\nSTICKWORTH: the ledger could not be written: " + file.string() +
      " is not a plain file.\r\n"))
      << after_the_table(game);
  char got[8];
  // Reads 0 when no writer has the pipe open and nothing is in it, or -1 when nothing can be read;
  // a positive count would be bytes of the ledger line.
  EXPECT_LE(::read(pipe_reader, got, sizeof got), 0) << "the line went into the pipe";
  ::close(pipe_reader);
}

struct RefusedLedgerCase {
  const char* name;
  std::function<void(const fs::path& file)> make;
  // Joined straight to the directory's path, so it begins with "/visits.tsv" when the file is at
  // fault and with a space when the directory itself is.
  std::string problem;  // after the ledger's directory
};

void PrintTo(const RefusedLedgerCase& c, std::ostream* out) { *out << c.name; }

class RefusedHistory : public ::testing::TestWithParam<RefusedLedgerCase> {};

// Neither waits on a pipe nor reads a device without end: one line, status 1.
TEST_P(RefusedHistory, EndsWithOneLineNamingTheLedger) {
  TemporaryHome home;
  const fs::path dir = home.path / ".local" / "state" / "stickworth";
  fs::create_directories(dir);
  // Set before make runs, so that a pipe or link is refused for what it is and not for its
  // directory; the last case then loosens the mode itself.
  fs::permissions(dir, fs::perms::owner_all);
  GetParam().make(dir / "visits.tsv");
  const PlainRun run =
      run_without_terminal({"--history"}, kDefaultTimeout, {{"HOME", home.path.string()}});
  EXPECT_EQ(run.status, ExitStatus::code_of(1));
  EXPECT_EQ(run.err, "stickworth: " + dir.string() + GetParam().problem + "\n");
  EXPECT_EQ(run.out, "");
}

INSTANTIATE_TEST_SUITE_P(
    Ledger, RefusedHistory,
    ::testing::Values(
        RefusedLedgerCase{"APipe",
                          [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); },
                          "/visits.tsv is not a plain file"},
        RefusedLedgerCase{"ALinkToADevice",
                          [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
                          "/visits.tsv is not a plain file"},
        RefusedLedgerCase{"ADirectoryEveryoneCanWrite",
                          [](const fs::path& file) {
                            // A sound ledger line, so only the directory's mode can be the reason
                            // for the refusal.
                            std::ofstream(file) << "2026-12-01 10:20:30\t61\t37\t420\t95\t160\t-"
                                                   "65\twalked away\n";
                            fs::permissions(file.parent_path(), fs::perms::all);
                          },
                          " can be written by others"}),
    [](const auto& info) { return std::string(info.param.name); });

// Only the totals and the last visits are kept while the ledger is read:
// a million visits take no more memory than one (the whole text and its
// visits held at once took 4 bytes for each byte of the file).
TEST(VisitHistory, AMillionVisitsAreReadInTheMemoryOfOne) {
  TemporaryHome home;
  const fs::path file = home.path / ".local" / "state" / "stickworth" / "visits.tsv";
  fs::create_directories(file.parent_path());
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  // The cents make the totals harder than whole dollars would: 95.50 won less 160 lost is -64.50.
  const std::string line = "2026-12-01 10:20:30\t61\t37\t420\t95.50\t160\t-64.50\twalked away\n";
  std::ofstream(file) << line;
  // The run with one visit gives the memory that the program needs anyway. It is subtracted from
  // the peak of the second run, and less than 4 MB may remain.
  const PlainRun one =
      run_without_terminal({"--history"}, kDefaultTimeout, {{"HOME", home.path.string()}});
  ASSERT_EQ(one.status, ExitStatus::code_of(0)) << one.err;
  {
    // The block closes the stream, so all is written before the size is checked and the program
    // reads it. Opening truncates the file, so the single line from before is not counted: 1000
    // writes of 1000 lines make exactly a million.
    std::string many;
    for (int i = 0; i < 1000; ++i) many += line;
    std::ofstream out(file, std::ios::binary);
    for (int i = 0; i < 1000; ++i) out << many;
  }
  ASSERT_EQ(fs::file_size(file), line.size() * 1000000);
  const PlainRun million = run_without_terminal({"--history"}, std::chrono::seconds(120),
                                                {{"HOME", home.path.string()}});
  ASSERT_EQ(million.status, ExitStatus::code_of(0)) << million.err;
  // Each total is the line's figure times a million: 37 rolls give 37000000, and $95.50 gives
  // $95500000 with no cents left to show.
  EXPECT_NE(million.out.find("\n1000000 visits (1000000 walked away, 0 broke): 37000000 rolls; "
                             "wagered $420000000, won $95500000, lost $160000000; net "
                             "-$64500000.\n"),
            std::string::npos)
      << million.out;
  // The file is 62 MB; the reader's buffer is one.
  EXPECT_LT(million.peak_kilobytes - one.peak_kilobytes, 4 * 1024)
      << one.peak_kilobytes << " kB for one visit, " << million.peak_kilobytes
      << " kB for a million";
}

TEST(VisitHistory, SkipsDamagedLinesAndLeavesTheTerminalAlone) {
  TemporaryHome home;
  const fs::path file = home.path / ".local" / "state" / "stickworth" / "visits.tsv";
  fs::create_directories(file.parent_path());
  fs::permissions(file.parent_path(), fs::perms::owner_all);
  // The damaged line stands between two good ones, so reading must go on after it. The totals come
  // from the good lines alone: 37 + 1 = 38 rolls, 420 + 500 = $920 wagered, -65 - 500 = -$565 net.
  std::ofstream(file) << "2026-12-01 10:20:30\t61\t37\t420\t95\t160\t-65\twalked away\n"
                      << "2026-12-01 11:\x01\x02 damaged\n"
                      << "2026-12-02 09:00:00\t3\t1\t500\t0\t500\t-500\tbroke\n";
  // Run in a terminal on purpose: a program that sets up its screen whenever it has one would show
  // escape sequences here.
  PtyScreen game(visit_options({"--history"}, home));
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_EQ(game.output().find('\x1b'), std::string::npos) << "escape sequences sent";
  // The whole output is compared, so the control bytes of the damaged line can't have reached the
  // terminal either.
  EXPECT_EQ(game.output(),
            "Ledger of visits: " + file.string() +
                "\r\n"
                "2 visits (1 walked away, 1 broke): 38 rolls; wagered $920, won $95, lost $660; "
                "net -$565.\r\n"
                "\r\n"
                "The last 2 visits:\r\n"
                "When                 Seed  Rolls  Wagered  Won  Lost    Net  Ended\r\n"
                "2026-12-01 10:20:30    61     37     $420  $95  $160   -$65  walked away\r\n"
                "2026-12-02 09:00:00     3      1     $500   $0  $500  -$500  broke\r\n"
                "1 damaged line was skipped.\r\n");

  // Without a ledger there is nothing to show, and nothing is made.
  TemporaryHome empty;
  const PlainRun run =
      run_without_terminal({"--history"}, kDefaultTimeout, {{"HOME", empty.path.string()}});
  EXPECT_EQ(run.status, ExitStatus::code_of(0));
  EXPECT_TRUE(run.out.ends_with("No visits in the ledger yet.\n")) << run.out;
  EXPECT_FALSE(game_wrote_under(empty.path));
}

}  // namespace
}  // namespace stickworth::e2e

// The real game in a real pseudo-terminal: what the player sees and what
// becomes of the terminal, on every way in and out.
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_screen.h"

namespace stickworth::e2e {
namespace {

constexpr const char* kSoundQuestion = "Would you like sound effects (y/n)?: ";
constexpr const char* kInstructionsQuestion = "Would you like instructions (y/n)?: ";
constexpr const char* kYesNoWarning = "enter Y for 'yes', N for 'no'";
constexpr const char* kFeltRow7 =
    "══════4══════╪══════5══════╪════6══Place Bets═8════╪══════9══════╪══════10══════";

std::string trim_right(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Rows 5 to 21 of the table, as the layout's picture has them.
std::vector<std::string> felt_picture() {
  std::ifstream file(STICKWORTH_SOURCE_DIR "/tests/fixtures/felt.txt");
  std::vector<std::string> rows;
  for (std::string line; std::getline(file, line);) rows.push_back(trim_right(line));
  return rows;
}

void expect_colours(const PtyScreen& screen, int row, int col, int length, int fg, int bg) {
  for (int c = col; c < col + length; ++c) {
    const ScreenCell cell = screen.cell(row, c);
    // A blank shows no foreground, so the terminal may have any there.
    if (cell.ch != U' ') {
      EXPECT_EQ(cell.game_fg(), fg) << "row " << row << ", column " << c;
    }
    EXPECT_EQ(cell.game_bg(), bg) << "row " << row << ", column " << c;
  }
}

// The two dice at rest on rows 2 to 4: red squares of five columns with
// white pips, the second eight columns right of the first. Their faces, or
// nothing while the screen shows anything else there.
std::optional<std::pair<int, int>> dice_at_rest(const PtyScreen& screen) {
  static const char* const kFaces[6][3] = {
      {".....", "..o..", "....."}, {"...o.", ".....", ".o..."}, {"...o.", "..o..", ".o..."},
      {".o.o.", ".....", ".o.o."}, {".o.o.", "..o..", ".o.o."}, {".o.o.", ".o.o.", ".o.o."}};
  std::vector<int> red_columns;
  for (int col = 1; col <= 80; ++col) {
    if (screen.cell(2, col).game_bg() == 4) red_columns.push_back(col);
  }
  if (red_columns.size() != 10) return std::nullopt;
  const int first = red_columns[0];
  for (int i = 0; i < 5; ++i) {
    if (red_columns[i] != first + i || red_columns[5 + i] != first + 8 + i) return std::nullopt;
  }
  if (first < 15 || first > 54) return std::nullopt;
  auto face_at = [&](int left) -> int {
    for (int face = 0; face < 6; ++face) {
      bool same = true;
      for (int row = 0; row < 3 && same; ++row) {
        for (int i = 0; i < 5 && same; ++i) {
          const ScreenCell cell = screen.cell(2 + row, left + i);
          const bool pip = kFaces[face][row][i] == 'o';
          same = cell.game_bg() == 4 && cell.ch == (pip ? U'∞' : U' ') &&
                 (!pip || cell.game_fg() == 15);
        }
      }
      if (same) return face + 1;
    }
    return 0;
  };
  const int a = face_at(first);
  const int b = face_at(first + 8);
  if (a == 0 || b == 0) return std::nullopt;
  return std::pair{a, b};
}

TEST(TerminalVisit, FromTheTitleToTheFarewellWithTheTerminalGivenBack) {
  PtyScreen game({.faketime = kFastClock});

  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  // The terminal passes a page on in pieces; at the key wait all of it is out.
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  EXPECT_EQ(game.text_at(4, 35, 10), "STICKWORTH");
  expect_colours(game, 4, 35, 10, 14, 1);
  EXPECT_EQ(game.text_at(5, 31, 18), "Casino Craps Table");
  expect_colours(game, 5, 31, 18, 11, 1);
  EXPECT_EQ(game.text_at(21, 18, 44), "Requirements: 128K and a color graphics card");
  EXPECT_TRUE(game.alternate_screen());
  EXPECT_FALSE(game.cursor_visible());

  // A wrong key is refused with the warning beside the question, which is
  // then put again; y and n answer.
  game.send("x");
  ASSERT_TRUE(game.wait_for_text(9, 47, kYesNoWarning)) << game.screen_text();
  expect_colours(game, 9, 47, 29, 15, 4);
  ASSERT_TRUE(game.wait_for_text(9, 47, std::string(29, ' '))) << game.screen_text();
  game.send("y");
  ASSERT_TRUE(game.wait_for_text(9, 7, std::string(kSoundQuestion) + "yes")) << game.screen_text();
  ASSERT_TRUE(game.wait_for_text(10, 7, kInstructionsQuestion)) << game.screen_text();
  game.send("n");

  // The table, exactly as drawn, and the blue rows below it.
  ASSERT_TRUE(game.wait_for_text(7, 1, kFeltRow7)) << game.screen_text();
  const std::vector<std::string> felt = felt_picture();
  ASSERT_EQ(felt.size(), 17u);
  for (int row = 5; row <= 21; ++row) {
    EXPECT_EQ(trim_right(game.row_text(row)), felt[row - 5]) << "row " << row;
  }
  expect_colours(game, 7, 1, 80, 15, 2);
  expect_colours(game, 14, 1, 80, 15, 2);
  expect_colours(game, 22, 1, 79, 7, 1);
  EXPECT_EQ(game.cell(22, 80).game_bg(), 2);
  ASSERT_TRUE(game.wait_for_text(1, 1, "New shooter coming out now")) << game.screen_text();

  // Enter rolls (the menu starts on RollDice): the dice fly and come to
  // rest as two faces.
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  EXPECT_EQ(game.text_at(23, 2, 23), "Select bet (? for help)");
  game.send_key("Enter");
  std::optional<std::pair<int, int>> dice;
  ASSERT_TRUE(game.wait_for([&] { return (dice = dice_at_rest(game)).has_value(); }))
      << game.screen_text();

  // Esc leaves: the farewell, then the statistics and the key wait.
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  game.send_key("Esc");
  ASSERT_TRUE(game.wait_for_moment([&] {
    return game.text_at(23, 1, 31) == "*** PLAYER LEAVES THE TABLE ***" &&
           game.text_at(1, 1, 52) == "Come back to the table, player!  These dice are hot!";
  })) << game.screen_text();
  expect_colours(game, 23, 1, 31, 15, 1);
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("Total Rolls  :  1")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("Comeout Rolls:  1")) << game.screen_text();
  EXPECT_FALSE(game.exited());

  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0)) << game.screen_text();
  EXPECT_EQ(game.restore_problems(), "");
}

struct FatalCase {
  const char* name;
  std::string keys;   // typed, or
  int signal_number;  // sent
  int ends_by;        // the signal the program dies of
};

void PrintTo(const FatalCase& c, std::ostream* out) { *out << c.name; }

class FatalSignals : public ::testing::TestWithParam<FatalCase> {};

// Whatever ends the program, the terminal comes back exactly as it was, and
// the parent learns which signal ended it.
TEST_P(FatalSignals, EndTheGameByThatSignalWithTheTerminalGivenBack) {
  PtyScreen game;
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  if (!GetParam().keys.empty()) game.send(GetParam().keys);
  if (GetParam().signal_number != 0) game.send_signal(GetParam().signal_number);
  // The game dies at once, but the parent hears of it only when every thread
  // has gone; on a machine without sound the audio library's lowest-priority
  // thread may wait seconds for a busy CPU to let it go. How soon a signal
  // ends the game is the flow-control test's business, not this one's.
  EXPECT_EQ(game.wait_exit(std::chrono::seconds(30)), ExitStatus::killed_by(GetParam().ends_by));
  EXPECT_EQ(game.restore_problems(), "");
}

std::vector<FatalCase> fatal_cases() {
  std::vector<FatalCase> cases = {{"CtrlC", "\x03", 0, SIGINT},
                                  {"CtrlBackslash", "\x1c", 0, SIGQUIT}};
  for (int s : {SIGHUP,  SIGINT,    SIGQUIT, SIGILL,  SIGTRAP, SIGABRT, SIGBUS,    SIGFPE,
                SIGUSR1, SIGSEGV,   SIGUSR2, SIGPIPE, SIGALRM, SIGTERM, SIGSTKFLT, SIGXCPU,
                SIGXFSZ, SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSYS}) {
    cases.push_back({sigabbrev_np(s), "", s, s});
  }
  cases.push_back({"RTMIN", "", SIGRTMIN, SIGRTMIN});
  cases.push_back({"RTMAX", "", SIGRTMAX, SIGRTMAX});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Terminal, FatalSignals, ::testing::ValuesIn(fatal_cases()),
                         [](const auto& info) { return std::string(info.param.name); });

// Ctrl-S is a key like any other: the game goes on drawing, and a signal
// still ends it.
TEST(TerminalFlowControl, CtrlSFreezesNothingAndTheGameStillEndsOnSigterm) {
  PtyScreen game({.faketime = kFastClock});
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key());
  game.send("\x13");
  ASSERT_TRUE(game.wait_for_text(9, 47, kYesNoWarning)) << "Ctrl-S is refused as a key\n"
                                                        << game.screen_text();
  game.send_signal(SIGTERM);
  EXPECT_EQ(game.wait_exit(1s), ExitStatus::killed_by(SIGTERM));
  EXPECT_EQ(game.restore_problems(), "");
}

TEST(TerminalSize, TooSmallHoldsTheGameUntilTheWindowIsLargeEnough) {
  // The title has nothing on row 25, so 24 rows would do; 23 do not.
  PtyScreen game({.rows = 23, .cols = 80, .faketime = kFastClock});
  ASSERT_TRUE(game.wait_for_text("STICKWORTH needs a terminal of 80 x 24.")) << game.screen_text();
  EXPECT_TRUE(game.screen_contains("This one is 80 x 23.")) << game.screen_text();
  EXPECT_NE(game.output().find("\x1b[8;25;80t"), std::string::npos)
      << "an xterm is asked to make itself 80x25";
  // Centred: as many blanks before the text as after it, give or take one.
  for (int row = 1; row <= 23; ++row) {
    const std::string text = game.row_text(row);
    const auto start = text.find("STICKWORTH needs");
    if (start == std::string::npos) continue;
    EXPECT_NEAR(row, 12, 1);
    EXPECT_NEAR(static_cast<double>(start), 80 - start - 39.0, 1.0);
  }

  // Keys typed while the game is held are dropped, not saved for later.
  game.send("y");
  game.pump_for(300ms);
  game.resize(25, 80);
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  EXPECT_EQ(game.text_at(4, 35, 10), "STICKWORTH");
  expect_colours(game, 4, 35, 10, 14, 1);
  game.pump_for(300ms);
  EXPECT_EQ(game.text_at(9, 44, 3), "   ") << game.screen_text();

  game.send("n");
  ASSERT_TRUE(game.wait_for_text(9, 44, "no")) << game.screen_text();

  // Followed both ways: smaller holds it again, larger centres the page.
  game.resize(20, 70);
  ASSERT_TRUE(game.wait_for_text("This one is 70 x 20.")) << game.screen_text();
  game.resize(31, 100);
  ASSERT_TRUE(game.wait_for_text(4 + 3, 35 + 10, "STICKWORTH")) << game.screen_text();
  EXPECT_EQ(game.text_at(9 + 3, 7 + 10, 39), std::string(kSoundQuestion) + "no");
  game.resize(25, 80);
  ASSERT_TRUE(game.wait_for_text(4, 35, "STICKWORTH")) << game.screen_text();

  game.send("n");
  ASSERT_TRUE(game.wait_for_text(7, 1, kFeltRow7)) << game.screen_text();
  game.send_signal(SIGTERM);
  EXPECT_EQ(game.wait_exit(), ExitStatus::killed_by(SIGTERM));
  EXPECT_EQ(game.restore_problems(), "");
}

struct JobCase {
  const char* name;
  std::vector<std::string> wrapper;  // empty: the game is the job itself
};

void PrintTo(const JobCase& c, std::ostream* out) { *out << c.name; }

class SuspendUnder : public ::testing::TestWithParam<JobCase> {};

// Ctrl-Z and fg, again and again: each time the shell gets the terminal
// back as it was, and fg brings the game back repainted and answering.
// The middle round has the stop reach the game only once the shell has
// taken the terminal back, as happens when the game's parent stops first.
TEST_P(SuspendUnder, CtrlZAndFgRepeatedGiveTheTerminalBackAndResume) {
  const bool wrapped = !GetParam().wrapper.empty();
  PtyScreen game({.faketime = kFastClock, .job_control = true, .wrapper = GetParam().wrapper});
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
    if (round == 2 && wrapped) {
      game.send_signal_to_job(SIGTSTP);
      ASSERT_TRUE(game.wait_for_text("[1]+  Stopped")) << game.screen_text();
      game.send_signal(SIGTSTP);
    } else {
      game.send("\x1a");
    }
    ASSERT_TRUE(game.wait_for([&] { return game.stopped() && game.job_stopped(); }))
        << game.screen_text();
    game.pump_for(50ms);
    EXPECT_EQ(game.restore_problems(), "");
    EXPECT_FALSE(game.screen_contains("STICKWORTH"));

    game.resume_job();
    ASSERT_TRUE(game.wait_for_text(4, 35, "STICKWORTH")) << game.screen_text();
    ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
    EXPECT_EQ(game.text_at(9, 7, 37), kSoundQuestion);
    EXPECT_FALSE(game.screen_contains("Stopped"));
    EXPECT_TRUE(game.alternate_screen());
    game.send("x");
    ASSERT_TRUE(game.wait_for_text(9, 47, kYesNoWarning)) << game.screen_text();
    ASSERT_TRUE(game.wait_for_text(9, 47, std::string(29, ' '))) << game.screen_text();
  }
  game.send("y");
  ASSERT_TRUE(game.wait_for_text(9, 44, "yes")) << game.screen_text();
  game.send_signal(SIGTERM);
  EXPECT_TRUE(game.wait_exit());
  EXPECT_EQ(game.restore_problems(), "");
}

// The README's `make play` in miniature: make, its shell, then the game. The
// rule is given on make's command line, so no makefile is left anywhere.
std::vector<std::string> under_make() {
  const std::string rule = "play: ; cd '" STICKWORTH_BINARY_DIR "' && '" STICKWORTH_EXECUTABLE "'";
  return {"/usr/bin/make", "-s", "-f", "/dev/null", "--eval=" + rule, "play"};
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, SuspendUnder,
    ::testing::Values(JobCase{"AShellDirectly", {}},
                      JobCase{"ShC", {"/bin/sh", "-c", "'" STICKWORTH_EXECUTABLE "'; exit $?"}},
                      JobCase{"Make", under_make()}),
    [](const auto& info) { return std::string(info.param.name); });

// Eight-colour terminals get the bright colours through bold.
class TerminalTypes : public ::testing::TestWithParam<const char*> {};

TEST_P(TerminalTypes, ShowTheGamesColours) {
  PtyScreen game({.term = GetParam(), .faketime = kFastClock});
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  expect_colours(game, 4, 35, 10, 14, 1);
  expect_colours(game, 5, 31, 18, 11, 1);
  game.send("n");
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(7, 1, kFeltRow7)) << game.screen_text();
  expect_colours(game, 7, 1, 80, 15, 2);
  expect_colours(game, 25, 1, 79, 7, 1);
  game.send_signal(SIGTERM);
  EXPECT_EQ(game.wait_exit(), ExitStatus::killed_by(SIGTERM));
}

// Each kind of terminal is taken over and given back by its own
// description: its alternate screen (where it has one), its cursor, its
// modes.
TEST_P(TerminalTypes, AreGivenBackAsTheyWere) {
  PtyScreen game({.term = GetParam(), .faketime = kFastClock});
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  ASSERT_TRUE(game.wait_until_waiting_for_key()) << game.screen_text();
  EXPECT_FALSE(game.cursor_visible());
  game.send_signal(SIGTERM);
  EXPECT_EQ(game.wait_exit(), ExitStatus::killed_by(SIGTERM));
  EXPECT_EQ(game.restore_problems(), "");
}

INSTANTIATE_TEST_SUITE_P(Terminal, TerminalTypes,
                         ::testing::Values("xterm-256color", "tmux-256color", "xterm", "rxvt",
                                           "linux", "screen"),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name) c = c == '-' ? '_' : c;
                           return name;
                         });

TEST(TerminalTypes, PlainAsciiWhenTheLocaleIsNotUtf8) {
  PtyScreen game({.lang = "C", .faketime = kFastClock});
  ASSERT_TRUE(game.wait_for_text(9, 7, kSoundQuestion)) << game.screen_text();
  game.send("n");
  game.send("n");
  ASSERT_TRUE(game.wait_for_text(5, 1, "-------------+-------------+")) << game.screen_text();
  EXPECT_EQ(game.text_at(7, 1, 28), "======4======+======5======+");
  EXPECT_EQ(game.text_at(6, 14, 1), "|");
  game.send_signal(SIGTERM);
  EXPECT_EQ(game.wait_exit(), ExitStatus::killed_by(SIGTERM));
}

struct UnusableCase {
  const char* name;
  std::string term;
  std::string message;
};

void PrintTo(const UnusableCase& c, std::ostream* out) { *out << c.name; }

class UnusableTerminals : public ::testing::TestWithParam<UnusableCase> {};

// The line names the plain mode too, which plays on any of them.
constexpr const char* kPlainHint = "; stickworth --plain plays the game in lines";

TEST_P(UnusableTerminals, GetOneLineNamingTheProblemAndAreLeftAlone) {
  PtyScreen game({.term = GetParam().term, .faketime = ""});
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(1));
  EXPECT_EQ(game.output(), "stickworth: " + GetParam().message + kPlainHint + "\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Terminal, UnusableTerminals,
    ::testing::Values(
        UnusableCase{"Unknown", "no-such-terminal",
                     "unknown terminal type 'no-such-terminal' (check TERM)"},
        UnusableCase{"Unset", "", "TERM is not set, so the terminal type is unknown"},
        UnusableCase{"ThousandCharacters", std::string(1000, 'x'),
                     "unknown terminal type '" + std::string(40, 'x') + "...' (check TERM)"},
        UnusableCase{"Colourless", "vt100", "terminal type 'vt100' has no colours"},
        UnusableCase{"NoCursorAddressing", "dumb", "terminal type 'dumb' cannot move its cursor"}),
    [](const auto& info) { return std::string(info.param.name); });

// A second game started on the terminal a game is playing on (here by a
// script, on the terminal by its own name, and again through /dev/tty) is
// refused in one line and touches nothing: the first plays on, and gives back the terminal as it
// found it, not raw.
TEST(Terminal, ASecondGameOnTheSameTerminalIsRefused) {
  namespace fs = std::filesystem;
  const fs::path go = fs::temp_directory_path() / ("stickworth_go_" + std::to_string(::getpid()));
  ASSERT_EQ(::mkfifo(go.c_str(), 0600), 0);
  const std::string two_games =
      "t=$(tty); \"$0\" --seed=5 <\"$t\" & read x <\"$1\"; \"$0\" --seed=6; "
      "echo \"second: $?\"; \"$0\" --seed=7 </dev/tty >/dev/tty; echo \"third: $?\"; wait";
  PtyScreen game({.args = {"-c", two_games, STICKWORTH_EXECUTABLE, go.string()},
                  .faketime = kFastClock,
                  .executable = "/bin/sh"});
  ASSERT_TRUE(game.wait_for_text(9, 7, "Would you like sound effects (y/n)?: "))
      << game.screen_text();
  std::ofstream(go) << "go\n";
  // The first game's modes are the terminal's now: its line end is a bare LF.
  const std::string refusal = "stickworth: another game is being played on this terminal\n";
  // The third reaches the same terminal through /dev/tty.
  EXPECT_TRUE(game.wait_for([&] { return game.output().find("third: ") != std::string::npos; }))
      << game.output();
  EXPECT_NE(game.output().find("second: 1"), std::string::npos) << game.output();
  EXPECT_NE(game.output().find("third: 1"), std::string::npos) << game.output();
  EXPECT_NE(game.output().find(refusal), std::string::npos) << game.output();
  ::unlink(go.c_str());
  game.send("nn");
  ASSERT_TRUE(game.wait_for_text(23, 2, "Select bet (? for help)")) << game.screen_text();
  game.pump_for(500ms);  // the shell is the program here, so the wait for a key cannot be seen
  game.send_key("Esc");
  ASSERT_TRUE(game.wait_for_text(23, 1, "Hit any key to continue...")) << game.screen_text();
  game.send("q");
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(0));
  EXPECT_EQ(game.restore_problems(), "");
}

// With no terminfo database at all the type is not what is wrong. The
// database's directories are hidden here behind empty ones, in a mount
// namespace of the game's own; where the system allows none, this is skipped.
TEST(Terminal, WithoutAnyTerminfoDatabaseTheMessageNamesTheDatabase) {
  if (std::system("unshare -rm true >/dev/null 2>&1") != 0) {
    GTEST_SKIP() << "no mount namespace can be made here";
  }
  const std::string hide_databases =
      "for d in /etc/terminfo /lib/terminfo /usr/lib/terminfo /usr/share/terminfo; do "
      "if [ -d \"$d\" ]; then mount -t tmpfs none \"$d\" || exit 3; fi; done; exec \"$0\"";
  PtyScreen game({.args = {"-rm", "sh", "-c", hide_databases, STICKWORTH_EXECUTABLE},
                  .faketime = "",
                  .executable = "/usr/bin/unshare",
                  .env = {{"HOME", "/nonexistent"}}});
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(1));
  EXPECT_EQ(game.output(),
            std::string("stickworth: no terminal description (terminfo) database was "
                        "found") +
                kPlainHint + "\r\n");
}

TEST(CommandLine, HelpAndVersionPrintWithoutTouchingTheTerminal) {
  PtyScreen help({.args = {"--help"}, .faketime = ""});
  EXPECT_EQ(help.wait_exit(), ExitStatus::code_of(0));
  EXPECT_NE(help.output().find("usage: stickworth [OPTION]..."), std::string::npos);
  EXPECT_EQ(help.output().find('\x1b'), std::string::npos) << "escape sequences sent";

  const PlainRun version = run_without_terminal({"--version"});
  EXPECT_EQ(version.status, ExitStatus::code_of(0));
  EXPECT_EQ(version.out.rfind("stickworth ", 0), 0u) << version.out;
  EXPECT_EQ(version.err, "");
}

// Every variable the game reads, each at a value it could not use: --help
// and --version use none of them and answer all the same. A value is
// checked where it is used, and its refusal names the variable.
TEST(CommandLine, HelpAndVersionAnswerWithEveryVariableAtABadValue) {
  const std::vector<std::pair<std::string, std::string>> bad = {
      {"STICKWORTH_PACE", "zzz"},
      {"STICKWORTH_PLAIN", "zzz"},
      {"STICKWORTH_LEDGER", "zzz"},
      {"TERM", "no-such-terminal\x1b[2J"},
      {"TERMINFO", "/nonexistent"},
      {"TERM_PROGRAM", "\x1b]0;zzz\x07"},
      {"LC_TERMINAL", "zzz"},
      {"KITTY_WINDOW_ID", "zzz"},
      {"XTERM_VERSION", "zzz"},
      {"KONSOLE_VERSION", "zzz"},
      {"XDG_STATE_HOME", "relative/../state"},
      {"HOME", "/nonexistent"},
      {"LANG", "xx_XX.NOPE"},
      {"LC_ALL", "xx_XX.NOPE"},
      {"LC_CTYPE", "xx_XX.NOPE"},
      {"SDL_AUDIODRIVER", "nonesuch"},
      {"PULSE_SERVER", "unix:/nonexistent"},
      {"PIPEWIRE_REMOTE", "nonesuch"},
      {"SSH_CONNECTION", "zzz"},
      {"SSH_CLIENT", "zzz"},
      {"SSH_TTY", "/nonexistent"}};
  const PlainRun help = run_without_terminal({"--help"}, kDefaultTimeout, bad);
  EXPECT_EQ(help.status, ExitStatus::code_of(0)) << help.err;
  EXPECT_NE(help.out.find("usage: stickworth [OPTION]..."), std::string::npos);
  EXPECT_EQ(help.err, "");
  const PlainRun version = run_without_terminal({"--version"}, kDefaultTimeout, bad);
  EXPECT_EQ(version.status, ExitStatus::code_of(0)) << version.err;
  EXPECT_EQ(version.out, std::string("stickworth ") + STICKWORTH_VERSION + "\n");
  EXPECT_EQ(version.err, "");

  // A run reads none of the game's own variables.
  const PlainRun run = run_without_terminal({"--simulate=field 5", "--visits=10", "--seed=1"},
                                            kDefaultTimeout, {bad.begin(), bad.begin() + 3});
  EXPECT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  // A visit reads them, and says which one it cannot use.
  const PlainRun visit =
      run_without_terminal({"--seed=1"}, kDefaultTimeout, {{"STICKWORTH_PLAIN", "zzz"}});
  EXPECT_EQ(visit.status, ExitStatus::code_of(2));
  EXPECT_EQ(visit.err,
            "stickworth: STICKWORTH_PLAIN: the plain mode is brief or full, not 'zzz'\n");
}

// An output that takes nothing: what was to be printed is all the run
// gives, so its loss is said, in one line.
TEST(CommandLine, AnOutputThatCannotBeWrittenIsSaidInOneLine) {
  const std::vector<std::pair<std::vector<std::string>, std::string>> runs = {
      {{"--help"}, "--help: the help"},
      {{"--version"}, "--version: the version"},
      {{"--history"}, "--history: the history"},
      {{"--simulate", "help"}, "--simulate: the help"}};
  for (const auto& [args, what] : runs) {
    const PlainRun run =
        run_without_terminal(args, kDefaultTimeout, {{"HOME", "/nonexistent"}}, "/dev/full");
    EXPECT_EQ(run.status, ExitStatus::code_of(1)) << args[0];
    EXPECT_EQ(run.err, "stickworth: " + what + " could not be written: No space left on device\n");
  }
}

// A text from the command line is shown in an error as it can be read:
// its control bytes (here one that would clear the screen, and a C1
// control in UTF-8) never reach the terminal; letters beyond ASCII do.
TEST(CommandLine, TextsFromTheUserAreShownPrintableInErrors) {
  const PlainRun strategy = run_without_terminal({"--simulate", "pass 10; \x1b[2J"});
  EXPECT_EQ(strategy.status, ExitStatus::code_of(2));
  EXPECT_EQ(strategy.err.find('\x1b'), std::string::npos) << strategy.err;
  EXPECT_NE(strategy.err.find("'?[2j'"), std::string::npos) << strategy.err;
  EXPECT_EQ(std::count(strategy.err.begin(), strategy.err.end(), '\n'), 1) << strategy.err;

  const PlainRun pace = run_without_terminal({"--pace=caf\xc3\xa9\xc2\x9b\x07\xff"});
  EXPECT_EQ(pace.status, ExitStatus::code_of(2));
  EXPECT_TRUE(pace.err.ends_with("not 'caf\xc3\xa9" + std::string(4, '?') + "'\n")) << pace.err;
}

TEST(CommandLine, AnyOtherArgumentPrintsTheUsageAndFails) {
  for (const auto& args :
       std::vector<std::vector<std::string>>{{"--bogus"}, {"x"}, {"--help", "x"}}) {
    const PlainRun run = run_without_terminal(args);
    EXPECT_EQ(run.status, ExitStatus::code_of(2)) << args[0];
    EXPECT_NE(run.err.find("usage: stickworth"), std::string::npos) << run.err;
    EXPECT_EQ(run.out, "");
  }
}

TEST(CommandLine, WithoutATerminalTheGameRefusesInOneLine) {
  const PlainRun run = run_without_terminal({});
  EXPECT_EQ(run.status, ExitStatus::code_of(1));
  EXPECT_EQ(run.err, "stickworth: standard input and output must be a terminal\n");
  EXPECT_EQ(run.out, "");

  // Output to a terminal but input from elsewhere: the terminal stays as it was.
  PtyScreen game({.faketime = "", .stdin_from_null = true});
  EXPECT_EQ(game.wait_exit(), ExitStatus::code_of(1));
  EXPECT_EQ(game.output(), "stickworth: standard input and output must be a terminal\r\n");
}

}  // namespace
}  // namespace stickworth::e2e

// --simulate through the real program: figures on a pipe, no terminal
// touched, a malformed strategy told in one line.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "pty_screen.h"

namespace stickworth::e2e {
namespace {

// Runs --simulate through the real program and checks what reaches standard output, standard
// error, the screen and the exit status. Most tests use run_without_terminal, which keeps the two
// streams apart; the two about terminal behaviour use PtyScreen. Seeds are fixed where figures are
// looked for, and the reports are searched for chosen rows rather than compared whole. Errors are
// compared as full lines, so a change of wording fails here. Status 2 goes with a strategy,
// bankroll or script that is refused, and status 1 with figures that could not be written.
TEST(Simulate, PrintsItsFiguresToAPipe) {
  const PlainRun run = run_without_terminal(
      {"--simulate", "pass 10; odds double; field 5", "--visits=200", "--seed=3", "--format=csv"});
  EXPECT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  EXPECT_EQ(run.out.rfind("section,item,measure,value\n", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("bet,pass odds,wagered,"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("run,all,seed,3\n"), std::string::npos) << run.out;
  EXPECT_EQ(run.err, "") << "no progress bar when standard error is not a terminal";
}

TEST(Simulate, OnATerminalItDrawsNothingButItsFigures) {
  PtyScreen run({.args = {"--simulate", "field-only", "--visits=50", "--seed=1"}, .faketime = ""});
  EXPECT_EQ(run.wait_exit(), ExitStatus::code_of(0));
  EXPECT_NE(run.output().find("Strategy: field-only"), std::string::npos) << run.output();
  // Terminal control sequences begin with the escape byte, so one search of the raw output rules
  // them all out.
  EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << "escape sequences sent";
}

// ^C in a long run: one line says so where the progress bar stood, and
// the program ends by the signal, nothing written.
TEST(Simulate, AnInterruptIsToldInOneLineInPlaceOfTheBar) {
  // A hundred million visits keep the run going long enough for the signal to arrive in the middle
  // of it.
  PtyScreen run({.args = {"--simulate", "pass 10; odds double", "--visits=100000000", "--seed=1"},
                 .faketime = ""});
  // The signal must wait for the bar, or there would be nothing on the screen for the farewell to
  // replace.
  ASSERT_TRUE(run.wait_for_text("% of 100000000 visits", 5s)) << run.screen_text();
  run.send_signal(SIGINT);
  // The program must die of SIGINT rather than exit with a code, so that a calling shell can see
  // it was interrupted.
  EXPECT_EQ(run.wait_exit(), ExitStatus::killed_by(SIGINT));
  const std::string farewell = "stickworth: --simulate: interrupted, nothing written";
  EXPECT_EQ(run.row_text(1).rfind(farewell, 0), 0u) << run.screen_text();
  // The bar's text holds the word "visits", so a remnant of it beside the farewell would show
  // here.
  EXPECT_FALSE(run.screen_contains("visits")) << run.screen_text();
  EXPECT_EQ(run.output().find("Strategy:"), std::string::npos);
}

TEST(Simulate, AMalformedStrategyIsToldInOneLine) {
  const PlainRun run = run_without_terminal({"--simulate", "pass 10; odds tripple"});
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  // Words are counted from 1 across the whole strategy, semicolons aside: pass, 10, odds, tripple
  // makes the faulty one word 4.
  EXPECT_EQ(run.err, "stickworth: --simulate: 'tripple' (word 4): odds are single or double\n");
  EXPECT_EQ(run.out, "");
}

// The smallest bet is the field's $5, not the $10 on pass, and $4 falls just short of it.
TEST(Simulate, ABankrollBelowTheSmallestBetIsToldInOneLine) {
  const PlainRun run =
      run_without_terminal({"--simulate", "field 5; pass 10", "--bankroll=4", "--visits=20"});
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  EXPECT_EQ(run.err,
            "stickworth: --simulate: a bankroll of $4 is below the strategy's smallest bet, $5: no "
            "visit could bet\n");
  EXPECT_EQ(run.out, "");
}

TEST(Simulate, FiguresThatCannotBeWrittenAreToldInOneLine) {
  // On Linux, /dev/full can be opened but each write to it fails with ENOSPC, which gives a full
  // disk without filling one.
  const PlainRun run = run_without_terminal({"--simulate", "field-only", "--visits=20"},
                                            kDefaultTimeout, {}, "/dev/full");
  EXPECT_EQ(run.status, ExitStatus::code_of(1));
  EXPECT_EQ(run.err, "stickworth: --simulate: the figures could not be written: " +
                         std::string(std::strerror(ENOSPC)) + "\n");
}

// Asking for help is not an error, so the list goes to standard output with status 0.
TEST(Simulate, HelpListsTheWords) {
  const PlainRun run = run_without_terminal({"--simulate", "help"});
  EXPECT_EQ(run.status, ExitStatus::code_of(0));
  EXPECT_NE(run.out.find("three-point-molly"), std::string::npos) << run.out;
}

// An example by its plain name, found beside the program as it is found in
// the data directory once installed.
TEST(SimulateScript, AnExampleRunsByItsName) {
  const PlainRun run = run_without_terminal(
      {"--simulate=three-point-molly.lua", "--visits=300", "--seed=5", "--format=csv"});
  EXPECT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  EXPECT_NE(run.out.find("run,strategy,text,\"three-point-molly.lua\"\n"), std::string::npos)
      << run.out;
  EXPECT_NE(run.out.find("bet,come odds,wagered,"), std::string::npos) << run.out;
}

// Each example of today's tables by its name, at the table it names: its
// bets in the report and the table named in it; at the classic table it
// says in one line where it plays.
TEST(SimulateScript, TheExamplesOfTodaysTablesPlayThere) {
  // Each script is paired with the start of a CSV row that its own kind of bet must produce.
  const struct {
    const char* script;
    const char* bet;
  } examples[] = {{"buy-4-and-10.lua", "bet,buy,wagered,"},
                  {"horn-high-hedge.lua", "bet,hornhigh,wagered,"},
                  {"pass-and-come-345.lua", "bet,come odds,wagered,"}};
  for (const auto& e : examples) {
    const std::string strategy = std::string("--simulate=") + e.script;
    const PlainRun run = run_without_terminal(
        {"--table=vegas", strategy, "--visits=200", "--seed=5", "--format=csv"});
    EXPECT_EQ(run.status, ExitStatus::code_of(0)) << e.script << ": " << run.err;
    EXPECT_NE(run.out.find("run,table,name,\"vegas\"\n"), std::string::npos) << run.out;
    EXPECT_NE(run.out.find(e.bet), std::string::npos) << run.out;
    // Broke there is by that table's minimum, as the report says.
    const PlainRun report =
        run_without_terminal({"--table=vegas", strategy, "--visits=20", "--seed=5"});
    // The sentence is looked for in the text report, hence a second run without --format=csv.
    EXPECT_NE(report.out.find("than the table's $5 minimum"), std::string::npos) << report.out;
    // With no --table the script meets the classic table, and the refusal has to name the option
    // that would let it play.
    const PlainRun classic = run_without_terminal({strategy, "--visits=20"});
    EXPECT_EQ(classic.status, ExitStatus::code_of(2)) << e.script;
    EXPECT_NE(classic.err.find("--table=vegas"), std::string::npos) << classic.err;
    EXPECT_EQ(classic.out, "");
  }
}

// A script in a file of its own, removed again at the end.
class ScriptFile {
 public:
  explicit ScriptFile(const std::string& text) {
    char name[] = "/tmp/stickworth-script-XXXXXX.lua";
    // mkstemps fills in the XXXXXX in place, so name must be a writable array. The 4 is the length
    // of ".lua", the ending it leaves alone.
    const int fd = ::mkstemps(name, 4);
    // Copied only now, because the name is not final before the call.
    path_ = name;
    std::ofstream(path_) << text;
    if (fd >= 0) ::close(fd);
  }
  // The destructor runs even when a failed ASSERT leaves the test early, so the file does not stay
  // behind.
  ~ScriptFile() { std::remove(path_.c_str()); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

TEST(SimulateScript, AFaultIsToldInOneLineWithExitStatusTwo) {
  const ScriptFile syntax("function play(t)\n  if then end\nend\n");
  // Three rolls are behind the player when t.rolls is 3, so the fault comes while roll 4 is being
  // played, and that is the roll the message names.
  const ScriptFile runtime(
      "function play(t)\n  if t.visit == 7 and t.rolls == 3 then local x; x.y = 1 end\nend\n");
  // This loop never returns by itself; the test ends only because the program stops a call after
  // 1000000 instructions.
  const ScriptFile endless("function play(t)\n  while true do end\nend\n");
  const struct {
    // A reference, not a copy: the destructor of a copied ScriptFile would delete the script while
    // it is still needed.
    const ScriptFile& file;
    std::string line;
  } cases[] = {
      {syntax, ":2: unexpected symbol near 'then'\n"},
      {runtime, ":2: attempt to index a nil value (local 'x') (visit 7, roll 4)\n"},
      {endless, ":2: stopped: more than 1000000 instructions in one call (visit 1, roll 1)\n"},
  };
  for (const auto& c : cases) {
    const PlainRun run = run_without_terminal({"--simulate=" + c.file.path(), "--visits=50"});
    EXPECT_EQ(run.status, ExitStatus::code_of(2)) << c.line;
    EXPECT_EQ(run.err, "stickworth: " + c.file.path() + c.line);
    EXPECT_EQ(run.out, "");
  }
  // A file that cannot be opened has no line to point at, so the path is followed by the system's
  // own reason.
  const PlainRun missing = run_without_terminal({"--simulate=/nowhere/molly.lua"});
  EXPECT_EQ(missing.status, ExitStatus::code_of(2));
  EXPECT_EQ(missing.err, "stickworth: /nowhere/molly.lua: No such file or directory\n");
}

}  // namespace
}  // namespace stickworth::e2e

// --simulate through the real program: figures on a pipe, no terminal
// touched, a malformed strategy told in one line.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "pty_screen.h"

namespace stickworth::e2e {
namespace {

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
  EXPECT_EQ(run.output().find('\x1b'), std::string::npos) << "escape sequences sent";
}

TEST(Simulate, AMalformedStrategyIsToldInOneLine) {
  const PlainRun run = run_without_terminal({"--simulate", "pass 10; odds tripple"});
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  EXPECT_EQ(run.err, "stickworth: --simulate: 'tripple' (word 4): odds are single or double\n");
  EXPECT_EQ(run.out, "");
}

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
  const PlainRun run = run_without_terminal({"--simulate", "field-only", "--visits=20"},
                                            kDefaultTimeout, {}, "/dev/full");
  EXPECT_EQ(run.status, ExitStatus::code_of(1));
  EXPECT_EQ(run.err, "stickworth: --simulate: the figures could not be written: " +
                         std::string(std::strerror(ENOSPC)) + "\n");
}

TEST(Simulate, HelpListsTheWords) {
  const PlainRun run = run_without_terminal({"--simulate", "help"});
  EXPECT_EQ(run.status, ExitStatus::code_of(0));
  EXPECT_NE(run.out.find("three-point-molly"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace stickworth::e2e

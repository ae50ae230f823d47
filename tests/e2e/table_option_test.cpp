// --table through the real program: the built-in tables listed, a table file
// read or refused in one line with its place, and today's tables turned away
// where they are not dealt yet.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pty_screen.h"
#include "temporary_directory.h"

namespace stickworth::e2e {
namespace {

TEST(TableOption, HelpListsTheTablesTheirRulesAndEdges) {
  const PlainRun run = run_without_terminal({"--table=help"});
  EXPECT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  for (const char* text :
       {"\nclassic\n", "\nvegas\n", "\ncrapless\n", "\nhigh-odds\n",
        "odds: 4 and 10 3x; 5 and 9 4x; 6 and 8 5x", "buy 4 1.667%", "fire 20.763%"}) {
    EXPECT_NE(run.out.find(text), std::string::npos) << text;
  }
}

TEST(TableOption, AFileWithAMistakeIsRefusedWithItsLine) {
  TemporaryDirectory dir;
  const std::string file = (dir.path / "house.toml").string();
  std::ofstream(file) << "base = \"vegas\"\n[limits]\nminimum = 10\nmaximim = 5\n";
  const PlainRun run = run_without_terminal({"--table", file});
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  EXPECT_EQ(run.err, "stickworth: --table: " + file + ":4: unknown key 'maximim' in [limits]\n");
}

TEST(TableOption, TodaysTablesAreNotDealtYetAtTheFeltNorInTheSimulator) {
  PtyScreen felt({.args = {"--table=vegas"}, .faketime = ""});
  EXPECT_EQ(felt.wait_exit(), ExitStatus::code_of(2));
  EXPECT_NE(felt.output().find("--table=vegas: only the classic table is dealt so far; "
                               "stickworth --table=help lists today's tables"),
            std::string::npos)
      << felt.output();
  const PlainRun run = run_without_terminal({"--table=crapless", "--simulate", "pass 10"});
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  EXPECT_EQ(run.err,
            "stickworth: --simulate: the simulator deals the classic table only so far (crapless "
            "is not); stickworth --table=help gives the exact edges of today's tables\n");
}

TEST(TableOption, ClassicByNameIsTheTableOfEveryDay) {
  const PlainRun named = run_without_terminal(
      {"--table=classic", "--simulate", "field 5", "--visits=20", "--seed=4", "--format=csv"});
  const PlainRun plain =
      run_without_terminal({"--simulate", "field 5", "--visits=20", "--seed=4", "--format=csv"});
  EXPECT_EQ(named.status, ExitStatus::code_of(0)) << named.err;
  EXPECT_EQ(named.out, plain.out);
}

}  // namespace
}  // namespace stickworth::e2e

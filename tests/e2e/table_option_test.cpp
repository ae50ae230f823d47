// --table through the real program: the built-in tables listed, a table file
// read or refused in one line with its place, today's tables dealt on their
// own felt and in the simulator.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "pty_screen.h"
#include "table_session.h"
#include "temporary_directory.h"

namespace stickworth::e2e {
namespace {

// Checks that --table reaches each place that uses a table: its help list, the game's screen, the
// simulator, and shard files with their merge. The simulator cases pair a bet the chosen table
// deals with one it does not, and a refused bet must end with status 2 and a line pointing to
// --table=help. Table files are covered by one with a misspelt key. The last test carries a table
// through shards and back, comparing the merge with a direct run.
TEST(TableOption, HelpListsTheTablesTheirRulesAndEdges) {
  const PlainRun run = run_without_terminal({"--table=help"});
  EXPECT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  // The newlines around the names ask for a line holding the name alone, so a mention inside a
  // sentence does not count.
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

TEST(TableOption, TodaysTablesArePlayedOnTheirFeltAndInTheSimulator) {
  // Crapless: ten boxes, no don't side, its field's pays from the rules.
  PtyScreen felt({.args = {"--table=crapless", "--seed=1"}, .faketime = kFastClock});
  answer_opening_questions(felt);
  ASSERT_TRUE(felt.wait_for_text(23, 2, "Select bet (? help  + press  - regress  d down"))
      << felt.screen_text();
  EXPECT_TRUE(felt.screen_contains("2 PAYS 2:1  12 PAYS 3:1")) << felt.screen_text();
  EXPECT_TRUE(felt.screen_contains("NO CALL BETS")) << felt.screen_text();
  EXPECT_FALSE(felt.screen_contains("DontPass")) << felt.screen_text();
  // A key sent during a pause would be thrown away, so Esc waits until the game is reading keys.
  ASSERT_TRUE(felt.wait_until_waiting_for_key());
  felt.send_key("Esc");
  // Esc leads to this prompt, and the key sent next is what lets the program end.
  ASSERT_TRUE(felt.wait_for_text(23, 1, "Hit any key to continue...")) << felt.screen_text();
  felt.send("q");
  EXPECT_EQ(felt.wait_exit(), ExitStatus::code_of(0)) << felt.screen_text();
  const PlainRun vegas = run_without_terminal(
      {"--table=vegas", "--simulate", "pass 10; buy 4 20", "--visits=50", "--seed=2"});
  EXPECT_EQ(vegas.status, ExitStatus::code_of(0)) << vegas.err;
  EXPECT_NE(vegas.out.find("\nTable: vegas\n"), std::string::npos) << vegas.out;
  // The leading newline asks for a row that begins with the bet, since the word alone could match
  // the strategy's own text.
  EXPECT_NE(vegas.out.find("\nbuy "), std::string::npos) << vegas.out;
  // A place bet on 2 needs a table where 2 is a box, so its row in the report shows that the
  // crapless rules reached the simulator.
  const PlainRun crapless = run_without_terminal(
      {"--table=crapless", "--simulate", "pass 10; place 2 5", "--visits=50", "--seed=2"});
  EXPECT_EQ(crapless.status, ExitStatus::code_of(0)) << crapless.err;
  EXPECT_NE(crapless.out.find("\nplace 2 "), std::string::npos) << crapless.out;
  const PlainRun no_dont = run_without_terminal({"--table=crapless", "--simulate", "dontpass 10"});
  EXPECT_EQ(no_dont.status, ExitStatus::code_of(2));
  EXPECT_EQ(no_dont.err,
            "stickworth: --simulate: 'dontpass' (word 1): this table has no dontpass bets "
            "(stickworth --table=help lists the tables that deal them)\n");
  // Here the default table does the refusing: the bet that vegas took above is turned down when no
  // table is named.
  const PlainRun classic = run_without_terminal({"--simulate", "buy 4 20"});
  EXPECT_EQ(classic.status, ExitStatus::code_of(2));
  EXPECT_EQ(classic.err,
            "stickworth: --simulate: 'buy' (word 1): this table has no buy bets (stickworth "
            "--table=help lists the tables that deal them)\n");
}

TEST(TableOption, ClassicByNameIsTheTableOfEveryDay) {
  const PlainRun named = run_without_terminal(
      {"--table=classic", "--simulate", "field 5", "--visits=20", "--seed=4", "--format=csv"});
  const PlainRun plain =
      run_without_terminal({"--simulate", "field 5", "--visits=20", "--seed=4", "--format=csv"});
  EXPECT_EQ(named.status, ExitStatus::code_of(0)) << named.err;
  // With the same seed the two reports must be equal to the last byte, so naming the default table
  // may not leave a trace in the figures.
  EXPECT_EQ(named.out, plain.out);
}

}  // namespace
}  // namespace stickworth::e2e

namespace stickworth::e2e {
namespace {

// The shards of a run at today's tables carry the table: merged, they give
// the run's own figures; a shard of another table is refused at the merge.
TEST(TableOption, ShardsCarryTheirTableAndAnotherTableIsRefused) {
  TemporaryDirectory dir;
  const std::vector<std::string> run = {"--simulate", "pass 10; odds max; buy 4 20; fire 5",
                                        "--visits=400", "--seed=5", "--format=csv"};
  // The file name holds both table and number, so vegas2.json and high-odds2.json can lie side by
  // side. The format in run[4] is left out, because a shard is not a report; it is given to the
  // merge instead.
  const auto shard = [&](const std::string& table, int k) {
    const std::string file = (dir.path / (table + std::to_string(k) + ".json")).string();
    std::vector<std::string> args = {
        "--table=" + table, run[0], run[1], run[2], run[3], "--shard=" + std::to_string(k) + "/2",
        "--output=" + file};
    EXPECT_EQ(run_without_terminal(args).status, ExitStatus::code_of(0));
    return file;
  };
  const std::string first = shard("vegas", 1);
  const std::string second = shard("vegas", 2);
  const std::string other = shard("high-odds", 2);
  std::vector<std::string> whole = run;
  // The same option in the same place as in the shards, so the direct run differs from them only
  // in not being split.
  whole.insert(whole.begin(), "--table=vegas");
  const PlainRun direct = run_without_terminal(whole);
  // No --table is given here: the merge has to learn it from the shard files.
  const PlainRun merged = run_without_terminal({"--merge", first, second, "--format=csv"});
  EXPECT_EQ(merged.status, ExitStatus::code_of(0)) << merged.err;
  EXPECT_EQ(merged.out, direct.out);
  EXPECT_NE(merged.out.find("run,table,name,\"vegas\"\n"), std::string::npos) << merged.out;
  // The second file has the right number, strategy and seed, so the table is the one thing left to
  // refuse it for.
  const PlainRun refused = run_without_terminal({"--merge", first, other});
  EXPECT_EQ(refused.status, ExitStatus::code_of(2));
  EXPECT_EQ(refused.err, "stickworth: --merge: " + first + " and " + other +
                             " are shards of different runs: the table is vegas in " + first +
                             " and high-odds in " + other + "\n");
}

}  // namespace
}  // namespace stickworth::e2e

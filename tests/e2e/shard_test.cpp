// A run split into shards, run by GNU parallel as an analyst would, and
// merged with --merge: byte for byte the run done in one command, in every
// format and whatever order the shards come in; and each refusal of the
// merge, on real files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/temporary_directory.h"
#include "simulator/sha256.h"

namespace stickworth::e2e {
namespace {

namespace fs = std::filesystem;

// Drives the stickworth program through one simulation split into shard files, and checks what
// --merge makes of them. The words in kRun are the shared base: tests add flags to a copy through
// with(), and the script test brings settings of its own. Shards that belong together must merge
// into the output of the undivided run, while the Refusal tests build a mismatched or damaged set
// and compare the whole error line. The order of kRun matters, because the test of different
// strategies replaces and hashes kRun[1], the strategy text.
const std::vector<std::string> kRun = {
    "--simulate",    "pass 10; odds double; come 10 max 2; place 6 12; place 8 12; field 5",
    "--visits=1500", "--seed=7",
    "--rolls=150",   "--stop-win=150",
    "--bankroll=300"};

// The command goes through std::system, so a shell reads it first; inside single quotes it leaves
// spaces, semicolons and dollar signs alone.
std::string shell_quoted(const std::string& word) {
  std::string out = "'";
  // A single quote cannot stand inside single quotes, so the word is closed, an escaped quote
  // added and the word opened again: it's becomes 'it'\''s'.
  for (char c : word) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

// Takes args by value, so kRun itself stays as it is. The additions come last, and a repeated
// option counts on that: --seed=8 after kRun's --seed=7 must give seed 8.
std::vector<std::string> with(std::vector<std::string> args, const std::vector<std::string>& more) {
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

// Shards 1 to count of kRun, each run by its own job of GNU parallel.
std::vector<std::string> shards_by_parallel(const fs::path& dir, int count) {
  // -q: each word reaches the program as it is, semicolons and all.
  std::string command =
      "parallel --will-cite --halt now,fail=1 -j 4 -q " + shell_quoted(STICKWORTH_EXECUTABLE);
  // This quoting serves the shell that std::system starts; -q above serves the one that parallel
  // starts for each job. The semicolons in the strategy have to survive both.
  for (const std::string& arg : kRun) command += " " + shell_quoted(arg);
  // GNU parallel puts each word after ::: in place of {}, so a count of 3 gives --shard=1/3
  // writing shard-1.json, up to --shard=3/3 writing shard-3.json.
  command += " --shard={}/" + std::to_string(count) +
             " --output=" + shell_quoted((dir / "shard-").string()) + "{}.json :::";
  std::vector<std::string> files;
  // The names listed here must match those {} produces. They stand in shard order, whichever job
  // finishes first.
  for (int k = 1; k <= count; ++k) {
    command += " " + std::to_string(k);
    files.push_back((dir / ("shard-" + std::to_string(k) + ".json")).string());
  }
  // The status is 0 only if every job succeeded, since --halt now,fail=1 stops at the first
  // failure. EXPECT is needed here: a fatal ASSERT returns without a value, which a function
  // returning a vector cannot do.
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  return files;
}

// The parameter is the number of shards the run is split into.
class MergedShards : public ::testing::TestWithParam<int> {};

// The shards are simulated once for each count; the same files then go through six merges, three
// formats in two orders.
TEST_P(MergedShards, AreTheRunInOneCommandInEveryFormatAndOrder) {
  TemporaryDirectory dir;
  std::vector<std::string> files = shards_by_parallel(dir.path, GetParam());
  for (const char* format : {"--format=table", "--format=csv", "--format=json"}) {
    // Only the single run asks for three threads, so equal output also requires that the figures
    // do not depend on the thread count.
    const PlainRun single = run_without_terminal(with(kRun, {format, "--threads=3"}));
    ASSERT_EQ(single.status, ExitStatus::code_of(0)) << single.err;
    for (int order = 0; order < 2; ++order) {
      const PlainRun merged = run_without_terminal(with(with({"--merge"}, files), {format}));
      EXPECT_EQ(merged.status, ExitStatus::code_of(0)) << merged.err;
      EXPECT_EQ(merged.err, "");
      EXPECT_EQ(merged.out, single.out) << format << (order ? ", shards in reverse" : "");
      // Two reversals in each format bring the list back to shard order, so the next format starts
      // with shard 1 first again.
      std::reverse(files.begin(), files.end());
    }
  }
}

// One shard is the whole run sent through a file, and eight are more jobs than the four that -j 4
// runs at once. 1500 visits divide evenly by 3 but not by 8, so uneven shards are covered too.
INSTANTIATE_TEST_SUITE_P(Shards, MergedShards, ::testing::Values(1, 3, 8),
                         [](const auto& info) { return "Of" + std::to_string(info.param); });

TEST(Shard, GoesToStandardOutputWithoutOutputAndTheFiguresToTheFileWithIt) {
  TemporaryDirectory dir;
  const PlainRun shard = run_without_terminal(with(kRun, {"--shard=2/2"}));
  ASSERT_EQ(shard.status, ExitStatus::code_of(0)) << shard.err;
  // rfind from position 0 can match only at the very start, which makes this a test of the prefix.
  EXPECT_EQ(shard.out.rfind("{\n  \"format\": \"stickworth shard\",\n", 0), 0u) << shard.out;
  const std::string report = (dir.path / "figures.csv").string();
  const PlainRun run = run_without_terminal(with(kRun, {"--format=csv", "--output=" + report}));
  ASSERT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(content(report).rfind("section,item,measure,value\n", 0), 0u);
}

// A script is known by its text, not by where its file lies: shards run
// under two paths to it merge, named as shard 1 names it.
TEST(Shard, OfAScriptMergesUnderAnyPathAndAnotherScriptIsRefused) {
  TemporaryDirectory dir;
  const std::string play =
      "function play(t)\n  if t.comeout then t:bet(\"pass\", 10) end\n  t:bet(\"field\", 5)\nend\n";
  const std::string script = (dir.path / "line.lua").string();
  // The unnamed stream is destroyed at the end of this statement, so the script is flushed and
  // closed before the program reads it.
  std::ofstream(script) << play;
  const std::vector<std::string> settings = {"--visits=300", "--seed=5", "--rolls=100"};
  const std::vector<std::string> run = with({"--simulate=" + script}, settings);
  std::vector<std::string> files;
  for (const char* k : {"1", "2"}) {
    files.push_back((dir.path / (std::string(k) + ".json")).string());
    // Joining "." to the path gives a different string for the same file, as the path is not
    // normalised.
    const std::string path = k[0] == '1' ? script : (dir.path / "." / "line.lua").string();
    const PlainRun shard = run_without_terminal(
        with(with({"--simulate=" + path}, settings),
             {"--shard=" + std::string(k) + "/2", "--output=" + files.back()}));
    ASSERT_EQ(shard.status, ExitStatus::code_of(0)) << shard.err;
  }
  const PlainRun single = run_without_terminal(with(run, {"--format=json"}));
  // Shard 2 comes first on purpose: the report can equal the single run, made under the plain
  // path, only if the name is taken from shard 1 and not from the first file given.
  const PlainRun merged = run_without_terminal({"--merge", files[1], files[0], "--format=json"});
  EXPECT_EQ(merged.status, ExitStatus::code_of(0)) << merged.err;
  EXPECT_EQ(merged.out, single.out);
  // Opening the stream empties the file first. The added Lua comment changes the text but not the
  // play, so the refusal rests on the text alone.
  std::ofstream(script) << "-- another script\n" << play;
  const std::string other = (dir.path / "other.json").string();
  ASSERT_EQ(run_without_terminal(with(run, {"--shard=2/2", "--output=" + other})).status,
            ExitStatus::code_of(0));
  const PlainRun refused = run_without_terminal({"--merge", files[0], other});
  EXPECT_EQ(refused.status, ExitStatus::code_of(2));
  EXPECT_NE(refused.err.find(" are shards of different strategies (sha256 "), std::string::npos)
      << refused.err;
}

// The shard files of a run for the refusals, written by the program.
class Refusal : public ::testing::Test {
 protected:
  // The changes follow kRun and so override it. The path returned is the very string given to
  // --output and later to --merge, which the expected error lines quote.
  std::string shard(const std::string& name, const std::string& shard,
                    const std::vector<std::string>& changes = {}) {
    const std::string file = (dir_.path / name).string();
    const PlainRun run =
        run_without_terminal(with(with(kRun, changes), {"--shard=" + shard, "--output=" + file}));
    EXPECT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
    return file;
  }
  std::string written(const std::string& name, const std::string& text) {
    const std::string file = (dir_.path / name).string();
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }
  // The merge must refuse in this one line, print nothing else, exit 2.
  void expect_refused(const std::vector<std::string>& files, const std::string& line) {
    const PlainRun run = run_without_terminal(with({"--merge"}, files));
    EXPECT_EQ(run.status, ExitStatus::code_of(2));
    EXPECT_EQ(run.err, "stickworth: --merge: " + line + "\n");
    EXPECT_EQ(run.out, "");
  }
  // GoogleTest builds a new fixture for each test, so each test writes the shard files it needs
  // itself.
  TemporaryDirectory dir_;
};

// Each pair differs from a.json in one setting only, so the setting named in the line is not in
// doubt.
TEST_F(Refusal, ShardsOfDifferentSettings) {
  const std::string a = shard("a.json", "1/2");
  const std::string b = shard("b.json", "2/2", {"--seed=8"});
  expect_refused({a, b}, a + " and " + b + " are shards of different runs: the seed is 7 in " + a +
                             " and 8 in " + b);
  const std::string c = shard("c.json", "2/2", {"--stop-win=151"});
  expect_refused({a, c}, a + " and " + c +
                             " are shards of different runs: the stop-win is $150 in " + a +
                             " and $151 in " + c);
  const std::string d = shard("d.json", "2/3");
  expect_refused({a, d}, a + " and " + d +
                             " are shards of different runs: the number of shards is 2 in " + a +
                             " and 3 in " + d);
}

TEST_F(Refusal, ShardsOfDifferentStrategies) {
  const std::string a = shard("a.json", "1/2");
  std::vector<std::string> other = kRun;
  other[1] = "pass 10; field 5";
  const std::string b = (dir_.path / "b.json").string();
  ASSERT_EQ(run_without_terminal(with(other, {"--shard=2/2", "--output=" + b})).status,
            ExitStatus::code_of(0));
  // The expected hashes are computed from the strategy texts, and the message shows the first 12
  // hex digits of each.
  expect_refused({a, b}, a + " and " + b + " are shards of different strategies (sha256 " +
                             sha256_hex(kRun[1]).substr(0, 12) + "... and " +
                             sha256_hex("pass 10; field 5").substr(0, 12) + "...)");
}

TEST_F(Refusal, AShardOfAnotherVersion) {
  const std::string a = shard("a.json", "1/2");
  std::string text = content(shard("b.json", "2/2"));
  const std::string version = "\"version\": \"";
  // Points at the first character of the version itself; the next quote ends the stretch to be
  // replaced.
  const std::size_t at = text.find(version) + version.size();
  text.replace(at, text.find('"', at) - at, "0.9.0");
  // Written as that version would have, its checksum and all.
  const std::size_t sum = text.rfind("\n  \"sha256\": \"");
  // The checksum covers everything up to and including the newline before its own line, hence sum
  // + 1 characters. It must be computed after the version is changed, or the file would be a
  // damaged one instead.
  text = text.substr(0, sum + 1) + "  \"sha256\": \"" + sha256_hex(text.substr(0, sum + 1)) +
         "\"\n}\n";
  const std::string b = written("b.json", text);
  expect_refused({a, b}, b + " was written by stickworth 0.9.0, and this is " +
                             std::string(STICKWORTH_VERSION) + ": the figures could differ");
}

TEST_F(Refusal, AShardMissingOrGivenTwice) {
  const std::string one = shard("one.json", "1/4");
  const std::string three = shard("three.json", "3/4");
  // Gaps are told in shard order although shard 3 is given first, and the file named is the first
  // one given. Separate gaps are listed as "2 and 4", while a run of them below becomes "2-4".
  expect_refused({three, one}, "shards 2 and 4 of the 4 of " + three + "'s run are missing");
  expect_refused({one}, "shards 2-4 of the 4 of " + one + "'s run are missing");
  expect_refused({one, three, one}, one + " is given twice");
  // The same bytes under a second name are caught by their shard number, where the case above is
  // caught by its path.
  const std::string copy = written("copy.json", content(three));
  expect_refused({one, three, copy}, three + " and " + copy + " are both shard 3 of 4");
}

TEST_F(Refusal, AFileCutShortDamagedOrNotAShard) {
  const std::string a = shard("a.json", "1/2");
  const std::string text = content(shard("b.json", "2/2"));
  // Half the text loses the end of the file, where the checksum stands.
  const std::string cut = written("cut.json", text.substr(0, text.size() / 2));
  expect_refused({a, cut}, cut + " is cut short or damaged: it has no checksum at its end");
  std::string changed = text;
  // The 9 is the length of the search text, quotes, colon and space included, so this lands on the
  // first digit of the value.
  const std::size_t digit = changed.find("\"rolls\": ") + 9;
  // One digit becomes another, 1 to 2 or 9 to 8, so the length and the JSON stay sound and only
  // the checksum can tell.
  changed[digit] = changed[digit] == '9' ? '8' : static_cast<char>(changed[digit] + 1);
  const std::string damaged = written("damaged.json", changed);
  expect_refused({a, damaged},
                 damaged + " is cut short or damaged: its contents do not match its checksum");
  // The ordinary JSON report of the same run: well formed, but not a shard.
  const std::string figures =
      written("figures.json", run_without_terminal(with(kRun, {"--format=json"})).out);
  expect_refused({a, figures}, figures + " is not a stickworth shard file");
  const std::string nowhere = (dir_.path / "nowhere.json").string();
  expect_refused({a, nowhere}, nowhere + ": No such file or directory");
}

}  // namespace
}  // namespace stickworth::e2e

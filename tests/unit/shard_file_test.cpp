// Shards of a run: their visits, their files read back to the last digit,
// and the merge, which must give the run done whole in any order; and the
// SHA-256 that names strategies and guards the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "simulator/report.h"
#include "simulator/sha256.h"
#include "simulator/shard_file.h"
#include "support/build_budget.h"
#include "support/case_names.h"

namespace stickworth {
namespace {

// Checks what a sharded run rests on: digests of known messages, the split of the visit count into
// spans, and the way from a result through shard_text and merge_shards back to a result. The merge
// test runs the simulator once whole and once for each shard, then compares the printed reports.
// The last test runs no simulation: it fills the totals by hand, so that it can use sums no short
// run would reach. Both take their settings from run_settings.
struct DigestCase {
  const char* name;
  std::string data;
  const char* hex;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const DigestCase& c, std::ostream* os) { *os << c.name; }

class Sha256 : public ::testing::TestWithParam<DigestCase> {};

TEST_P(Sha256, GivesTheStandardDigest) { EXPECT_EQ(sha256_hex(GetParam().data), GetParam().hex); }

// FIPS 180-4's examples, and lengths on each side of where the padding
// takes a second block.
INSTANTIATE_TEST_SUITE_P(
    Messages, Sha256,
    ::testing::Values(
        DigestCase{"Empty", "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        DigestCase{"Abc", "abc",
                   "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
        DigestCase{"TwoBlocks", "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
                   "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
        DigestCase{"AMillionA", std::string(1'000'000, 'a'),
                   "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
        DigestCase{"Bytes55", std::string(55, 'x'),
                   "d5e285683cd4efc02d021a5c62014694958901005d6f71e89e0989fac77e4072"},
        DigestCase{"Bytes56", std::string(56, 'x'),
                   "04c26261370ee7541549d16dee320c723e3fd14671e66a099afe0a377c16888e"},
        DigestCase{"Bytes64", std::string(64, 'x'),
                   "7ce100971f64e7001e8fe5a51973ecdfe1ced42befe7ee8d5fd6219506b5393c"},
        DigestCase{"Bytes119", std::string(119, 'x'),
                   "000b48d4edf0fa7bee3c6236ecd2785baa5db4eeb8bb54341b029e0d9fa5fb0c"},
        DigestCase{"Bytes120", std::string(120, 'x'),
                   "13f05a0b594787f5ecd315edc96141bd3243203d1b7d4f0836f37308b276ba98"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ShardVisits, SplitTheRunInOrderWithNoneLeftOutOrTwice) {
  for (long visits : {1L, 7L, 1000L, 1'000'000'000'000L}) {
    // Counts above the number of visits belong here: 7 visits in 1000 shards must leave at least
    // 993 spans empty, with first equal to end.
    for (long count : {1L, 3L, 8L, 1000L}) {
      long next = 0;
      for (long k = 1; k <= count; ++k) {
        const VisitSpan span = shard_visits(visits, k, count);
        // Spans are half open, and each has to start where the one before it ended, so a gap and
        // an overlap both fail here.
        EXPECT_EQ(span.first, next) << visits << " in " << count;
        // No shard may carry more than its even share and one: 7 visits in 3 shards allow at most
        // 7 / 3 + 1 = 3.
        EXPECT_LE(span.end - span.first, visits / count + 1);
        next = span.end;
      }
      EXPECT_EQ(next, visits);
    }
  }
}

RunSettings run_settings() {
  RunSettings settings;
  settings.strategies = {parse_strategy("three-point-molly; field 5; hard 8 5").strategy};
  settings.rules.bankroll = 400;
  settings.rules.most_rolls = 120;
  settings.rules.stop_loss = 250;
  settings.visits = 900 / testing::kBudgetDivisor + 31;
  settings.seed = 99;
  settings.threads = 2;
  return settings;
}

TEST(Merge, GivesTheWholeRunFromItsShardsInAnyOrder) {
  const RunSettings settings = run_settings();
  const RunResult whole = run_simulation(settings);
  std::vector<ShardFile> files;
  for (long k = 1; k <= 3; ++k) {
    RunSettings shard = settings;
    shard.shard_index = k;
    shard.shard_count = 3;
    files.push_back({"shard" + std::to_string(k), shard_text(run_simulation(shard))});
  }
  // next_permutation reaches all six orders only when it starts from the sorted one.
  std::vector<int> order = {0, 1, 2};
  do {
    std::vector<ShardFile> given;
    for (int i : order) given.push_back(files[static_cast<std::size_t>(i)]);
    const MergedRun merged = merge_shards(given);
    // The message is evaluated only when the check fails, so an empty error is not dereferenced on
    // success.
    ASSERT_FALSE(merged.error) << *merged.error;
    for (ReportFormat format : {ReportFormat::kTable, ReportFormat::kCsv, ReportFormat::kJson}) {
      EXPECT_EQ(format_report(merged.result, format), format_report(whole, format));
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

// Sums far past 64 bits, and negative ones, come back from the file as
// they went in.
TEST(ShardText, KeepsEverySumToTheLastDigit) {
  RunResult shard;
  shard.settings = run_settings();
  shard.settings.visits = 3;
  RunTotals& t = shard.arms[0];
  t.visits = 3;
  t.rolls = 360;
  t.ends = {1, 0, 1, 1};
  t.ahead = 1;
  const Wide huge = (Wide{1} << 120) + 12345;
  // Every visit rolled its most, 120 rolls: the one sum of squares that fits.
  t.strategy = {43200, -huge, huge + 1, -(huge + 2), huge + 3, -40050, huge + 4};
  t.lines[ledger_line(BetKind::kComeOdds, 5)] = {123456789012, 98765432109, 2000};
  KindTotals& odds = t.kinds[static_cast<int>(BetKind::kComeOdds)];
  static_cast<LineTotals&>(odds) = {123456789012, 98765432109, 2000};
  odds.xx = huge;
  odds.xy = -huge;
  odds.yy = huge - 1;
  // The net is what the final bankrolls make against 3 x $400, and one of
  // them is ahead.
  t.final_bankrolls = {{0, 1}, {30000, 1}, {49950, 1}};
  t.drawdowns = {{0, 2}, {35000, 1}};
  // All it wagered, on its one line.
  t.coin_in = {{1000, 1}, {61728394006, 2}};
  const MergedRun merged = merge_shards({{"only", shard_text(shard)}});
  ASSERT_FALSE(merged.error) << *merged.error;
  const RunTotals& back = merged.result.arms[0];
  EXPECT_EQ(back.visits, t.visits);
  EXPECT_EQ(back.rolls, t.rolls);
  EXPECT_EQ(back.ends, t.ends);
  EXPECT_EQ(back.ahead, t.ahead);
  EXPECT_TRUE(back.strategy.rr == 43200 && back.strategy.rl == -huge &&
              back.strategy.dl == -(huge + 2) && back.strategy.net == -40050 &&
              back.strategy.net_squared == huge + 4);
  const LineTotals& line = back.lines[ledger_line(BetKind::kComeOdds, 5)];
  EXPECT_EQ(line.wagered, 123456789012);
  EXPECT_EQ(line.left_on_table, 2000);
  const KindTotals& kind = back.kinds[static_cast<int>(BetKind::kComeOdds)];
  EXPECT_TRUE(kind.xx == huge && kind.xy == -huge && kind.yy == huge - 1);
  EXPECT_EQ(back.final_bankrolls, t.final_bankrolls);
  EXPECT_EQ(back.drawdowns, t.drawdowns);
  EXPECT_EQ(back.coin_in, t.coin_in);
  EXPECT_EQ(merged.result.settings.rules.stop_loss, 250);
  EXPECT_FALSE(merged.result.settings.rules.stop_win);
  EXPECT_EQ(merged.result.settings.strategies[0].expanded, shard.settings.strategies[0].expanded);
}

// ---- Forged shards ----

// text with the digest at its end made again, as a forger would.
std::string resealed(const std::string& text) {
  const std::size_t sum = text.rfind("\n  \"sha256\": \"");
  return text.substr(0, sum + 1) + "  \"sha256\": \"" + sha256_hex(text.substr(0, sum + 1)) +
         "\"\n}\n";
}

// Where the number after the first `"name": ` in text begins.
std::size_t number_at(const std::string& text, const std::string& name) {
  const std::string lead = "\"" + name + "\": ";
  return text.find(lead) + lead.size();
}

long long number_of(const std::string& text, const std::string& name) {
  return std::stoll(text.substr(number_at(text, name)));
}

// text with that number made value; after: the first such number after it.
std::string with_number(std::string text, const std::string& name, const std::string& value,
                        const std::string& after = "") {
  const std::size_t from = text.find(after);
  const std::size_t at = from + number_at(text.substr(from), name);
  return text.replace(at, text.find_first_of(",}\n", at) - at, value);
}

// text with the largest amount of the list name made a dollar more.
std::string dollar_more_at_the_top(std::string text, const std::string& name) {
  const std::size_t list = text.find("\"" + name + "\": [");
  const std::size_t top = text.rfind('[', text.find("\n      ]", list)) + 1;
  const long long cents = std::stoll(text.substr(top));
  return text.replace(top, text.find(',', top) - top, std::to_string(cents + 100));
}

std::string real_shard(long index, long count) {
  RunSettings settings = run_settings();
  settings.shard_index = index;
  settings.shard_count = count;
  return shard_text(run_simulation(settings));
}

struct ForgedCase {
  const char* name;
  std::function<std::string(const std::string&)> forge;
  const char* line;  // after "forged.json is damaged: "
};

void PrintTo(const ForgedCase& c, std::ostream* os) { *os << c.name; }

class ForgedShard : public ::testing::TestWithParam<ForgedCase> {};

// A shard that no run could have written is refused in one line naming the
// sum, though its digest matches: nothing of it reaches the figures.
TEST_P(ForgedShard, IsRefusedNamingWhatNoRunCouldHold) {
  const std::string text = real_shard(1, 1);
  ASSERT_FALSE(merge_shards({{"forged.json", text}}).error);
  const MergedRun merged = merge_shards({{"forged.json", resealed(GetParam().forge(text))}});
  ASSERT_TRUE(merged.error);
  const std::string line = "forged.json is damaged: " + std::string(GetParam().line);
  EXPECT_EQ(merged.error->substr(0, line.size()), line) << *merged.error;
}

const std::string kMost64 = "9223372036854775807";

INSTANTIATE_TEST_SUITE_P(
    Sums, ForgedShard,
    ::testing::Values(
        // Two ends at the largest, and 2 more visits out of rolls: added
        // up in 64 bits the ends wrapped round to the visits exactly.
        ForgedCase{"EndsThatWrapRoundToTheVisits",
                   [](const std::string& t) {
                     const long long out_of_rolls = number_of(t, "broke") +
                                                    number_of(t, "stop_win") +
                                                    number_of(t, "out_of_rolls") + 2;
                     return with_number(
                         with_number(with_number(t, "broke", kMost64), "stop_win", kMost64),
                         "out_of_rolls", std::to_string(out_of_rolls));
                   },
                   "its counts of visits do not agree"},
        ForgedCase{"RollsAtTheLargest",
                   [](const std::string& t) { return with_number(t, "rolls", kMost64); },
                   "'rolls' of the totals is more than its visits could roll"},
        ForgedCase{"AheadAboveTheVisits",
                   [](const std::string& t) { return with_number(t, "ahead", "100000"); },
                   "'ahead' of the totals is not the visits its final bankrolls put ahead"},
        ForgedCase{"SquaresBelowTheirSum",
                   [](const std::string& t) { return with_number(t, "rolls_squared", "1"); },
                   "'rolls_squared' of the totals cannot be that of its visits"},
        ForgedCase{"SquaresAboveTheMostRolls",
                   [](const std::string& t) {
                     return with_number(t, "rolls_squared", "99999999999999999999999999");
                   },
                   "'rolls_squared' of the totals is more than its visits could roll"},
        ForgedCase{"NetSquaredBelowItsNet",
                   [](const std::string& t) { return with_number(t, "net_cents_squared", "0"); },
                   "'net_cents_squared' of the totals cannot be that of its visits"},
        ForgedCase{"NetNotTheFinalBankrolls",
                   [](const std::string& t) { return with_number(t, "net_cents", "1"); },
                   "'net_cents' of the totals is not what its final bankrolls make"},
        ForgedCase{"MoreLeftOnTheTableThanWagered",
                   [](const std::string& t) {
                     return with_number(t, "left_on_table_cents", "999999999999");
                   },
                   "'left_on_table_cents' of a line is more than its 'wagered_cents'"},
        ForgedCase{"CoinInNotWhatTheLinesWagered",
                   [](const std::string& t) {
                     return dollar_more_at_the_top(t, "coin_in_cents_and_visits");
                   },
                   "the coin-in of the totals is not what its lines wagered"},
        ForgedCase{"ADrawdownTooFew",
                   [](const std::string& t) {
                     const std::size_t list = t.find("\"drawdown_cents_and_visits\": [");
                     const std::size_t count = t.find(", ", list) + 2;
                     std::string forged = t;
                     const long long visits = std::stoll(forged.substr(count));
                     return forged.replace(count, forged.find(']', count) - count,
                                           std::to_string(visits + 1));
                   },
                   "its counts of visits do not agree"},
        ForgedCase{"AKeyGivenTwice",
                   [](const std::string& t) {
                     std::string forged = t;
                     const std::size_t at = forged.find("    \"rolls\": ");
                     return forged.insert(at, "    \"rolls\": 1,\n");
                   },
                   "not JSON at byte "}),
    testing::CaseName{});

// A comparison's shard: two strategies from two bankrolls in trips.
std::string compared_shard() {
  RunSettings settings = run_settings();
  settings.strategies.push_back(parse_strategy("place 6 12; place 8 12").strategy);
  settings.bankrolls = {300, 400};
  settings.trip = 2;
  settings.checkpoint_every = 20;
  settings.visits = 200;
  return shard_text(run_simulation(settings));
}

TEST(ForgedShards, OfAComparisonAreRefusedForItsPairsAndTrips) {
  const std::string text = compared_shard();
  ASSERT_FALSE(merge_shards({{"c.json", text}}).error);
  const std::pair<std::string, const char*> forged[] = {
      {with_number(text, "net_cents", "1", "\"pairs\": ["),
       "a pair's sums are not what its two strategies' make"},
      {with_number(text, "decided_difference_squared", "0", "\"pairs\": ["),
       "a pair's sums are not what its two strategies' make"},
      {with_number(text, "net_cents", "1", "\"trips\": {"),
       "the trips of the totals are not what their final bankrolls make"},
      {with_number(text, "ahead", "0", "\"trips\": {"),
       "the trips of the totals are not what their final bankrolls make"},
      {with_number(text, "first_ahead", "1000000", "\"pairs\": ["),
       "its counts of visits do not agree"},
  };
  for (const auto& [file, line] : forged) {
    const MergedRun merged = merge_shards({{"c.json", resealed(file)}});
    ASSERT_TRUE(merged.error) << line;
    EXPECT_EQ(*merged.error, "c.json is damaged: " + std::string(line));
  }
}

// A shard's strategy is anyone's text: a control in it (here one that
// retitles the terminal) reaches no terminal raw; JSON keeps it exactly,
// escaped. Its name is no part of what shards must share (the digest is),
// so a long one in shard 2 neither refuses the merge nor reaches the
// report, which names the strategy as shard 1 does.
TEST(ForgedShards, TheirTextReachesNoTerminalRawNorWhole) {
  const std::string retitle = "\x1b]0;owned\x07pass 10";
  std::string text = real_shard(1, 1);
  const std::string lead = "\"strategy\": \"";
  const std::size_t at = text.find(lead) + lead.size();
  text.replace(at, text.find('"', at) - at, "\\u001b]0;owned\\u0007pass 10");
  const MergedRun merged = merge_shards({{"a.json", resealed(text)}});
  ASSERT_FALSE(merged.error) << *merged.error;
  ASSERT_EQ(merged.result.settings.strategies[0].text, retitle);
  for (ReportFormat format : {ReportFormat::kTable, ReportFormat::kCsv}) {
    const std::string report = format_report(merged.result, format);
    EXPECT_EQ(report.find_first_of("\x1b\x07"), std::string::npos) << report.substr(0, 200);
    EXPECT_NE(report.find("?]0;owned?pass"), std::string::npos) << report.substr(0, 200);
  }
  EXPECT_NE(format_report(merged.result, ReportFormat::kJson).find("\\u001b]0;owned\\u0007"),
            std::string::npos);

  std::string other = real_shard(2, 2);
  const std::size_t name = other.find(lead) + lead.size();
  other.replace(name, other.find('"', name) - name, std::string(3'000'000, 'Z'));
  const MergedRun long_named =
      merge_shards({{"b.json", resealed(other)}, {"a.json", real_shard(1, 2)}});
  ASSERT_FALSE(long_named.error) << long_named.error->substr(0, 300);
  EXPECT_EQ(long_named.result.settings.strategies[0].text, run_settings().strategies[0].text);
}

// The merge reads one file at a time, in the order given, and stops at the
// first that is no shard of the run: what follows it is never read.
TEST(Merge, ReadsTheFilesOneAtATimeAndStopsAtTheFirstThatIsNoShard) {
  const std::map<std::string, ShardText> on_disk = {
      {"1.json", {real_shard(1, 3), ""}},
      {"2.json", {real_shard(2, 3), ""}},
      {"3.json", {real_shard(3, 3), ""}},
      {"notes.txt", {"{}", ""}},
      {"gone.json", {std::nullopt, "gone.json: No such file or directory"}}};
  struct Case {
    std::vector<std::string> names;
    std::vector<std::string> read;  // the files asked for, in order
    std::string error;              // none: the whole run
  };
  const Case cases[] = {
      {{"3.json", "1.json", "2.json"}, {"3.json", "1.json", "2.json"}, ""},
      {{"1.json", "notes.txt", "gone.json"},
       {"1.json", "notes.txt"},
       "notes.txt is not a stickworth shard file"},
      {{"1.json", "gone.json", "notes.txt"},
       {"1.json", "gone.json"},
       "gone.json: No such file or directory"},
      // A shard given twice is told before one missing, once every file is
      // known to be of the run.
      {{"1.json", "1.json", "notes.txt"},
       {"1.json", "1.json", "notes.txt"},
       "notes.txt is not a stickworth shard file"},
      {{"2.json", "1.json", "2.json"}, {"2.json", "1.json", "2.json"}, "2.json is given twice"},
      {{"2.json", "1.json"}, {"2.json", "1.json"}, "shard 3 of the 3 of 2.json's run is missing"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> read;
    const MergedRun merged = merge_shards(c.names, [&](const std::string& name) {
      read.push_back(name);
      return on_disk.at(name);
    });
    EXPECT_EQ(read, c.read);
    EXPECT_EQ(merged.error.value_or(""), c.error);
    if (c.error.empty()) {
      EXPECT_EQ(format_report(merged.result, ReportFormat::kCsv),
                format_report(run_simulation(run_settings()), ReportFormat::kCsv));
    }
  }
}

// Sums each shard may hold pass 128 bits added together: refused, naming
// the shard and the sum, where they wrapped before.
TEST(ForgedShards, WhoseSumsTogetherPassTheirRangeAreRefused) {
  std::vector<ShardFile> files;
  for (long k = 1; k <= 3; ++k) {
    files.push_back({"shard" + std::to_string(k),
                     resealed(with_number(real_shard(k, 3), "net_cents_squared",
                                          "85070591730234615865843651857942052864"))});
  }
  const MergedRun merged = merge_shards(files);
  ASSERT_TRUE(merged.error);
  EXPECT_EQ(*merged.error, "shard2's net_cents_squared is too large to add to the other shards'");
}

}  // namespace
}  // namespace stickworth

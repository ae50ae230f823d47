// Shards of a run: their visits, their files read back to the last digit,
// and the merge, which must give the run done whole in any order; and the
// SHA-256 that names strategies and guards the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "simulator/report.h"
#include "simulator/sha256.h"
#include "simulator/shard_file.h"
#include "support/build_budget.h"

namespace stickworth {
namespace {

struct DigestCase {
  const char* name;
  std::string data;
  const char* hex;
};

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
    for (long count : {1L, 3L, 8L, 1000L}) {
      long next = 0;
      for (long k = 1; k <= count; ++k) {
        const VisitSpan span = shard_visits(visits, k, count);
        EXPECT_EQ(span.first, next) << visits << " in " << count;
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
  std::vector<int> order = {0, 1, 2};
  do {
    std::vector<ShardFile> given;
    for (int i : order) given.push_back(files[static_cast<std::size_t>(i)]);
    const MergedRun merged = merge_shards(given);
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
  t.strategy = {huge, -huge, huge + 1, -(huge + 2), huge + 3, -40050, huge + 4};
  t.lines[ledger_line(BetKind::kComeOdds, 5)] = {123456789012, 98765432109, 2000};
  KindTotals& odds = t.kinds[static_cast<int>(BetKind::kComeOdds)];
  static_cast<LineTotals&>(odds) = {123456789012, 98765432109, 2000};
  odds.xx = huge;
  odds.xy = -huge;
  odds.yy = huge - 1;
  t.final_bankrolls = {{0, 1}, {40000, 1}, {98765400, 1}};
  t.drawdowns = {{0, 2}, {35000, 1}};
  t.coin_in = {{1000, 1}, {77777700, 2}};
  const MergedRun merged = merge_shards({{"only", shard_text(shard)}});
  ASSERT_FALSE(merged.error) << *merged.error;
  const RunTotals& back = merged.result.arms[0];
  EXPECT_EQ(back.visits, t.visits);
  EXPECT_EQ(back.rolls, t.rolls);
  EXPECT_EQ(back.ends, t.ends);
  EXPECT_EQ(back.ahead, t.ahead);
  EXPECT_TRUE(back.strategy.rr == huge && back.strategy.rl == -huge &&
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

}  // namespace
}  // namespace stickworth

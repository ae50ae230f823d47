// Strategies compared on the same dice: the pair's figures, each strategy's
// own figures as a run of it alone gives them, and the checkpoints, trips,
// drawdowns and coin-in against a count kept independently, visit by visit.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "simulator/chosen_dice.h"
#include "simulator/json_text.h"
#include "simulator/report.h"
#include "simulator/simulation.h"

namespace stickworth {
namespace {

// Plays betting strategies written as text through the simulator and holds its totals to figures
// reached another way. compared() turns the texts into one RunSettings, a test adjusts it, and
// run_simulation gives a RunResult whose arms and pairs feed figures_of and pair_figures. Some
// tests compare a strategy with its twin or with its run alone, one uses dice listed by hand, and
// one replays the seeded visits with its own loop. The last part checks the parser that reads
// listed dice. A text that fails to parse fails the test that named it.
Strategy strategy_of(const char* text) {
  ParsedStrategy parsed = parse_strategy(text);
  EXPECT_FALSE(parsed.error) << text;
  return parsed.strategy;
}

// The seed is fixed, so a test sees the same dice on each run, and three threads make the totals
// come from work that is split up. Callers change the returned settings before running them; here
// the bankroll is $300 and a visit has at most 200 rolls.
RunSettings compared(const std::vector<const char*>& texts, long visits) {
  RunSettings settings;
  for (const char* text : texts) settings.strategies.push_back(strategy_of(text));
  settings.visits = visits;
  settings.rules.bankroll = 300;
  settings.rules.most_rolls = 200;
  settings.seed = 77;
  settings.threads = 3;
  return settings;
}

constexpr const char* kPlaceSixEight = "place 6 12; place 8 12";
constexpr const char* kLineAndPlace = "pass 10; odds double; place 6 12; place 8 12";

TEST(PairedDifference, OfTwoStrategiesAlikeIsExactlyNothing) {
  RunSettings settings = compared({kLineAndPlace, kLineAndPlace}, 800);
  // A pair is reported once for each starting bankroll, so one pair with two bankrolls gives two
  // PairFigures.
  settings.bankrolls = {100, 300};
  const RunResult result = run_simulation(settings);
  const std::vector<PairFigures> pairs = pair_figures(result);
  ASSERT_EQ(pairs.size(), 2u);
  for (const PairFigures& p : pairs) {
    // Exact equality is meant here. Twins on the same dice end each visit level, so every
    // difference is zero and there is no rounding to allow for. Neither is ahead in a tied visit,
    // so both shares are zero as well.
    for (double value : {p.net, p.net_paired.low, p.net_paired.high, p.loss_per_dollar,
                         p.loss_paired.low, p.loss_paired.high, p.first_ahead, p.second_ahead}) {
      EXPECT_EQ(value, 0) << "from $" << p.bankroll;
    }
    // The interval for runs apart takes no credit for the shared dice, so it keeps its width even
    // between twins.
    EXPECT_GT(p.net_apart.high, 0) << "apart, two runs would differ by their dice";
  }
}

TEST(PairedDifference, OfCorrelatedStrategiesIsNarrowerThanRunsApart) {
  const RunResult result = run_simulation(compared({kPlaceSixEight, kLineAndPlace}, 3000));
  const PairFigures p = pair_figures(result).front();
  // Only the widths are compared, because both intervals describe the same difference and what
  // pairing changes is how tightly it is known.
  auto width = [](const Interval& i) { return i.high - i.low; };
  EXPECT_LT(width(p.net_paired), width(p.net_apart));
  EXPECT_LT(width(p.loss_paired), width(p.loss_apart));
  EXPECT_GT(p.visits_apart_per_paired, 1);
  // An interval narrows with the square root of the visits, so the ratio of widths is squared: if
  // the interval apart is 3 times as wide, runs apart need 9 times the visits to match the paired
  // one.
  EXPECT_NEAR(p.visits_apart_per_paired, std::pow(width(p.loss_apart) / width(p.loss_paired), 2),
              1e-9);
}

TEST(PairedDifference, HasTheMeanOfTheDifferenceOfTheTwoMeans) {
  const RunResult result =
      run_simulation(compared({kPlaceSixEight, "dontpass 10; odds double", "field 5"}, 1500));
  // Three strategies make 3 * 2 / 2 = 3 pairs, and with a single bankroll an arm's index is its
  // strategy's index.
  ASSERT_EQ(result.pairs.size(), 3u);
  const std::vector<PairFigures> pairs = pair_figures(result);
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    const PairFigures& p = pairs[i];
    // A pair names its two arms by index, and its differences are the first less the second;
    // swapping a and b would turn the signs.
    const RunTotals& a = result.arms[static_cast<std::size_t>(p.first)];
    const RunTotals& b = result.arms[static_cast<std::size_t>(p.second)];
    // The net totals are compared exactly, while the means below come from division and get a
    // tolerance.
    EXPECT_EQ(result.pairs[i].net, a.strategy.net - b.strategy.net) << "to the cent";
    const RunFigures fa = figures_of(a, result.exact_edges);
    const RunFigures fb = figures_of(b, result.exact_edges);
    EXPECT_NEAR(p.net, fa.mean_net - fb.mean_net, 1e-9);
    EXPECT_DOUBLE_EQ(p.loss_per_dollar, fa.loss_per_dollar - fb.loss_per_dollar);
    // A tied visit counts for neither strategy, so the two shares may add up to less than 1.
    EXPECT_LE(p.first_ahead + p.second_ahead, 1);
  }
}

// The dice of a visit do not hang on what is bet: each strategy of a
// comparison has the figures it has alone, and pairs come in order.
TEST(Comparison, GivesEachStrategyTheFiguresOfItsRunAlone) {
  RunSettings settings = compared({kPlaceSixEight, "pass 10; field 5", kLineAndPlace}, 600);
  // With at most 200 rolls a visit, a checkpoint every 40 gives five of them to compare.
  settings.checkpoint_every = 40;
  const RunResult together = run_simulation(settings);
  for (std::size_t k = 0; k < settings.strategies.size(); ++k) {
    // Everything but the list of strategies is copied, seed and visit count included. A change to
    // either would give other dice and make the comparison meaningless.
    RunSettings alone = settings;
    alone.strategies = {settings.strategies[k]};
    const RunResult apart = run_simulation(alone);
    const RunTotals& a = together.arms[k];
    const RunTotals& b = first_arm(apart);
    EXPECT_EQ(a.rolls, b.rolls) << k;
    EXPECT_EQ(a.strategy.net, b.strategy.net) << k;
    EXPECT_TRUE(a.strategy.ll == b.strategy.ll) << k;
    EXPECT_EQ(a.final_bankrolls, b.final_bankrolls) << k;
    EXPECT_EQ(a.checkpoints, b.checkpoints) << k;
  }
  // The arguments are the pair's index and the number of strategies. Pairs run through the first
  // strategy's partners before moving to the second's: 0-1, 0-2, then 1-2.
  EXPECT_EQ(pair_strategies(0, 3), (std::array<int, 2>{0, 1}));
  EXPECT_EQ(pair_strategies(1, 3), (std::array<int, 2>{0, 2}));
  EXPECT_EQ(pair_strategies(2, 3), (std::array<int, 2>{1, 2}));
}

// The reports of a comparison: JSON that parses, and CSV rows of six
// fields, each strategy's and pair's rows named as they are.
TEST(Comparison, ReportsParseAndNameEveryStrategyAndPair) {
  RunSettings settings = compared({kPlaceSixEight, kPlaceSixEight, kLineAndPlace}, 300);
  // The strategy is parsed first and its text replaced afterwards, so the bets stay those of the
  // plain text while the report has to print quotes and a comma.
  settings.strategies[1] = strategy_of("pass 10; odds double");
  settings.strategies[1].text = "pass 10; \"odds\", double";  // a text to be quoted
  settings.bankrolls = {150, 300};
  settings.checkpoint_every = 50;
  settings.trip = 3;
  const RunResult result = run_simulation(settings);
  // Reading the report back with the project's own parser checks its syntax as well as the values
  // looked up below.
  const ParsedJson json = parse_json(format_report(result, ReportFormat::kJson));
  ASSERT_FALSE(json.error) << *json.error;
  ASSERT_NE(json.value.member("results"), nullptr);
  // Three strategies at two bankrolls give six results, and three pairs at two bankrolls give six
  // pairs.
  EXPECT_EQ(json.value.member("results")->items.size(), 6u);
  EXPECT_EQ(json.value.member("pairs")->items.size(), 6u);
  const JsonValue& first = json.value.member("results")->items[0];
  // 200 rolls with a checkpoint every 50 make four checkpoints, and 300 visits in trips of three
  // make 100 trips.
  EXPECT_EQ(first.member("checkpoints")->items.size(), 4u);
  EXPECT_EQ(first.member("trips")->member("trips")->text, "100");
  const std::string csv = format_report(result, ReportFormat::kCsv);
  std::size_t rows = 0;
  std::size_t start = 0;
  // Each row must end in a newline to be counted; text after the last newline would be left out of
  // the loop.
  for (std::size_t end = csv.find('\n'); end != std::string::npos; end = csv.find('\n', start)) {
    const std::string row = csv.substr(start, end - start);
    // Counting starts at one because five separating commas make six fields.
    int fields = 1;
    bool quoted = false;
    for (char c : row) {
      // A doubled quote inside a quoted field flips the state twice and leaves it as it was, so
      // the comma after ""odds"" is still inside the field and is not counted.
      if (c == '"') quoted = !quoted;
      if (c == ',' && !quoted) ++fields;
    }
    EXPECT_EQ(fields, 6) << row;
    start = end + 1;
    ++rows;
  }
  EXPECT_GT(rows, 300u);
  // Strategies are lettered in their order and a pair joins two letters. Strings that end in a
  // newline pin the whole end of a row, while those that end in a comma leave the simulated value
  // open. A row that belongs to no single bankroll or strategy has that field empty.
  for (const char* row : {"B,,run,strategy,text,\"pass 10; \"\"odds\"\", double\"\n",
                          "A-C,300,pair,share,first_ahead,", "C,150,trips,all,trips,100\n",
                          "A,300,checkpoint,200,p50,", ",,run,all,bankroll,150.00\n"}) {
    EXPECT_NE(csv.find(row), std::string::npos) << row;
  }
}

// The field on 2 (paid double), 7 and 4, by hand: $100 goes to $110, $105
// and $110; its highest before the 7 was $110, so the drawdown is $5; it
// wagers $15. A trip of two visits carries $110 into the second.
TEST(ChosenDice, CountedByHandAtEveryCheckpointAndTrip) {
  RunSettings settings = compared({"field 5"}, 6);
  settings.rules.bankroll = 100;
  settings.rules.most_rolls = 3;
  // A checkpoint after each roll, with three rolls a visit, makes each step of the hand count
  // visible.
  settings.checkpoint_every = 1;
  settings.trip = 2;
  auto dice = std::make_shared<ChosenDice>();
  // Each visit plays this list from its start, which is why all six visits win the same $10.
  dice->rolls = {{1, 1}, {3, 4}, {2, 2}};
  settings.dice = dice;
  const RunResult result = run_simulation(settings);
  const RunTotals& t = first_arm(result);
  // Six visits of three rolls each.
  EXPECT_EQ(t.rolls, 18);
  ASSERT_EQ(t.checkpoints.size(), 3u);
  // The first visit of each trip starts from $100, the second from $110.
  const std::vector<AmountCounts> expected = {
      {{11000, 3}, {12000, 3}}, {{10500, 3}, {11500, 3}}, {{11000, 3}, {12000, 3}}};
  EXPECT_EQ(t.checkpoints, expected);
  // Amounts are counted in cents, as pairs of amount and number of visits. The second visit of a
  // trip falls from $120 to $115, so its drawdown is $5 too and all six visits share one entry.
  EXPECT_EQ(t.drawdowns, (AmountCounts{{500, 6}}));
  EXPECT_EQ(t.coin_in, (AmountCounts{{1500, 6}}));
  EXPECT_EQ(t.trips.trips, 3);
  // Each trip goes from $100 to $120, which is 2000 cents, and there are three trips.
  EXPECT_EQ(t.trips.net, 3 * 2000);
  EXPECT_EQ(t.trips.ahead, 3);
  EXPECT_EQ(t.trips.final_bankrolls, (AmountCounts{{12000, 3}}));
  const RunFigures f = figures_of(result);
  // After the second roll three visits stand at $105 and three at $115. The ranks for 5, 25, 50,
  // 75 and 95 percent of six values are 1, 2, 3, 5 and 6, so the median is the lower of the two
  // middle values.
  EXPECT_EQ(f.checkpoints[1], (std::array<double, 5>{105, 105, 105, 115, 115}));
  EXPECT_EQ(f.trip_mean_net, 20);
  EXPECT_EQ(f.trip_net_deviation, 0);
}

// The nearest-rank percentile of a list, sorted here.
double nearest_rank(std::vector<double> values, int percent) {
  std::sort(values.begin(), values.end());
  // Ranks count from one: 25 percent of 60 values is the 15th. The floor of 1 keeps a tiny
  // percentage from giving rank 0, which would index before the list. The list must hold at least
  // one value.
  const auto rank = static_cast<std::size_t>(
      std::max(1.0, std::ceil(percent / 100.0 * static_cast<double>(values.size()))));
  return values[rank - 1];
}

// The seeded dice, each visit replayed here one at a time with the
// bankroll carried through its trip and every checkpoint kept in a list.
TEST(Checkpoints, AndTripsAgreeWithVisitsReplayedOneByOne) {
  RunSettings settings = compared({"pass 10; field 5"}, 240);
  // A small bankroll carried over four visits lets some trips go broke, which the last check of
  // this test requires.
  settings.rules.bankroll = 60;
  settings.rules.most_rolls = 50;
  settings.checkpoint_every = 10;
  settings.trip = 4;
  const RunFigures f = figures_of(run_simulation(settings));
  // One list for each checkpoint: 50 rolls with one every 10.
  std::vector<std::vector<double>> at(5);
  std::vector<double> drawdowns, coin_in, trip_finals;
  VisitRandom dice;
  VisitTable table{dice};
  long trips_broke = 0;
  for (long trip = 0; trip < settings.visits / settings.trip; ++trip) {
    // A fresh copy for each trip, so the bankroll is $60 again while settings.rules stays
    // unchanged for the sums at the end.
    VisitRules rules = settings.rules;
    VisitEnd end = VisitEnd::kOutOfRolls;
    // Visits are numbered through the whole run, not within a trip: trip 2 plays visits 8 to 11.
    // The seed depends on that number, so the replay meets the same dice as the threaded run.
    for (long visit = trip * settings.trip; visit < (trip + 1) * settings.trip; ++visit) {
      dice.seed_visit(visit_seed(settings.seed, static_cast<std::uint64_t>(visit)));
      VisitLedger ledger;
      std::vector<double> seen;
      int rolls = 0;
      const VisitSummary outcome =
          run_visit(table, settings.strategies[0], rules, ledger, [&](const VisitTable& t) {
            // Money still on the layout counts as the player's, so a checkpoint adds the bets on
            // the table to the bankroll.
            if (++rolls % 10 == 0) seen.push_back(t.s.bankroll + t.s.bets_on_table);
          });
      // A visit that ends early stands at its final bankroll for the checkpoints it never reached.
      // One that stops on roll 23 has two values seen, and the other three are filled in, so every
      // list gets one value per visit.
      for (std::size_t c = 0; c < at.size(); ++c) {
        at[c].push_back(c < seen.size() ? seen[c] : outcome.final_bankroll);
      }
      drawdowns.push_back(outcome.largest_drawdown);
      double wagered = 0;
      for (double w : ledger.wagered) wagered += w;
      coin_in.push_back(wagered);
      // This carries the money into the next visit of the trip. The loop goes on even after a
      // visit ends broke, so a trip always adds four visits to the lists.
      rules.bankroll = outcome.final_bankroll;
      end = outcome.end;
    }
    trip_finals.push_back(rules.bankroll);
    // Here end is that of the trip's last visit, so a trip is broke by how it finished.
    if (end == VisitEnd::kBroke) ++trips_broke;
  }
  ASSERT_EQ(f.checkpoints.size(), at.size());
  // The order must match the order of the percentiles in RunFigures, since both are read with the
  // same index.
  constexpr int kPercents[5] = {5, 25, 50, 75, 95};
  for (int i = 0; i < 5; ++i) {
    for (std::size_t c = 0; c < at.size(); ++c) {
      // A nearest-rank percentile is one of the listed values and not a blend of two, so exact
      // equality can be asked for.
      EXPECT_EQ(f.checkpoints[c][i], nearest_rank(at[c], kPercents[i])) << c << " " << i;
    }
    EXPECT_EQ(f.drawdown_percentiles[i], nearest_rank(drawdowns, kPercents[i])) << i;
    EXPECT_EQ(f.coin_in_percentiles[i], nearest_rank(coin_in, kPercents[i])) << i;
    EXPECT_EQ(f.trip_percentiles[i], nearest_rank(trip_finals, kPercents[i])) << i;
  }
  double net = 0;
  for (double final_bankroll : trip_finals) net += final_bankroll - settings.rules.bankroll;
  EXPECT_NEAR(f.trip_mean_net, net / static_cast<double>(trip_finals.size()), 1e-9);
  // 240 visits in trips of four make 60 trips.
  EXPECT_DOUBLE_EQ(f.trip_broke, static_cast<double>(trips_broke) / 60);
  EXPECT_GT(trips_broke, 0) << "a case where the carried bankroll runs out";
}

// A refused text is expected to give zero rolls together with its message.
struct DiceCase {
  const char* name;
  const char* text;
  const char* problem;  // empty: read as rolls
  std::size_t rolls;
};

// GoogleTest finds this by its name and argument types, and prints the case's name in place of its
// raw bytes.
void PrintTo(const DiceCase& c, std::ostream* os) { *os << c.name; }

class DiceFile : public ::testing::TestWithParam<DiceCase> {};

TEST_P(DiceFile, IsReadAsPairsOrRefusedInOneLine) {
  const DiceCase& c = GetParam();
  std::string problem;
  const std::optional<ChosenDice> dice = parse_dice(c.text, problem);
  EXPECT_EQ(problem, c.problem);
  // A refused text leaves the optional empty, and that is counted as zero rolls.
  EXPECT_EQ(dice ? dice->rolls.size() : 0, c.rolls);
}

// Commas and spaces both separate dice, and a '#' drops the rest of its line. A bad face is
// reported with its line, counted from one, while an odd number of dice or none at all concerns
// the whole text and names no line.
INSTANTIATE_TEST_SUITE_P(
    Texts, DiceFile,
    ::testing::Values(DiceCase{"PairsOnLines", "3 4\n6 6\n", "", 2},
                      DiceCase{"CommasAndAComment", "# the come-out\n3,4 1,1  # craps\n", "", 2},
                      DiceCase{"AFaceOfSeven", "3 7\n",
                               "line 1 is not pairs of faces 1 to 6 (a '#' begins a comment)", 0},
                      DiceCase{"TwoDigitsTogether", "1 2\n34\n",
                               "line 2 is not pairs of faces 1 to 6 (a '#' begins a comment)", 0},
                      DiceCase{"AnOddDie", "3 4 5",
                               "it lists an odd number of dice: every roll is a pair", 0},
                      DiceCase{"Nothing", "# no dice\n", "it lists no dice", 0}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth

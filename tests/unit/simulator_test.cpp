// The strategy simulator: its exact edges, its measured ones, its accounts,
// how visits end, and figures that do not depend on the threads.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <sstream>
#include <string>

#include "simulator/json_text.h"
#include "simulator/payouts.h"
#include "simulator/report.h"
#include "simulator/simulation.h"
#include "support/build_budget.h"

namespace stickworth {
namespace {

// Visit counts below are divided by this as whole numbers, so a larger divisor means shorter runs.
// The comparisons with exact edges stay valid at other counts, because the gap they allow is a
// multiple of the measured standard error, which widens as visits drop.
constexpr long kVisitDivisor = testing::kBudgetDivisor;

// One strategy names all 27 kinds that ExactEdge has rows for, with the four odds kinds coming
// from the two odds clauses, so a single run measures them side by side. A kind dropped from this
// text also drops out of the figures and fails the count in MeasuredEdge.
constexpr const char* kEveryKind =
    "pass 10; dontpass 10; odds double pass; odds single dontpass; come 10 max 3; "
    "dontcome 10 max 3; odds double come dontcome; field 5; any7 5; anycraps 5; two 5; three 5; "
    "eleven 5; twelve 5; hard 4 5; hard 6 5; hard 8 5; hard 10 5; big6 6; big8 6; place 4 10; "
    "place 5 10; place 6 12; place 8 12; place 9 10; place 10 10";

// EXPECT is used because ASSERT can only return from a void function; on a bad text the test is
// marked failed but goes on with whatever strategy came back. No rules are passed here, so tests
// on another table call parse_strategy themselves with that table's rules.
Strategy strategy_of(const char* text) {
  ParsedStrategy parsed = parse_strategy(text);
  EXPECT_FALSE(parsed.error) << text;
  return parsed.strategy;
}

// The edge is the share of the stake lost per bet that comes to an end, ties included. Don't pass
// is therefore 3/220, which is 27/1980 with the barred 12 counted, and a place bet is measured
// over the rolls that win or lose it, not over every roll.
struct ExactCase {
  const char* name;
  BetKind kind;
  double edge;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the parameter would be shown as raw bytes.
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class ExactEdge : public ::testing::TestWithParam<ExactCase> {};

// The fractions every craps table with these payouts gives; the program
// works its own out from the settlement and a die whose 6 is a hair short.
TEST_P(ExactEdge, IsTheEdgeOfThesePayouts) {
  const ExactCase& c = GetParam();
  const auto& edges = exact_edges();
  // Odds have a ledger line for each of six boxes and must be fair on every one of them; the other
  // kinds here are looked up on box 0 alone.
  const int boxes = is_odds(c.kind) ? 6 : 1;
  for (int box = 0; box < boxes; ++box) {
    // The expected fractions are for perfect dice, so the tolerance has to take in the small
    // unevenness of the generated die, yet it stays far below the smallest nonzero edge listed,
    // 3/220 or about 0.0136.
    EXPECT_NEAR(edges[ledger_line(c.kind, box)], c.edge, 2e-6) << "box " << box;
  }
}

// Each fraction is the ways to lose less the ways to win times the payout, over the ways that
// decide the bet. Field: 20 losing ways against 14 at even money and 2 at double is 20 - 18 = 2,
// over 36. Hard 4: 8 losing ways against 1 paid 7 to 1 gives 1/9. Place 6: 6 losing ways against 5
// paid 7 to 6 leaves 1/6, over 11 ways, so 1/66.
INSTANTIATE_TEST_SUITE_P(EveryKind, ExactEdge,
                         ::testing::Values(ExactCase{"Pass", BetKind::kPass, 7.0 / 495},
                                           ExactCase{"DontPass", BetKind::kDontPass, 3.0 / 220},
                                           ExactCase{"Come", BetKind::kCome, 7.0 / 495},
                                           ExactCase{"DontCome", BetKind::kDontCome, 3.0 / 220},
                                           ExactCase{"PassOdds", BetKind::kPassOdds, 0},
                                           ExactCase{"DontPassOdds", BetKind::kDontPassOdds, 0},
                                           ExactCase{"ComeOdds", BetKind::kComeOdds, 0},
                                           ExactCase{"DontComeOdds", BetKind::kDontComeOdds, 0},
                                           ExactCase{"Field", BetKind::kField, 2.0 / 36},
                                           ExactCase{"AnySeven", BetKind::kAnySeven, 6.0 / 36},
                                           ExactCase{"AnyCraps", BetKind::kAnyCraps, 4.0 / 36},
                                           ExactCase{"Two", BetKind::kTwo, 5.0 / 36},
                                           ExactCase{"Three", BetKind::kThree, 4.0 / 36},
                                           ExactCase{"Eleven", BetKind::kEleven, 4.0 / 36},
                                           ExactCase{"Twelve", BetKind::kTwelve, 5.0 / 36},
                                           ExactCase{"HardFour", BetKind::kHard4, 1.0 / 9},
                                           ExactCase{"HardSix", BetKind::kHard6, 1.0 / 11},
                                           ExactCase{"HardEight", BetKind::kHard8, 1.0 / 11},
                                           ExactCase{"HardTen", BetKind::kHard10, 1.0 / 9},
                                           ExactCase{"BigSix", BetKind::kBig6, 1.0 / 11},
                                           ExactCase{"BigEight", BetKind::kBig8, 1.0 / 11},
                                           ExactCase{"PlaceFour", BetKind::kPlace4, 1.0 / 15},
                                           ExactCase{"PlaceFive", BetKind::kPlace5, 1.0 / 25},
                                           ExactCase{"PlaceSix", BetKind::kPlace6, 1.0 / 66},
                                           ExactCase{"PlaceEight", BetKind::kPlace8, 1.0 / 66},
                                           ExactCase{"PlaceNine", BetKind::kPlace9, 1.0 / 25},
                                           ExactCase{"PlaceTen", BetKind::kPlace10, 1.0 / 15}),
                         [](const auto& info) { return std::string(info.param.name); });

// Counted on the generator's 2^24 values: every face within a few of a
// sixth of them, rounding apart, and the 6 the shortest.
TEST(FaceChances, EveryFaceASixthToAFewValuesAndTheSixShortest) {
  const auto chance = face_chances();
  // 16777216 is 2^24, so a step is the chance of one generator value. A sixth of the values is
  // 2796202.67, not a whole number, so no face can hit 1/6 exactly and the check below allows
  // three steps.
  const double step = 1.0 / 16777216;
  double total = 0;
  for (int face = 1; face <= 6; ++face) {
    total += chance[face];
    EXPECT_NEAR(chance[face], 1.0 / 6, 3 * step) << face;
    if (face < 6) {
      EXPECT_LT(chance[6], chance[face]) << face;
    }
  }
  // The six faces together must use up all the generator's values; a value that gave no face, or
  // was counted for two, would move the sum off 1.
  EXPECT_DOUBLE_EQ(total, 1);
}

// The base settings for most runs in these tests; callers change single fields afterwards. The
// seed is fixed, so a statistical check sees the same rolls on each run and does not fail now and
// then by chance.
RunSettings every_kind_run(long visits) {
  RunSettings settings;
  settings.strategies = {strategy_of(kEveryKind)};
  settings.rules.bankroll = 1'000'000;  // never short of money: every bet every time
  settings.rules.most_rolls = 500;
  settings.visits = visits;
  settings.seed = 20261218;
  settings.threads = 4;
  return settings;
}

void expect_within_four_standard_errors(const RunFigures& figures) {
  for (const KindFigures& k : figures.kinds) {
    // The half width belongs to a 95% interval, and 1.959964 is the normal quantile for it, so the
    // division gives back the standard error. A half width of 0.0196 is an error of 0.01 and
    // allows a gap of 0.04.
    const double standard_error = k.half_width / 1.959964;
    // A zero error would mean the kind showed no spread at all, as when it was hardly played, and
    // the comparison below would then ask for exact equality. The check also fails on a NaN.
    EXPECT_GT(standard_error, 0) << kind_name(k.kind);
    EXPECT_NEAR(k.edge, k.exact, 4 * standard_error)
        << kind_name(k.kind) << " over $" << k.decided << " decided";
  }
}

// The number of measured kinds is compared with the numeric value of kBuy, so this rests on the
// classic kinds standing before kBuy in BetKind. A new classic kind must go ahead of it and into
// kEveryKind as well.
TEST(MeasuredEdge, EveryKindWithinFourStandardErrorsOfItsExactEdge) {
  const RunResult result = run_simulation(every_kind_run(6000 / kVisitDivisor));
  const RunFigures figures = figures_of(result);
  // Every kind the classic table deals.
  ASSERT_EQ(static_cast<int>(figures.kinds.size()), static_cast<int>(BetKind::kBuy));
  expect_within_four_standard_errors(figures);
}

// Every bet of today's tables, on the vegas table, as the classic kinds
// are on theirs.
constexpr const char* kTodaysKinds =
    "pass 10; odds max pass; put 6 10; put 4 10; odds max put; buy 4 20; buy 10 20; buy 5 25; "
    "lay 6 30; lay 9 45; lay 10 40; horn 8; hornhigh 2 5; hornhigh 11 5; ce 6; world 5; "
    "hop 2 5 5; hop 3 3 5; fire 5; all 5; tall 5; small 5; field 5";

TEST(MeasuredEdge, TodaysKindsWithinFourStandardErrorsOfTheirExactEdge) {
  RunSettings settings = every_kind_run(6000 / kVisitDivisor);
  // The table has to be set before the strategy is parsed, because the text is read against these
  // rules and the run must then play by the same ones.
  settings.table = {"vegas", *built_in_rule_set("vegas")};
  const ParsedStrategy parsed = parse_strategy(kTodaysKinds, settings.table.rules);
  // The message is only evaluated when the assertion fails, so the error is dereferenced only when
  // there is one. ASSERT stops here rather than simulate a strategy that did not parse.
  ASSERT_FALSE(parsed.error) << *parsed.error;
  settings.strategies = {parsed.strategy};
  const RunFigures figures = figures_of(run_simulation(settings));
  std::vector<BetKind> kinds;
  for (const KindFigures& k : figures.kinds) kinds.push_back(k.kind);
  // The kinds are expected in an order that is not the text's: put is written before buy but comes
  // after lay here. Several clauses can share a kind, as the three buys and two hops do, and the
  // odds on the put bets appear as kComeOdds although no come bet is made.
  EXPECT_EQ(kinds, (std::vector<BetKind>{
                       BetKind::kPass, BetKind::kPassOdds, BetKind::kComeOdds, BetKind::kField,
                       BetKind::kBuy, BetKind::kLay, BetKind::kPut, BetKind::kHorn,
                       BetKind::kHornHigh, BetKind::kCe, BetKind::kWorld, BetKind::kHop,
                       BetKind::kFire, BetKind::kAll, BetKind::kTall, BetKind::kSmall}));
  expect_within_four_standard_errors(figures);
}

// A crapless table's own points, on their own ledger lines.
TEST(MeasuredEdge, CraplessPointsWithinFourStandardErrorsOfTheirExactEdge) {
  RunSettings settings = every_kind_run(6000 / kVisitDivisor);
  settings.table = {"crapless", *built_in_rule_set("crapless")};
  const ParsedStrategy parsed = parse_strategy(
      "pass 10; odds max; place 2 5; place 3 5; place 12 5; buy 11 20; put 2 10; lay 3 60",
      settings.table.rules);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  settings.strategies = {parsed.strategy};
  // The nine kinds are pass, its odds, place 2, place 3, place 12, buy, lay, put and the come
  // odds. Each place number is a kind of its own, while buy, lay and put are one kind each
  // whatever the number.
  const RunFigures figures = figures_of(run_simulation(settings));
  EXPECT_EQ(figures.kinds.size(), 9u);  // the put bet's odds among the come odds
  expect_within_four_standard_errors(figures);
}

// One visit of strategy, played off: every dollar wagered has come back on
// its line or is lost, nothing is left riding, and all that is left is in
// hand. The dollars that came back.
double expect_every_dollar_accounted(const Strategy& strategy, float bankroll, std::uint64_t seed) {
  VisitRules rules;
  rules.bankroll = bankroll;
  rules.most_rolls = 300;
  VisitRandom dice;
  VisitTable table{dice};
  // The seed must be set before run_visit takes its first roll; with the same seed, strategy and
  // rules the helper plays the same visit again.
  dice.seed_visit(seed);
  VisitLedger ledger;
  run_visit(table, strategy, rules, ledger);
  double wagered = 0;
  double returned = 0;
  for (int line = 0; line < kLedgerLines; ++line) {
    wagered += ledger.wagered[line];
    returned += ledger.returned[line];
    EXPECT_EQ(ledger.left_on_table[line], 0);
  }
  EXPECT_EQ(table.s.bets_on_table, 0);
  // Returned money includes the stake. From 800, a 5 dollar bet paid at even money is 5 wagered
  // and 10 returned, which leaves 805. The tolerance is there because the table keeps its bankroll
  // as a float while these sums are doubles.
  EXPECT_NEAR(table.s.bankroll, rules.bankroll - wagered + returned, 1e-3);
  // The table keeps its own running total of wagers, so this checks the ledger against a second
  // count. EXPECT_FLOAT_EQ allows four units in the last place, for rounding as the float total
  // builds up.
  EXPECT_FLOAT_EQ(static_cast<float>(wagered), table.s.total_wagered);
  return returned;
}

TEST(Accounts, EveryDollarWageredComesBackOnItsLineOrIsLost) {
  // Money short now and then, so refusals happen too.
  const Strategy strategy = strategy_of(kEveryKind);
  for (int visit = 0; visit < 20; ++visit) {
    // The helper's failures point at lines inside the helper; the trace adds which visit it was
    // playing.
    SCOPED_TRACE("visit " + std::to_string(visit));
    expect_every_dollar_accounted(strategy, 800, visit_seed(99, static_cast<std::uint64_t>(visit)));
  }
}

// A text strategy's table settles only the kinds it names: each kind alone
// must still be decided every time, its money back in hand or lost, none
// left riding once the visit is played off.
TEST(Accounts, EachKindAloneIsDecidedAtATableThatHoldsOnlyIt) {
  // Come and don't come are paired with a line bet here, since they are made once a point is on.
  // The last entry also puts odds behind both don't bets.
  for (const char* text : {"field 5",
                           "any7 5",
                           "anycraps 5",
                           "two 5",
                           "three 5",
                           "eleven 5",
                           "twelve 5",
                           "hard 4 5",
                           "hard 6 5",
                           "hard 8 5",
                           "hard 10 5",
                           "big6 6",
                           "big8 6",
                           "place 4 10",
                           "place 5 10",
                           "place 6 12",
                           "place 8 12",
                           "place 9 10",
                           "place 10 10",
                           "pass 10; come 10 max 2",
                           "dontpass 10; dontcome 10 max 2; odds double"}) {
    SCOPED_TRACE(text);
    // The accounts inside the helper would balance with zeros if the strategy made no bet at all.
    // Asking for money back shows that a bet was made and that at least one came back to the
    // player.
    EXPECT_GT(expect_every_dollar_accounted(strategy_of(text), 2000, visit_seed(5, 0)), 0);
  }
}

TEST(VisitEnds, EachEndIsWhatTheTableShowsAndEveryEndHappens) {
  const Strategy strategy = strategy_of("pass 20; field 10; hard 6 5");
  VisitRules rules;
  rules.bankroll = 100;
  rules.most_rolls = 40;
  rules.stop_win = 60;
  rules.stop_loss = 80;
  VisitRandom dice;
  VisitTable table{dice};
  std::array<int, 4> seen{};
  for (int visit = 0; visit < 400; ++visit) {
    // One table serves all 400 visits, so the dice are seeded afresh before each one; the visit
    // number goes into the seed to give each its own rolls.
    dice.seed_visit(visit_seed(5, static_cast<std::uint64_t>(visit)));
    VisitLedger ledger;
    const VisitSummary outcome = run_visit(table, strategy, rules, ledger);
    const float net = outcome.final_bankroll - rules.bankroll;
    ++seen[static_cast<int>(outcome.end)];
    switch (outcome.end) {
      case VisitEnd::kBroke:
        // With 5 as the smallest bet, a bankroll below it is a net under -95, which is past the
        // stop loss of 80 too. Broke therefore has to win over the stop loss when both hold, or
        // this end would not be seen at all.
        EXPECT_LT(outcome.final_bankroll, strategy.smallest_amount);
        break;
      case VisitEnd::kStopWin:
        // One roll can carry the net past the stop, so the stop is a threshold to reach and not an
        // exact result.
        EXPECT_GE(net, *rules.stop_win);
        break;
      case VisitEnd::kStopLoss:
        EXPECT_LE(net, -*rules.stop_loss);
        break;
      case VisitEnd::kOutOfRolls:
        EXPECT_EQ(outcome.rolls, rules.most_rolls);
        // Both bounds are strict: a visit that reaches a stop exactly on its last roll must be
        // reported as stopped. A net of exactly 60 on roll 40 is a stop win, not out of rolls.
        EXPECT_GT(net, -*rules.stop_loss);
        EXPECT_LT(net, *rules.stop_win);
        break;
      case VisitEnd::kLeft:
        ADD_FAILURE() << "a text strategy never leaves of itself";
        break;
    }
  }
  // This keeps the switch above from passing idly: each of its four checked ends must have come up
  // at least once in the 400 visits.
  for (int end = 0; end < 4; ++end) EXPECT_GT(seen[end], 0) << "end " << end;
}

TEST(Determinism, TheSameSeedGivesTheSameFiguresOnOneThreadAndOnFour) {
  // The added 70 keeps a minimum number of visits to share among the threads however large the
  // divisor is.
  RunSettings settings = every_kind_run(300 / kVisitDivisor + 70);
  settings.rules.bankroll = 2000;
  settings.rules.stop_win = 500;
  settings.threads = 1;
  const RunResult one = run_simulation(settings);
  settings.threads = 4;
  const RunResult four = run_simulation(settings);
  // Comparing the finished text in all three formats catches a difference in any printed figure.
  // It also means a report must not print the thread count or anything else that varies with it,
  // such as time taken.
  for (ReportFormat format : {ReportFormat::kTable, ReportFormat::kCsv, ReportFormat::kJson}) {
    EXPECT_EQ(format_report(one, format), format_report(four, format));
  }
  settings.seed += 1;
  EXPECT_NE(format_report(run_simulation(settings), ReportFormat::kCsv),
            format_report(one, ReportFormat::kCsv));
}

// Final bankrolls of 1,000,000 + 10 i for i = 0 to 99, one visit each.
RunResult hundred_large_bankrolls() {
  // The result is filled in by hand, with no simulation, so the figures have known inputs. Each
  // entry is a bankroll in cents and the number of visits that ended on it: i = 99 is 1,000,990
  // dollars, stored as 100,099,000. The visit count is set both in the settings and on the arm, to
  // match the hundred entries.
  RunResult result;
  result.settings.visits = 100;
  result.arms[0].visits = 100;
  for (int i = 0; i < 100; ++i) {
    result.arms[0].final_bankrolls.push_back({(1'000'000 + 10 * i) * 100LL, 1});
  }
  return result;
}

TEST(Figures, PercentilesAreTheNearestRanksOfTheFinalBankrolls) {
  const RunFigures figures = figures_of(hundred_large_bankrolls());
  // Ranks 5, 25, 50, 75 and 95 of the hundred are i = 4, 24, 49, 74 and 94, hence 1,000,040 for
  // the first. A nearest rank is one of the values itself, so exact equality is right; an
  // interpolated median would be 1,000,495 instead of 1,000,490.
  const std::array<double, 5> expected = {1'000'040, 1'000'240, 1'000'490, 1'000'740, 1'000'940};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(figures.percentiles[i], expected[i]) << "percentile " << i;
  }
}

TEST(Figures, TheHistogramSpansTheFinalBankrollsThereAre) {
  const RunFigures figures = figures_of(hundred_large_bankrolls());
  // This must stop the test, since front() and back() are undefined on an empty vector.
  ASSERT_FALSE(figures.histogram.empty());
  EXPECT_LE(figures.histogram.front().from, 1'000'000);
  // A bin holds its lower bound but not its upper, so the first must start at or below the least
  // bankroll and end above it, and the last must end strictly above the greatest, 1,000,990.
  EXPECT_GT(figures.histogram.front().below, 1'000'000);
  EXPECT_GT(figures.histogram.back().below, 1'000'990);
  EXPECT_LE(figures.histogram.size(), 21u);
  long counted = 0;
  for (const HistogramBin& bin : figures.histogram) counted += bin.visits;
  // The bins must add up to the hundred visits: none dropped at the ends and none counted in two
  // neighbours.
  EXPECT_EQ(counted, 100);
}

TEST(Report, TheTableFitsEightyColumns) {
  RunSettings settings = every_kind_run(8);
  settings.rules.most_rolls = 50;
  std::istringstream table(format_report(run_simulation(settings), ReportFormat::kTable));
  int lines = 0;
  for (std::string line; std::getline(table, line); ++lines) {
    EXPECT_LE(line.size(), 80u) << line;
  }
  // A short or empty report would pass the width check without showing anything, so a table of
  // real length is required.
  EXPECT_GT(lines, 40);
}

// Run seed 11 once gave 229 of a million visits another visit's dice.
TEST(VisitSeeds, EveryVisitOfARunRollsItsOwnDice) {
  constexpr std::uint64_t kVisits = 1'000'000 / kVisitDivisor;
  std::vector<std::uint64_t> seeds;
  std::vector<std::pair<std::uint64_t, std::uint64_t>> first_draws;
  for (std::uint64_t visit = 0; visit < kVisits; ++visit) {
    seeds.push_back(visit_seed(11, visit));
    // Seeds that differ are not enough, as the generator could still start two of them alike, so
    // the first two draws are kept as well. With 128 bits in a pair, a chance repeat among a
    // million visits is out of the question.
    Xoshiro256 dice(seeds.back());
    first_draws.emplace_back(dice.next(), dice.next());
  }
  // Sorting brings equal values next to each other, so one pass over neighbours finds a duplicate
  // without comparing every pair.
  std::sort(seeds.begin(), seeds.end());
  EXPECT_EQ(std::adjacent_find(seeds.begin(), seeds.end()), seeds.end());
  std::sort(first_draws.begin(), first_draws.end());
  EXPECT_EQ(std::adjacent_find(first_draws.begin(), first_draws.end()), first_draws.end());
}

// Four standard errors from the interval's middle, as the measured edges
// are held: a 95% interval alone misses one seed in twenty.
void expect_found(double exact, double measured, const Interval& interval, const char* what) {
  // The interval is two half widths across, so it is halved before the 95% quantile is divided
  // out.
  const double standard_error = (interval.high - interval.low) / 2 / 1.959964;
  EXPECT_GT(standard_error, 0) << what;
  // The measured value must sit at the middle of its interval. The relative part of the tolerance
  // follows the size of the figure, and the 1e-12 leaves some room when the figure is close to
  // zero.
  EXPECT_NEAR(measured, (interval.low + interval.high) / 2, 1e-9 * std::fabs(measured) + 1e-12)
      << what;
  EXPECT_NEAR(measured, exact, 4 * standard_error) << what;
}

// The field is decided on the roll it is made, so the strategy's loss and
// the net a visit are the same money and both must find the exact edge.
TEST(StrategyLoss, AOneRollBetLosesItsExactEdgeEachRoll) {
  RunSettings settings;
  settings.strategies = {strategy_of("field 5")};
  // At most 200 bets of 5 are made in a visit, 1,000 dollars in all, so money cannot run out and
  // each visit lasts its full 200 rolls. The equalities at the end depend on that.
  settings.rules.bankroll = 1'000'000;
  settings.rules.most_rolls = 200;
  settings.visits = 3000 / kVisitDivisor;
  settings.seed = 77;
  settings.threads = 2;
  const RunResult result = run_simulation(settings);
  const RunFigures f = figures_of(result);
  const double edge = result.exact_edges[ledger_line(BetKind::kField)];
  const double rolls = settings.rules.most_rolls;
  // With an edge near 2/36, a 5 dollar field loses about 0.278 a roll and 55.56 over 200 rolls.
  // Losses are reported as positive and net as negative, hence the minus sign in the third check.
  expect_found(5 * edge, f.loss_per_roll, f.loss_per_roll_interval, "a roll");
  expect_found(edge, f.loss_per_dollar, f.loss_per_dollar_interval, "a dollar");
  expect_found(-5 * edge * rolls, f.mean_net, f.mean_net_interval, "net a visit");
  // Two sides of the same money: the figures and their intervals agree.
  EXPECT_NEAR(f.mean_net, -f.loss_per_roll * rolls, 1e-9);
  EXPECT_NEAR(f.mean_net_interval.high - f.mean_net_interval.low,
              (f.loss_per_roll_interval.high - f.loss_per_roll_interval.low) * rolls, 1e-6);
}

struct ShareCase {
  const char* name;
  std::int64_t broke;
  std::int64_t visits;
  double low, high;  // Wilson's score interval at 95%
};

void PrintTo(const ShareCase& c, std::ostream* os) { *os << c.name; }

class BrokeShare : public ::testing::TestWithParam<ShareCase> {};

TEST_P(BrokeShare, HasWilsonsInterval) {
  const ShareCase& c = GetParam();
  RunResult result;
  result.settings.visits = static_cast<long>(c.visits);
  result.arms[0].visits = c.visits;
  result.arms[0].ends[static_cast<int>(VisitEnd::kBroke)] = c.broke;
  result.arms[0].ends[static_cast<int>(VisitEnd::kOutOfRolls)] = c.visits - c.broke;
  // The same count is used for visits that went broke and visits that ended ahead. No real visit
  // is both, but it lets one row check both intervals against the same bounds.
  result.arms[0].ahead = c.broke;
  const RunFigures f = figures_of(result);
  EXPECT_NEAR(f.broke_interval.low, c.low, 5e-5);
  EXPECT_NEAR(f.broke_interval.high, c.high, 5e-5);
  EXPECT_NEAR(f.ahead_interval.low, c.low, 5e-5);
  EXPECT_NEAR(f.ahead_interval.high, c.high, 5e-5);
}

// The bounds can be worked by hand at the ends, with z squared = 3.8415. None of 100 has the upper
// bound 3.8415 / 103.8415 = 0.0370, and all of 10 has the lower bound 10 / 13.8415 = 0.7225;
// neither interval leaves 0 to 1.
INSTANTIATE_TEST_SUITE_P(Counts, BrokeShare,
                         ::testing::Values(ShareCase{"NoneOfAHundred", 0, 100, 0, 0.0370},
                                           ShareCase{"HalfOfAHundred", 50, 100, 0.4038, 0.5962},
                                           ShareCase{"AllOfTen", 10, 10, 0.7225, 1},
                                           ShareCase{"OneInAMillion", 1, 1'000'000, 1.765e-7,
                                                     5.665e-6}),
                         [](const auto& info) { return std::string(info.param.name); });

// A quick run for checks on report text. It sets a stop win of 300 and no stop loss, and the CSV
// and JSON tests rely on seeing one of each.
RunResult small_run(const char* strategy) {
  RunSettings settings = every_kind_run(30);
  settings.strategies = {strategy_of(strategy)};
  settings.rules.bankroll = 500;
  settings.rules.most_rolls = 60;
  settings.rules.stop_win = 300;
  return run_simulation(settings);
}

// A hundred million visits bet sums of twelve digits and lose ten.
TEST(Report, TheTableKeepsTheSumsOfALongRunApart) {
  RunResult result;
  result.settings.strategies = {strategy_of("pass 10")};
  result.settings.visits = 100'000'000;
  result.arms[0].visits = 100'000'000;
  KindTotals& pass = result.arms[0].kinds[static_cast<int>(BetKind::kPass)];
  pass.wagered = 15'112'276'686'000;
  pass.returned = pass.wagered - 213'711'462'000;
  // The totals go in twice, by kind and by ledger line, because a simulated run would have both
  // and they have to agree.
  result.arms[0].lines[ledger_line(BetKind::kPass)] = pass;
  const std::string table = format_report(result, ReportFormat::kTable);
  // Sums are held in cents and shown in dollars: 15,112,276,686,000 becomes 151122766860, and the
  // net is returned less wagered, -2137114620. The newline and the closing space in the pattern
  // pin both ends of the columns, and the header is matched to the same widths.
  EXPECT_NE(table.find("\npass           151122766860 -2137114620 "), std::string::npos) << table;
  EXPECT_NE(table.find("\nBet                 Wagered         Net "), std::string::npos) << table;
}

TEST(Report, NamesTheVersionAndWhatAPresetStandsFor) {
  const RunResult result = small_run("three-point-molly");
  const std::string table = format_report(result, ReportFormat::kTable);
  EXPECT_NE(table.find(", stickworth " + std::string(program_version()) + "\n"), std::string::npos)
      << table;
  EXPECT_NE(table.find("\n  that is pass 10; come 10 max 2; odds double\n"), std::string::npos)
      << table;
  const std::string csv = format_report(result, ReportFormat::kCsv);
  EXPECT_NE(csv.find("\nrun,program,version," + std::string(program_version()) + "\n"),
            std::string::npos);
  EXPECT_NE(csv.find("\nrun,strategy,expanded,\"pass 10; come 10 max 2; odds double\"\n"),
            std::string::npos);
  const ParsedJson json = parse_json(format_report(result, ReportFormat::kJson));
  ASSERT_FALSE(json.error) << *json.error;
  EXPECT_EQ(json.value.member("version")->text, program_version());
  EXPECT_EQ(json.value.member("strategy_expanded")->text, "pass 10; come 10 max 2; odds double");
  // Without a preset there is nothing to expand.
  const std::string plain_table =
      format_report(small_run("pass 10; field 5"), ReportFormat::kTable);
  // The phrase is searched for without its line, so it must not turn up anywhere in the table of a
  // strategy written out in full.
  EXPECT_EQ(plain_table.find("that is"), std::string::npos);
}

TEST(Report, TheCsvNamesTheStopsAndKeepsOneRecordALine) {
  // The text holds a tab and a CR LF on purpose. In the CSV each becomes a single space and the
  // closing newline goes, since a line break inside a quoted field would spread one record over
  // two lines.
  const RunResult result = small_run("pass 10;\tfield 5;\r\nodds double\n");
  const std::string csv = format_report(result, ReportFormat::kCsv);
  EXPECT_NE(csv.find("\nrun,all,stop_win,300.00\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nrun,all,stop_loss,none\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("\nrun,strategy,text,\"pass 10; field 5; odds double\"\n"), std::string::npos);
  const std::set<std::string> sections = {"section",  "run",    "bet",
                                          "strategy", "visits", "histogram"};
  std::istringstream lines(csv);
  for (std::string line; std::getline(lines, line);) {
    // Three commas make four fields. Counting them without parsing quotes works because strategy
    // texts separate their bets with semicolons.
    EXPECT_EQ(std::count(line.begin(), line.end(), ','), 3) << line;
    EXPECT_TRUE(sections.count(line.substr(0, line.find(',')))) << line;
  }
}

TEST(Report, TheJsonIsStrictAndCarriesTheStrategyAsWritten) {
  const std::string text = "pass 10;\tfield 5;\r\nodds double\n";
  const ParsedJson json = parse_json(format_report(small_run(text.c_str()), ReportFormat::kJson));
  ASSERT_FALSE(json.error) << *json.error;
  // Unlike the CSV, the JSON must give back the tab, CR and newlines exactly, so they have to be
  // escaped when written and restored by the parser.
  EXPECT_EQ(json.value.member("strategy")->text, text);
  // A stop that is not set is present as null, so a reader can tell it from a missing member or a
  // stop of 0.
  EXPECT_EQ(json.value.member("stop_loss")->kind, JsonValue::Kind::kNull);
  for (const char* share : {"broke_low", "broke_high", "ahead_low", "ahead_high"}) {
    EXPECT_NE(json.value.member("shares")->member(share), nullptr) << share;
  }
  EXPECT_NE(json.value.member("loss")->member("per_roll_low"), nullptr);
}

}  // namespace
}  // namespace stickworth

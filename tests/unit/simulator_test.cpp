// The strategy simulator: its exact edges, its measured ones, its accounts,
// how visits end, and figures that do not depend on the threads.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "simulator/payouts.h"
#include "simulator/report.h"
#include "simulator/simulation.h"
#include "support/build_budget.h"

namespace stickworth {
namespace {

constexpr long kVisitDivisor = testing::kBudgetDivisor;

constexpr const char* kEveryKind =
    "pass 10; dontpass 10; odds double pass; odds single dontpass; come 10 max 3; "
    "dontcome 10 max 3; odds double come dontcome; field 5; any7 5; anycraps 5; two 5; three 5; "
    "eleven 5; twelve 5; hard 4 5; hard 6 5; hard 8 5; hard 10 5; big6 6; big8 6; place 4 10; "
    "place 5 10; place 6 12; place 8 12; place 9 10; place 10 10";

Strategy strategy_of(const char* text) {
  ParsedStrategy parsed = parse_strategy(text);
  EXPECT_FALSE(parsed.error) << text;
  return parsed.strategy;
}

struct ExactCase {
  const char* name;
  BetKind kind;
  double edge;
};

void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }

class ExactEdge : public ::testing::TestWithParam<ExactCase> {};

// The fractions every craps table with these payouts gives; the program
// works its own out from the settlement and a die whose 6 is a hair short.
TEST_P(ExactEdge, IsTheEdgeOfThesePayouts) {
  const ExactCase& c = GetParam();
  const auto& edges = exact_edges();
  const int boxes = is_odds(c.kind) ? 6 : 1;
  for (int box = 0; box < boxes; ++box) {
    EXPECT_NEAR(edges[ledger_line(c.kind, box)], c.edge, 2e-6) << "box " << box;
  }
}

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
  const double step = 1.0 / 16777216;
  double total = 0;
  for (int face = 1; face <= 6; ++face) {
    total += chance[face];
    EXPECT_NEAR(chance[face], 1.0 / 6, 3 * step) << face;
    if (face < 6) {
      EXPECT_LT(chance[6], chance[face]) << face;
    }
  }
  EXPECT_DOUBLE_EQ(total, 1);
}

RunSettings every_kind_run(long visits) {
  RunSettings settings;
  settings.strategy = strategy_of(kEveryKind);
  settings.rules.bankroll = 1'000'000;  // never short of money: every bet every time
  settings.rules.most_rolls = 500;
  settings.visits = visits;
  settings.seed = 20261218;
  settings.threads = 4;
  return settings;
}

TEST(MeasuredEdge, EveryKindWithinFourStandardErrorsOfItsExactEdge) {
  const RunResult result = run_simulation(every_kind_run(6000 / kVisitDivisor));
  const RunFigures figures = figures_of(result);
  ASSERT_EQ(static_cast<int>(figures.kinds.size()), kBetKinds);
  for (const KindFigures& k : figures.kinds) {
    const double standard_error = k.half_width / 1.959964;
    EXPECT_GT(standard_error, 0) << kind_name(k.kind);
    EXPECT_NEAR(k.edge, k.exact, 4 * standard_error)
        << kind_name(k.kind) << " over $" << k.decided << " decided";
  }
}

TEST(Accounts, EveryDollarWageredComesBackOnItsLineOrIsLost) {
  // Money short now and then, so refusals happen too.
  const Strategy strategy = strategy_of(kEveryKind);
  VisitRules rules;
  rules.bankroll = 800;
  rules.most_rolls = 300;
  StandardRandom dice;
  VisitTable table{dice};
  for (int visit = 0; visit < 20; ++visit) {
    dice.seed_random(visit_seed(99, static_cast<std::uint64_t>(visit)));
    VisitLedger ledger;
    run_visit(table, strategy, rules, ledger);
    double wagered = 0;
    double returned = 0;
    for (int line = 0; line < kLedgerLines; ++line) {
      wagered += ledger.wagered[line];
      returned += ledger.returned[line];
      EXPECT_EQ(ledger.left_on_table[line], 0);
    }
    // The bets still riding have been played off: all that is left is in hand.
    EXPECT_EQ(table.s.bets_on_table, 0);
    EXPECT_NEAR(table.s.bankroll, rules.bankroll - wagered + returned, 1e-3) << visit;
    EXPECT_FLOAT_EQ(static_cast<float>(wagered), table.s.total_wagered);
  }
}

TEST(VisitEnds, EachEndIsWhatTheTableShowsAndEveryEndHappens) {
  const Strategy strategy = strategy_of("pass 20; field 10; hard 6 5");
  VisitRules rules;
  rules.bankroll = 100;
  rules.most_rolls = 40;
  rules.stop_win = 60;
  rules.stop_loss = 80;
  StandardRandom dice;
  VisitTable table{dice};
  std::array<int, 4> seen{};
  for (int visit = 0; visit < 400; ++visit) {
    dice.seed_random(visit_seed(5, static_cast<std::uint64_t>(visit)));
    VisitLedger ledger;
    const VisitSummary outcome = run_visit(table, strategy, rules, ledger);
    const float net = outcome.final_bankroll - rules.bankroll;
    ++seen[static_cast<int>(outcome.end)];
    switch (outcome.end) {
      case VisitEnd::kBroke:
        EXPECT_LT(outcome.final_bankroll, strategy.smallest_amount);
        break;
      case VisitEnd::kStopWin:
        EXPECT_GE(net, *rules.stop_win);
        break;
      case VisitEnd::kStopLoss:
        EXPECT_LE(net, -*rules.stop_loss);
        break;
      case VisitEnd::kOutOfRolls:
        EXPECT_EQ(outcome.rolls, rules.most_rolls);
        EXPECT_GT(net, -*rules.stop_loss);
        EXPECT_LT(net, *rules.stop_win);
        break;
      case VisitEnd::kLeft:
        ADD_FAILURE() << "a text strategy never leaves of itself";
        break;
    }
  }
  for (int end = 0; end < 4; ++end) EXPECT_GT(seen[end], 0) << "end " << end;
}

TEST(Determinism, TheSameSeedGivesTheSameFiguresOnOneThreadAndOnFour) {
  RunSettings settings = every_kind_run(300 / kVisitDivisor + 70);
  settings.rules.bankroll = 2000;
  settings.rules.stop_win = 500;
  settings.threads = 1;
  const RunResult one = run_simulation(settings);
  settings.threads = 4;
  const RunResult four = run_simulation(settings);
  for (ReportFormat format : {ReportFormat::kTable, ReportFormat::kCsv, ReportFormat::kJson}) {
    EXPECT_EQ(format_report(one, format), format_report(four, format));
  }
  settings.seed += 1;
  EXPECT_NE(format_report(run_simulation(settings), ReportFormat::kCsv),
            format_report(one, ReportFormat::kCsv));
}

// Final bankrolls of 1,000,000 + 10 i for i = 0 to 99, handed over out of order.
RunResult hundred_large_bankrolls() {
  RunResult result;
  result.settings.visits = 100;
  for (int i = 0; i < 100; ++i) {
    result.final_bankrolls.push_back(1'000'000.0f + 10.0f * static_cast<float>((i * 37) % 100));
  }
  return result;
}

TEST(Figures, PercentilesAreTheNearestRanksOfTheFinalBankrolls) {
  const RunFigures figures = figures_of(hundred_large_bankrolls());
  const std::array<double, 5> expected = {1'000'040, 1'000'240, 1'000'490, 1'000'740, 1'000'940};
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(figures.percentiles[i], expected[i]) << "percentile " << i;
  }
}

TEST(Figures, TheHistogramSpansTheFinalBankrollsThereAre) {
  const RunFigures figures = figures_of(hundred_large_bankrolls());
  ASSERT_FALSE(figures.histogram.empty());
  EXPECT_LE(figures.histogram.front().from, 1'000'000);
  EXPECT_GT(figures.histogram.front().below, 1'000'000);
  EXPECT_GT(figures.histogram.back().below, 1'000'990);
  EXPECT_LE(figures.histogram.size(), 21u);
  long counted = 0;
  for (const HistogramBin& bin : figures.histogram) counted += bin.visits;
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
  EXPECT_GT(lines, 40);
}

}  // namespace
}  // namespace stickworth

// The simulator against the plain program that is its speed's yardstick:
// two writings of one strategy on the table's rules, rolling the same dice,
// must keep the same books to the cent.
#include <gtest/gtest.h>

#include "simulator/simulation.h"
#include "support/build_budget.h"
#include "yardstick/yardstick.h"

namespace stickworth {
namespace {

struct AgreementCase {
  const char* name;
  int bankroll;  // dollars
  int most_rolls;
};

void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

class PlainProgram : public ::testing::TestWithParam<AgreementCase> {};

TEST_P(PlainProgram, KeepsTheSimulatorsBooksToTheCent) {
  const AgreementCase& c = GetParam();
  RunSettings settings;
  settings.strategies = {parse_strategy(yardstick::kStrategy).strategy};
  settings.rules.bankroll = static_cast<float>(c.bankroll);
  settings.rules.most_rolls = c.most_rolls;
  settings.visits = 240 / testing::kBudgetDivisor + 10;
  settings.seed = 20261219;
  settings.threads = 3;
  const RunResult run = run_simulation(settings);

  yardstick::Settings plain_settings;
  plain_settings.bankroll_cents = c.bankroll * 100LL;
  plain_settings.most_rolls = c.most_rolls;
  plain_settings.seed = settings.seed;
  const yardstick::Books plain =
      yardstick::play(plain_settings, 0, static_cast<std::uint64_t>(settings.visits));

  EXPECT_EQ(run.arms[0].rolls, plain.rolls);
  const std::pair<BetKind, yardstick::Book> lines[] = {
      {BetKind::kPass, yardstick::kPass},         {BetKind::kCome, yardstick::kCome},
      {BetKind::kPassOdds, yardstick::kPassOdds}, {BetKind::kComeOdds, yardstick::kComeOdds},
      {BetKind::kPlace6, yardstick::kPlace6},     {BetKind::kPlace8, yardstick::kPlace8},
      {BetKind::kField, yardstick::kField}};
  for (const auto& [kind, book] : lines) {
    const KindTotals& t = run.arms[0].kinds[static_cast<int>(kind)];
    EXPECT_EQ(t.wagered, plain.wagered_cents[book]) << kind_name(kind);
    EXPECT_EQ(t.returned, plain.returned_cents[book]) << kind_name(kind);
  }
  std::int64_t final_cents = 0;
  for (const AmountCount& c : run.arms[0].final_bankrolls) final_cents += c.cents * c.visits;
  EXPECT_EQ(final_cents, plain.final_bankroll_cents);
}

// A bankroll no visit can lose, and one that runs short: refused bets and
// broke visits.
INSTANTIATE_TEST_SUITE_P(Bankrolls, PlainProgram,
                         ::testing::Values(AgreementCase{"NeverShort", 1'000'000, 400},
                                           AgreementCase{"Short", 150, 400}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth

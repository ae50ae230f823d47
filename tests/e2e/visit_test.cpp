// The visit as a whole, through the real program: its pace and seed on the
// command line, the summary it leaves on the terminal, and the ledger.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "e2e/pty_screen.h"
#include "e2e/table_session.h"

namespace stickworth::e2e {
namespace {

struct RefusedCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> env;
  std::string message;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedSettings : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedSettings, EndTheProgramWithOneLineAndStatusTwo) {
  const PlainRun run = run_without_terminal(GetParam().args, kDefaultTimeout, GetParam().env);
  EXPECT_EQ(run.status, ExitStatus::code_of(2));
  EXPECT_EQ(run.err, "stickworth: " + GetParam().message + "\n");
  EXPECT_EQ(run.out, "");
}

constexpr const char* kPaces = "the pace is slow, normal, fast or a factor from 0.1 to 4, not ";

INSTANTIATE_TEST_SUITE_P(
    CommandLine, RefusedSettings,
    ::testing::Values(
        RefusedCase{"PaceByAnUnknownName",
                    {"--pace=brisk"},
                    {},
                    std::string("--pace: ") + kPaces + "'brisk'"},
        RefusedCase{
            "PaceTooFast", {"--pace=0.05"}, {}, std::string("--pace: ") + kPaces + "'0.05'"},
        RefusedCase{"PaceTooSlow", {"--pace", "5"}, {}, std::string("--pace: ") + kPaces + "'5'"},
        RefusedCase{"PaceFromTheEnvironment",
                    {},
                    {{"STICKWORTH_PACE", "turbo"}},
                    std::string("STICKWORTH_PACE: ") + kPaces + "'turbo'"},
        RefusedCase{"SeedZero",
                    {"--seed=0"},
                    {},
                    "--seed: the seed is a whole number from 1 to 2147483647, not '0'"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::e2e

// The classic table's figures, strategy by strategy, held to what they were
// before the rule sets came: the presets, the headline strategy, a strategy
// of the don't side and the propositions, and the nine example scripts, each
// run's figures as CSV to the last digit. The version and the strategy's
// own name (a script's path) are left out of the comparison.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "pty_screen.h"
#include "simulator/sha256.h"

namespace stickworth::e2e {
namespace {

// One run and its expected digest. strategy is passed to --simulate as it stands, be it a name, a
// written-out strategy or a script's path; visits is text because it goes straight onto the
// command line.
struct Figures {
  std::string strategy;
  const char* visits;
  std::string sha256;
};

// GoogleTest finds this by argument lookup and names a failing case by its strategy.
void PrintTo(const Figures& f, std::ostream* os) { *os << f.strategy; }

// Each kept line gets its newline back, so the digest does not depend on whether the last line
// ended in one.
std::string without_names(const std::string& csv) {
  std::istringstream lines(csv);
  std::string kept;
  for (std::string line; std::getline(lines, line);) {
    // A script's path contains the source directory, so with these rows the digest would differ
    // from one checkout to the next. The closing comma limits the match to exactly these two keys.
    if (line.starts_with("run,program,") || line.starts_with("run,strategy,")) continue;
    kept += line + "\n";
  }
  return kept;
}

class ClassicFigures : public ::testing::TestWithParam<Figures> {};

TEST_P(ClassicFigures, AreWhatTheyWere) {
  const Figures& f = GetParam();
  // The seed fixes the dice; a digest holds only for this seed together with its number of visits.
  const PlainRun run = run_without_terminal(
      {"--simulate", f.strategy, "--visits", f.visits, "--seed=29", "--format=csv"});
  // A failed run stops here with its error text, before a digest of useless output is compared.
  ASSERT_EQ(run.status, ExitStatus::code_of(0)) << run.err;
  // A digest cannot show which figure moved, so the full CSV is printed on a mismatch.
  EXPECT_EQ(sha256_hex(without_names(run.out)), f.sha256) << run.out;
}

std::string script(const char* name) {
  return std::string(STICKWORTH_SOURCE_DIR) + "/examples/strategies/" + name;
}

// One changed digit in a run's figures changes its whole digest. Visits and digest belong
// together: the scripts run 200 visits and the others 300, and altering either count calls for a
// new digest.
INSTANTIATE_TEST_SUITE_P(
    EveryStrategy, ClassicFigures,
    ::testing::Values(
        Figures{"pass-odds", "300",
                "43ad8b665ea783f8be3224b1a9c5478652b06efdc8ee05d182689ae69592fc5c"},
        Figures{"dontpass-odds", "300",
                "66579b0766117af1005c6499602beec7203c5b2544d838566ab7ccc5b0ab1027"},
        Figures{"iron-cross", "300",
                "b2e2861f19f377ca010814946110769adf128f5520718a4e80e18774e4644214"},
        Figures{"three-point-molly", "300",
                "69783e61cef9a3b3f9d5883d14e6bc1f2ba552dd8d3f4a55c4a3bd5c960e17d9"},
        Figures{"place-6-8", "300",
                "d2866e8f51c344ab29774b9110160a0ba2c54179db02858a8412659a9d35a22e"},
        Figures{"field-only", "300",
                "1b0d7065ac446b661eb59859856d381d039c8d3ce28a0bfa60f5c209e5222596"},
        Figures{"pass 10; odds double; come 10 max 2; place 6 12; place 8 12; field 5", "300",
                "91febd63290426e68184655d830afa3432dc622e96b5fa115ed83b3fd4447a5e"},
        Figures{"dontcome 10 max 2; odds single dontcome; hard 4 5; hard 10 5; big6 6; anycraps 5; "
                "eleven 5; three 5; twelve 5",
                "300", "fe3502150dd61b11264cef9d5bca7f6851740563653f9fcdd6ce991df994dc08"},
        Figures{script("comeout-winnings.lua"), "200",
                "fa1884b827e3be66f80545dc8510d112148a5e72ebc338abaab080cc075234eb"},
        Figures{script("dont-side.lua"), "200",
                "a5fd843b23df6c856f58416c57e0fc7a1c7d0740df2faa182755dc1716e9a433"},
        Figures{script("field-martingale.lua"), "200",
                "05c5371d8d948aee23633b40de0bf956cca15414fec9540d25be549c9904ef22"},
        Figures{script("iron-cross.lua"), "200",
                "6d923f4dc228f6bdbae0c2216398109942c78b87b4d8d21dc6128094e2d77954"},
        Figures{script("pass-and-place-6-8.lua"), "200",
                "f4985c4dcbdbef8e170334fa21189904ae56580fbae8c7c63ca309f6d227dc66"},
        Figures{script("place-press.lua"), "200",
                "cf0b643d11cdd19aff00f8e6e87fa7b8ef6432f0d71fdafda5daef7900443d2e"},
        Figures{script("press-each-twice.lua"), "200",
                "cdd27a498452e748759162582a83d9283ead0eb305d97bcb78e21c798970890b"},
        Figures{script("stop-on-losses.lua"), "200",
                "7f13691c685b99b5b4f24cafdf1d608f00dc4138c6d932a70399b0648a44e5f2"},
        Figures{script("three-point-molly.lua"), "200",
                "fe295ab85b6601e8fcae87cffd963c6fd8ef0bd5cab11f3b3da2d63b8763b0f9"}));

}  // namespace
}  // namespace stickworth::e2e

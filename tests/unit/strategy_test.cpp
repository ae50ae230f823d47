// Strategy texts: every bet word, the presets, and what a malformed text is told.
#include "simulator/strategy.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace stickworth {
namespace {

// The parsed strategy written back in one canonical line.
std::string describe(const Strategy& strategy) {
  // Must stay in the index order of StandingBet::behind. Odds are therefore listed in this order,
  // whatever order the strategy text named them in.
  static constexpr const char* kBehind[4] = {"pass", "dontpass", "come", "dontcome"};
  std::string text;
  // Bets are written in the order the strategy holds them, so the expected strings check that
  // order as well.
  for (const StandingBet& bet : strategy.bets) {
    if (!text.empty()) text += " | ";
    if (bet.is_odds()) {
      // A multiple other than 1 can be written as double because the parser accepts just the words
      // single and double.
      text += bet.odds_multiple == 1 ? "single odds behind" : "double odds behind";
      for (int k = 0; k < 4; ++k) {
        if (bet.behind[k]) text += std::string(" ") + kBehind[k];
      }
      // Odds are described by their multiple and the bets they back, so the amount and limit below
      // are skipped.
      continue;
    }
    // The cast drops cents, which loses nothing here as strategy texts take whole dollars.
    text += kind_name(bet.kind) + " $" + std::to_string(static_cast<int>(bet.amount));
    // A count of 0 means no limit was given: "come 10" gets no suffix, "come 2 max 1" ends in "at
    // most 1".
    if (bet.most > 0) text += " at most " + std::to_string(bet.most);
  }
  return text;
}

struct GoodCase {
  const char* name;
  const char* text;
  // Expected output of describe(), not text meant for the parser.
  const char* parsed;
  // Lowest amount among the bets. Odds carry no amount and do not count, so pass 10, come 10, 12
  // on 6, 12 on 8 and field 5 give 5.
  float smallest;
};

void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }

class StrategyWords : public ::testing::TestWithParam<GoodCase> {};

TEST_P(StrategyWords, ParseIntoStandingBets) {
  const GoodCase& c = GetParam();
  const ParsedStrategy parsed = parse_strategy(c.text);
  // Stops here on an error, as there would be no strategy worth comparing. The message is
  // evaluated only on failure, so the error is read only when it exists.
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_EQ(describe(parsed.strategy), c.parsed);
  EXPECT_EQ(parsed.strategy.smallest_amount, c.smallest);
  // The text is kept exactly as typed, with its capitals, extra spaces and empty parts, even
  // though parsing ignores them.
  EXPECT_EQ(parsed.strategy.text, c.text);
}

// Odds without named bets go behind all four kinds, even ones the strategy does not make: "pass
// 10; odds single" still lists dontpass, come and dontcome. Two odds entries may stand together if
// they back different bets. A preset expands into ordinary bets and more can follow it. Amounts of
// 2 and 500 are the accepted ends of the range.
INSTANTIATE_TEST_SUITE_P(
    Cases, StrategyWords,
    ::testing::Values(
        GoodCase{"TheIssuesExample",
                 "pass 10; odds double; come 10; place 6 12; place 8 12; field 5",
                 "pass $10 | double odds behind pass dontpass come dontcome | come $10 | "
                 "place 6 $12 | place 8 $12 | field $5",
                 5},
        GoodCase{"LineAndComeWords", "dontpass 20;dontcome 15 max 3; come 2 max 1",
                 "dontpass $20 | dontcome $15 at most 3 | come $2 at most 1", 2},
        GoodCase{"OddsNamingTheirBets",
                 "pass 10; dontpass 10; odds single pass dontpass; come 5; odds double come",
                 "pass $10 | dontpass $10 | single odds behind pass dontpass | come $5 | "
                 "double odds behind come",
                 5},
        GoodCase{"OneRollWords", "field 2; any7 3; anycraps 4; two 5; three 6; eleven 7; twelve 8",
                 "field $2 | any7 $3 | anycraps $4 | two $5 | three $6 | eleven $7 | twelve $8", 2},
        GoodCase{"HardwaysAndBig", "hard 4 5; hard 6 6; hard 8 7; hard 10 8; big6 9; big8 500",
                 "hard 4 $5 | hard 6 $6 | hard 8 $7 | hard 10 $8 | big6 $9 | big8 $500", 5},
        GoodCase{"EveryPlaceNumber",
                 "place 4 5; place 5 10; place 6 6; place 8 18; place 9 15; place 10 500",
                 "place 4 $5 | place 5 $10 | place 6 $6 | place 8 $18 | place 9 $15 | "
                 "place 10 $500",
                 5},
        GoodCase{"CapitalsAndSpacesDoNotMatter", "  PASS   10 ;; Odds Single ; ",
                 "pass $10 | single odds behind pass dontpass come dontcome", 10},
        GoodCase{"PresetPassOdds", "pass-odds", "pass $10 | double odds behind pass", 10},
        GoodCase{"PresetDontPassOdds", "dontpass-odds",
                 "dontpass $10 | double odds behind dontpass", 10},
        GoodCase{"PresetIronCross", "iron-cross",
                 "field $5 | place 5 $10 | place 6 $12 | place 8 $12", 5},
        GoodCase{"PresetThreePointMolly", "three-point-molly",
                 "pass $10 | come $10 at most 2 | double odds behind pass dontpass come dontcome",
                 10},
        GoodCase{"PresetPlaceSixAndEight", "place-6-8", "place 6 $12 | place 8 $12", 12},
        GoodCase{"PresetFieldOnly", "field-only", "field $10", 10},
        GoodCase{"PresetWithMore", "iron-cross; hard 8 5",
                 "field $5 | place 5 $10 | place 6 $12 | place 8 $12 | hard 8 $5", 5}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadCase {
  const char* name;
  const char* text;
  // The complete message, compared character for character, so a change of wording in the parser
  // has to be repeated here.
  const char* error;
};

void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }

class MalformedStrategy : public ::testing::TestWithParam<BadCase> {};

TEST_P(MalformedStrategy, IsToldWhichWord) {
  const BadCase& c = GetParam();
  const ParsedStrategy parsed = parse_strategy(c.text);
  // Has to be an assertion that ends the test, since the next line dereferences the error.
  ASSERT_TRUE(parsed.error);
  EXPECT_EQ(*parsed.error, c.error);
}

// Words are counted from 1 through the whole text and semicolons do not count, so in "pass 10; pas
// 10" the bad word is number 3. A preset counts as the one word typed: in "iron-cross; field 5"
// the clash is at word 2. When something is missing, the message points at the word before the
// gap. Trouble with what odds stand behind is reported at "odds" itself, unless the named word is
// no such bet. The digit count is tested before the maximum, so 10000 is told about digits and 501
// about the $500 limit.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedStrategy,
    ::testing::Values(
        BadCase{"Empty", " ; ", "the strategy names no bet"},
        BadCase{"UnknownWord", "pass 10; pas 10",
                "'pas' (word 3): not a bet word or preset (stickworth --simulate help lists "
                "them)"},
        BadCase{"NoAmount", "field", "'field' (word 1): wants an amount in dollars after it"},
        BadCase{"AmountNotANumber", "field ten", "'ten' (word 2): not an amount in whole dollars"},
        BadCase{"AmountWithCents", "field 5.50", "'5.50' (word 2): not an amount in whole dollars"},
        BadCase{"AmountZero", "field 0", "'0' (word 2): not an amount in whole dollars"},
        BadCase{"FiveDigits", "field 10000", "'10000' (word 2): a wager has at most 4 digits"},
        BadCase{"BelowTheMinimum", "field 1", "'1' (word 2): below the table minimum of $2"},
        BadCase{"AboveTheMaximum", "pass 501", "'501' (word 2): above the table maximum of $500"},
        BadCase{"WordTooMany", "pass 10 please",
                "'please' (word 3): one word too many for this bet"},
        BadCase{"MaxWithoutCount", "come 10 max",
                "'max' (word 3): wants a count of 1 to 6 after it"},
        BadCase{"MaxOutOfRange", "come 10 max 7", "'7' (word 4): not a count of 1 to 6"},
        BadCase{"MaxOnALineBet", "pass 10 max 2", "'max' (word 3): one word too many for this bet"},
        BadCase{"PlaceWithoutNumber", "place",
                "'place' (word 1): wants a number: place bets are on 4, 5, 6, 8, 9 or 10"},
        BadCase{"PlaceOnSeven", "place 7 10",
                "'7' (word 2): place bets are on 4, 5, 6, 8, 9 or 10"},
        BadCase{"PlaceWithoutAmount", "place 6",
                "'6' (word 2): wants an amount in dollars after it"},
        BadCase{"PlaceNotWholeUnits", "place 6 10",
                "'10' (word 3): a place bet on 6 is whole units of $6"},
        BadCase{"PlaceFiveNotWholeUnits", "place 5 12",
                "'12' (word 3): a place bet on 5 is whole units of $5"},
        BadCase{"HardOnFive", "hard 5 5", "'5' (word 2): hardways are 4, 6, 8 or 10"},
        BadCase{"OddsWithoutSize", "pass 10; odds",
                "'odds' (word 3): wants single or double after it"},
        BadCase{"OddsTriple", "pass 10; odds triple",
                "'triple' (word 4): odds are single or double"},
        BadCase{"OddsBehindTheField", "field 5; odds single field",
                "'field' (word 5): odds go behind pass, dontpass, come or dontcome"},
        BadCase{"OddsWithNothingBehind", "field 5; odds double",
                "'odds' (word 3): no pass, dontpass, come or dontcome bet for the odds to "
                "stand behind"},
        BadCase{"OddsBehindABetNotMade", "pass 10; odds double come",
                "'odds' (word 3): no come bet for the odds to stand behind"},
        BadCase{"OddsBehindTwoBetsNotMade", "pass 10; odds single dontpass dontcome",
                "'odds' (word 3): no dontpass or dontcome bet for the odds to stand behind"},
        BadCase{"OddsTwice", "pass 10; odds double; odds single pass",
                "'odds' (word 5): odds behind pass are already in the strategy"},
        BadCase{"BetTwice", "place 6 12; place 6 18",
                "'place' (word 4): place 6 is already in the strategy"},
        BadCase{"PresetAndItsOwnBet", "iron-cross; field 5",
                "'field' (word 2): field is already in the strategy"},
        BadCase{"PresetWithAnAmount", "field-only 5",
                "'5' (word 2): a preset takes nothing after it"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StrategyHelp, ListsEveryWordAndPreset) {
  const std::string help = strategy_help();
  for (const char* word :
       {"pass",      "dontpass",  "come",          "dontcome",   "odds single|double",
        "field",     "place N",   "big6",          "big8",       "any7",
        "anycraps",  "two",       "three",         "eleven",     "twelve",
        "hard N",    "pass-odds", "dontpass-odds", "iron-cross", "three-point-molly",
        "place-6-8", "field-only"}) {
    // Two spaces before and one after keep a word from being found inside a longer one: "come"
    // does not match within "dontcome", nor "pass" within "pass-odds". Each entry must keep that
    // indent and have a space after it.
    EXPECT_NE(help.find("  " + std::string(word) + " "), std::string::npos) << word;
  }
}

TEST(StrategyHelp, FitsAnEightyColumnTerminal) {
  std::istringstream help(strategy_help());
  // getline removes the line break, so a line of exactly 80 characters passes. The offending line
  // is printed on failure.
  for (std::string line; std::getline(help, line);) EXPECT_LE(line.size(), 80u) << line;
}

}  // namespace
}  // namespace stickworth

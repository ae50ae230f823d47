// Table files: what each key sets over its base, and each kind of mistake
// refused in one line that names the file and the line it is on.
#include <gtest/gtest.h>

#include <string>

#include "table/table_file.h"

namespace stickworth {
// A rule set that differs is shown rule by rule.
void PrintTo(const RuleSet& rules, std::ostream* os) { *os << "\n" << describe_rules(rules); }
}  // namespace stickworth

namespace stickworth::testing {
namespace {

// Parses text that a test expects to be good. EXPECT does not stop the test, so a refused text
// still returns, with a default RuleSet standing in for the missing table; the error printed here
// then explains the mismatches that follow.
RuleSet read(const std::string& text) {
  const TableFileResult result = read_table_file(text, "house.toml");
  EXPECT_EQ(result.error, "");
  return result.table ? result.table->rules : RuleSet{};
}

// With no base key the rules are the classic ones, and with no name key the name is the path
// without its directory and extension: "tables/house.toml" gives "house".
TEST(TableFileTest, AnEmptyFileIsTheClassicTableNamedForTheFile) {
  const TableFileResult result = read_table_file("", "tables/house.toml");
  ASSERT_TRUE(result.table);
  EXPECT_EQ(result.table->name, "house");
  EXPECT_EQ(result.table->rules, classic_rules());
}

TEST(TableFileTest, KeysLeftOutComeFromTheBase) {
  // Starts from the same base as the file and changes only what the file names, so comparing the
  // whole set also catches a key that disturbs a rule it should leave alone.
  RuleSet expected = *built_in_rule_set("vegas");
  expected.minimum = in_cents(25);
  expected.field[12] = to(2);
  expected.field[5] = for_one(3, 2);
  // The file gives the rate in percent and the rule set holds basis points: 4.75 becomes 475.
  expected.commission = {.basis_points = 475,
                         .charged = Charged::kUpFront,
                         .rounding = Rounding::kCents,
                         .minimum = 0};
  expected.place_on_come_out = ComeOutPlace::kWorking;
  expected.paid_bets_come_down = true;
  // A pay of "none" in the file is read as an empty Pay, here and for the fire bet's fourth point.
  expected.hop_hard = {};
  expected.fire[4] = {};
  expected.small = to(30);
  // The odds table names only 4 and 10, so the other numbers must keep the multiples of the vegas
  // set.
  for (int n : {4, 10}) expected.odds_multiple[n] = 10;
  expected.place_unit[6] = 12;
  // The three top keys have to stand before [limits], since TOML puts every key after a header
  // into that section.
  const RuleSet read_back = read(R"(base = "vegas"   # today's Strip
paid_bets_come_down = true
odds = { 4 = 10, 10 = 10 }
[limits]
minimum = 25
[place_units]
6 = 12
[field]
5 = "3 for 2"
12 = "2 to 1"
[propositions]
hop_hard = "none"
[commission]
rate = 4.75
charged = "up-front"
rounding = "cents"
minimum = 0
[come_out]
place = "working"
[fire]
4 = "none"
[all_tall_small]
small = "30 to 1"
)");
  EXPECT_EQ(read_back, expected);
  EXPECT_EQ(read_table_file("name = \"Binion's\"", "x.toml").table->name, "Binion's");
}

TEST(TableFileTest, OddsComeFlatOrThreeFourFive) {
  const RuleSet flat = read("odds = 20");
  // A crapless table has to turn the don't bets off in the same file, or it is refused, as a case
  // further down shows.
  const RuleSet by_win = read("crapless = true\ndont_bets = false\nodds = \"3-4-5\"");
  for (int n : {4, 5, 6, 8, 9, 10}) EXPECT_EQ(flat.odds_multiple[n], 20) << n;
  EXPECT_EQ(flat.odds_multiple[2], 0);
  // Indexed by the number itself, with 0 where no odds are taken. At true odds each full multiple
  // wins six times the flat bet: 3x on the 4 at 2 to 1, 5x on the 6 at 6 to 5, and 1x on the 2 at
  // 6 to 1.
  const int expected[13] = {0, 0, 1, 2, 3, 4, 5, 0, 5, 4, 3, 2, 1};
  for (int n = 2; n <= 12; ++n) EXPECT_EQ(by_win.odds_multiple[n], expected[n]) << n;
}

// One refused file: what it shows, its text, and the complete message, compared to the letter, so
// a change of wording in the reader must be made here too.
struct BadFile {
  const char* what;
  const char* text;
  const char* error;
};

void PrintTo(const BadFile& c, std::ostream* os) { *os << c.what; }

class BadTableFileTest : public ::testing::TestWithParam<BadFile> {};

TEST_P(BadTableFileTest, IsRefusedInOneLineWithItsPlace) {
  const TableFileResult result = read_table_file(GetParam().text, "house.toml");
  EXPECT_FALSE(result.table);
  EXPECT_EQ(result.error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKindOfMistake, BadTableFileTest,
    ::testing::Values(
        BadFile{
            "not TOML", "base = \"vegas\"\nodds = 3 x\n",
            "house.toml:2: Error while parsing key-value pair: expected a comment or whitespace, "
            "saw 'x'"},
        BadFile{"an unknown key", "\n\nfeild = 1\n", "house.toml:3: unknown key 'feild'"},
        BadFile{"an unknown key in a section", "[limits]\nminimum = 5\nmaxmum = 9\n",
                "house.toml:3: unknown key 'maxmum' in [limits]"},
        BadFile{"a total that is none", "[field]\n13 = \"1 to 1\"\n",
                "house.toml:2: unknown key '13' in [field]: a number from 2 to 12 is wanted"},
        BadFile{"an unknown base", "base = \"downtown\"\n",
                "house.toml:1: base names a built-in table: classic, vegas, crapless, high-odds"},
        BadFile{"a pay that is no pay", "[propositions]\ntwo = \"thirty to one\"\n",
                "house.toml:2: propositions.two is a pay such as \"9 to 5\" or \"31 for 1\" or "
                "\"none\", not \"thirty to one\""},
        BadFile{"a pay of nothing", "[place]\n4 = \"0 to 5\"\n",
                "house.toml:2: place.4 is a pay such as \"9 to 5\" or \"31 for 1\" or \"none\", "
                "not \"0 to 5\""},
        BadFile{"a limit in cents", "[limits]\nminimum = 2.5\n",
                "house.toml:2: limits.minimum is whole dollars from 1 to 1000000"},
        BadFile{"a yes that is no bool", "crapless = \"yes\"\n",
                "house.toml:1: crapless is true or false"},
        BadFile{"a rounding not known", "[commission]\nrounding = \"banker's\"\n",
                "house.toml:2: commission.rounding is one of \"down\", \"nearest\", \"up\", "
                "\"cents\""},
        BadFile{"a rate finer than hundredths", "[commission]\nrate = 4.125\n",
                "house.toml:2: commission.rate is a percent from 0 to 100 in hundredths at most"},
        BadFile{"odds too high", "odds = 5000\n",
                "house.toml:1: odds is a whole number from 0 to 1000"},
        BadFile{"the minimum above the maximum", "[limits]\nmaximum = 100\nminimum = 200\n",
                "house.toml:3: the minimum is above the maximum"},
        BadFile{"don't bets on a crapless table", "base = \"vegas\"\ncrapless = true\n",
                "house.toml:2: a crapless table has no don't bets: set dont_bets = false"},
        BadFile{"a place bet off the points", "[place]\n3 = \"11 to 4\"\n",
                "house.toml:2: 3 is a point only on a crapless table"},
        BadFile{"odds on the 7", "odds = { 7 = 2 }\n", "house.toml:1: 7 is never a point"},
        BadFile{"a fire bet past the points", "base = \"vegas\"\n[fire]\n7 = \"2000 to 1\"\n",
                "house.toml:3: the fire bet cannot pay on 7 points: this table has 6"},
        BadFile{"the horn without its pays", "base = \"vegas\"\n[propositions]\nthree = \"none\"\n",
                "house.toml:2: the horn bets are paid at the two, three, eleven, twelve, any "
                "craps and any seven pays, and one of them is none"}));

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

// Written out and read back, every built-in set and a file's own come back
// rule for rule: the shard files of a run carry their table so.
TEST(TableFileTest, ARuleSetWrittenOutReadsBackTheSame) {
  std::vector<NamedRuleSet> tables = built_in_rule_sets();
  // The name holds one backslash, which starts an escape in a quoted TOML string, so it comes back
  // whole only if the writer allows for that.
  NamedRuleSet odd{"odd \\ one", *built_in_rule_set("vegas")};
  odd.rules.commission = {.basis_points = 425,
                          .charged = Charged::kUpFront,
                          .rounding = Rounding::kNearest,
                          .minimum = 0};
  odd.rules.field[7] = for_one(3, 2);
  odd.rules.fire[5] = {};
  tables.push_back(odd);
  for (const NamedRuleSet& table : tables) {
    const std::string text = table_file_text(table);
    // The file name passed here differs from the tables' names, so the name check below holds only
    // if the name was written in the text.
    const TableFileResult back = read_table_file(text, "shard");
    // Stops at the first table that cannot be read, because the lines below dereference it; the
    // written text is printed to show what was refused.
    ASSERT_TRUE(back.table) << back.error << "\n" << text;
    EXPECT_EQ(back.table->name, table.name);
    EXPECT_EQ(back.table->rules, table.rules) << text;
  }
}

}  // namespace
}  // namespace stickworth::testing

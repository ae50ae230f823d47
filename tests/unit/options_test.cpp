/*
 * Checks how command-line words and environment settings become options or a refusal. A typical
 * test hands parse_options a list of words, looks first at the error, and then either compares its
 * text or goes on to the filled options. Environment settings come in through a lookup function
 * given as the second argument, so a test supplies its own variables and leaves those of the
 * process alone. One test carries the parsed options on into simulator_request, where the thread
 * count gets its upper limit. The help text is read as plain text for its option lines and its
 * width.
 */
#include "options/options.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "simulator_command/simulator_command.h"

namespace stickworth {
namespace {

// Taking a vector by value lets a test write its words as a braced list. The elements are views,
// so the text behind them must outlive the call; string literals do. No variable lookup is passed
// here.
ParsedOptions parse(std::vector<std::string_view> arguments) { return parse_options(arguments); }

// The error is an optional: empty means the words were accepted, and it must be tested before it
// is dereferenced.
TEST(OptionsTest, NoArgumentsAskForNothing) {
  const ParsedOptions parsed = parse({});
  EXPECT_FALSE(parsed.error);
  EXPECT_FALSE(parsed.options.show_help);
  EXPECT_FALSE(parsed.options.show_version);
}

TEST(OptionsTest, FlagsAreRecognised) {
  EXPECT_TRUE(parse({"--help"}).options.show_help);
  EXPECT_TRUE(parse({"--version"}).options.show_version);
}

// Whatever the other options mean together, --help and --version answer;
// a word the parser cannot read is still said.
TEST(OptionsTest, HelpAndVersionAnswerWhateverElseIsGiven) {
  // Each list holds something that is refused elsewhere in these tests: --plain beside --simulate,
  // --visits without --simulate, --merge without files, --history beside --simulate. The answering
  // option stands last in some lists and first in another, so its place does not matter.
  for (const std::vector<std::string_view>& arguments :
       std::vector<std::vector<std::string_view>>{{"--simulate=field 5", "--plain", "--help"},
                                                  {"--visits=5", "--help"},
                                                  {"--version", "--merge"},
                                                  {"--history", "--simulate=x", "--version"}}) {
    const ParsedOptions parsed = parse(arguments);
    // The message after << is evaluated only when the check fails, so an empty error is not
    // dereferenced on success.
    EXPECT_FALSE(parsed.error) << *parsed.error;
    EXPECT_TRUE(parsed.options.show_help || parsed.options.show_version) << arguments.front();
  }
}

// One refused command line with the whole message it must give. The text is compared exactly, so a
// change of wording in the parser has to be made here too.
struct RefusedCase {
  std::vector<std::string_view> arguments;
  std::string error;
  bool usage;  // the usage line would help
};

// These three beginnings are shared by several rows, which add the refused value in single quotes.
// An empty value therefore ends the message with two quotes and nothing between them.
const std::string kPaces = "--pace: the pace is slow, normal, fast or a factor from 0.1 to 4, not ";
const std::string kSeeds = "--seed: the seed is a whole number from 1 to 2147483647, not ";
const std::string kShards =
    "--shard: a shard is K/N, whole numbers with 1 <= K <= N <= 1000000, not ";

// The usage flag splits the refusals in two. It is true where the words themselves do not fit the
// syntax: an unknown word or option, a value missing, a value given to a flag, --merge without
// files. It is false where the option was understood but its value is out of range or it does not
// go with another option, since the message then already says what is allowed.
TEST(OptionsTest, RefusalsSayWhatWasWrong) {
  // Many rows sit just outside a limit: 0.09 and 4.01 for a pace from 0.1 to 4, 2147483648 for a
  // seed up to 2147483647, 17 bankrolls where 16 are allowed. Others are forms a lenient number
  // reader would take, such as 1e0, nan, +5 and 5x. A bad value is reported before a bad
  // combination: --shard=0/3 without a seed is refused for its value, while --shard=2/3 is refused
  // for the missing seed. For two options that clash, their order on the line makes no difference.
  const RefusedCase cases[] = {
      {{"play"}, "unknown argument 'play'", true},
      {{"-h"}, "unknown argument '-h'", true},
      {{"--"}, "unknown argument '--'", true},
      {{"--colour"}, "unknown option '--colour'", true},
      {{"--help=yes"}, "option '--help' takes no value", true},
      {{"--seed"}, "option '--seed' needs a value (N)", true},
      {{"--pace=quick"}, kPaces + "'quick'", false},
      {{"--pace=0.09"}, kPaces + "'0.09'", false},
      {{"--pace=4.01"}, kPaces + "'4.01'", false},
      {{"--pace=-1"}, kPaces + "'-1'", false},
      {{"--pace=1e0"}, kPaces + "'1e0'", false},
      {{"--pace=nan"}, kPaces + "'nan'", false},
      {{"--pace=Fast"}, kPaces + "'Fast'", false},
      {{"--pace="}, kPaces + "''", false},
      {{"--seed=0"}, kSeeds + "'0'", false},
      {{"--seed=2147483648"}, kSeeds + "'2147483648'", false},
      {{"--seed=+5"}, kSeeds + "'+5'", false},
      {{"--seed=5x"}, kSeeds + "'5x'", false},
      {{"--blink=sometimes"}, "--blink: blinking is auto, on or off, not 'sometimes'", false},
      {{"--blink=OFF"}, "--blink: blinking is auto, on or off, not 'OFF'", false},
      {{"--blink"}, "option '--blink' needs a value (auto|on|off)", true},
      {{"--table="}, "--table: the table is a name or a file, not ''", false},
      {{"--table=vegas", "--merge", "a.json"},
       "--table goes with --simulate, not --merge: the shards name their table",
       false},
      {{"--simulate"}, "option '--simulate' needs a value (STRATEGY)", true},
      {{"--simulate=field 5", "--visits=0"},
       "--visits: the number of visits is a whole number from 1 to 1000000000000, not '0'",
       false},
      {{"--simulate=field 5", "--rolls", "ten"},
       "--rolls: the number of rolls is a whole number from 1 to 1000000, not 'ten'",
       false},
      {{"--simulate=field 5", "--bankroll=-5"},
       "--bankroll: the bankroll is a whole number from 1 to 1000000, or up to 16 different "
       "ones with commas between, not '-5'",
       false},
      {{"--simulate=field 5", "--stop-win=1.5"},
       "--stop-win: the stop-win is a whole number from 1 to 1000000, not '1.5'",
       false},
      {{"--simulate=field 5", "--threads=0"},
       "--threads: the number of threads is a whole number from 1 to 1024, not '0'",
       false},
      {{"--simulate=field 5", "--format=xml"},
       "--format: the format is table, csv or json, not 'xml'",
       false},
      {{"--visits=10"}, "--visits goes with --simulate", false},
      {{"--format=csv"}, "--format goes with --simulate or --merge", false},
      {{"--simulate=field 5", "--shard=2/3"},
       "--shard needs --seed, so that every shard rolls the dice of one run",
       false},
      {{"--simulate=field 5", "--shard=0/3"}, kShards + "'0/3'", false},
      {{"--simulate=field 5", "--shard=4/3"}, kShards + "'4/3'", false},
      {{"--simulate=field 5", "--shard=3"}, kShards + "'3'", false},
      {{"--simulate=field 5", "--shard=1/1000001"}, kShards + "'1/1000001'", false},
      {{"--simulate=field 5", "--shard=/2"}, kShards + "'/2'", false},
      {{"--simulate=field 5", "--shard=1/2", "--seed=4", "--format=csv"},
       "--format is for the figures: a shard writes its shard file",
       false},
      {{"--shard=1/2"}, "--shard goes with --simulate", false},
      {{"--output=x"}, "--output goes with --simulate or --merge", false},
      {{"--merge"}, "--merge wants the shard files after it", true},
      {{"--merge", "a.json", "--simulate=field 5"},
       "--merge takes its run from the shard files, not from --simulate",
       false},
      {{"--merge", "a.json", "--visits=10"}, "--visits goes with --simulate, not --merge", false},
      {{"--merge", "a.json", "--seed=3"},
       "--seed goes with --simulate, not --merge: the shards name their seed",
       false},
      {{"a.json", "--merge"}, "unknown argument 'a.json'", true},
      {{"--simulate=field 5", "--bankroll=100,100"},
       "--bankroll: the bankroll is a whole number from 1 to 1000000, or up to 16 different "
       "ones with commas between, not '100,100'",
       false},
      {{"--simulate=field 5", "--bankroll=100,"},
       "--bankroll: the bankroll is a whole number from 1 to 1000000, or up to 16 different "
       "ones with commas between, not '100,'",
       false},
      {{"--simulate=field 5", "--bankroll=1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17"},
       "--bankroll: at most 16 bankrolls, not 17",
       false},
      {{"--simulate=field 5", "--checkpoint=0"},
       "--checkpoint: the checkpoint is a whole number from 1 to 1000000, not '0'",
       false},
      {{"--simulate=field 5", "--trip=0"},
       "--trip: the trip is a whole number from 1 to 10000, not '0'",
       false},
      {{"--simulate=field 5", "--plot=bankrolls.png"},
       "--plot: the plot is a file whose name ends in .svg, not 'bankrolls.png'",
       false},
      {{"--trace"}, "--trace goes with --simulate", false},
      {{"--dice=d.txt"}, "--dice goes with --simulate", false},
      {{"--simulate=field 5", "--trace", "--format=csv"},
       "--trace prints the visits roll by roll, not the figures: no --format",
       false},
      {{"--simulate=field 5", "--seed=3", "--shard=1/2", "--plot=a.svg"},
       "--plot is for the figures: a shard writes its shard file",
       false},
      {{"--merge", "a.json", "--trip=2"}, "--trip goes with --simulate, not --merge", false},
      // What a visit to the table takes means nothing to a run, a merge or
      // the history, and two commands do not run at once.
      {{"--simulate=field 5", "--plain"},
       "--plain goes with a visit to the table, not --simulate",
       false},
      {{"--pace=fast", "--simulate=field 5"},
       "--pace goes with a visit to the table, not --simulate",
       false},
      {{"--simulate=field 5", "--ledger"},
       "--ledger goes with a visit to the table, not --simulate",
       false},
      {{"--simulate=field 5", "--blink=off"},
       "--blink goes with a visit to the table, not --simulate",
       false},
      {{"--simulate=field 5", "--no-mouse"},
       "--no-mouse goes with a visit to the table, not --simulate",
       false},
      {{"--merge", "a.json", "--plain"},
       "--plain goes with a visit to the table, not --merge",
       false},
      {{"--merge", "a.json", "--pace=slow"},
       "--pace goes with a visit to the table, not --merge",
       false},
      {{"--history", "--simulate=field 5"},
       "--history shows the ledger and exits, not with --simulate",
       false},
      {{"--merge", "a.json", "--history"},
       "--history shows the ledger and exits, not with --merge",
       false},
      {{"--history", "--plain"}, "--plain goes with a visit to the table, not --history", false},
      {{"--history", "--ledger"}, "--ledger goes with a visit to the table, not --history", false},
      {{"--history", "--pace=2"}, "--pace goes with a visit to the table, not --history", false},
      {{"--history", "--seed=4"},
       "--seed goes with a visit to the table or --simulate, not --history",
       false},
      {{"--plain", "--blink=on"}, "--blink goes with the table on the screen, not --plain", false},
      {{"--no-mouse", "--plain"},
       "--no-mouse goes with the table on the screen, not --plain",
       false},
      // The line mode takes no pauses: a pace would change nothing.
      {{"--plain=full", "--pace=fast"},
       "--pace goes with the table on the screen, not --plain",
       false},
  };
  for (const RefusedCase& c : cases) {
    const ParsedOptions parsed = parse(c.arguments);
    // ASSERT ends the whole test at the first row that is wrongly accepted, because the next line
    // would dereference an empty error. The expected text is printed to tell which row it was.
    ASSERT_TRUE(parsed.error) << c.error;
    EXPECT_EQ(*parsed.error, c.error);
    // Compared apart from the text, so a row with the right message and the wrong flag still
    // fails.
    EXPECT_EQ(parsed.show_usage, c.usage) << c.error;
  }
}

TEST(OptionsTest, ASimulatorRunTakesItsSettings) {
  // Both ways of giving a value are mixed here, as the next word and after "=". The strategy holds
  // spaces and a semicolon but is a single word to the parser and comes back unchanged.
  const ParsedOptions parsed = parse(
      {"--simulate", "pass 10; odds double", "--visits=200", "--rolls", "50", "--bankroll=1000",
       "--stop-win=300", "--stop-loss=400", "--seed=7", "--threads=3", "--format=json"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const Options& o = parsed.options;
  EXPECT_EQ(o.simulate, "pass 10; odds double");
  EXPECT_EQ(o.visits, 200);
  EXPECT_EQ(o.rolls, 50);
  EXPECT_EQ(o.bankroll, 1000);
  EXPECT_EQ(o.stop_win, 300);
  EXPECT_EQ(o.stop_loss, 400);
  EXPECT_EQ(o.seed, 7);
  EXPECT_EQ(o.threads, 3);
  EXPECT_EQ(o.format, "json");
}

// Repeated --simulate options add up instead of replacing one another, and a strategy given twice
// is kept twice. Bankrolls differ in this: they come as one list with commas, where a repeated
// amount is refused.
TEST(OptionsTest, AComparisonTakesEveryStrategyAndBankrollInOrder) {
  const ParsedOptions parsed = parse({"--simulate", "pass 10", "--simulate=molly.lua", "--simulate",
                                      "pass 10", "--bankroll=500,100,2000", "--checkpoint=25",
                                      "--trip=4", "--dice=d.txt", "--trace", "--plot=b.svg"});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const Options& o = parsed.options;
  // The single field holds the first strategy, beside the full list.
  EXPECT_EQ(o.simulate, "pass 10");
  EXPECT_EQ(o.strategies, (std::vector<std::string>{"pass 10", "molly.lua", "pass 10"}));
  // The first bankroll as written, not the smallest: the list 500,100,2000 is not sorted.
  EXPECT_EQ(o.bankroll, 500);
  EXPECT_EQ(o.bankrolls, (std::vector<int>{500, 100, 2000}));
  EXPECT_EQ(o.checkpoint, 25);
  EXPECT_EQ(o.trip, 4);
  EXPECT_EQ(o.dice, "d.txt");
  EXPECT_TRUE(o.trace);
  EXPECT_EQ(o.plot, "b.svg");
  // The parentheses matter: they build 54 copies of one word, while braces would ask for a list of
  // elements. The copies are identical and still count one by one against the limit of 26.
  const ParsedOptions many = parse(std::vector<std::string_view>(54, "--simulate=field 5"));
  ASSERT_TRUE(many.error);
  EXPECT_EQ(*many.error, "--simulate: at most 26 strategies are compared at once");
}

// Every core by default; as many as asked up to two a core, no more: a
// thousand threads of scripts would each hold their memory for nothing.
TEST(OptionsTest, TheThreadsAreEveryCoreAndAtMostTwoACore) {
  // Each row gives the extra words and the thread count expected with 4 cores. Without --threads
  // it is 4; the ceiling is 2 x 4 = 8, so 8 stays 8 while 9 and 1024 come down to 8. The parser
  // accepts all of these, its own range being 1 to 1024, and the ceiling is applied later by
  // simulator_request.
  const std::pair<std::vector<std::string_view>, int> cases[] = {{{}, 4},
                                                                 {{"--threads=3"}, 3},
                                                                 {{"--threads=8"}, 8},
                                                                 {{"--threads=9"}, 8},
                                                                 {{"--threads=1024"}, 8}};
  for (const auto& [more, threads] : cases) {
    std::vector<std::string_view> arguments = {"--simulate", "field 5"};
    arguments.insert(arguments.end(), more.begin(), more.end());
    const ParsedOptions parsed = parse(arguments);
    ASSERT_FALSE(parsed.error) << *parsed.error;
    // The core count is passed in as 4, so the result does not depend on the machine that runs the
    // test. Both callbacks return an empty optional, and a strategy written out in words must
    // still give a request without an error.
    const SimulatorRequest request = simulator_request(
        parsed.options, 4, 1,
        [](const std::string&, std::string&) { return std::optional<std::string>(); },
        [](const std::string&, std::string&) { return std::optional<std::string>(); });
    ASSERT_FALSE(request.error) << *request.error;
    // The empty row has no first element, so it must not be indexed when the message is built.
    EXPECT_EQ(request.settings.threads, threads) << (more.empty() ? "" : more[0]);
  }
}

TEST(OptionsTest, AShardAndAMergeTakeTheirSettings) {
  const ParsedOptions shard =
      parse({"--simulate=field 5", "--shard", "3/8", "--seed=1", "--output=shard-3.json"});
  ASSERT_FALSE(shard.error) << *shard.error;
  // The shard number counts from 1, as in the text of the option: 3/8 is kept as 3 and 8, with
  // nothing subtracted.
  EXPECT_EQ(shard.options.shard_index, 3);
  EXPECT_EQ(shard.options.shard_count, 8);
  EXPECT_EQ(shard.options.output, "shard-3.json");
  // The files after --merge, up to the next option, and one given with '='.
  const ParsedOptions merge =
      parse({"--merge=a.json", "b.json", "c.json", "--format=csv", "--output", "figures.csv"});
  ASSERT_FALSE(merge.error) << *merge.error;
  // The merge flag is kept apart from the list of files. The list joins the file given after "="
  // with the words that follow, in their order, and --format ends it.
  EXPECT_TRUE(merge.options.merge);
  EXPECT_EQ(merge.options.merge_files, (std::vector<std::string>{"a.json", "b.json", "c.json"}));
  EXPECT_EQ(merge.options.format, "csv");
  EXPECT_EQ(merge.options.output, "figures.csv");
}

TEST(OptionsTest, HelpListsEveryOption) {
  const std::string text = help_text();
  // The spaces around a name are part of the check. The two in front fix the indent, and the blank
  // or line end behind makes sure the entry stops there, so a longer option beginning with the
  // same letters does not count.
  for (const char* option : {"  --help ", "  --version ", "  --pace=slow|normal|fast|N\n",
                             "  --seed=N ", "  --blink=auto|on|off ", "  --ledger ", "  --history ",
                             "  --no-mouse ", "  --plain[=brief|full]\n"}) {
    EXPECT_NE(text.find(option), std::string::npos) << option;
  }
  // These options take a value, so the "=" closes the name: "--table=" cannot be found in the
  // entry of a longer name.
  for (const char* name : {"table", "simulate", "visits", "rolls", "bankroll", "stop-win",
                           "stop-loss", "threads", "format", "shard", "output"}) {
    EXPECT_NE(text.find("  --" + std::string(name) + "="), std::string::npos) << name;
  }
  EXPECT_NE(text.find("  --merge FILE..."), std::string::npos);
}

TEST(OptionsTest, HelpFitsEightyColumns) {
  std::istringstream text(help_text());
  // size() counts bytes, which equal columns as long as the help is plain ASCII. A line of exactly
  // 80 passes, and a longer one is printed by the failure.
  for (std::string line; std::getline(text, line);) EXPECT_LE(line.size(), 80u) << line;
}

// The name becomes part of the test's name, where GoogleTest allows only letters, digits and
// underscores and wants no repeats. That is why a value such as ".5" has a name in words beside
// it.
struct PaceCase {
  const char* name;
  std::string_view value;
  // A larger factor is a slower game: slow is 1.5 and fast is 0.4 of normal.
  double factor;
};

// GoogleTest finds this through the type's namespace. Without it a failure would show the raw
// bytes of the struct.
void PrintTo(const PaceCase& c, std::ostream* os) { *os << c.name; }

class AcceptedPaces : public ::testing::TestWithParam<PaceCase> {};

TEST_P(AcceptedPaces, SetTheCountLengthAsAFactorOfNormal) {
  // Kept in a named string because the parser receives a view of it, which must stay valid while
  // the result is read.
  const std::string argument = "--pace=" + std::string(GetParam().value);
  const ParsedOptions parsed = parse({argument});
  ASSERT_FALSE(parsed.error) << *parsed.error;
  EXPECT_DOUBLE_EQ(parsed.options.pace, GetParam().factor);
}

// The limits 0.1 and 4 are themselves accepted, while 0.09 and 4.01 are refused above. The names
// are matched in lower case only, since Fast is among the refusals.
INSTANTIATE_TEST_SUITE_P(Options, AcceptedPaces,
                         ::testing::Values(PaceCase{"Slow", "slow", 1.5},
                                           PaceCase{"Normal", "normal", 1.0},
                                           PaceCase{"Fast", "fast", 0.4},
                                           PaceCase{"AQuarter", "0.25", 0.25},
                                           PaceCase{"TheSmallestFactor", "0.1", 0.1},
                                           PaceCase{"TheLargestFactor", "4", 4.0},
                                           PaceCase{"AFactorWithoutLeadingZero", ".5", 0.5}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OptionsTest, BlinkChoices) {
  // No option and --blink=auto give the same value, so the options cannot tell a default from a
  // choice of auto.
  EXPECT_EQ(parse({}).options.blink, BlinkChoice::kAuto);
  EXPECT_EQ(parse({"--blink=auto"}).options.blink, BlinkChoice::kAuto);
  EXPECT_EQ(parse({"--blink=on"}).options.blink, BlinkChoice::kOn);
  EXPECT_EQ(parse({"--blink", "off"}).options.blink, BlinkChoice::kOff);
}

TEST(OptionsTest, SeedPaceLedgerAndHistory) {
  // Without --seed the field is empty and not some default number, which is how the absence of a
  // seed can be told from a given one.
  EXPECT_FALSE(parse({}).options.seed);
  EXPECT_EQ(parse({"--seed=1"}).options.seed, 1);
  // The largest seed accepted, 2^31 - 1; one more is refused above. The smallest, 1, is checked
  // just before.
  EXPECT_EQ(parse({"--seed", "2147483647"}).options.seed, 2147483647);
  EXPECT_DOUBLE_EQ(parse({"--pace", "fast"}).options.pace, 0.4);
  EXPECT_FALSE(parse({}).options.ledger);
  EXPECT_TRUE(parse({"--ledger"}).options.ledger);
  EXPECT_FALSE(parse({}).options.show_history);
  EXPECT_TRUE(parse({"--history"}).options.show_history);
}

// --plain takes its verbosity only after "=", so "--plain --seed=2" is
// the brief mode and a seed; STICKWORTH_PLAIN takes 1, brief or full.
TEST(OptionsTest, PlainAndItsVerbosity) {
  // A row pairs the command line with one variable. An empty optional means the variable is not
  // set, which differs from a variable set to some text.
  struct Case {
    std::vector<std::string_view> arguments;
    std::optional<std::string> variable;
    bool plain;
    bool full;
    std::string error;
  };
  // The row with --plain and the variable at full expects the brief mode: the option replaces the
  // whole setting, verbosity included, and does not merely switch the mode on. A refusal names its
  // source, so the same complaint begins with --plain or with STICKWORTH_PLAIN.
  const Case cases[] = {
      {{}, std::nullopt, false, false, ""},
      {{"--plain", "--seed=2"}, std::nullopt, true, false, ""},
      {{"--plain=brief"}, std::nullopt, true, false, ""},
      {{"--plain=full"}, std::nullopt, true, true, ""},
      {{"--plain=loud"},
       std::nullopt,
       false,
       false,
       "--plain: the plain mode is brief or full, not 'loud'"},
      {{}, "1", true, false, ""},
      {{}, "full", true, true, ""},
      {{}, "0", false, false, ""},
      {{"--plain"}, "full", true, false, ""},  // the command line wins
      {{}, "yes", false, false, "STICKWORTH_PLAIN: the plain mode is brief or full, not 'yes'"},
  };
  for (const Case& c : cases) {
    const ParsedOptions parsed =
        parse_options(c.arguments, [&](const std::string& name) -> std::optional<std::string> {
          // Any other variable reads as unset, so a row's outcome rests on its own words and this
          // one value.
          return name == "STICKWORTH_PLAIN" ? c.variable : std::nullopt;
        });
    // Labels a failing row with its variable, or "-" if unset, and its first argument. The test
    // for an empty list comes before the index.
    const std::string what =
        c.variable.value_or("-") + " " + (c.arguments.empty() ? "" : std::string(c.arguments[0]));
    // An accepted row holds an empty text and value_or gives the same for no error, so one
    // comparison covers both outcomes.
    EXPECT_EQ(parsed.error.value_or(""), c.error) << what;
    // After a refusal the options are not looked at, so the two flags in such a row are only
    // placeholders.
    if (parsed.error) continue;
    EXPECT_EQ(parsed.options.plain, c.plain) << what;
    EXPECT_EQ(parsed.options.plain_full, c.full) << what;
  }
}

// The variables stand in a map, so a name left out is unset while a name with an empty value is
// set to nothing; the two are different inputs to the parser.
struct EnvironmentCase {
  const char* name;
  std::map<std::string, std::string> variables;
  std::vector<std::string_view> arguments;
  double pace;
  // A plain pointer is enough because it is compared with a std::string, which compares the
  // characters and not the addresses.
  const char* error;  // empty when accepted
  // Last and with a default, so rows that do not concern the ledger can leave it out.
  bool ledger = false;
};

void PrintTo(const EnvironmentCase& c, std::ostream* out) { *out << c.name; }

class EnvironmentSettings : public ::testing::TestWithParam<EnvironmentCase> {};

// The lookup captures the row by reference, which is sound because parse_options has returned
// before the row goes away and the test does not use the lookup again.
TEST_P(EnvironmentSettings, AreTakenUnlessTheCommandLineSaysOtherwise) {
  const EnvironmentCase& c = GetParam();
  const ParsedOptions parsed =
      parse_options(c.arguments, [&](const std::string& name) -> std::optional<std::string> {
        const auto found = c.variables.find(name);
        // An absent name must give an empty optional. Returning an empty string would turn each
        // unset variable into one that is set but blank.
        if (found == c.variables.end()) return std::nullopt;
        return found->second;
      });
  EXPECT_EQ(parsed.error.value_or(""), c.error);
  // Holds for the refusals too: a bad variable is no mistake in the words typed, so the usage line
  // is not offered.
  EXPECT_FALSE(parsed.show_usage);
  // For a refused row the pace and the ledger are not compared.
  if (!parsed.error) {
    EXPECT_DOUBLE_EQ(parsed.options.pace, c.pace);
    EXPECT_EQ(parsed.options.ledger, c.ledger);
  }
}

// A variable is read only when it is needed. With --pace=slow on the command line the unreadable
// value warp causes no error, though alone it is refused. The NotRead rows set zzz, which a visit
// would refuse, and must still pass under --simulate, --merge, --history, --help and --version.
// The row with the ledger and plain variables both at 1 uses readable values instead: as options
// they would clash with --simulate, but as variables they are ignored.
INSTANTIATE_TEST_SUITE_P(
    Options, EnvironmentSettings,
    ::testing::Values(
        EnvironmentCase{"NoneSet", {}, {}, 1.0, ""},
        EnvironmentCase{"PaceByName", {{"STICKWORTH_PACE", "fast"}}, {}, 0.4, ""},
        EnvironmentCase{"PaceAsFactor", {{"STICKWORTH_PACE", "2"}}, {}, 2.0, ""},
        EnvironmentCase{
            "CommandLinePaceWins", {{"STICKWORTH_PACE", "warp"}}, {"--pace=slow"}, 1.5, ""},
        EnvironmentCase{"EmptyPaceIsNormal", {{"STICKWORTH_PACE", ""}}, {}, 1.0, ""},
        EnvironmentCase{"RefusedPace",
                        {{"STICKWORTH_PACE", "warp"}},
                        {},
                        1.0,
                        "STICKWORTH_PACE: the pace is slow, normal, fast or a factor from 0.1 to "
                        "4, not 'warp'"},
        EnvironmentCase{"LedgerOn", {{"STICKWORTH_LEDGER", "1"}}, {}, 1.0, "", true},
        EnvironmentCase{"LedgerOff", {{"STICKWORTH_LEDGER", "0"}}, {}, 1.0, "", false},
        EnvironmentCase{
            "LedgerOnTheCommandLine", {{"STICKWORTH_LEDGER", "0"}}, {"--ledger"}, 1.0, "", true},
        EnvironmentCase{"RefusedLedger",
                        {{"STICKWORTH_LEDGER", "yes"}},
                        {},
                        1.0,
                        "STICKWORTH_LEDGER: 1 sets it and 0 leaves it unset, not 'yes'"},
        EnvironmentCase{"RefusedPlainForAVisit",
                        {{"STICKWORTH_PLAIN", "zzz"}},
                        {"--seed=3"},
                        1.0,
                        "STICKWORTH_PLAIN: the plain mode is brief or full, not 'zzz'"},
        // Read only where they are used: by a visit to the table.
        EnvironmentCase{"NotReadForARun",
                        {{"STICKWORTH_PACE", "zzz"}, {"STICKWORTH_PLAIN", "zzz"}},
                        {"--simulate=field 5"},
                        1.0,
                        ""},
        EnvironmentCase{
            "NotReadForAMerge", {{"STICKWORTH_LEDGER", "zzz"}}, {"--merge", "a.json"}, 1.0, ""},
        EnvironmentCase{"NotReadForTheHistory",
                        {{"STICKWORTH_PACE", "zzz"}, {"STICKWORTH_LEDGER", "zzz"}},
                        {"--history"},
                        1.0,
                        ""},
        EnvironmentCase{"LedgerAndPlainSetAreNoCombinationWithARun",
                        {{"STICKWORTH_LEDGER", "1"}, {"STICKWORTH_PLAIN", "1"}},
                        {"--simulate=field 5"},
                        1.0,
                        ""},
        EnvironmentCase{"NotReadForHelp",
                        {{"STICKWORTH_PACE", "zzz"}, {"STICKWORTH_PLAIN", "zzz"}},
                        {"--help"},
                        1.0,
                        ""},
        EnvironmentCase{
            "NotReadForTheVersion", {{"STICKWORTH_LEDGER", "zzz"}}, {"--version"}, 1.0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth

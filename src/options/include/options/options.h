// The command line: every option the program takes, parsed in one place and
// described once, so --help, the parser and the tests never disagree.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stickworth {

// What the command line asked for. Each option fills one or more fields;
// a field left at its default means the option was not given.
// How blinking cells are shown: by the terminal's blink where it renders
// it (auto), always by blink (on), always on their bright background (off).
enum class BlinkChoice { kAuto, kOn, kOff };

struct Options {
  BlinkChoice blink = BlinkChoice::kAuto;
  bool show_help = false;
  bool show_version = false;
  double pace = 1.0;        // length of one count as a factor of the normal pace
  std::optional<int> seed;  // seeds the dice instead of the clock
  bool ledger = false;      // append each finished visit to the ledger file
  bool show_history = false;
  bool mouse = true;        // clicks are reported to the game
  bool plain = false;       // the visit as plain lines of text, for a screen reader
  bool plain_full = false;  // in those lines every call and notice too, not a roll's brief
  // The house rules: a built-in table's name, a table file, or "help".
  std::optional<std::string> table;
  // A run of a betting strategy without the table, instead of a visit.
  std::optional<std::string> simulate;  // the first strategy's text, or "help"
  // Every --simulate given, in order: strategies played on the same dice.
  std::vector<std::string> strategies;
  std::optional<long> visits;         // visits to run
  std::optional<int> rolls;           // a visit's longest length, in rolls
  std::optional<int> bankroll;        // dollars in hand at the start of each visit: the first of
  std::vector<int> bankrolls;         // the bankrolls each visit is played from
  std::optional<int> checkpoint;      // rolls between the bankroll's checkpoints
  std::optional<int> trip;            // visits in a row, the bankroll carried over
  bool trace = false;                 // the visits roll by roll, not their figures
  std::optional<std::string> dice;    // a file of chosen dice
  std::optional<std::string> plot;    // the SVG file the pictures go to
  std::optional<int> stop_win;        // leave a visit once the net gain reaches this
  std::optional<int> stop_loss;       // leave a visit once the net loss reaches this
  std::optional<int> threads;         // threads to run the visits on
  std::optional<std::string> format;  // table, csv or json
  // A run split into shards: this command runs shard index of count.
  std::optional<long> shard_index;  // 1 to shard_count
  std::optional<long> shard_count;
  std::optional<std::string> output;  // the file the figures or the shard go to
  bool merge = false;                 // the whole run's figures from its shard files
  std::vector<std::string> merge_files;
  // The dealer's school instead of a visit: payout drills at the felt.
  bool school = false;
  std::vector<std::string> drills;  // the kinds of drill by name, as typed; all when empty
  bool mixed_amounts = false;       // stakes of any size, not a few units
  int answer_seconds = 0;           // the time an answer has; 0 untimed
  std::optional<int> layouts;       // layouts dealt in the session
};

// The outcome of parsing: the options, or one line saying what was wrong
// (without the program's name or a line end), and whether the usage line
// would help (it would not for a value the option refuses).
struct ParsedOptions {
  Options options;
  std::optional<std::string> error;
  bool show_usage = false;
};

// Looks up an environment variable; nothing when it is not set.
using Environment = std::function<std::optional<std::string>(const std::string& name)>;

// Takes the arguments after the program's name. Each option is written
// "--name", "--name=value" or "--name value" (the last only for options
// that take a value). Some options can also be set by an environment
// variable (STICKWORTH_PACE, STICKWORTH_LEDGER); the command line wins.
ParsedOptions parse_options(const std::vector<std::string_view>& arguments,
                            const Environment& environment = {});

// The text --help prints: a short description and one line per option.
std::string help_text();

// The one-line usage shown under an error.
std::string usage_line();

}  // namespace stickworth

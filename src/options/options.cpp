/*
 * Turns the command line and a few environment variables into an Options value, or into one line
 * saying why not. A single table holds each option's name, help line and setter; the parser, the
 * environment reader and the help text all walk it. parse_options first applies the arguments from
 * left to right, noting which were given, then checks that they make sense together, and reads the
 * environment last. The checks rely on that order: later ones assume what earlier ones have ruled
 * out, and the list of given names keeps a variable from overriding the command line.
 */
#include "options/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <functional>
#include <utility>

namespace stickworth {
namespace {

// Applies an option's value; returns the reason the value is refused.
using Apply = std::function<std::optional<std::string>(Options&, std::string_view value)>;

// Rows of the table fill these fields by position, so a new field belongs at the end with a
// default, or every row has to change.
struct OptionEntry {
  std::string_view name;         // without the leading "--"
  std::string_view value_name;   // empty for an option that takes no value
  std::string_view description;  // one line for --help
  Apply apply;
  // A variable that sets the option too: its value is the option's, and for
  // an option without one, 1 sets it and 0 or nothing leaves it unset.
  std::string_view environment = "";
  // It takes the names that follow it, up to the next option, as files.
  bool takes_files = false;
  // Its value may be left out ("--plain"), and is then given only with "=".
  bool value_optional = false;
};

std::string quoted(std::string_view value) { return "'" + std::string(value) + "'"; }

// The three words are tried first, then a number. Nothing is written to the options unless the
// value is accepted.
std::optional<std::string> set_pace(Options& o, std::string_view value) {
  static constexpr std::array<std::pair<std::string_view, double>, 3> kNamed{
      {{"slow", 1.5}, {"normal", 1.0}, {"fast", 0.4}}};
  for (const auto& [name, factor] : kNamed) {
    if (value == name) {
      o.pace = factor;
      return std::nullopt;
    }
  }
  double factor = 0;
  const char* end = value.data() + value.size();
  // The fixed format stops at an exponent, so "1e0" is read as 1 with text left over and is
  // refused, just as "2x" is.
  const auto [stop, problem] = std::from_chars(value.data(), end, factor, std::chars_format::fixed);
  // The range test is written as a negation because from_chars also reads "nan": a NaN fails both
  // comparisons, so it is refused here, where testing for below 0.1 or above 4 would let it
  // through.
  if (problem != std::errc{} || stop != end || !(factor >= 0.1 && factor <= 4)) {
    return "the pace is slow, normal, fast or a factor from 0.1 to 4, not " + quoted(value);
  }
  o.pace = factor;
  return std::nullopt;
}

// A whole number from low to high, for an option whose value counts something.
template <typename Number>
Apply whole_number(std::optional<Number> Options::*field, Number low, Number high,
                   std::string_view what) {
  // The returned function outlives this call and so copies what it needs. The text behind the view
  // is not copied: it must be a literal, or something else that lasts as long as the table.
  return [=](Options& o, std::string_view value) -> std::optional<std::string> {
    Number number = 0;
    const char* end = value.data() + value.size();
    const auto [stop, problem] = std::from_chars(value.data(), end, number);
    // The number must fill the whole value: from_chars takes no leading space or '+', and "1e3"
    // stops at the 'e'. A number too big for the type sets the error code, so the seed 2147483648
    // is refused here without wrapping round. Both bounds are allowed values.
    if (problem != std::errc{} || stop != end || number < low || number > high) {
      return std::string(what) + " is a whole number from " + std::to_string(low) + " to " +
             std::to_string(high) + ", not " + quoted(value);
    }
    // The field is written only after the checks, and writing it is what marks the option as
    // given, since these fields start out empty.
    o.*field = number;
    return std::nullopt;
  };
}

// K/N: shard K of a run split into N.
std::optional<std::string> set_shard(Options& o, std::string_view value) {
  constexpr long kMostShards = 1'000'000;
  // Built before the parsing because three different failures below return the same line.
  const std::string refusal =
      "a shard is K/N, whole numbers with 1 <= K <= N <= " + std::to_string(kMostShards) +
      ", not " + quoted(value);
  const std::size_t slash = value.find('/');
  if (slash == std::string_view::npos) return refusal;
  long parts[2] = {0, 0};
  const std::string_view texts[2] = {value.substr(0, slash), value.substr(slash + 1)};
  // Each half must be a number to its last character. The split is at the first slash, so "2/3/4"
  // gives "2" and "3/4", and the second half is refused for what follows its 3.
  for (int i = 0; i < 2; ++i) {
    const char* end = texts[i].data() + texts[i].size();
    const auto [stop, problem] = std::from_chars(texts[i].data(), end, parts[i]);
    if (texts[i].empty() || problem != std::errc{} || stop != end) return refusal;
  }
  // With 4 shards, 1/4 and 4/4 pass, while 0/4 and 5/4 do not. K <= N together with N <= the limit
  // bounds K as well.
  if (parts[0] < 1 || parts[0] > parts[1] || parts[1] > kMostShards) return refusal;
  // Both fields are set together, so the checks in parse_options can test shard_index alone.
  o.shard_index = parts[0];
  o.shard_count = parts[1];
  return std::nullopt;
}

// DOLLARS or DOLLARS,DOLLARS...: the bankrolls each visit is played from.
std::optional<std::string> set_bankrolls(Options& o, std::string_view value) {
  constexpr int kMostBankrolls = 16;
  // The list is gathered aside and moved in at the end, so a refused value leaves the options as
  // they were and a repeated --bankroll replaces the earlier list.
  std::vector<int> bankrolls;
  std::string_view rest = value;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // Without a comma the position is npos, and substr then takes all that is left, which is the
    // last number.
    const std::string_view text = rest.substr(0, comma);
    int number = 0;
    const char* end = text.data() + text.size();
    const auto [stop, problem] = std::from_chars(text.data(), end, number);
    // Two commas in a row or one at the end leave an empty piece, refused here: "500," gives "500"
    // and then "". An amount already in the list is refused too, so the bankrolls kept are all
    // different.
    if (text.empty() || problem != std::errc{} || stop != end || number < 1 || number > 1'000'000 ||
        std::ranges::find(bankrolls, number) != bankrolls.end()) {
      return "the bankroll is a whole number from 1 to 1000000, or up to " +
             std::to_string(kMostBankrolls) + " different ones with commas between, not " +
             quoted(value);
    }
    bankrolls.push_back(number);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  // The count is checked after the loop, so a list with a bad amount in it is refused for that
  // amount, however long it is.
  if (bankrolls.size() > static_cast<std::size_t>(kMostBankrolls)) {
    return "at most " + std::to_string(kMostBankrolls) + " bankrolls, not " +
           std::to_string(bankrolls.size());
  }
  // The single field holds the first of the list: "500,1000" sets bankroll to 500 and bankrolls to
  // both. The list is moved away on the next line, so its front has to be read before that.
  o.bankroll = bankrolls.front();
  o.bankrolls = std::move(bankrolls);
  return std::nullopt;
}

// The match is exact, capitals included, so "On" is refused. When the option is repeated the last
// choice stands.
std::optional<std::string> set_blink(Options& o, std::string_view value) {
  static constexpr std::array<std::pair<std::string_view, BlinkChoice>, 3> kChoices{
      {{"auto", BlinkChoice::kAuto}, {"on", BlinkChoice::kOn}, {"off", BlinkChoice::kOff}}};
  for (const auto& [name, choice] : kChoices) {
    if (value == name) {
      o.blink = choice;
      return std::nullopt;
    }
  }
  return "blinking is auto, on or off, not " + quoted(value);
}

// Names parted by commas, each kept as typed: the school knows its drills'
// names and refuses one it does not know.
std::optional<std::string> set_drills(Options& o, std::string_view value) {
  // A second --drill replaces the names of the first instead of adding to them.
  o.drills.clear();
  // The loop also runs when start equals the size, which is how an empty value or a comma at the
  // end is caught as an empty name. For "place,hops", 10 characters long, start goes 0, 6, 11 and
  // the loop ends.
  for (std::size_t start = 0; start <= value.size();) {
    const std::size_t comma = std::min(value.find(',', start), value.size());
    const std::string_view name = value.substr(start, comma - start);
    if (name.empty()) return "the drills are names parted by commas, not " + quoted(value);
    o.drills.emplace_back(name);
    start = comma + 1;
  }
  return std::nullopt;
}

// The rows appear in --help in this order, and the environment is read in it too. The table is
// built once and lasts until the program ends, so pointers to its rows and views of its names can
// be kept. Defaults quoted in the descriptions are plain text: the 12 layouts, for one, are filled
// in by main, and the two must be changed together.
const std::vector<OptionEntry>& option_table() {
  static const std::vector<OptionEntry> table = {
      {"help", "", "show this text and exit",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.show_help = true;
         return std::nullopt;
       }},
      {"version", "", "show the version and exit",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.show_version = true;
         return std::nullopt;
       }},
      {"pace", "slow|normal|fast|N", "pauses slow, normal, fast, or N times normal (0.1 to 4)",
       set_pace, "STICKWORTH_PACE"},
      {"seed", "N", "start the dice from N (1-2147483647), not from the clock",
       whole_number<int>(&Options::seed, 1, 2147483647, "the seed")},
      {"blink", "auto|on|off", "blink (on), bright background (off), or by terminal (auto)",
       set_blink},
      {"ledger", "", "record each finished visit in the ledger (see --history)",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.ledger = true;
         return std::nullopt;
       },
       "STICKWORTH_LEDGER"},
      {"history", "", "show the ledger's totals and last ten visits, then exit",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.show_history = true;
         return std::nullopt;
       }},
      {"no-mouse", "", "no clicks: leave the mouse to the terminal's selection",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.mouse = false;
         return std::nullopt;
       }},
      {"plain", "brief|full", "plain lines for screen readers, each roll brief or full",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         // An empty value comes from a bare --plain and "1" from STICKWORTH_PLAIN=1; both mean
         // brief.
         if (value != "" && value != "1" && value != "brief" && value != "full") {
           return "the plain mode is brief or full, not " + quoted(value);
         }
         o.plain = true;
         // Set on every use, not only for full, so that "--plain=full --plain" ends up brief.
         o.plain_full = value == "full";
         return std::nullopt;
       },
       "STICKWORTH_PLAIN", false, true},
      {"table", "NAME|FILE", "the house rules: a built-in table, a table FILE, or help",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return std::string("the table is a name or a file, not ''");
         o.table = std::string(value);
         return std::nullopt;
       }},
      {"simulate", "STRATEGY", "play a strategy or FILE.lua; given again, on the same dice",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         constexpr std::size_t kMostStrategies = 26;
         // Tested before the new text is added, so 26 are accepted and the 27th is refused.
         if (o.strategies.size() == kMostStrategies) {
           return "at most " + std::to_string(kMostStrategies) + " strategies are compared at once";
         }
         // The first text stays in simulate while the list collects every one, the first included.
         // Whether simulate holds a value is what the later checks take as the sign of a run.
         if (!o.simulate) o.simulate = std::string(value);
         o.strategies.emplace_back(value);
         return std::nullopt;
       }},
      {"visits", "N", "with --simulate: visits to run (10000)",
       whole_number<long>(&Options::visits, 1, 1'000'000'000'000, "the number of visits")},
      {"rolls", "N", "with --simulate: a visit's longest length in rolls (1000)",
       whole_number<int>(&Options::rolls, 1, 1'000'000, "the number of rolls")},
      {"bankroll", "DOLLARS[,...]", "with --simulate: a visit's starting money (500), or a list",
       set_bankrolls},
      {"stop-win", "DOLLARS", "with --simulate: leave a visit once it is this much ahead",
       whole_number<int>(&Options::stop_win, 1, 1'000'000, "the stop-win")},
      {"stop-loss", "DOLLARS", "with --simulate: leave a visit once it is this much behind",
       whole_number<int>(&Options::stop_loss, 1, 1'000'000, "the stop-loss")},
      {"checkpoint", "N", "with --simulate: bankroll percentiles every N rolls",
       whole_number<int>(&Options::checkpoint, 1, 1'000'000, "the checkpoint")},
      {"trip", "K", "with --simulate: trips of K visits, bankroll carried over",
       whole_number<int>(&Options::trip, 1, 10'000, "the trip")},
      {"dice", "FILE", "with --simulate: roll the pairs of dice listed in FILE",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value.empty()) return std::string("the dice are a file name, not ''");
         o.dice = std::string(value);
         return std::nullopt;
       }},
      {"trace", "", "with --simulate: show visits roll by roll (one by default)",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.trace = true;
         return std::nullopt;
       }},
      {"plot", "FILE.svg", "with --simulate or --merge: draw the bankrolls in FILE.svg",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         // The length is tested first: it refuses a name that is nothing but ".svg", and it keeps
         // size() - 4 from wrapping round on a shorter value, which would make substr throw. The
         // ending must be in small letters.
         if (value.size() < 5 || value.substr(value.size() - 4) != ".svg") {
           return "the plot is a file whose name ends in .svg, not " + quoted(value);
         }
         o.plot = std::string(value);
         return std::nullopt;
       }},
      {"threads", "N", "with --simulate: threads (every core; at most two a core)",
       whole_number<int>(&Options::threads, 1, 1024, "the number of threads")},
      {"format", "table|csv|json", "with --simulate: how the figures are printed (table)",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value != "table" && value != "csv" && value != "json") {
           return "the format is table, csv or json, not " + quoted(value);
         }
         o.format = std::string(value);
         return std::nullopt;
       }},
      {"shard", "K/N", "with --simulate: run shard K of N and write its shard file", set_shard},
      {"output", "FILE", "with --simulate or --merge: write to FILE ('-': stdout)",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         // A single '-' passes through unchanged; main reads it as standard output.
         if (value.empty()) return std::string("the output is a file name, not ''");
         o.output = std::string(value);
         return std::nullopt;
       }},
      {"merge", "FILE...", "the figures of a whole run from its shard files FILE...",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         // Called once for the option itself, with an empty value unless "=" gave one, and then
         // once for each file after it. The empty call turns merging on without adding a file, so
         // a --merge with no names can be told apart later.
         o.merge = true;
         if (!value.empty()) o.merge_files.emplace_back(value);
         return std::nullopt;
       },
       "", true},
      {"school", "", "the dealer's school: payout drills at the felt",
       [](Options& o, std::string_view) -> std::optional<std::string> {
         o.school = true;
         return std::nullopt;
       }},
      {"drill", "KIND,...", "with --school: the drills (place, hops, ... ; all)", set_drills},
      {"level", "unit|mixed", "with --school: stakes of a few units, or mixed amounts",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         if (value != "unit" && value != "mixed") {
           return "the level is unit or mixed, not " + quoted(value);
         }
         o.mixed_amounts = value == "mixed";
         return std::nullopt;
       }},
      {"answer-time", "untimed|10|5|3", "with --school: the seconds an answer has",
       [](Options& o, std::string_view value) -> std::optional<std::string> {
         // The texts are compared whole, so "05" or "7" is refused although it is a number.
         // Untimed is stored as 0.
         static constexpr std::array<std::pair<std::string_view, int>, 4> kTimes{
             {{"untimed", 0}, {"10", 10}, {"5", 5}, {"3", 3}}};
         for (const auto& [name, seconds] : kTimes) {
           if (value == name) {
             o.answer_seconds = seconds;
             return std::nullopt;
           }
         }
         return "an answer's time is untimed, 10, 5 or 3, not " + quoted(value);
       }},
      {"layouts", "N", "with --school: layouts dealt in the session (12)",
       whole_number<int>(&Options::layouts, 1, 500, "the number of layouts")},
  };
  return table;
}

// Names must match in full; a shortened one such as "--vers" finds nothing. The pointer leads into
// the lasting table, and is null for an unknown name.
const OptionEntry* find_option(std::string_view name) {
  for (const OptionEntry& entry : option_table()) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

// Settings from the environment, for the options the command line left out.
std::optional<std::string> apply_environment(Options& options, const Environment& environment,
                                             const std::vector<std::string_view>& given) {
  for (const OptionEntry& entry : option_table()) {
    // Skipping the names already given is what lets the command line win: with --pace=slow,
    // STICKWORTH_PACE is not even looked up, so a bad value in it does no harm.
    if (entry.environment.empty() || std::ranges::find(given, entry.name) != given.end()) continue;
    const std::string variable(entry.environment);
    const std::optional<std::string> value = environment(variable);
    // A variable set to nothing counts as one that is not set.
    if (!value || value->empty()) continue;
    std::optional<std::string> refused;
    // Without this, STICKWORTH_PLAIN=0 would be handed to the option as its value and refused,
    // since 0 is neither brief nor full.
    if (entry.value_optional && *value == "0") {
      continue;
    } else if (!entry.value_name.empty()) {
      // The setter is the one the command line uses, so STICKWORTH_PACE takes the same words and
      // the same range as --pace.
      refused = entry.apply(options, *value);
    } else if (*value == "1") {
      // A switch has no use for the variable's text, so 1 becomes the empty value that a bare
      // option passes.
      refused = entry.apply(options, "");
    } else if (*value != "0") {
      refused = "1 sets it and 0 leaves it unset, not " + quoted(*value);
    }
    // The line names the variable, not the option, so that a user who typed no such option can
    // tell where the value came from. The first refusal ends the reading.
    if (refused) return variable + ": " + *refused;
  }
  return std::nullopt;
}

// The command other than a visit that the options ask for, if any.
const char* command_given(const Options& o) {
  // Null when there is none. When several are set the first in this order is named.
  return o.merge ? "--merge" : o.simulate ? "--simulate" : o.show_history ? "--history" : nullptr;
}

// An option given with a command it does nothing for: what a visit to the
// table takes, with a run or the ledger's history; two commands at once;
// what only the table on the screen shows, with the plain lines.
std::optional<std::string> meaningless_combination(const Options& o,
                                                   const std::vector<std::string_view>& given) {
  // It asks what was typed, not what the fields hold: --pace=normal leaves the pace at its default
  // of 1.0 and could not be noticed from the options alone.
  const auto was_given = [&](std::string_view name) {
    return std::ranges::find(given, name) != given.end();
  };
  // parse_options has already refused --merge together with --simulate, so at most one of them is
  // set here.
  const char* command = o.merge ? "--merge" : o.simulate ? "--simulate" : nullptr;
  if (o.show_history && command) {
    return std::string("--history shows the ledger and exits, not with ") + command;
  }
  if (o.show_history) command = "--history";
  if (command) {
    for (const char* option : {"plain", "pace", "ledger", "blink", "no-mouse"}) {
      if (was_given(option)) {
        return "--" + std::string(option) + " goes with a visit to the table, not " + command;
      }
    }
    // Of the two remaining commands, a run takes a seed and --merge with one was refused before
    // this call, which leaves only the history to test.
    if (o.show_history && was_given("seed")) {
      return std::string("--seed goes with a visit to the table or --simulate, not --history");
    }
  }
  // --ledger is missing from this list because a plain visit can be recorded too. The environment
  // has not been read yet, so a pace set there is not refused together with --plain.
  if (o.plain) {
    for (const char* option : {"blink", "no-mouse", "pace"}) {
      if (was_given(option)) {
        return "--" + std::string(option) + " goes with the table on the screen, not --plain";
      }
    }
  }
  return std::nullopt;
}

}  // namespace

// The first problem found ends the work, with the options read so far still in the result, so a
// caller must look at the error before using them. An option given twice is simply applied twice:
// for most the last value stands, while --simulate and --merge add up.
ParsedOptions parse_options(const std::vector<std::string_view>& arguments,
                            const Environment& environment) {
  ParsedOptions parsed;
  // Names of the options typed, for the checks and for the environment. They are the table's own
  // names, so the views do not depend on the argument text.
  std::vector<std::string_view> given;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    if (!argument.starts_with("--") || argument.size() == 2) {
      parsed.error = "unknown argument '" + std::string(argument) + "'";
      parsed.show_usage = true;
      return parsed;
    }
    std::string_view name = argument.substr(2);
    std::optional<std::string_view> value;
    // Only the first '=' counts, so "--table=a=b" gives the option table the value "a=b".
    if (const auto equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionEntry* entry = find_option(name);
    if (entry == nullptr) {
      parsed.error = "unknown option '--" + std::string(name) + "'";
      parsed.show_usage = true;
      return parsed;
    }
    // The refusal that apply can return is not looked at here, so a row marked takes_files needs a
    // setter that accepts every name, as the one for --merge does.
    if (entry->takes_files) {
      entry->apply(parsed.options, value.value_or(""));
      // In "--merge a b --output c" the names a and b are taken and --output is left for the next
      // round. A word with a single dash is still taken as a file.
      while (i + 1 < arguments.size() && !arguments[i + 1].starts_with("--")) {
        entry->apply(parsed.options, arguments[++i]);
      }
      given.push_back(entry->name);
      continue;
    }
    // "--ledger=" is refused as well: the value is empty, but it was given.
    if (entry->value_name.empty() && value) {
      parsed.error = "option '--" + std::string(name) + "' takes no value";
      parsed.show_usage = true;
      return parsed;
    }
    // An option whose value may be left out never reaches for the next word, so in "--plain full"
    // the word full is met on the next round and refused as an unknown argument.
    if (!entry->value_name.empty() && !value && !entry->value_optional) {
      if (i + 1 >= arguments.size()) {
        parsed.error = "option '--" + std::string(name) + "' needs a value (" +
                       std::string(entry->value_name) + ")";
        parsed.show_usage = true;
        return parsed;
      }
      // The next word is taken whatever it looks like, which is what makes "--output -" work; one
      // that starts with "--" becomes the value too.
      value = arguments[++i];
    }
    // A refused value leaves show_usage off, since the line already says which values the option
    // takes.
    if (auto refused = entry->apply(parsed.options, value.value_or(""))) {
      parsed.error = "--" + std::string(name) + ": " + *refused;
      return parsed;
    }
    given.push_back(entry->name);
  }
  const Options& o = parsed.options;
  // --help and --version answer whatever the other options mean together
  // and whatever the environment holds: they are what a puzzled user
  // reaches for.
  if (o.show_help || o.show_version) return parsed;
  // These tests on --merge come before meaningless_combination and the table of run options, which
  // count on at most one of the two being set.
  if (o.merge && o.simulate) {
    parsed.error = "--merge takes its run from the shard files, not from --simulate";
    return parsed;
  }
  if (o.merge && o.seed) {
    parsed.error = "--seed goes with --simulate, not --merge: the shards name their seed";
    return parsed;
  }
  if (o.merge && o.table) {
    parsed.error = "--table goes with --simulate, not --merge: the shards name their table";
    return parsed;
  }
  // The list is empty when --merge was the last word or was followed directly by another option.
  if (o.merge && o.merge_files.empty()) {
    parsed.error = "--merge wants the shard files after it";
    parsed.show_usage = true;
    return parsed;
  }
  if (auto refused = meaningless_combination(o, given)) {
    parsed.error = std::move(refused);
    return parsed;
  }
  // The options that need a run, each with whether it was set. Those that fill two fields are
  // tested by one of them, as their setters fill both. The first one set in this order is the one
  // complained about.
  const std::pair<bool, const char*> run_only[] = {{o.visits.has_value(), "visits"},
                                                   {o.rolls.has_value(), "rolls"},
                                                   {o.bankroll.has_value(), "bankroll"},
                                                   {o.stop_win.has_value(), "stop-win"},
                                                   {o.stop_loss.has_value(), "stop-loss"},
                                                   {o.threads.has_value(), "threads"},
                                                   {o.shard_index.has_value(), "shard"},
                                                   {o.format.has_value(), "format"},
                                                   {o.output.has_value(), "output"},
                                                   {o.checkpoint.has_value(), "checkpoint"},
                                                   {o.trip.has_value(), "trip"},
                                                   {o.dice.has_value(), "dice"},
                                                   {o.trace, "trace"},
                                                   {o.plot.has_value(), "plot"}};
  for (const auto& [set, name] : run_only) {
    // Made a string so that the comparisons below compare text and not the addresses of literals.
    const std::string option = name;
    const bool with_merge = option == "format" || option == "output" || option == "plot";
    // With --merge, --rolls is refused but --format, --output and --plot pass. With neither
    // command, --rolls is said to go with --simulate, and --format with either one.
    if (!set || o.simulate || (o.merge && with_merge)) continue;
    parsed.error = "--" + option +
                   (with_merge ? " goes with --simulate or --merge"
                    : o.merge  ? " goes with --simulate, not --merge"
                               : " goes with --simulate");
    return parsed;
  }
  // Here command_given is not null, so its name can be put straight into the message.
  if (o.school && (command_given(o))) {
    parsed.error = std::string("--school is a session at the felt, not with ") + command_given(o);
    return parsed;
  }
  const std::pair<bool, const char*> school_only[] = {{!o.drills.empty(), "drill"},
                                                      {o.mixed_amounts, "level"},
                                                      {o.answer_seconds != 0, "answer-time"},
                                                      {o.layouts.has_value(), "layouts"}};
  for (const auto& [set, name] : school_only) {
    if (set && !o.school) {
      parsed.error = "--" + std::string(name) + " goes with --school";
      return parsed;
    }
  }
  // From here on a shard or a trace implies --simulate, because the loop over run_only has refused
  // both without it.
  if (o.shard_index && !o.seed) {
    parsed.error = "--shard needs --seed, so that every shard rolls the dice of one run";
    return parsed;
  }
  // --output is not among the refusals for a shard, as it names where the shard file goes.
  if (o.shard_index && o.format) {
    parsed.error = "--format is for the figures: a shard writes its shard file";
    return parsed;
  }
  if (o.shard_index && (o.trace || o.plot)) {
    // When both were given, the trace is the one named.
    parsed.error = std::string(o.trace ? "--trace" : "--plot") +
                   " is for the figures: a shard writes its shard file";
    return parsed;
  }
  if (o.trace && o.format) {
    parsed.error = "--trace prints the visits roll by roll, not the figures: no --format";
    return parsed;
  }
  // The variables set what a visit to the table does, and are read only
  // for one: a run or a look at the ledger neither takes nor checks them.
  if (environment && !o.simulate && !o.merge && !o.show_history) {
    // The default environment is an empty function, which tests false, so a caller that passes
    // none gets the command line alone. Reading comes after the checks on combinations, so a
    // variable is judged by its own value and not by the options it meets.
    parsed.error = apply_environment(parsed.options, environment, given);
  }
  return parsed;
}

std::string usage_line() { return "usage: stickworth [OPTION]...  (stickworth --help lists them)"; }

// Only the option lines come from the table; the text around them is written out by hand, so a
// change to the drills, the keys or the files has to be made there as well.
std::string help_text() {
  std::string text =
      "STICKWORTH - a casino craps table for the terminal.\n"
      "\n"
      "usage: stickworth [OPTION]...\n"
      "\n"
      "Started without options, it opens the table in this terminal, which must\n"
      "be at least 80 columns by 24 rows and show colours; a UTF-8 locale shows\n"
      "the lines of the layout and the dice best. You start with $500: pick bets\n"
      "from the menu with the arrow keys and Enter, with F1-F9 or the digits 1-9,\n"
      "or with a click; type your wager and roll the dice. ? gives help, Esc\n"
      "walks away from the table.\n"
      "\n"
      "--table=help lists the built-in tables, their rules and the exact house\n"
      "edge of each of their bets; --table=FILE checks a table file of your own.\n"
      "Today's tables are dealt on a felt of their own, where + presses a bet,\n"
      "- regresses it, d takes it down and o turns it off or on; the simulator\n"
      "(--simulate) plays text strategies at every table.\n"
      "\n"
      "With --plain the same visit is told in whole lines of text, one after\n"
      "another, on any terminal (TERM=dumb too): for a screen reader or a\n"
      "braille display. Each roll is said in one line and the bets it decided\n"
      "(brief, the default), or with every call and notice (--plain=full). In\n"
      "its bet menu l lists the items, b the bets on the table, m the money,\n"
      "r says the last roll again, v switches brief and full, h is help.\n"
      "\n"
      "With --school the felt becomes a dealer's school: layouts are dealt, the\n"
      "dice thrown, and you type what each winning bet pays (or, in the roll\n"
      "drill, w, l or s for each bet); a miss comes back until you get it right,\n"
      "and a score page by drill ends the session. The drills: place, odds-taken,\n"
      "odds-laid, props, hardways, mixed, roll and change (the fewest chips);\n"
      "at today's tables (--table=vegas ...) horn, ce-world, hops and buy-lay\n"
      "too, on today's felt.\n"
      "\n"
      "The help and message files (stikwrth.hlp, stikwrth.ind, stikwrth.eix,\n"
      "stikwrth.enc) are read from the current directory, from the program's\n"
      "directory, or from where the game was installed.\n"
      "\n"
      "Options:\n";
  for (const OptionEntry& entry : option_table()) {
    std::string left = "  --" + std::string(entry.name);
    // The shape shows how the value is typed: "--plain[=brief|full]" when it may be left out and
    // otherwise needs the '=', "--merge FILE..." for names that follow, and "--seed=N" for the
    // rest.
    if (entry.value_optional) {
      left += "[=" + std::string(entry.value_name) + "]";
    } else if (!entry.value_name.empty()) {
      left += (entry.takes_files ? " " : "=") + std::string(entry.value_name);
    }
    // Descriptions start in column 22. "  --seed=N" is 10 characters and gets 12 spaces; "
    // --pace=slow|normal|fast|N" is 27, so its description goes on the next line, indented by 22.
    // At exactly 22 it moves down too, as no space would be left between them.
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "\n" + std::string(22, ' ');
    text += left + std::string(entry.description) + "\n";
  }
  // The variables are described by hand and not from the rows' environment names, so a row that
  // gains a variable needs a mention here.
  text +=
      "\n"
      "STICKWORTH_PACE=P in the environment is --pace=P; STICKWORTH_LEDGER=1 is\n"
      "--ledger; STICKWORTH_PLAIN=1 (or brief, or full) is --plain; they are read\n"
      "only for a visit to the table. The ledger is\n"
      "$XDG_STATE_HOME/stickworth/visits.tsv, by default\n"
      "~/.local/state/stickworth/visits.tsv; nothing is written without --ledger.\n";
  return text;
}

}  // namespace stickworth

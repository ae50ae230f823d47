/*
 * Turns the words after the program's name into an Options value or one line of refusal, and
 * writes the help text from the same table of options. Each row pairs a name and its help line
 * with a function that sets the field, so parse_options finds the row and lets it make the change.
 * Parsing stops at the first word it cannot take. Both rows, --help and --version, set a flag and
 * leave the acting on it to the caller.
 */
#include "options.h"

#include <array>
#include <functional>

namespace stickworth {
namespace {

// Applies an option's value; returns the reason the value is refused.
using Apply = std::function<std::optional<std::string>(Options&, std::string_view value)>;

struct OptionSpec {
  std::string_view name;         // without the leading "--"
  std::string_view value_name;   // empty for an option that takes no value
  std::string_view description;  // one line for --help
  Apply apply;
};

// The table is built on the first call and lives until the program ends, so the pointers
// find_option hands out into it stay valid.
const std::vector<OptionSpec>& option_table() {
  static const std::vector<OptionSpec> table = {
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
  };
  return table;
}

const OptionSpec* find_option(std::string_view name) {
  for (const OptionSpec& spec : option_table()) {
    if (spec.name == name) return &spec;
  }
  return nullptr;
}

}  // namespace

ParsedOptions parse_options(const std::vector<std::string_view>& arguments) {
  ParsedOptions parsed;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view argument = arguments[i];
    // A bare "--" has no name after it and is refused here, as is a single dash or a plain word.
    if (!argument.starts_with("--") || argument.size() == 2) {
      parsed.error = "unknown argument '" + std::string(argument) + "'";
      return parsed;
    }
    std::string_view name = argument.substr(2);
    std::optional<std::string_view> value;
    // Only the first '=' splits the word. "--help=" yields a value that is empty but present,
    // which is enough for the check below to refuse it.
    if (const auto equals = name.find('='); equals != std::string_view::npos) {
      value = name.substr(equals + 1);
      name = name.substr(0, equals);
    }
    const OptionSpec* spec = find_option(name);
    if (spec == nullptr) {
      parsed.error = "unknown option '--" + std::string(name) + "'";
      return parsed;
    }
    if (spec->value_name.empty() && value) {
      parsed.error = "option '--" + std::string(name) + "' takes no value";
      return parsed;
    }
    if (!spec->value_name.empty() && !value) {
      if (i + 1 >= arguments.size()) {
        parsed.error = "option '--" + std::string(name) + "' needs a value (" +
                       std::string(spec->value_name) + ")";
        return parsed;
      }
      // Advancing i consumes the value, so the loop does not go on to read it as an option.
      value = arguments[++i];
    }
    if (auto refused = spec->apply(parsed.options, value.value_or(""))) {
      parsed.error = "--" + std::string(name) + ": " + *refused;
      return parsed;
    }
  }
  return parsed;
}

std::string usage_line() { return "usage: stickworth [OPTION]...  (stickworth --help lists them)"; }

std::string help_text() {
  std::string text =
      "STICKWORTH - a casino craps table for the terminal.\n"
      "\n"
      "usage: stickworth [OPTION]...\n"
      "\n"
      "Started without options, it opens the table in this terminal, which must\n"
      "be at least 80 columns by 25 rows and show colours; a UTF-8 locale shows\n"
      "the lines of the layout and the dice best. You start with $500: pick bets\n"
      "from the menu with the arrow keys or F1-F9 and Enter, type your wager,\n"
      "and roll the dice. ? gives help, Esc walks away from the table.\n"
      "\n"
      "The help and message files (stikwrth.hlp, stikwrth.ind, stikwrth.eix,\n"
      "stikwrth.enc) are read from the current directory, from the program's\n"
      "directory, or from where the game was installed.\n"
      "\n"
      "Options:\n";
  for (const OptionSpec& spec : option_table()) {
    std::string left = "  --" + std::string(spec.name);
    if (!spec.value_name.empty()) left += "=" + std::string(spec.value_name);
    // Descriptions start in column 22: "  --help" is 8 characters and gets 14 spaces, while a left
    // part of 22 or more puts its description on the next line.
    if (left.size() < 22)
      left.resize(22, ' ');
    else
      left += "\n" + std::string(22, ' ');
    text += left + std::string(spec.description) + "\n";
  }
  return text;
}

}  // namespace stickworth

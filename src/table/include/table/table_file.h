// A table file: a rule set of the player's own, written in TOML. Every key
// is optional; one left out takes its value from the built-in set its base
// key names (classic when it names none). The keys are listed in the manual
// page, TABLE FILES.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "table/rule_set.h"

namespace stickworth {

// The rule set the file describes, or one line saying what is wrong with it
// and where: "house.toml:7: the minimum is above the maximum".
struct TableFileResult {
  std::optional<NamedRuleSet> table;
  std::string error;
};

// text is the file's contents, path its name as given (the messages name it,
// and a file without a name key is known by its name without ".toml").
TableFileResult read_table_file(std::string_view text, const std::string& path);

// The rule set written out as a table file, every key given, which
// read_table_file reads back to the same rules and name.
std::string table_file_text(const NamedRuleSet& table);

// --table's value: a built-in table's name, or else a table file, whose
// text read gives (or nothing, and why in problem).
using TableFileSource =
    std::function<std::optional<std::string>(const std::string& path, std::string& problem)>;
TableFileResult choose_table(const std::string& value, const TableFileSource& read);

}  // namespace stickworth

// The program's environment variables.
#pragma once

#include <optional>
#include <string>

namespace stickworth {

// The variable's value, or nothing when it is not set.
std::optional<std::string> environment_variable(const std::string& name);

// Whether the locale's character set, as LC_CTYPE has been set from the
// environment, is UTF-8.
bool locale_is_utf8();

// Whether the standard output is a terminal, and its locale's characters
// UTF-8 (LC_CTYPE taken from the environment here).
struct OutputTerminal {
  bool terminal = false;
  bool utf8 = false;
};
OutputTerminal standard_output_terminal();

}  // namespace stickworth

// Text that came from outside the program (the command line, a file, a
// script) as a line on a terminal may show it: a control byte in it could
// move the cursor, clear the screen or retitle the window of whoever reads
// it, and a text of megabytes would bury the line that names it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stickworth {

// Printable ASCII and whole UTF-8 characters beyond the controls stay;
// every other byte shows as '?'.
std::string printable(std::string_view text);

// The most of a text a message echoes, and of a script's own error.
constexpr std::size_t kMostEchoed = 200;
constexpr std::size_t kMostScriptError = 1000;

// text, or its first most bytes (never half a character) and "...".
std::string cut_short(std::string_view text, std::size_t most = kMostEchoed);

}  // namespace stickworth

/*
 * Asks the C library about the process's surroundings: its variables, its locale's codeset and its
 * standard output.
 */
#include "platform/environment.h"

#include <langinfo.h>
#include <unistd.h>

#include <cctype>
#include <clocale>
#include <cstdlib>

namespace stickworth {

std::optional<std::string> environment_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return value;
}

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) return false;
  std::string name;
  for (const char* p = codeset; *p; ++p) {
    // Spellings vary, so "UTF-8" and "utf8" both become "utf8" before the comparison.
    if (*p != '-' && *p != '_')
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return name == "utf8";
}

OutputTerminal standard_output_terminal() {
  OutputTerminal out;
  out.terminal = ::isatty(STDOUT_FILENO) == 1;
  if (out.terminal) {
    // Sets the process-wide locale that nl_langinfo reads, so it must come first; without a
    // terminal, utf8 stays false.
    std::setlocale(LC_CTYPE, "");
    out.utf8 = locale_is_utf8();
  }
  return out;
}

}  // namespace stickworth

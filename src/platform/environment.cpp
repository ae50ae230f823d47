/*
 * Copies a variable out of the process environment, keeping unset distinct from empty.
 */
#include "platform/environment.h"

#include <cstdlib>

namespace stickworth {

std::optional<std::string> environment_variable(const std::string& name) {
  const char* value = std::getenv(name.c_str());
  if (value == nullptr) return std::nullopt;
  return value;
}

}  // namespace stickworth

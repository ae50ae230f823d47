// The program's environment variables.
#pragma once

#include <optional>
#include <string>

namespace stickworth {

// The variable's value, or nothing when it is not set.
std::optional<std::string> environment_variable(const std::string& name);

}  // namespace stickworth

// Whether a transcript holds the expected lines in their order, others
// between them allowed: for tests of what the plain mode says.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace stickworth::testing {

// Fails naming the first expected line not found after the one before it.
inline ::testing::AssertionResult says_in_order(const std::vector<std::string>& lines,
                                                const std::vector<std::string>& expected) {
  auto at = lines.begin();
  for (const std::string& line : expected) {
    at = std::find(at, lines.end(), line);
    if (at == lines.end()) return ::testing::AssertionFailure() << "not said in order: " << line;
    ++at;
  }
  return ::testing::AssertionSuccess();
}

}  // namespace stickworth::testing

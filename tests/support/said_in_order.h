// What the plain mode said, and whether it holds the expected lines in their
// order, others between them allowed: for tests of what the plain mode says.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "game/narration.h"

namespace stickworth::testing {

// Keeps what the narration wrote, as the terminal would show it.
class LineRecord final : public LineOutput {
 public:
  void write_text(std::string_view text) override { written += text; }
  // The lines ended so far, and the open one at the end if any.
  std::vector<std::string> lines() const {
    std::vector<std::string> all;
    std::istringstream in(written);
    for (std::string line; std::getline(in, line);) all.push_back(line);
    return all;
  }
  std::string written;
};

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

// What the plain mode said, and whether it holds the expected lines in their
// order, others between them allowed: for tests of what the plain mode says.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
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

// A roll's summary as the line mode says it: "Seven, 3 and 4. Natural. ..."
inline bool is_summary(const std::string& line) {
  static const std::regex summary(
      "(Two|Three|Four|Five|Six|Seven|Eight|Nine|Ten|Eleven|Twelve), [1-6] and [1-6]\\.( .*)?");
  return std::regex_match(line, summary);
}

// The line brief says after a summary: the bets decided, the come bets
// moved.
inline bool is_bets_line(const std::string& line) {
  static const std::regex bets("(Won|Lost|Back) .*|(Come|Don't come) to the [0-9]+\\..*");
  return std::regex_match(line, bets);
}

}  // namespace stickworth::testing

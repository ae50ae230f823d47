// Names for the cases of parameterised suites, so that test lists are the same
// from run to run and a failure says which case failed in words.
#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace stickworth::testing {

// "point 5, 1 and 2" gives "Point5_1And2": each word capitalised, everything
// but letters and digits dropped, and an underscore kept only where two
// numbers would otherwise run together.
inline std::string name_from_words(std::string_view words) {
  std::string name;
  bool word_start = true;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c)) == 0) {
      word_start = true;
      continue;
    }
    const bool digit = std::isdigit(static_cast<unsigned char>(c)) != 0;
    if (word_start && digit && !name.empty() &&
        std::isdigit(static_cast<unsigned char>(name.back())) != 0)
      name += '_';
    name += word_start ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
    word_start = false;
  }
  return name.empty() ? "Empty" : name;
}

// The name generator of every parameterised suite: the case's own name when it
// has one, otherwise the words its PrintTo writes.
struct CaseName {
  template <class Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
    if constexpr (requires { info.param.name; })
      return name_from_words(info.param.name);
    else
      return name_from_words(::testing::PrintToString(info.param));
  }
};

}  // namespace stickworth::testing

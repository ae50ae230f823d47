#include "options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace stickworth {
namespace {

ParsedOptions parse(std::vector<std::string_view> arguments) { return parse_options(arguments); }

TEST(OptionsTest, NoArgumentsAskForNothing) {
  const ParsedOptions parsed = parse({});
  EXPECT_FALSE(parsed.error);
  EXPECT_FALSE(parsed.options.show_help);
  EXPECT_FALSE(parsed.options.show_version);
}

TEST(OptionsTest, FlagsAreRecognised) {
  EXPECT_TRUE(parse({"--help"}).options.show_help);
  EXPECT_TRUE(parse({"--version"}).options.show_version);
}

struct RefusedCase {
  std::vector<std::string_view> arguments;
  std::string error;
};

TEST(OptionsTest, RefusalsSayWhatWasWrong) {
  const RefusedCase cases[] = {
      {{"play"}, "unknown argument 'play'"},
      {{"-h"}, "unknown argument '-h'"},
      {{"--"}, "unknown argument '--'"},
      {{"--colour"}, "unknown option '--colour'"},
      {{"--help=yes"}, "option '--help' takes no value"},
  };
  for (const RefusedCase& c : cases) {
    const ParsedOptions parsed = parse(c.arguments);
    ASSERT_TRUE(parsed.error) << c.error;
    EXPECT_EQ(*parsed.error, c.error);
  }
}

TEST(OptionsTest, HelpListsEveryOption) {
  const std::string text = help_text();
  EXPECT_NE(text.find("  --help "), std::string::npos);
  EXPECT_NE(text.find("  --version "), std::string::npos);
}

}  // namespace
}  // namespace stickworth

// The simulator's JSON: strings a strict parser takes whatever bytes they
// carry, and a reader that gives back exactly what was written and refuses
// what is not JSON.
#include <gtest/gtest.h>

#include <string>

#include "simulator/json_text.h"

namespace stickworth {
namespace {

// Escaping is compared with hand-written output, then writer and reader are run back to back on
// single bytes, and last the reader alone gets documents it must accept or refuse. The table and
// the round trip share one replacement string. Where a parse should succeed, the tests assert that
// no error is set before they read the value.
struct EscapeCase {
  const char* name;
  std::string text;
  std::string json;
};

void PrintTo(const EscapeCase& c, std::ostream* os) { *os << c.name; }

class JsonString : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonString, IsEscapedForAStrictParser) {
  EXPECT_EQ(json_string(GetParam().text), GetParam().json);
}

// U+FFFD in UTF-8. It is expected once per bad byte, not once per bad sequence: the three bytes ED
// A0 80 become three of these.
const std::string kReplacement = "\xef\xbf\xbd";

// The explicit lengths keep embedded zero bytes; without the 3, "a\0b" would end after the a. F4
// 90 80 80 would decode to 0x110000, one past the last code point.
INSTANTIATE_TEST_SUITE_P(
    Texts, JsonString,
    ::testing::Values(
        EscapeCase{"Plain", "pass 10; field 5", "\"pass 10; field 5\""},
        EscapeCase{"TabAndLineEnds", "pass 10;\tfield 5\r\n", "\"pass 10;\\tfield 5\\r\\n\""},
        EscapeCase{"OtherControls", std::string("\x01\x1f\x7f\b\f", 5),
                   "\"\\u0001\\u001f\\u007f\\b\\f\""},
        EscapeCase{"Nul", std::string("a\0b", 3), "\"a\\u0000b\""},
        EscapeCase{"QuoteAndBackslash", "\"\\", "\"\\\"\\\\\""},
        EscapeCase{"UnicodeKept", "\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2",
                   "\"\xc3\xa9\xe2\x82\xac\xf0\x9f\x8e\xb2\""},
        EscapeCase{"StrayByte", "a\xffz", "\"a" + kReplacement + "z\""},
        EscapeCase{"EncodedSurrogate", "\xed\xa0\x80",
                   "\"" + kReplacement + kReplacement + kReplacement + "\""},
        EscapeCase{"Overlong", "\xc0\xaf", "\"" + kReplacement + kReplacement + "\""},
        EscapeCase{"CutSequence", "\xe2\x82", "\"" + kReplacement + kReplacement + "\""},
        EscapeCase{"PastTheLastCode", "\xf4\x90\x80\x80",
                   "\"" + kReplacement + kReplacement + kReplacement + kReplacement + "\""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(JsonRoundTrip, EveryByteComesBackOrIsReplaced) {
  for (int byte = 0; byte < 256; ++byte) {
    const std::string text = "x" + std::string(1, static_cast<char>(byte)) + "y";
    const ParsedJson parsed = parse_json(json_string(text));
    ASSERT_FALSE(parsed.error) << byte << ": " << *parsed.error;
    // From 0x80 up, a lone byte followed by y is never complete UTF-8, so even a valid lead byte
    // such as 0xC3 is replaced.
    const std::string expected = byte < 0x80 ? text : "x" + kReplacement + "y";
    EXPECT_EQ(parsed.value.text, expected) << byte;
  }
}

TEST(JsonReader, GivesBackIntegersOfAnySizeAsWritten) {
  const ParsedJson parsed = parse_json(
      R"({"a": [1, -20, 123456789012345678901234567890], "b": {"c": "d\u00e9\ud83c\udfb2"}})");
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const JsonValue* a = parsed.value.member("a");
  ASSERT_NE(a, nullptr);
  ASSERT_EQ(a->items.size(), 3u);
  // Thirty digits overflow 64 bits, so numbers are compared as text.
  EXPECT_EQ(a->items[2].text, "123456789012345678901234567890");
  EXPECT_EQ(a->items[1].text, "-20");
  EXPECT_EQ(parsed.value.member("b")->member("c")->text, "d\xc3\xa9\xf0\x9f\x8e\xb2");
}

class NotJson : public ::testing::TestWithParam<const char*> {};

TEST_P(NotJson, IsRefusedWithWhereAndWhat) {
  const ParsedJson parsed = parse_json(GetParam());
  ASSERT_TRUE(parsed.error) << GetParam();
  // Searching backwards from position 0 can match only at the start, making this a prefix check.
  EXPECT_EQ(parsed.error->rfind("not JSON at byte ", 0), 0u) << *parsed.error;
}

// Repeated keys are refused even when apart, nested or equal in value.
INSTANTIATE_TEST_SUITE_P(
    Documents, NotJson,
    ::testing::Values(
        "", "{", "{\"a\": 1,}", "{\"a\" 1}", "[1 2]", "01", "1.", "-", "\"cut", "\"a\tb\"",
        "\"\\x\"", "\"\\udc00\"", "\"\\ud83c\"", "\"\xff\"", "{} {}", "tru",
        "{\"a\": 1, \"b\": 2, \"a\": 3}", "{\"a\": {\"b\": 1, \"b\": 1}}",
        "[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]"));

}  // namespace
}  // namespace stickworth

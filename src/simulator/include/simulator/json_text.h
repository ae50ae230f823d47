// JSON text as the simulator writes it (its report, its shard files) and
// reads it back (shard files): strings escaped for a strict parser, and a
// small reader for the documents it writes itself.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stickworth {

// text as a JSON string, quotes included: control characters escaped, valid
// UTF-8 kept, and each byte that is not part of valid UTF-8 (a stray byte,
// an overlong form, an encoded surrogate) written as U+FFFD, so the result
// is always valid UTF-8 and never holds a lone surrogate.
std::string json_string(std::string_view text);

// A parsed JSON value. Numbers are kept as their text, so integers of any
// size come back exactly.
struct JsonValue {
  enum class Kind { kNull, kBool, kNumber, kString, kArray, kObject };
  Kind kind = Kind::kNull;
  bool boolean = false;
  std::string text;  // a number's digits or a string's characters
  std::vector<JsonValue> items;
  std::vector<std::pair<std::string, JsonValue>> members;  // in the order written

  const JsonValue* member(std::string_view name) const;
};

struct ParsedJson {
  JsonValue value;
  std::optional<std::string> error;  // where and what, when the text is not JSON
};

ParsedJson parse_json(std::string_view text);

}  // namespace stickworth

/*
 * Reads JSON text into a tree of JsonValue, and writes plain text as a JSON string literal.
 * parse_json runs a Reader, which moves one cursor forward over the text by recursive descent:
 * value() picks the rule from the first character, and object() and array() call value() again for
 * what they hold. A step that fails stores its message through fail() and returns false, and its
 * callers pass the false up to document(). Both directions judge UTF-8 with utf8_length, but the
 * reader refuses bad bytes where json_string replaces them.
 */
#include "simulator/json_text.h"

#include <cstdio>
#include <set>

namespace stickworth {

namespace {

constexpr const char* kReplacement = "\xef\xbf\xbd";  // U+FFFD in UTF-8

// The length of the valid UTF-8 sequence at the start of text, or 0.
std::size_t utf8_length(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  // The first byte is read before any size check, so text must not be empty; both callers see to
  // that.
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  std::size_t length = 0;
  unsigned char low = 0x80;  // the second byte's range, narrowed where the lead forbids
  unsigned char high = 0xbf;
  // 0xc0 and 0xc1 could only start overlong forms and 0x80 to 0xbf only continue a sequence, so
  // these fall through to 0.
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    // For example e0 9f bf would decode to 0x7ff, which fits in two bytes.
    if (lead == 0xe0) low = 0xa0;   // overlong
    if (lead == 0xed) high = 0x9f;  // a surrogate
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;   // overlong
    if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
  } else {
    return 0;
  }
  // Must come before byte(1) is read: a sequence cut off by the end of the text counts as invalid.
  if (text.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

// Takes a code point up to 0x10ffff that is no surrogate, which escape() makes sure of; nothing is
// checked here. For example 0xe9 becomes c3 a9.
void append_utf8(std::string& out, std::uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xc0 | (code >> 6));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else if (code < 0x10000) {
    out += static_cast<char>(0xe0 | (code >> 12));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (code >> 18));
    out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (code & 0x3f));
  }
}

// Good for one document, since neither the cursor nor the error is ever reset. It only views the
// text, which must outlive it. at_ never passes text_.size(), so substr(at_) cannot throw.
class Reader {
 public:
  explicit Reader(std::string_view text) : text_(text) {}

  ParsedJson document() {
    ParsedJson parsed;
    skip_space();
    // On failure the value may be partly filled, so the error has to be looked at first.
    if (!value(parsed.value, 0)) {
      parsed.error = error_;
      return parsed;
    }
    skip_space();
    if (at_ < text_.size()) {
      fail("text after the end of the document");
      parsed.error = error_;
    }
    return parsed;
  }

 private:
  // Deeper than any document the simulator writes; a deeper one is refused
  // rather than followed down the stack.
  static constexpr int kMostDepth = 32;

  // Keeps the first message only, so a caller may fail again without hiding the more exact cause.
  // Positions count from 1, and the false returned lets callers write "return fail(...)".
  bool fail(const std::string& what) {
    if (error_.empty()) error_ = "not JSON at byte " + std::to_string(at_ + 1) + ": " + what;
    return false;
  }

  void skip_space() {
    while (at_ < text_.size() &&
           (text_[at_] == ' ' || text_[at_] == '\t' || text_[at_] == '\n' || text_[at_] == '\r')) {
      ++at_;
    }
  }

  // Moves only on a match, which lets callers use it to try optional characters.
  bool take(char c) {
    if (at_ < text_.size() && text_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }

  bool word(std::string_view w) {
    if (text_.substr(at_, w.size()) != w) return fail("an unknown word");
    at_ += w.size();
    return true;
  }

  bool value(JsonValue& v, int depth) {
    // The outermost value has depth 0, so 33 values may sit inside one another before the next is
    // refused.
    if (depth > kMostDepth) return fail("nested too deep");
    if (at_ >= text_.size()) return fail("the text ends where a value should be");
    switch (text_[at_]) {
      case '{':
        v.kind = JsonValue::Kind::kObject;
        return object(v, depth);
      case '[':
        v.kind = JsonValue::Kind::kArray;
        return array(v, depth);
      case '"':
        v.kind = JsonValue::Kind::kString;
        return string(v.text);
      case 't':
        v.kind = JsonValue::Kind::kBool;
        v.boolean = true;
        return word("true");
      case 'f':
        v.kind = JsonValue::Kind::kBool;
        return word("false");
      case 'n':
        // Sets no kind, so v keeps the one it was made with; v must therefore be fresh.
        return word("null");
      default:
        // Any other character ends up here too, and number() refuses it as "not a value". A number
        // is kept as written, so no digit is lost to rounding.
        v.kind = JsonValue::Kind::kNumber;
        return number(v.text);
    }
  }

  // A member named twice is refused: a reader that took the first and one
  // that took the last would read two different documents.
  bool object(JsonValue& v, int depth) {
    ++at_;
    skip_space();
    if (take('}')) return true;
    std::set<std::string> names;
    for (;;) {
      skip_space();
      std::string name;
      if (at_ >= text_.size() || text_[at_] != '"') return fail("a member without a name");
      const std::size_t name_at = at_;
      if (!string(name)) return false;
      if (!names.insert(name).second) {
        // string() has moved past the name; going back makes the error point at the opening quote
        // of the repeated one.
        at_ = name_at;
        return fail("a member named twice");
      }
      skip_space();
      if (!take(':')) return fail("no ':' after a member's name");
      skip_space();
      // The member is added first and its value then read in place, so nothing is copied
      // afterwards.
      v.members.emplace_back(std::move(name), JsonValue{});
      if (!value(v.members.back().second, depth + 1)) return false;
      skip_space();
      if (take('}')) return true;
      // After a comma the loop demands another name, so {"a":1,} is refused.
      if (!take(',')) return fail("no ',' or '}' after a member");
    }
  }

  bool array(JsonValue& v, int depth) {
    ++at_;
    skip_space();
    if (take(']')) return true;
    for (;;) {
      skip_space();
      v.items.emplace_back();
      if (!value(v.items.back(), depth + 1)) return false;
      skip_space();
      if (take(']')) return true;
      if (!take(',')) return fail("no ',' or ']' after an item");
    }
  }

  // Reports no error itself: the caller knows which part of the number lacks its digits.
  bool digits() {
    const std::size_t start = at_;
    while (at_ < text_.size() && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
    return at_ > start;
  }

  bool number(std::string& out) {
    const std::size_t start = at_;
    take('-');
    // After a leading 0 no further digit is taken: in 012 the cursor stops at the 1, and the
    // caller then finds no comma, bracket or end there.
    if (take('0')) {
      // no leading zeros
    } else if (!digits()) {
      return fail("not a value");
    }
    if (take('.') && !digits()) return fail("a number with no digits after its point");
    if (take('e') || take('E')) {
      if (!take('+')) take('-');
      if (!digits()) return fail("a number with no digits in its exponent");
    }
    out = std::string(text_.substr(start, at_ - start));
    return true;
  }

  bool hex4(std::uint32_t& code) {
    // Checked once for all four digits, as the loop reads without looking at the end.
    if (at_ + 4 > text_.size()) return fail("a cut \\u escape");
    code = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[at_++];
      code <<= 4;
      if (c >= '0' && c <= '9') {
        code |= static_cast<std::uint32_t>(c - '0');
      } else if (c >= 'a' && c <= 'f') {
        code |= static_cast<std::uint32_t>(c - 'a' + 10);
      } else if (c >= 'A' && c <= 'F') {
        code |= static_cast<std::uint32_t>(c - 'A' + 10);
      } else {
        return fail("a \\u escape with a character that is not hexadecimal");
      }
    }
    return true;
  }

  // Expects the cursor just after the backslash.
  bool escape(std::string& out) {
    if (at_ >= text_.size()) return fail("a string cut after '\\'");
    const char c = text_[at_++];
    switch (c) {
      case '"':
      case '\\':
      case '/':
        out += c;
        return true;
      case 'b':
        out += '\b';
        return true;
      case 'f':
        out += '\f';
        return true;
      case 'n':
        out += '\n';
        return true;
      case 'r':
        out += '\r';
        return true;
      case 't':
        out += '\t';
        return true;
      case 'u':
        break;
      default:
        return fail("an unknown escape");
    }
    std::uint32_t code = 0;
    if (!hex4(code)) return false;
    if (code >= 0xdc00 && code <= 0xdfff) return fail("a lone low surrogate");
    if (code >= 0xd800 && code <= 0xdbff) {
      std::uint32_t low = 0;
      if (!take('\\') || !take('u') || !hex4(low) || low < 0xdc00 || low > 0xdfff) {
        return fail("a high surrogate without its low one");
      }
      code = 0x10000 + ((code - 0xd800) << 10) + (low - 0xdc00);
    }
    append_utf8(out, code);
    return true;
  }

  // Expects the cursor on the opening quote and appends to out, so out should start empty.
  bool string(std::string& out) {
    ++at_;
    for (;;) {
      if (at_ >= text_.size()) return fail("a string that does not end");
      const unsigned char c = static_cast<unsigned char>(text_[at_]);
      if (c == '"') {
        ++at_;
        return true;
      }
      if (c < 0x20) return fail("a control character in a string");
      if (c == '\\') {
        ++at_;
        if (!escape(out)) return false;
        continue;
      }
      const std::size_t length = utf8_length(text_.substr(at_));
      if (length == 0) return fail("a string that is not UTF-8");
      out += text_.substr(at_, length);
      at_ += length;
    }
  }

  std::string_view text_;
  std::size_t at_ = 0;
  std::string error_;
};

}  // namespace

std::string json_string(std::string_view text) {
  std::string out = "\"";
  while (!text.empty()) {
    const unsigned char c = static_cast<unsigned char>(text[0]);
    // How many bytes this turn consumes; only a longer UTF-8 sequence raises it.
    std::size_t used = 1;
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20 || c == 0x7f) {
          // Six characters and the closing zero fit.
          char escaped[8];
          std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
          out += escaped;
        } else if (const std::size_t length = utf8_length(text); length > 0) {
          out += text.substr(0, length);
          used = length;
        } else {
          // One replacement for each bad byte: used stays 1, so reading resumes at the very next
          // byte.
          out += kReplacement;
        }
    }
    text.remove_prefix(used);
  }
  return out + "\"";
}

// A linear search that gives null when no member has the name. The pointer leads into this value
// and holds only while members is left unchanged.
const JsonValue* JsonValue::member(std::string_view name) const {
  for (const auto& [key, value] : members) {
    if (key == name) return &value;
  }
  return nullptr;
}

ParsedJson parse_json(std::string_view text) { return Reader(text).document(); }

}  // namespace stickworth

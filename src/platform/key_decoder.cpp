#include "platform/key_decoder.h"

#include "platform/code_page_437.h"

namespace stickworth {

namespace {

std::string extended(int scan_code) { return std::string{'\0', static_cast<char>(scan_code)}; }

bool is_parameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3f; }
bool is_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2f; }
bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7e; }

// No key sequence is this long; something that is has lost its final byte.
constexpr std::size_t kLongestSequence = 32;

// The final letters shared by the CSI and SS3 forms: ESC [ A and ESC O A
// are both Up, ESC [ 1;5 P and ESC O P both F1.
int scan_of_final_letter(std::uint8_t final_byte) {
  switch (final_byte) {
    case 'A':
      return scan::kUp;
    case 'B':
      return scan::kDown;
    case 'C':
      return scan::kRight;
    case 'D':
      return scan::kLeft;
    case 'H':
      return scan::kHome;
    case 'F':
      return scan::kEnd;
    case 'P':
    case 'Q':
    case 'R':
    case 'S':
      return scan::kF1 + (final_byte - 'P');
    case 'Z':
      return scan::kShiftTab;
    default:
      return 0;
  }
}

// ESC [ n ~ as xterm, rxvt and the Linux console send it.
int scan_of_tilde_number(int n) {
  switch (n) {
    case 1:
    case 7:
      return scan::kHome;
    case 2:
      return scan::kInsert;
    case 3:
      return scan::kDelete;
    case 4:
    case 8:
      return scan::kEnd;
    case 5:
      return scan::kPageUp;
    case 6:
      return scan::kPageDown;
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
      return scan::kF1 + (n - 11);
    case 17:
    case 18:
    case 19:
    case 20:
    case 21:
      return scan::kF1 + 5 + (n - 17);
    case 23:
      return scan::kF11;
    case 24:
      return scan::kF12;
    default:
      return 0;  // paste brackets (200, 201) and keys the PC never had
  }
}

// The keypad in application mode (ESC O p is its 0, ESC O M its Enter).
std::optional<std::string> keypad_key(std::uint8_t final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y')
    return std::string(1, static_cast<char>('0' + final_byte - 'p'));
  switch (final_byte) {
    case 'M':
      return std::string("\r");
    case 'j':
      return std::string("*");
    case 'k':
      return std::string("+");
    case 'l':
      return std::string(",");
    case 'm':
      return std::string("-");
    case 'n':
      return std::string(".");
    case 'o':
      return std::string("/");
    case 'X':
      return std::string("=");
    default:
      return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes, Millis arrived) {
  for (char c : bytes) bytes_.push_back(Byte{static_cast<std::uint8_t>(c), arrived});
}

std::optional<Millis> KeyDecoder::deadline() const {
  if (bytes_.empty()) return std::nullopt;
  return bytes_.front().arrived + kEscapeWait;
}

std::optional<std::string> KeyDecoder::next_key(Millis now) {
  while (!bytes_.empty()) {
    const std::uint8_t first = at(0);
    std::string key;
    std::size_t length = 1;
    Parse parse = Parse::kKey;
    if (first == 0x1b) {
      parse = parse_escape(key, length);
    } else if (first >= 0x80 && utf8_) {
      parse = parse_utf8(key, length);
    } else if (first == '\r' || first == '\n') {
      key = "\r";  // Enter, whether the terminal sends CR or LF
    } else if (first == 0x7f || first == 0x08) {
      key = "\b";  // Backspace, whichever of the two codes the terminal uses
    } else if (first == 0) {
      parse = Parse::kDropped;  // would read as the start of an extended key
    } else if (first >= 0x80) {
      const auto pc = cp437_from_unicode(first);  // ISO 8859-1 is Unicode's first 256
      if (pc) key = std::string(1, static_cast<char>(*pc));
      parse = pc ? Parse::kKey : Parse::kDropped;
    } else {
      key = std::string(1, static_cast<char>(first));
    }

    if (parse == Parse::kIncomplete) {
      if (now < bytes_.front().arrived + kEscapeWait) return std::nullopt;
      // Nothing more came: an Esc on its own is the Esc key, a broken
      // character is thrown away.
      bytes_.pop_front();
      if (first == 0x1b) return std::string("\x1b");
      continue;
    }
    bytes_.erase(bytes_.begin(), bytes_.begin() + static_cast<std::ptrdiff_t>(length));
    if (parse == Parse::kKey) return key;
  }
  return std::nullopt;
}

KeyDecoder::Parse KeyDecoder::parse_escape(std::string& key, std::size_t& length) const {
  const std::size_t size = bytes_.size();
  if (size < 2) return Parse::kIncomplete;
  const std::uint8_t introducer = at(1);
  if (introducer != '[' && introducer != 'O') {
    // Esc followed by a key (Alt held down, or two keys typed together):
    // the Esc now, the key after it on the next call.
    key = "\x1b";
    length = 1;
    return Parse::kKey;
  }
  if (size < 3) return Parse::kIncomplete;

  // The Linux console's F1-F5: ESC [ [ A to ESC [ [ E.
  if (introducer == '[' && at(2) == '[') {
    if (size < 4) return Parse::kIncomplete;
    length = 4;
    if (at(3) < 'A' || at(3) > 'E') return Parse::kDropped;
    key = extended(scan::kF1 + (at(3) - 'A'));
    return Parse::kKey;
  }

  // ESC [ or ESC O, parameters, intermediates, one final byte.
  std::size_t i = 2;
  int first_number = 0;
  bool in_first_number = true;
  bool plain_parameters = true;  // digits and ';' only: no private leader such as '?' or '<'
  for (; i < size && is_parameter(at(i)); ++i) {
    const std::uint8_t b = at(i);
    if (b >= '0' && b <= '9') {
      if (in_first_number && first_number < 1000) first_number = first_number * 10 + (b - '0');
    } else if (b == ';' || b == ':') {
      in_first_number = false;
    } else {
      plain_parameters = false;
    }
  }
  bool intermediates = false;
  for (; i < size && is_intermediate(at(i)); ++i) intermediates = true;
  if (i == size) {
    if (size < kLongestSequence) return Parse::kIncomplete;
    length = size;
    return Parse::kDropped;
  }
  if (!is_final(at(i))) {
    // A broken sequence: drop what was read of it and decode the rest afresh.
    length = i;
    return Parse::kDropped;
  }
  const std::uint8_t final_byte = at(i);
  length = i + 1;
  if (!plain_parameters || intermediates) return Parse::kDropped;

  if (introducer == 'O') {
    if (const int code = scan_of_final_letter(final_byte); code != 0 && final_byte != 'Z') {
      key = extended(code);
      return Parse::kKey;
    }
    if (auto pad = keypad_key(final_byte)) {
      key = *pad;
      return Parse::kKey;
    }
    return Parse::kDropped;
  }
  const int code =
      final_byte == '~' ? scan_of_tilde_number(first_number) : scan_of_final_letter(final_byte);
  if (code == 0) return Parse::kDropped;  // focus reports, cursor reports, unknown keys
  key = extended(code);
  return Parse::kKey;
}

KeyDecoder::Parse KeyDecoder::parse_utf8(std::string& key, std::size_t& length) const {
  const std::uint8_t lead = at(0);
  std::size_t needed = 0;
  char32_t c = 0;
  if (lead >= 0xc2 && lead <= 0xdf) {
    needed = 2;
    c = lead & 0x1f;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    needed = 3;
    c = lead & 0x0f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    needed = 4;
    c = lead & 0x07;
  } else {
    length = 1;  // not a lead byte at all
    return Parse::kDropped;
  }
  for (std::size_t i = 1; i < needed; ++i) {
    if (i >= bytes_.size()) return Parse::kIncomplete;
    if ((at(i) & 0xc0) != 0x80) {
      length = i;  // cut short; what follows is decoded on its own
      return Parse::kDropped;
    }
    c = (c << 6) | (at(i) & 0x3f);
  }
  length = needed;
  const auto pc = cp437_from_unicode(c);
  if (!pc) return Parse::kDropped;
  key = std::string(1, static_cast<char>(*pc));
  return Parse::kKey;
}

}  // namespace stickworth

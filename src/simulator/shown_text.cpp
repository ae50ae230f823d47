#include "simulator/shown_text.h"

namespace stickworth {

namespace {

// The length of the UTF-8 character at text[i] when it is whole, shortest
// and no control (C2 80 to C2 9F are the C1 controls); 0 otherwise.
std::size_t whole_character(std::string_view text, std::size_t i) {
  const auto byte = static_cast<unsigned char>(text[i]);
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;
  if (byte == 0xc2) {
    length = 2, low = 0xa0;
  } else if (byte > 0xc2 && byte <= 0xdf) {
    length = 2;
  } else if (byte >= 0xe0 && byte <= 0xef) {
    length = 3, low = byte == 0xe0 ? 0xa0 : 0x80, high = byte == 0xed ? 0x9f : 0xbf;
  } else if (byte >= 0xf0 && byte <= 0xf4) {
    length = 4, low = byte == 0xf0 ? 0x90 : 0x80, high = byte == 0xf4 ? 0x8f : 0xbf;
  }
  bool whole = length > 0 && i + length <= text.size();
  for (std::size_t k = 1; whole && k < length; ++k) {
    const auto next = static_cast<unsigned char>(text[i + k]);
    whole = k == 1 ? next >= low && next <= high : next >= 0x80 && next <= 0xbf;
  }
  return whole ? length : 0;
}

}  // namespace

std::string printable(std::string_view text) {
  std::string shown;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7f) {
      shown += text[i++];
    } else if (const std::size_t length = whole_character(text, i); length > 0) {
      shown.append(text.substr(i, length));
      i += length;
    } else {
      shown += '?';
      ++i;
    }
  }
  return shown;
}

std::string cut_short(std::string_view text, std::size_t most) {
  if (text.size() <= most) return std::string(text);
  std::size_t end = most;
  // Back to the first byte of the character the cut falls in.
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) --end;
  return std::string(text.substr(0, end)) + "...";
}

}  // namespace stickworth

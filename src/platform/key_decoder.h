// Turns the bytes a terminal sends into the game's keys: one character for
// an ordinary key, or "\0" and the PC scan code for a function or cursor key.
//
// Knows the sequences of xterm and its kin (CSI and SS3 forms, with or
// without modifiers), rxvt and the Linux console. A lone Esc cannot be told
// from the start of a sequence until a moment has passed with nothing after
// it, so time is an input here: the caller says when each byte arrived and
// when it asks, which keeps this unit free of any clock and testable.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "game/platform.h"

namespace stickworth {

// Scan codes of the PC keyboard for the keys a terminal can send.
namespace scan {
constexpr int kShiftTab = 15;
constexpr int kF1 = 59;  // F1-F10 are 59-68
constexpr int kHome = 71;
constexpr int kUp = 72;
constexpr int kPageUp = 73;
constexpr int kLeft = 75;
constexpr int kRight = 77;
constexpr int kEnd = 79;
constexpr int kDown = 80;
constexpr int kPageDown = 81;
constexpr int kInsert = 82;
constexpr int kDelete = 83;
constexpr int kF11 = 133;
constexpr int kF12 = 134;
}  // namespace scan

class KeyDecoder {
 public:
  // How long a lone Esc waits for the rest of a sequence. Terminals send a
  // sequence in one write, so anything that follows later was typed.
  static constexpr Millis kEscapeWait{40};

  // utf8: the terminal sends UTF-8, so characters beyond ASCII arrive as
  // several bytes and are turned back into the PC character set; otherwise
  // each byte above 127 is taken as ISO 8859-1.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(std::string_view bytes, Millis arrived);

  // The next key that is complete at `now`, in the order typed. Sequences
  // the game has no key for (focus reports, paste brackets, unknown
  // function keys) and characters outside the PC set are dropped.
  std::optional<std::string> next_key(Millis now);

  // When next_key will give a key without more bytes arriving: the moment
  // an unfinished sequence at the front is given up. Nothing when there is
  // none.
  std::optional<Millis> deadline() const;

  bool empty() const { return bytes_.empty(); }
  void clear() { bytes_.clear(); }

 private:
  struct Byte {
    std::uint8_t value;
    Millis arrived;
  };
  enum class Parse { kKey, kDropped, kIncomplete };

  Parse parse_escape(std::string& key, std::size_t& length) const;
  Parse parse_utf8(std::string& key, std::size_t& length) const;
  std::uint8_t at(std::size_t i) const { return bytes_[i].value; }

  bool utf8_;
  std::deque<Byte> bytes_;
};

}  // namespace stickworth

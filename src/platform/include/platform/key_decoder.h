// Turns the bytes a terminal sends into the game's keys (game/key.h), and
// into clicks, from the terminal's mouse reports.
//
// Knows the sequences of xterm and its kin (CSI and SS3 forms, with or
// without modifiers), rxvt and the Linux console. Everything else a
// terminal may send (replies to questions, paste brackets, focus reports,
// keys held with Alt, keys the PC never had) is taken in whole and dropped,
// whatever its length and however it is split across reads. A lone Esc
// cannot be told from the start of a sequence until a moment has passed
// with nothing after it, so time is an input here: the caller says when
// each byte arrived and when it asks, which keeps this unit free of any
// clock and testable.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "game/platform.h"

namespace stickworth {

// A press of the left mouse button at a position of the terminal, 1-based.
struct Click {
  int row = 0;
  int col = 0;
  bool operator==(const Click&) const = default;
};

// What the player did: typed a key, or clicked.
using Input = std::variant<Key, Click>;

class KeyDecoder {
 public:
  // How long a lone Esc waits for the rest of a sequence. Terminals send a
  // sequence in one write, but a slow link may split it; a key typed after
  // Esc comes later than this.
  static constexpr Millis kEscapeWait{100};
  // A sequence once begun waits this long for each of its next bytes; then
  // what came of it is dropped.
  static constexpr Millis kSequenceWait{500};
  // At most this many keys wait to be read, as in a PC's keyboard buffer;
  // one that comes while the buffer is full is lost.
  static constexpr std::size_t kTypeAhead = 15;

  // utf8: the terminal sends UTF-8, so characters beyond ASCII arrive as
  // several bytes and are turned back into the PC character set; otherwise
  // each byte above 127 is taken as ISO 8859-1.
  explicit KeyDecoder(bool utf8 = true) : utf8_(utf8) {}

  void feed(std::string_view bytes, Millis arrived);

  // The next key or click that is complete at `now`, in the order typed.
  std::optional<Input> next(Millis now);
  // When the one next() last gave arrived: the arrival of its last byte.
  Millis arrived() const { return given_arrived_; }

  // When next() will give something without more bytes arriving: the
  // moment the Esc or the unfinished sequence waiting is decided. Nothing
  // when there is none.
  std::optional<Millis> deadline() const;

  bool empty() const { return state_ == State::kGround && ready_.empty(); }
  void clear();

 private:
  enum class State {
    kGround,
    kEscape,         // Esc read, what it starts not yet known
    kCsi,            // Esc [ and parameters so far
    kLinuxFunction,  // Esc [ [: the Linux console's F1-F5
    kSs3,            // Esc O
    kString,         // Esc ] (OSC), Esc P (DCS) and their kin, to their end
    kStringEscape,   // an Esc inside a string: perhaps its end
    kOldMouse,       // Esc [ M and up to three bytes
    kUtf8,           // the lead byte of a character and some of the rest
  };
  static constexpr int kMostNumbers = 4;

  void expire(Millis now);
  void step(std::uint8_t b, Millis arrived);
  void ground(std::uint8_t b, Millis arrived);
  void start_sequence(State state);
  void finish_csi(std::uint8_t final_byte);
  void finish_ss3(std::uint8_t final_byte);
  void finish_utf8();
  void emit(Input input);
  void drop();

  bool utf8_;
  State state_ = State::kGround;
  Millis started_{0};  // when the Esc waiting alone came
  Millis last_{0};     // when the last byte of the unfinished sequence came
  bool alt_ = false;   // what is being decoded came with Alt (after an Esc): dropped

  // The parameters of a CSI or SS3 sequence: the numbers, how many, and
  // whether anything else came (a private leader, intermediates).
  int numbers_[kMostNumbers] = {};
  int number_count_ = 0;
  std::uint8_t leader_ = 0;  // '<', '=', '>' or '?' before the numbers
  bool unusual_ = false;

  std::uint8_t mouse_bytes_[3] = {};
  int mouse_count_ = 0;

  char32_t code_point_ = 0;
  int utf8_needed_ = 0;
  int utf8_have_ = 0;

  struct Ready {
    Input input;
    Millis arrived;
  };
  std::deque<Ready> ready_;
  Millis given_arrived_{0};
};

}  // namespace stickworth

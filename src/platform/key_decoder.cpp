#include "platform/key_decoder.h"

#include <algorithm>

#include "platform/code_page_437.h"

namespace stickworth {

namespace {

bool is_parameter(std::uint8_t b) { return b >= 0x30 && b <= 0x3f; }
bool is_intermediate(std::uint8_t b) { return b >= 0x20 && b <= 0x2f; }
bool is_final(std::uint8_t b) { return b >= 0x40 && b <= 0x7e; }

constexpr std::uint8_t kEscByte = 0x1b;
constexpr int kLargestNumber = 100000;  // longer runs of digits stay at this

// The modifier parameter xterm adds for Shift, Alt, Ctrl and Meta: 2 to 16.
bool is_modifier(int n) { return n >= 2 && n <= 16; }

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
std::optional<Key> keypad_key(std::uint8_t final_byte) {
  if (final_byte >= 'p' && final_byte <= 'y') return Key(static_cast<char>('0' + final_byte - 'p'));
  switch (final_byte) {
    case 'M':
      return key::kEnter;
    case 'j':
      return Key('*');
    case 'k':
      return Key('+');
    case 'l':
      return Key(',');
    case 'm':
      return Key('-');
    case 'n':
      return Key('.');
    case 'o':
      return Key('/');
    case 'X':
      return Key('=');
    default:
      return std::nullopt;
  }
}

}  // namespace

void KeyDecoder::clear() {
  state_ = State::kGround;
  alt_ = false;
  ready_.clear();
}

void KeyDecoder::feed(std::string_view bytes, Millis arrived) {
  for (const char c : bytes) {
    expire(arrived);
    step(static_cast<std::uint8_t>(c), arrived);
  }
}

std::optional<Input> KeyDecoder::next(Millis now) {
  expire(now);
  if (ready_.empty()) return std::nullopt;
  Input input = std::move(ready_.front().input);
  given_arrived_ = ready_.front().arrived;
  ready_.pop_front();
  return input;
}

std::optional<Millis> KeyDecoder::deadline() const {
  switch (state_) {
    case State::kGround:
      return std::nullopt;
    case State::kEscape:
      return started_ + kEscapeWait;
    default:
      return last_ + kSequenceWait;
  }
}

// Decides what waited too long: an Esc alone is the Esc key, a sequence
// that stopped short is dropped.
void KeyDecoder::expire(Millis now) {
  if (state_ == State::kEscape && now >= started_ + kEscapeWait) {
    state_ = State::kGround;
    emit(key::kEsc);
  } else if (state_ != State::kGround && state_ != State::kEscape && now >= last_ + kSequenceWait) {
    drop();
  }
}

void KeyDecoder::emit(Input input) {
  state_ = State::kGround;
  if (alt_) {
    alt_ = false;  // Alt with a key means nothing at the table
    return;
  }
  // The key came with the byte that finished it; a lone Esc, with itself.
  if (ready_.size() < kTypeAhead) ready_.push_back(Ready{std::move(input), last_});
}

void KeyDecoder::drop() {
  state_ = State::kGround;
  alt_ = false;
}

void KeyDecoder::start_sequence(State state) {
  state_ = state;
  number_count_ = 0;
  leader_ = 0;
  unusual_ = false;
  for (int& n : numbers_) n = 0;
  mouse_count_ = 0;
}

void KeyDecoder::step(std::uint8_t b, Millis arrived) {
  last_ = arrived;
  switch (state_) {
    case State::kGround:
      ground(b, arrived);
      return;

    case State::kEscape:
      switch (b) {
        case '[':
          start_sequence(State::kCsi);
          return;
        case 'O':
          start_sequence(State::kSs3);
          return;
        case ']':  // OSC
        case 'P':  // DCS
        case '_':  // APC
        case '^':  // PM
        case 'X':  // SOS
          start_sequence(State::kString);
          return;
        default:
          // Alt held with a key (Esc Esc included): whatever follows the
          // Esc is decoded, then dropped.
          alt_ = true;
          state_ = State::kGround;
          ground(b, arrived);
          return;
      }

    case State::kCsi:
      if (is_parameter(b)) {
        if (b >= '0' && b <= '9') {
          if (number_count_ == 0) number_count_ = 1;
          if (number_count_ <= kMostNumbers) {
            int& n = numbers_[number_count_ - 1];
            n = std::min(kLargestNumber, n * 10 + (b - '0'));
          }
        } else if (b == ';' || b == ':') {
          number_count_ = std::max(number_count_, 1) + 1;
          if (number_count_ > kMostNumbers) unusual_ = true;
        } else if (number_count_ == 0 && leader_ == 0) {
          leader_ = b;
        } else {
          unusual_ = true;
        }
        return;
      }
      if (b == '$' && number_count_ == 1 && leader_ == 0 && !unusual_) {
        finish_csi(b);  // rxvt ends its shifted keys here: ESC [ 3 $ is Shift+Delete
        return;
      }
      if (is_intermediate(b)) {
        unusual_ = true;
        return;
      }
      if (b == '[' && number_count_ == 0 && leader_ == 0 && !unusual_) {
        state_ = State::kLinuxFunction;
        return;
      }
      if (b == 'M' && number_count_ == 0 && leader_ == 0 && !unusual_) {
        state_ = State::kOldMouse;  // three bytes follow, whatever their values
        return;
      }
      if (is_final(b)) {
        finish_csi(b);
        return;
      }
      break;  // cut short by a byte no sequence holds

    case State::kLinuxFunction:
      if (b >= 'A' && b <= 'E') {
        emit(Key::extended(scan::kF1 + (b - 'A')));
      } else {
        drop();
      }
      return;

    case State::kSs3:
      if (b >= '0' && b <= '9') {
        if (number_count_ == 0) number_count_ = 1;
        int& n = numbers_[0];
        n = std::min(kLargestNumber, n * 10 + (b - '0'));
        return;
      }
      if (is_parameter(b) || is_intermediate(b)) {
        unusual_ = true;
        return;
      }
      if (is_final(b)) {
        finish_ss3(b);
        return;
      }
      break;

    case State::kString:
      if (b == 0x07) {
        drop();  // BEL ends it, as xterm accepts
      } else if (b == kEscByte) {
        state_ = State::kStringEscape;
      } else if (b == 0x18 || b == 0x1a) {
        drop();  // CAN and SUB cancel it
      }
      return;

    case State::kStringEscape:
      if (b == '\\') {
        drop();  // ST, its proper end
        return;
      }
      // The string ended without its terminator; the Esc starts anew.
      drop();
      started_ = arrived;
      state_ = State::kEscape;
      step(b, arrived);
      return;

    case State::kOldMouse:
      mouse_bytes_[mouse_count_++] = b;
      if (mouse_count_ == 3) {
        const int button = mouse_bytes_[0] - 32;
        const int col = mouse_bytes_[1] - 32;
        const int row = mouse_bytes_[2] - 32;
        // Button 0 pressed, without motion or wheel; 3 is a release.
        if ((button & ~(4 | 8 | 16)) == 0 && row >= 1 && col >= 1) {
          emit(Click{row, col});
        } else {
          drop();
        }
      }
      return;

    case State::kUtf8:
      if ((b & 0xc0) == 0x80) {
        code_point_ = (code_point_ << 6) | (b & 0x3f);
        if (++utf8_have_ == utf8_needed_) finish_utf8();
        return;
      }
      break;  // cut short; the byte is decoded on its own
  }
  // A sequence cut short by a byte it cannot hold: what was read of it is
  // dropped, and the byte is decoded afresh (an Esc starts a new sequence,
  // Enter is Enter).
  drop();
  ground(b, arrived);
}

void KeyDecoder::ground(std::uint8_t b, Millis arrived) {
  if (b == kEscByte) {
    state_ = State::kEscape;
    started_ = arrived;
  } else if (b >= 0x80 && utf8_) {
    code_point_ = 0;
    utf8_have_ = 1;
    if (b >= 0xc2 && b <= 0xdf) {
      utf8_needed_ = 2;
      code_point_ = b & 0x1f;
    } else if (b >= 0xe0 && b <= 0xef) {
      utf8_needed_ = 3;
      code_point_ = b & 0x0f;
    } else if (b >= 0xf0 && b <= 0xf4) {
      utf8_needed_ = 4;
      code_point_ = b & 0x07;
    } else {
      drop();  // not a lead byte at all
      return;
    }
    state_ = State::kUtf8;
  } else if (b == '\r' || b == '\n') {
    emit(key::kEnter);  // Enter, whether the terminal sends CR or LF
  } else if (b == 0x7f || b == 0x08) {
    emit(key::kBackspace);  // Backspace, whichever of the two codes the terminal uses
  } else if (b == 0) {
    drop();  // would read as the start of an extended key
  } else if (b >= 0x80) {
    // ISO 8859-1 is Unicode's first 256.
    if (const auto pc = cp437_from_unicode(b)) {
      emit(Key(static_cast<char>(*pc)));
    } else {
      drop();
    }
  } else {
    emit(Key(static_cast<char>(b)));
  }
}

void KeyDecoder::finish_utf8() {
  constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
  const char32_t c = code_point_;
  const bool valid = c >= kSmallest[utf8_needed_] && c <= 0x10ffff && (c < 0xd800 || c > 0xdfff);
  const auto pc = valid ? cp437_from_unicode(c) : std::nullopt;
  if (pc && *pc != 0) {
    emit(Key(static_cast<char>(*pc)));
  } else {
    drop();  // a character the PC set lacks, or a broken encoding
  }
}

void KeyDecoder::finish_csi(std::uint8_t final_byte) {
  if (leader_ == '<' && (final_byte == 'M' || final_byte == 'm') && number_count_ == 3 &&
      !unusual_) {
    // An SGR mouse report: button, column, row; M pressed, m released.
    const int button = numbers_[0];
    if (final_byte == 'M' && (button & ~(4 | 8 | 16)) == 0 && numbers_[1] >= 1 &&
        numbers_[2] >= 1) {
      emit(Click{numbers_[2], numbers_[1]});
      return;
    }
    drop();
    return;
  }
  if (leader_ != 0 || unusual_) {
    drop();  // replies to questions (device attributes, modes)
    return;
  }
  // Keys come plain (ESC [ A, ESC [ 15 ~) or with xterm's modifier
  // (ESC [ 1 ; 5 A, ESC [ 15 ; 5 ~); anything else with these final bytes
  // is not a key (a cursor position report ends in R like F3).
  const bool modified = number_count_ == 2 && is_modifier(numbers_[1]);
  int code = 0;
  if (final_byte == '~') {
    if (number_count_ == 1 || modified) code = scan_of_tilde_number(numbers_[0]);
  } else if (final_byte == '$' || final_byte == '^' || final_byte == '@') {
    // rxvt's Shift, Ctrl and Ctrl+Shift forms of ESC [ n ~.
    if (number_count_ == 1) code = scan_of_tilde_number(numbers_[0]);
  } else if (number_count_ == 0 || (modified && numbers_[0] == 1)) {
    code = scan_of_final_letter(final_byte);
  }
  if (code == 0) {
    drop();  // focus reports, paste brackets, keys the PC never had
    return;
  }
  emit(Key::extended(code));
}

void KeyDecoder::finish_ss3(std::uint8_t final_byte) {
  // Old xterms put the modifier alone before the final byte: ESC O 5 P.
  if (unusual_ || (number_count_ == 1 && !is_modifier(numbers_[0]))) {
    drop();
    return;
  }
  if (const int code = scan_of_final_letter(final_byte); code != 0 && final_byte != 'Z') {
    emit(Key::extended(code));
    return;
  }
  if (auto pad = keypad_key(final_byte)) {
    emit(*pad);
    return;
  }
  drop();
}

}  // namespace stickworth

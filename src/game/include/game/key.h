// The game's key form: an ordinary key is its character in the PC set; a
// function or cursor key is an extended key named by its PC scan code. The
// platform decodes whatever the terminal sends into this form, and the game
// compares keys with these constants, never with texts.
#pragma once

namespace stickworth {

class Key {
 public:
  constexpr Key() = default;  // no key: a wait that ended without one
  // An ordinary key is its character, so 'y' and key::kEnter compare alike.
  constexpr Key(char character)  // NOLINT(google-explicit-constructor)
      : kind_(Kind::kCharacter), code_(static_cast<unsigned char>(character)) {}
  Key(int) = delete;  // a number is either a character or a scan code: say which

  static constexpr Key extended(int scan_code) {
    Key key;
    key.kind_ = Kind::kExtended;
    key.code_ = static_cast<unsigned char>(scan_code);
    return key;
  }

  // A press of the left mouse button on the page shown, at its row and
  // column (1-based). Only the waits that answer a click take it; to every
  // other it is no key at all.
  static constexpr Key click(int row, int col) {
    Key key;
    key.kind_ = Kind::kClick;
    key.code_ = static_cast<unsigned char>(row);
    key.col_ = static_cast<unsigned char>(col);
    return key;
  }

  constexpr explicit operator bool() const { return kind_ != Kind::kNone; }
  constexpr bool is_click() const { return kind_ == Kind::kClick; }
  // Where a click was; 0 for a key.
  constexpr int click_row() const { return kind_ == Kind::kClick ? code_ : 0; }
  constexpr int click_col() const { return kind_ == Kind::kClick ? col_ : 0; }
  constexpr bool is_extended() const { return kind_ == Kind::kExtended; }
  // The character of an ordinary key; '\0' for an extended key or none.
  constexpr char character() const {
    return kind_ == Kind::kCharacter ? static_cast<char>(code_) : '\0';
  }
  // The scan code of an extended key; 0 for an ordinary key or none.
  constexpr int scan_code() const { return kind_ == Kind::kExtended ? code_ : 0; }

  constexpr bool operator==(const Key&) const = default;

 private:
  enum class Kind : unsigned char { kNone, kCharacter, kExtended, kClick };
  Kind kind_ = Kind::kNone;
  unsigned char code_ = 0;  // the character, the scan code, or a click's row
  unsigned char col_ = 0;   // a click's column
};

// Scan codes of the PC keyboard for the keys a terminal can send.
namespace scan {
constexpr int kShiftTab = 15;
constexpr int kF1 = 59;  // F1-F10 are 59-68
constexpr int kF10 = 68;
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

namespace key {
constexpr Key kEnter{'\r'};
constexpr Key kEsc{'\x1b'};
constexpr Key kBackspace{'\b'};
constexpr Key kUp = Key::extended(scan::kUp);
constexpr Key kDown = Key::extended(scan::kDown);
constexpr Key kLeft = Key::extended(scan::kLeft);
constexpr Key kRight = Key::extended(scan::kRight);
// F1-F10.
constexpr Key f(int n) { return Key::extended(scan::kF1 + n - 1); }
}  // namespace key

}  // namespace stickworth

// The tune notation is read leniently: a tune is only ever a sound, so a
// letter we do not know or a number out of range is passed over rather than
// allowed to stop the game. Every step of the reader consumes at least one
// character, so no input can make it loop.
//
// Pitch: note number n runs from 1 (octave 0, C) to 84 (octave 6, B), with
// n = 12 * octave + semitone + 1. Octave 4 begins at middle C, so its A
// (n = 58) is 440 Hz and every other note is an equal-tempered step away:
// o3 C is 130.81 Hz, o4 C 261.63 Hz.
#include "game/tune.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>

namespace stickworth {

namespace {

constexpr int kLowestNote = 1;
constexpr int kHighestNote = 84;
constexpr int kNoteOfA440 = 58;

double frequency_of(int note_number) {
  return 440.0 * std::pow(2.0, (note_number - kNoteOfA440) / 12.0);
}

class TuneReader {
 public:
  explicit TuneReader(std::string_view text) : text_(text) {}

  Tune read() {
    while (pos_ < text_.size()) step();
    return std::move(tune_);
  }

 private:
  char peek() const {
    return pos_ < text_.size()
               ? static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_])))
               : '\0';
  }

  // Digits saturate instead of overflowing: "t99999999999" is just too fast.
  std::optional<long> number() {
    if (!std::isdigit(static_cast<unsigned char>(peek()))) return std::nullopt;
    long value = 0;
    while (std::isdigit(static_cast<unsigned char>(peek()))) {
      value = std::min(value * 10 + (peek() - '0'), 1'000'000L);
      ++pos_;
    }
    return value;
  }

  int dots() {
    int count = 0;
    while (peek() == '.') {
      ++count;
      ++pos_;
    }
    return count;
  }

  // A length of n means 1/n of a whole note; each dot adds half of what the
  // previous step added (a dot 1.5 times, two dots 1.75 times).
  double seconds_of(int length, int dot_count) const {
    double quarter = 60.0 / tempo_;
    double base = quarter * 4.0 / length;
    double total = base;
    double extra = base / 2;
    for (int i = 0; i < dot_count; ++i) {
      total += extra;
      extra /= 2;
    }
    return total;
  }

  // A length after a note or rest counts when it is 1 to 64; otherwise the
  // default length stands.
  int own_length() {
    std::optional<long> n = number();
    if (n && *n >= 1 && *n <= 64) return static_cast<int>(*n);
    return default_length_;
  }

  void add(int note_number, int length, int dot_count) {
    double seconds = seconds_of(length, dot_count);
    if (note_number == 0) {
      tune_.notes.push_back({0, seconds, 0});
      return;
    }
    tune_.notes.push_back({frequency_of(note_number), seconds, seconds * articulation_});
  }

  void step() {
    char c = peek();
    ++pos_;
    switch (c) {
      case 'm':
        music_mode();
        return;
      case 't':
        if (auto n = number()) tempo_ = static_cast<int>(std::clamp(*n, 32L, 255L));
        return;
      case 'o':
        if (auto n = number()) octave_ = static_cast<int>(std::clamp(*n, 0L, 6L));
        return;
      case '<':
        octave_ = std::max(octave_ - 1, 0);
        return;
      case '>':
        octave_ = std::min(octave_ + 1, 6);
        return;
      case 'l':
        if (auto n = number()) default_length_ = static_cast<int>(std::clamp(*n, 1L, 64L));
        return;
      case 'n':
        note_by_number();
        return;
      case 'p': {
        int length = own_length();
        add(0, length, dots());
        return;
      }
      default:
        if (c >= 'a' && c <= 'g') named_note(c);
        // Anything else (blanks, stray signs, letters we do not know) is skipped.
        return;
    }
  }

  void music_mode() {
    switch (peek()) {
      case 'b':
        tune_.background = true;
        break;
      case 'f':
        tune_.background = false;
        break;
      case 's':
        articulation_ = 3.0 / 4.0;
        break;
      case 'n':
        articulation_ = 7.0 / 8.0;
        break;
      case 'l':
        articulation_ = 1.0;
        break;
      default:
        return;  // a lone "m": the next character is read on its own
    }
    ++pos_;
  }

  void named_note(char letter) {
    // Semitones of c d e f g a b above the octave's C.
    static constexpr int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    int semitone = kSemitone[letter - 'a'];
    char accidental = peek();
    if (accidental == '#' || accidental == '+') {
      ++semitone;
      ++pos_;
    } else if (accidental == '-') {
      --semitone;
      ++pos_;
    }
    int length = own_length();
    int dot_count = dots();
    // C flat of octave 0 and B sharp of octave 6 fall off the keyboard: keep the edge key.
    add(std::clamp(12 * octave_ + semitone + 1, kLowestNote, kHighestNote), length, dot_count);
  }

  void note_by_number() {
    std::optional<long> n = number();
    int dot_count = dots();
    if (!n || *n > kHighestNote) return;
    add(static_cast<int>(*n), default_length_, dot_count);
  }

  std::string_view text_;
  std::size_t pos_ = 0;
  Tune tune_;
  int tempo_ = 120;
  int octave_ = 4;
  int default_length_ = 4;
  double articulation_ = 7.0 / 8.0;
};

}  // namespace

Tune parse_tune(std::string_view text) { return TuneReader(text).read(); }

double Tune::total_seconds() const {
  double total = 0;
  for (const Note& note : notes) total += note.seconds;
  return total;
}

}  // namespace stickworth

// The compact music notation of the game's tunes, turned into notes.
#pragma once

#include <string_view>
#include <vector>

namespace stickworth {

// One note of a parsed tune. A rest has frequency 0.
struct Note {
  double frequency_hz = 0;
  double seconds = 0;           // the note's whole length, its silence included
  double sounding_seconds = 0;  // how much of it sounds (staccato cuts it short)
  bool operator==(const Note&) const = default;
};

struct Tune {
  bool background = false;  // the game goes on while it plays
  std::vector<Note> notes;
  double total_seconds() const;
};

Tune parse_tune(std::string_view text);

}  // namespace stickworth

// What the game needs of the machine it runs on. The game library only sees
// this interface; src/platform/ builds it on the terminal, the sound card and
// the clock, and the tests build it on a script.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "game/text_screen.h"

namespace stickworth {

using Millis = std::chrono::milliseconds;

struct LocalTime {
  int day = 1;     // day of the month, 1-31
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
};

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

// Thrown out of a wait when the player's terminal asks the program to end
// (a signal, a hang-up). The game holds no resources, so unwinding to main
// is always safe there.
struct QuitRequested {
  int signal_number = 0;
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Screen: make the terminal show this page. Called before every wait, so
  // what the game wrote is seen before it waits for a key or for time.
  virtual void show_page(const Page& page) = 0;

  // Keyboard. Keys are the game's own form: one character, or "\0" and a scan
  // code for function and cursor keys. read_key blocks until a key comes or
  // the timeout passes ("" then); no timeout means wait as long as it takes.
  virtual std::string read_key(std::optional<Millis> timeout) = 0;
  virtual void flush_keyboard() = 0;

  // Clock: a steady clock for pauses, and the local date and time.
  virtual Millis now() = 0;
  // Lets the time pass without touching the keyboard: typed keys stay queued.
  virtual void idle_for(Millis duration) = 0;
  virtual LocalTime local_time() = 0;

  // Sound. Both return at once; the game itself waits where a sound must be
  // heard in full before it goes on.
  virtual void tone(double frequency_hz, double seconds) = 0;
  virtual void play_tune(const Tune& tune) = 0;

  // Files: the whole content of one of the game's data files, read afresh on
  // every call; nothing when it is missing or unreadable.
  virtual std::optional<std::string> read_data_file(const std::string& name) = 0;
};

}  // namespace stickworth

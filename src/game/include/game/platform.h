// What the game needs of the machine it runs on. The game library only sees
// this interface; src/platform/ builds it on the terminal, the sound card and
// the clock, and the tests build it on a script.
#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "game/key.h"
#include "game/text_screen.h"
#include "game/tune.h"

namespace stickworth {

using Millis = std::chrono::milliseconds;

struct LocalTime {
  int day = 1;     // day of the month, 1-31
  int hour = 0;    // 0-23
  int minute = 0;  // 0-59
  int second = 0;  // 0-59
};

// One of the game's data files and the most bytes it may hold; a larger
// file is refused without being read.
struct DataFileWanted {
  std::string name;
  std::size_t max_bytes = 0;
};

// What reading a set of data files found. The files of a set are only ever
// taken together from one place, so that a text is never read with the index
// of another copy.
struct DataFileSet {
  enum class Problem {
    none,
    missing,     // files: those missing from the first place holding any of the set
    not_a_file,  // files: the one that is a directory, a device or the like
    too_large,   // files: the one larger than its max_bytes
    unreadable,  // files: the one that could not be opened or read
  };
  Problem problem = Problem::none;
  std::vector<std::string> files;
  std::vector<std::string> contents;  // one for each file asked for, when there is no problem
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

  // Keyboard, in the game's key form. read_key blocks until a key comes or
  // the timeout passes (no key then); no timeout means wait as long as it takes.
  virtual Key read_key(std::optional<Millis> timeout) = 0;
  // When the key read_key last gave was typed, on the clock of now(): one
  // typed ahead arrived before the wait that read it began.
  virtual Millis key_arrived() = 0;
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

  // Files: a set of the game's data files, read afresh on every call, all
  // from the first place that holds every one of them.
  virtual DataFileSet read_data_files(const std::vector<DataFileWanted>& files) = 0;
};

}  // namespace stickworth

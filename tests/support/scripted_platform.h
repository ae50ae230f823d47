// A platform made of a script, for running the game headless: keys that are
// typed at chosen moments of a virtual clock or whenever the game waits for
// one, pauses that cost nothing, sounds that are recorded, data files held
// in memory (all in one place, read within their limits), and random values
// chosen by the test.
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "game/platform.h"
#include "table/random_source.h"

namespace stickworth::testing {

// The script ran out of keys while the game waited for one.
struct ScriptExhausted : std::runtime_error {
  ScriptExhausted() : std::runtime_error("the game waits for a key the script does not have") {}
};

struct ToneCall {
  double frequency_hz;
  double seconds;
  Millis at;  // virtual time of the call
};

class ScriptedPlatform final : public Platform {
 public:
  // A key that arrives at a moment of the virtual clock.
  void type_at(Millis at, Key key);
  // Keys the player types when the game next waits for a key as long as it
  // takes (a question, the menu, the wager field): pauses never see them.
  void answer(Key key);
  void answer(std::initializer_list<Key> keys);
  void answer_text(const std::string& characters);  // one key per character
  std::size_t keys_left() const { return timed_.size() + answers_.size(); }

  void set_data_file(const std::string& name, std::string content) {
    files_[name] = std::move(content);
  }
  void remove_data_file(const std::string& name) { files_.erase(name); }
  void set_local_time(LocalTime time) { local_time_ = time; }
  void advance(Millis duration) { now_ += duration; }

  // What the game did.
  std::vector<ToneCall> tones;
  std::vector<Tune> tunes;
  std::vector<Millis> flushes;
  std::vector<Millis> idles;  // the length of every idle wait, in order
  int pages_shown = 0;
  std::function<void(const Page&)> on_show;  // sees every frame the terminal would
  // Runs whenever the game waits for a key as long as it takes: the player's
  // moments to act, when betting can have moved money but settlement cannot.
  std::function<void()> on_key_wait;
  Page last_shown{};
  std::vector<std::string> data_files_read;
  // When set, data files come from here instead of the ones held in memory.
  std::function<DataFileSet(const std::vector<DataFileWanted>&)> data_files_from;

  // Platform
  void show_page(const Page& page) override;
  Key read_key(std::optional<Millis> timeout) override;
  Millis key_arrived() override { return key_arrived_; }
  void flush_keyboard() override;
  Millis now() override { return now_; }
  void idle_for(Millis duration) override {
    idles.push_back(duration);
    now_ += duration;
  }
  LocalTime local_time() override { return local_time_; }
  void tone(double frequency_hz, double seconds) override;
  void play_tune(const Tune& tune) override { tunes.push_back(tune); }
  DataFileSet read_data_files(const std::vector<DataFileWanted>& files) override;

 private:
  struct TimedKey {
    Millis at;
    Key key;
  };
  std::deque<TimedKey> timed_;  // kept in order of arrival
  std::deque<Key> answers_;
  Millis now_{0};
  Millis key_arrived_{0};  // a timed key's moment; an answer's, the wait that read it
  LocalTime local_time_{};
  std::map<std::string, std::string> files_;
};

// Hands out the values a test chose, then carries on with a seeded
// generator so a long visit needs no script of its own.
class ScriptedRandom final : public RandomSource {
 public:
  void seed_random(int seed) override {
    seeds.push_back(seed);
    fallback_.seed_random(seed);
  }
  float random_unit() override;

  void push(float value) { values_.push_back(value); }
  // The value that makes a die show this face.
  static float for_face(int face);
  // The four draws of one turn's roll: the two dice, then the throw's
  // direction and its resting column (r = 0 gives column 15).
  void push_roll(int first, int second, int direction = 0, float column_value = 0.5f);
  std::size_t values_left() const { return values_.size(); }
  int draws = 0;
  std::vector<int> seeds;

 private:
  std::deque<float> values_;
  StandardRandom fallback_;
};

}  // namespace stickworth::testing

namespace stickworth {
// How a failing test shows a key: 'y', Enter, F4, scan 75.
void PrintTo(const Key& key, std::ostream* os);
// The bytes a PC program reads for the key: the character, or 0 and the scan
// code; nothing for no key. For tests that report keys as bytes.
std::string pc_bytes(Key key);
}  // namespace stickworth

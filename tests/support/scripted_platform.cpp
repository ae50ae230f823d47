/*
 * Plays the player, the clock, the speaker and the dice for a headless game. Keys wait in two
 * queues, one ordered by virtual time and one for waits without a timeout, and read_key draws on
 * both while moving the clock instead of sleeping. Pages, tones, flushes and file requests are
 * recorded for the test to inspect. Random values come from a queue first and from a generator
 * once that is empty.
 */
#include "support/scripted_platform.h"

#include <algorithm>

namespace stickworth::testing {

void ScriptedPlatform::type_at(Millis at, Key key) {
  // The search finds the place after keys of the same moment, so two keys set for one time are
  // read in the order they were typed.
  auto pos = std::upper_bound(timed_.begin(), timed_.end(), at,
                              [](Millis t, const TimedKey& k) { return t < k.at; });
  timed_.insert(pos, TimedKey{at, key});
}

void ScriptedPlatform::answer(Key key) { answers_.push_back(key); }

void ScriptedPlatform::answer(std::initializer_list<Key> keys) {
  for (const auto& k : keys) answer(k);
}

void ScriptedPlatform::answer_text(const std::string& characters) {
  for (char c : characters) answer(Key(c));
}

void ScriptedPlatform::show_page(const Page& page) {
  ++pages_shown;
  last_shown = page;
  if (on_show) on_show(page);
}

Key ScriptedPlatform::read_key(std::optional<Millis> timeout) {
  // The hook runs before the queues are looked at, so a key it adds can still serve this wait.
  if (!timeout && on_key_wait) on_key_wait();
  const auto take_timed = [this] {
    const TimedKey k = timed_.front();
    timed_.pop_front();
    key_arrived_ = k.at;
    return k.key;
  };
  // A key already due leaves the clock alone, and its arrival time stays its own, earlier than
  // now.
  if (!timed_.empty() && timed_.front().at <= now_) return take_timed();
  if (timeout) {
    // The deadline itself counts. At 100 with a timeout of 50, a key set for 150 is returned and
    // the clock stops there; one set for 151 stays queued and no key is returned at 150.
    const Millis deadline = now_ + *timeout;
    if (!timed_.empty() && timed_.front().at <= deadline) {
      now_ = timed_.front().at;
      return take_timed();
    }
    now_ = deadline;
    return Key{};
  }
  // Without a timeout the clock jumps to the next timed key however far off it is, so answers are
  // reached once the timed keys have run out.
  if (!timed_.empty()) {
    now_ = timed_.front().at;
    return take_timed();
  }
  if (answers_.empty()) throw ScriptExhausted();
  const Key k = answers_.front();
  answers_.pop_front();
  key_arrived_ = now_;
  return k;
}

void ScriptedPlatform::flush_keyboard() {
  flushes.push_back(now_);
  while (!timed_.empty() && timed_.front().at <= now_) timed_.pop_front();
}

void ScriptedPlatform::tone(double frequency_hz, double seconds) {
  tones.push_back(ToneCall{frequency_hz, seconds, now_});
}

DataFileSet ScriptedPlatform::read_data_files(const std::vector<DataFileWanted>& files) {
  for (const DataFileWanted& file : files) data_files_read.push_back(file.name);
  if (data_files_from) return data_files_from(files);
  DataFileSet set;
  // Missing names are gathered before sizes are checked, so a missing file is reported ahead of
  // one that is too large. A size problem names the first such file and hands back no contents.
  for (const DataFileWanted& file : files) {
    if (!files_.count(file.name)) set.files.push_back(file.name);
  }
  if (!set.files.empty()) {
    set.problem = DataFileSet::Problem::missing;
    return set;
  }
  for (const DataFileWanted& file : files) {
    const std::string& bytes = files_.at(file.name);
    if (bytes.size() > file.max_bytes) return {DataFileSet::Problem::too_large, {file.name}, {}};
    set.contents.push_back(bytes);
  }
  return set;
}

float ScriptedRandom::random_unit() {
  ++draws;
  if (values_.empty()) return fallback_.random_unit();
  const float v = values_.front();
  values_.pop_front();
  return v;
}

// The middle of the face's sixth of the unit range, clear of the edges where rounding could tip it
// over: face 1 gives about 0.083, face 6 about 0.917.
float ScriptedRandom::for_face(int face) { return (static_cast<float>(face) - 0.5f) / 6.0f; }

void ScriptedRandom::push_roll(int first, int second, int direction, float column_value) {
  push(for_face(first));
  push(for_face(second));
  push(direction == 0 ? 0.25f : 0.75f);
  push(column_value);
}

}  // namespace stickworth::testing

namespace stickworth {

std::string pc_bytes(Key key) {
  if (!key) return "";
  // The braces build the string from two separate characters, which keeps the leading zero byte; a
  // C string would end at it.
  if (key.is_extended()) return std::string{'\0', static_cast<char>(key.scan_code())};
  return std::string(1, key.character());
}

void PrintTo(const Key& key, std::ostream* os) {
  if (!key) {
    *os << "no key";
  } else if (key.is_extended()) {
    if (key.scan_code() >= scan::kF1 && key.scan_code() <= scan::kF10)
      *os << "F" << key.scan_code() - scan::kF1 + 1;
    else
      *os << "scan " << key.scan_code();
  } else if (key == key::kEnter) {
    *os << "Enter";
  } else if (key == key::kEsc) {
    *os << "Esc";
  } else if (key == key::kBackspace) {
    *os << "Backspace";
  } else {
    *os << "'" << key.character() << "'";
  }
}

}  // namespace stickworth

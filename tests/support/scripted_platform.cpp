#include "support/scripted_platform.h"

#include <algorithm>

namespace stickworth::testing {

namespace key {
std::string f(int n) { return std::string{'\0', static_cast<char>(58 + n)}; }
const std::string left{'\0', 75};
const std::string right{'\0', 77};
const std::string up{'\0', 72};
const std::string down{'\0', 80};
}  // namespace key

void ScriptedPlatform::type_at(Millis at, std::string key) {
  auto pos = std::upper_bound(timed_.begin(), timed_.end(), at,
                              [](Millis t, const TimedKey& k) { return t < k.at; });
  timed_.insert(pos, TimedKey{at, std::move(key)});
}

void ScriptedPlatform::answer(std::string key) { answers_.push_back(std::move(key)); }

void ScriptedPlatform::answer(std::initializer_list<std::string> keys) {
  for (const auto& k : keys) answer(k);
}

void ScriptedPlatform::answer_text(const std::string& characters) {
  for (char c : characters) answer(std::string(1, c));
}

void ScriptedPlatform::show_page(const Page& page) {
  ++pages_shown;
  last_shown = page;
  if (on_show) on_show(page);
}

std::string ScriptedPlatform::read_key(std::optional<Millis> timeout) {
  if (!timeout && on_key_wait) on_key_wait();
  if (!timed_.empty() && timed_.front().at <= now_) {
    std::string k = std::move(timed_.front().key);
    timed_.pop_front();
    return k;
  }
  if (timeout) {
    const Millis deadline = now_ + *timeout;
    if (!timed_.empty() && timed_.front().at <= deadline) {
      now_ = timed_.front().at;
      std::string k = std::move(timed_.front().key);
      timed_.pop_front();
      return k;
    }
    now_ = deadline;
    return "";
  }
  if (!timed_.empty()) {
    now_ = timed_.front().at;
    std::string k = std::move(timed_.front().key);
    timed_.pop_front();
    return k;
  }
  if (answers_.empty()) throw ScriptExhausted();
  std::string k = std::move(answers_.front());
  answers_.pop_front();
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

float ScriptedRandom::for_face(int face) { return (static_cast<float>(face) - 0.5f) / 6.0f; }

void ScriptedRandom::push_roll(int first, int second, int direction, float column_value) {
  push(for_face(first));
  push(for_face(second));
  push(direction == 0 ? 0.25f : 0.75f);
  push(column_value);
}

}  // namespace stickworth::testing

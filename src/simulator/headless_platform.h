// A platform with no terminal behind it, for runs that only want the money:
// nothing is shown, no sound is made, time does not pass and no key ever
// comes, so every pause ends at once on a clock of its own. The table on it
// keeps a screen that discards what is written.
#pragma once

#include <stdexcept>

#include "game/game.h"
#include "game/platform.h"

namespace stickworth {

// A headless run never asks the player anything; a routine that waits for a
// key there is a fault of the run, not a wait.
struct HeadlessKeyWait : std::logic_error {
  HeadlessKeyWait() : std::logic_error("a run without a terminal waited for a key") {}
};

class HeadlessPlatform final : public Platform {
 public:
  void show_page(const Page&) override {}
  Key read_key(std::optional<Millis> timeout) override {
    if (!timeout) throw HeadlessKeyWait();
    now_ += *timeout;
    return {};
  }
  Millis key_arrived() override { return now_; }
  void flush_keyboard() override {}
  Millis now() override { return now_; }
  void idle_for(Millis duration) override { now_ += duration; }
  LocalTime local_time() override { return {}; }
  void tone(double, double) override {}
  void play_tune(const Tune&) override {}
  DataFileSet read_data_files(const std::vector<DataFileWanted>& files) override {
    DataFileSet none;
    none.problem = DataFileSet::Problem::missing;
    for (const DataFileWanted& file : files) none.files.push_back(file.name);
    return none;
  }

 private:
  Millis now_{0};
};

// A table on the headless platform: its screen drops every write.
struct HeadlessTable {
  HeadlessPlatform io;
  StandardRandom rng;
  Game g{io, rng};
  HeadlessTable() { g.screen.discards_writes = true; }
  HeadlessTable(const HeadlessTable&) = delete;
  HeadlessTable& operator=(const HeadlessTable&) = delete;
};

}  // namespace stickworth

// What a run without the table needs of the machine: a seed from the clock
// and a progress bar on standard error.
#pragma once

#include <chrono>
#include <cstdint>

namespace stickworth {

// A seed from the clock, 1 to 2147483647, so it can be given back as --seed.
std::uint64_t seed_from_clock();

// Draws a bar on standard error while a long run goes on: only when standard
// error is a terminal, and only once the run has taken more than a second.
class ProgressBar {
 public:
  ProgressBar();
  ~ProgressBar();  // takes the bar off the line again
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  void show(long done, long total);

 private:
  bool terminal_;
  bool drawn_ = false;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace stickworth

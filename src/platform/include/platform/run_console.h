// What a run without the table needs of the machine: a seed from the clock
// and a progress bar on standard error.
#pragma once

#include <signal.h>

#include <chrono>
#include <cstdint>

namespace stickworth {

// A seed from the clock, 1 to 2147483647, so it can be given back as --seed.
std::uint64_t seed_from_clock();

// Draws a bar on standard error while a long run goes on: only when standard
// error is a terminal, and only once the run has taken more than a second.
// While it stands, an interrupt (^C) or a termination ends the run with one
// line saying so, the bar taken off first; the program then ends by that
// signal, as it would have, having written nothing.
class ProgressBar {
 public:
  explicit ProgressBar(const char* option = "--simulate");
  ~ProgressBar();  // takes the bar off the line again, and the signals back
  ProgressBar(const ProgressBar&) = delete;
  ProgressBar& operator=(const ProgressBar&) = delete;
  void show(long done, long total);

 private:
  bool terminal_;
  bool drawn_ = false;
  // What the signals did before.
  struct sigaction interrupt_ {};
  struct sigaction terminate_ {};
  std::chrono::steady_clock::time_point start_;
};

}  // namespace stickworth

/*
 * Derives a seed from the system clock and redraws one progress line in place; show() records that
 * it has drawn, and the destructor blanks the line only then.
 */
#include "platform/run_console.h"

#include <unistd.h>

#include <cstdio>
#include <string>

namespace stickworth {

namespace {
constexpr int kBarWidth = 40;
constexpr std::chrono::seconds kQuietStart{1};
}  // namespace

std::uint64_t seed_from_clock() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks) % 2147483647ULL + 1;
}

ProgressBar::ProgressBar()
    : terminal_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {}

ProgressBar::~ProgressBar() {
  if (!drawn_) return;
  // The text takes 58 columns plus the digits of total, so 70 spaces cover totals of up to 12
  // digits.
  std::fprintf(stderr, "\r%*s\r", kBarWidth + 30, "");
  std::fflush(stderr);
}

void ProgressBar::show(long done, long total) {
  if (!terminal_ || total <= 0) return;
  if (std::chrono::steady_clock::now() - start_ < kQuietStart) return;
  // Needs done at 0 or more: 30 of 120 gives 10 marks, then resize adds 30 dots, or cuts the bar
  // at 40 when done exceeds total.
  const int filled = static_cast<int>(static_cast<double>(done) * kBarWidth / total);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\r[%s] %3d%% of %ld visits", bar.c_str(),
               static_cast<int>(100.0 * static_cast<double>(done) / total), total);
  std::fflush(stderr);
  drawn_ = true;
}

}  // namespace stickworth

#include "platform/run_console.h"

#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>

namespace stickworth {

namespace {
constexpr int kBarWidth = 40;
constexpr std::chrono::seconds kQuietStart{1};

// What the handler writes, made before any signal can come: a handler may
// only call what is safe in one.
char g_farewell[160] = "";
std::size_t g_farewell_length = 0;
volatile std::sig_atomic_t g_bar_drawn = 0;
constexpr char kBarErased[] =
    "\r                                                                      \r";

extern "C" void on_run_signal(int signal_number) {
  if (g_bar_drawn != 0) {
    [[maybe_unused]] const ssize_t erased =
        ::write(STDERR_FILENO, kBarErased, sizeof kBarErased - 1);
  }
  [[maybe_unused]] const ssize_t said = ::write(STDERR_FILENO, g_farewell, g_farewell_length);
  // SA_RESETHAND has put the default action back: the program ends by it.
  ::raise(signal_number);
}
}  // namespace

std::uint64_t seed_from_clock() {
  const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
  return static_cast<std::uint64_t>(ticks) % 2147483647ULL + 1;
}

ProgressBar::ProgressBar(const char* option)
    : terminal_(::isatty(STDERR_FILENO) == 1), start_(std::chrono::steady_clock::now()) {
  const int length = std::snprintf(g_farewell, sizeof g_farewell,
                                   "stickworth: %s: interrupted, nothing written\n", option);
  g_farewell_length =
      length > 0 ? std::min(static_cast<std::size_t>(length), sizeof g_farewell - 1) : 0;
  g_bar_drawn = 0;
  struct sigaction notice {};
  notice.sa_handler = on_run_signal;
  sigemptyset(&notice.sa_mask);
  notice.sa_flags = SA_RESETHAND;
  // A signal the run was started to ignore (by nohup, or in the background
  // of a shell without job control) stays ignored.
  for (const auto& [signal_number, before] :
       {std::pair{SIGINT, &interrupt_}, {SIGTERM, &terminate_}}) {
    ::sigaction(signal_number, nullptr, before);
    if (before->sa_handler != SIG_IGN) ::sigaction(signal_number, &notice, nullptr);
  }
}

ProgressBar::~ProgressBar() {
  ::sigaction(SIGINT, &interrupt_, nullptr);
  ::sigaction(SIGTERM, &terminate_, nullptr);
  if (!drawn_) return;
  std::fprintf(stderr, "%s", kBarErased);
  std::fflush(stderr);
}

void ProgressBar::show(long done, long total) {
  if (!terminal_ || total <= 0) return;
  if (std::chrono::steady_clock::now() - start_ < kQuietStart) return;
  const int filled = static_cast<int>(static_cast<double>(done) * kBarWidth / total);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.resize(kBarWidth, '.');
  std::fprintf(stderr, "\r[%s] %3d%% of %ld visits", bar.c_str(),
               static_cast<int>(100.0 * static_cast<double>(done) / total), total);
  std::fflush(stderr);
  drawn_ = true;
  g_bar_drawn = 1;
}

}  // namespace stickworth

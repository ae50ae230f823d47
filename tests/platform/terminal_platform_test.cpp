// TerminalPlatform on a real pseudo-terminal. Each test runs the platform
// in a child process whose terminal is the pty, as the game runs, and
// drives it from the other side: typing keys, counting the bytes it draws
// with, reading what the child reports on a pipe.
#include "platform/terminal_platform.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "support/scripted_platform.h"

namespace stickworth {
namespace {

using namespace std::chrono_literals;

Millis clock_now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

std::string hex(const std::string& key) {
  std::string out;
  char digits[4];
  for (unsigned char c : key) {
    std::snprintf(digits, sizeof digits, "%02x", c);
    out += digits;
  }
  return out;
}

class PlatformInPty {
 public:
  using Report = std::function<void(const std::string&)>;

  explicit PlatformInPty(const std::function<void(TerminalPlatform&, const Report&)>& body,
                         int rows = 25, SoundBackend* sound = nullptr)
      : PlatformInPty(
            [&body, sound](const Report& report) {
              int code = 0;
              try {
                TerminalPlatform platform(sound);
                body(platform, report);
              } catch (const QuitRequested& quit) {
                report("quit " + std::to_string(quit.signal_number));
              } catch (const std::exception& e) {
                report(std::string("exception ") + e.what());
                code = 1;
              }
              return code;
            },
            rows) {}

  // A child that makes its platforms itself; its exit code is what child returns.
  PlatformInPty(const std::function<int(const Report&)>& child, int rows) {
    int reports[2];
    if (::pipe(reports) != 0) throw std::runtime_error("pipe");
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = 80;
    pid_ = ::forkpty(&master_, nullptr, nullptr, &size);
    if (pid_ < 0) throw std::runtime_error("forkpty");
    if (pid_ == 0) {
      ::close(reports[0]);
      ::setenv("TERM", "xterm-256color", 1);
      ::setenv("LANG", "C.UTF-8", 1);
      ::unsetenv("LC_ALL");
      const Report report = [fd = reports[1]](const std::string& line) {
        const std::string text = line + "\n";
        [[maybe_unused]] ssize_t n = ::write(fd, text.data(), text.size());
      };
      ::_exit(child(report));
    }
    ::close(reports[1]);
    reports_ = reports[0];
    ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);
  }

  ~PlatformInPty() {
    if (pid_ > 0 && !exited_) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(master_);
    ::close(reports_);
  }

  void type(std::string_view bytes) {
    [[maybe_unused]] ssize_t n = ::write(master_, bytes.data(), bytes.size());
  }

  // The next line the child reports; its terminal output is read meanwhile
  // so that it never blocks on a full terminal.
  std::string next_report(Millis timeout = 30s) {
    const Millis deadline = clock_now() + timeout;
    for (;;) {
      if (const auto end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      const Millis left = deadline - clock_now();
      if (left <= 0ms) return "(no report)";
      pollfd fds[2] = {{reports_, POLLIN, 0}, {master_, POLLIN, 0}};
      ::poll(fds, 2, static_cast<int>(left.count()));
      if (fds[0].revents & (POLLIN | POLLHUP)) {
        char bytes[256];
        const ssize_t n = ::read(reports_, bytes, sizeof bytes);
        if (n <= 0) return "(no report)";
        pending_.append(bytes, static_cast<std::size_t>(n));
      }
      if ((fds[1].revents & POLLIN) && !read_output()) fds_closed_ = true;
      if (fds_closed_) {
        // The child is gone: what it reported before it went is all there
        // is, and it may have come after the poll above looked.
        char bytes[256];
        for (ssize_t n; (n = ::read(reports_, bytes, sizeof bytes)) > 0;) {
          pending_.append(bytes, static_cast<std::size_t>(n));
        }
        if (pending_.find('\n') == std::string::npos) return "(no report)";
      }
    }
  }

  // The number of bytes the child has drawn with since the last call: all
  // it wrote until the terminal has been quiet for a moment.
  std::size_t drawn_bytes() {
    for (;;) {
      pollfd in{master_, POLLIN, 0};
      if (::poll(&in, 1, 100) <= 0 || !(in.revents & POLLIN) || !read_output()) break;
    }
    const std::size_t n = output_.size() - counted_;
    counted_ = output_.size();
    return n;
  }

  int wait_exit() {
    drawn_bytes();
    int status = 0;
    ::waitpid(pid_, &status, 0);
    exited_ = true;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

  // How the child ended, if it did within the timeout, without reading its
  // terminal meanwhile (so output it is blocked on stays blocked).
  std::optional<int> wait_exit_unread(Millis timeout) {
    const Millis deadline = clock_now() + timeout;
    while (clock_now() < deadline) {
      int status = 0;
      if (::waitpid(pid_, &status, WNOHANG) == pid_) {
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      ::poll(nullptr, 0, 10);
    }
    return std::nullopt;
  }

  const std::string& output() const { return output_; }
  pid_t pid() const { return pid_; }

 private:
  // False once the child's side is closed.
  bool read_output() {
    char bytes[4096];
    ssize_t n;
    while ((n = ::read(master_, bytes, sizeof bytes)) > 0) {
      output_.append(bytes, static_cast<std::size_t>(n));
    }
    return n < 0 && errno == EAGAIN;
  }

  pid_t pid_ = -1;
  int master_ = -1;
  int reports_ = -1;
  bool exited_ = false;
  bool fds_closed_ = false;  // the child's terminal is gone
  std::string pending_;
  std::string output_;
  std::size_t counted_ = 0;
};

Page patterned_page(int seed) {
  Page page;
  for (std::size_t i = 0; i < page.cells.size(); ++i) {
    const auto n = static_cast<unsigned>(i) * 7919u + static_cast<unsigned>(seed) * 104729u;
    page.cells[i] = Cell{static_cast<std::uint8_t>(n % 2 ? 196 : 'A' + n % 26),
                         static_cast<std::uint8_t>(n % 16), static_cast<std::uint8_t>(n / 16 % 8)};
  }
  return page;
}

// Keys pace the child: it shows a page, reports, and waits for the next
// key before it shows another.
TEST(TerminalPlatform, SendsOnlyTheCellsThatChanged) {
  PlatformInPty child([](TerminalPlatform& platform, const PlatformInPty::Report& report) {
    Page page;
    page.cells.fill(Cell{' ', 14, 1});
    const auto show = [&](const Page& shown, const char* what) {
      platform.show_page(shown);
      report(what);
      platform.read_key(std::nullopt);
    };
    show(page, "first");
    page.at(3, 40) = Cell{236, 15, 4};
    show(page, "one cell");
    show(page, "same page");
    Page felt;  // every cell changes, in one colour, as when the table comes into view
    for (std::size_t i = 0; i < felt.cells.size(); ++i) {
      felt.cells[i] = Cell{static_cast<std::uint8_t>(i % 3 ? 196 : 'x'), 15, 2};
    }
    show(felt, "whole page");
    show(patterned_page(1), "every cell in its own colours");
  });
  std::vector<std::size_t> sizes;
  for (const char* step :
       {"first", "one cell", "same page", "whole page", "every cell in its own colours"}) {
    ASSERT_EQ(child.next_report(), step);
    sizes.push_back(child.drawn_bytes());
    if (sizes.size() == 2) {
      EXPECT_NE(child.output().find("\u221e"), std::string::npos) << "236 is drawn as ∞";
    }
    child.type("g");
  }
  EXPECT_EQ(child.wait_exit(), 0);

  // A moved cursor, the colours, the character, the colours put back.
  EXPECT_LE(sizes[1], 64u);
  EXPECT_EQ(sizes[2], 0u);
  EXPECT_GT(sizes[3], 2000u);
  std::printf(
      "bytes sent: first page %zu, one changed cell %zu, same page %zu, whole page %zu, "
      "every cell in its own colours %zu\n",
      sizes[0], sizes[1], sizes[2], sizes[3], sizes[4]);
}

// A page with text on rows 24 and 25 cannot be shown in 24 rows, but the
// window is no reason to hold the game: the key that leaves the page
// comes through, and the next page, which fits, is shown.
TEST(TerminalPlatform, AtTwentyFourRowsAPageTooTallStillTakesItsKey) {
  PlatformInPty child(
      [](TerminalPlatform& platform, const PlatformInPty::Report& report) {
        Page tall;
        tall.cells.fill(Cell{'x', 7, 1});
        platform.show_page(tall);
        report("tall");
        report("key " + pc_bytes(platform.read_key(std::nullopt)));
        Page table;  // row 25 blank: fits
        for (int c = 1; c <= kScreenCols; ++c) table.at(25, c) = Cell{' ', 7, 1};
        platform.show_page(table);
        report("shown");
        platform.read_key(std::nullopt);
      },
      24);
  ASSERT_EQ(child.next_report(), "tall");
  child.drawn_bytes();
  EXPECT_NE(child.output().find("press a key to go on"), std::string::npos);
  child.type("k");
  EXPECT_EQ(child.next_report(), "key k");
  ASSERT_EQ(child.next_report(), "shown");
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalPlatform, DeliversTypedKeysDecodedAndInOrder) {
  PlatformInPty child([](TerminalPlatform& platform, const PlatformInPty::Report& report) {
    report("ready");
    for (Key key; (key = platform.read_key(std::nullopt)) != 'q';) report(hex(pc_bytes(key)));
    report("done");
  });
  ASSERT_EQ(child.next_report(), "ready");
  child.type("y\x1bOP\x1b[21~\x1b[[A\x1b[A\x1bOD\r\n\x7f\xc2\xa3");
  for (const char* expected :
       {"79", "003b", "0044", "003b", "0048", "004b", "0d", "0d", "08", "9c"}) {
    EXPECT_EQ(child.next_report(), expected);
  }
  child.type("\x1b");  // a lone Esc: given once no sequence follows it
  EXPECT_EQ(child.next_report(), "1b");
  child.type("q");
  EXPECT_EQ(child.next_report(), "done");
  EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalPlatform, IdleLeavesKeysWaitingAndFlushDropsThem) {
  PlatformInPty child([](TerminalPlatform& platform, const PlatformInPty::Report& report) {
    report("idle");
    platform.idle_for(400ms);
    std::string keys;
    for (Key key; (key = platform.read_key(0ms));) keys += pc_bytes(key);
    report("after idle: " + keys);
    report("flush");
    platform.idle_for(400ms);
    platform.flush_keyboard();
    report("after flush: " + pc_bytes(platform.read_key(100ms)));
  });
  ASSERT_EQ(child.next_report(), "idle");
  child.type("ab");
  child.type("\x1b[C");
  EXPECT_EQ(child.next_report(), std::string("after idle: ab\0M", 16));
  ASSERT_EQ(child.next_report(), "flush");
  child.type("cd");
  EXPECT_EQ(child.next_report(), "after flush: ");
  EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalPlatform, WaitsBlockInsteadOfSpinning) {
  PlatformInPty child([](TerminalPlatform& platform, const PlatformInPty::Report& report) {
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    const Millis start = platform.now();
    const Key key = platform.read_key(600ms);
    platform.idle_for(600ms);
    const Millis elapsed = platform.now() - start;
    rusage after{};
    ::getrusage(RUSAGE_SELF, &after);
    auto cpu_us = [](const rusage& r) {
      return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1000000L + r.ru_utime.tv_usec +
             r.ru_stime.tv_usec;
    };
    report("key [" + pc_bytes(key) + "]");
    report(std::to_string(elapsed.count()));
    report(std::to_string((cpu_us(after) - cpu_us(before)) / 1000));
  });
  EXPECT_EQ(child.next_report(), "key []");
  EXPECT_GE(std::stol(child.next_report()), 1200);
  EXPECT_LT(std::stol(child.next_report()), 60) << "milliseconds of CPU time for 1.2 s of waiting";
  EXPECT_EQ(child.wait_exit(), 0);
}

TEST(TerminalPlatform, QuitSignalEndsTheWaitItArrivesIn) {
  PlatformInPty child([](TerminalPlatform& platform, const PlatformInPty::Report& report) {
    report("waiting");
    platform.idle_for(10s);
    report("slept through it");
  });
  ASSERT_EQ(child.next_report(), "waiting");
  ::kill(child.pid(), SIGTERM);
  EXPECT_EQ(child.next_report(), "quit " + std::to_string(SIGTERM));
  EXPECT_EQ(child.wait_exit(), 0);
}

// The terminal has stopped reading, so the game is stuck in a write: the
// signal still ends it, by the signal, and not much later.
TEST(TerminalPlatform, QuitSignalEndsTheGameEvenWhileItsOutputIsBlocked) {
  PlatformInPty child([](TerminalPlatform& platform, const PlatformInPty::Report& report) {
    report("drawing");
    for (int n = 0;; ++n) platform.show_page(patterned_page(n));
  });
  ASSERT_EQ(child.next_report(), "drawing");
  ::poll(nullptr, 0, 300);  // long enough to fill the terminal's buffer
  ::kill(child.pid(), SIGTERM);
  EXPECT_EQ(child.wait_exit_unread(10s), 128 + SIGTERM);
}

// A set-up that fails half-way gives back exactly what it had set up:
// nothing reaches the terminal, its modes and the signals' handlers are as
// they were, and a platform can be made again straight after.
TEST(TerminalPlatform, ASetUpThatFailsHalfWayLeavesEverythingAsItWas) {
  PlatformInPty child(
      [](const PlatformInPty::Report& report) {
        // Made and given back first, so that the sanitizers have checked
        // its type already: they check a type the first time through a pipe
        // of their own, which would need the descriptor left below.
        { TerminalPlatform first; }
        report("given back");
        char line[8];
        [[maybe_unused]] ssize_t n = ::read(STDIN_FILENO, line, sizeof line);
        termios modes_before{};
        ::tcgetattr(STDIN_FILENO, &modes_before);
        struct sigaction term_before {};
        ::sigaction(SIGTERM, nullptr, &term_before);
        // One descriptor left: enough to read the terminal's description,
        // one short of the pipe that wakes the waits.
        const int lowest_free = ::dup(STDIN_FILENO);
        ::close(lowest_free);
        rlimit limit{};
        ::getrlimit(RLIMIT_NOFILE, &limit);
        const rlimit saved = limit;
        limit.rlim_cur = static_cast<rlim_t>(lowest_free + 1);
        ::setrlimit(RLIMIT_NOFILE, &limit);
        std::exception_ptr failure;
        try {
          TerminalPlatform platform;
          report("set up");
        } catch (...) {
          failure = std::current_exception();  // read once descriptors are back, as above
        }
        ::setrlimit(RLIMIT_NOFILE, &saved);
        try {
          if (failure) std::rethrow_exception(failure);
        } catch (const std::exception& e) {
          report(e.what());
        }
        termios modes_after{};
        ::tcgetattr(STDIN_FILENO, &modes_after);
        struct sigaction term_after {};
        ::sigaction(SIGTERM, nullptr, &term_after);
        const bool same_modes = modes_after.c_iflag == modes_before.c_iflag &&
                                modes_after.c_oflag == modes_before.c_oflag &&
                                modes_after.c_lflag == modes_before.c_lflag;
        report(same_modes ? "modes as they were" : "modes changed");
        report(term_after.sa_handler == term_before.sa_handler ? "handlers as they were"
                                                               : "handlers changed");
        n = ::read(STDIN_FILENO, line, sizeof line);
        TerminalPlatform again;
        report("set up again");
        return 0;
      },
      25);
  ASSERT_EQ(child.next_report(), "given back");
  child.drawn_bytes();
  const std::size_t given_back_at = child.output().size();
  child.type("\n");
  EXPECT_EQ(child.next_report(), "cannot make a pipe: Too many open files");
  EXPECT_EQ(child.next_report(), "modes as they were");
  EXPECT_EQ(child.next_report(), "handlers as they were");
  child.drawn_bytes();
  EXPECT_EQ(child.output().substr(given_back_at), "\r\n") << "the terminal echoing the line typed";
  child.type("\n");
  EXPECT_EQ(child.next_report(), "set up again");
  EXPECT_EQ(child.wait_exit(), 0);
}

// A sound that takes its tones or refuses them all (as before its device
// is ready, or when it never will be).
class AnsweringSound final : public SoundBackend {
 public:
  explicit AnsweringSound(bool takes) : takes_(takes) {}
  bool tone(double, double) override { return takes_; }
  void play_tune(const Tune&) override {}
  void page_shown() override { ++pages_shown; }

  int pages_shown = 0;

 private:
  bool takes_;
};

// The sound opens its device once the first page is up: it must hear of it.
TEST(TerminalPlatform, TellsTheSoundOnceAPageIsUp) {
  AnsweringSound sound(true);
  PlatformInPty child(
      [&sound](TerminalPlatform& platform, const PlatformInPty::Report& report) {
        report("before " + std::to_string(sound.pages_shown));
        platform.show_page(Page{});
        report("after " + std::to_string(sound.pages_shown));
      },
      25, &sound);
  EXPECT_EQ(child.next_report(), "before 0");
  EXPECT_EQ(child.next_report(), "after 1");
  EXPECT_EQ(child.wait_exit(), 0);
}

struct BellCase {
  const char* name;
  std::optional<bool> sound_takes;  // no sound at all when empty
  bool bell;
};

void PrintTo(const BellCase& c, std::ostream* os) { *os << c.name; }

class TerminalPlatformBell : public ::testing::TestWithParam<BellCase> {};

TEST_P(TerminalPlatformBell, RingsForEveryToneTheSoundDoesNotTake) {
  std::optional<AnsweringSound> sound;
  if (GetParam().sound_takes) sound.emplace(*GetParam().sound_takes);
  PlatformInPty child(
      [](TerminalPlatform& platform, const PlatformInPty::Report& report) {
        platform.tone(600, 0.1);
        report("sounded");
        platform.read_key(std::nullopt);
      },
      25, sound ? &*sound : nullptr);
  ASSERT_EQ(child.next_report(), "sounded");
  child.drawn_bytes();
  const auto bells = std::count(child.output().begin(), child.output().end(), '\a');
  EXPECT_EQ(bells, GetParam().bell ? 1 : 0);
  child.type("q");
  EXPECT_EQ(child.wait_exit(), 0);
}

INSTANTIATE_TEST_SUITE_P(Sounds, TerminalPlatformBell,
                         ::testing::Values(BellCase{"NoSound", std::nullopt, true},
                                           BellCase{"SoundRefuses", false, true},
                                           BellCase{"SoundTakes", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth

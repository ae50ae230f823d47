// The terminal's set-up as a sequence of steps, each pushing what undoes
// it, so that exactly what was set up is given back, however far the
// set-up got; the signals and the waits. Input is read straight from the
// terminal and decoded by KeyDecoder, so that waiting is a plain poll() on
// the keyboard and on the signal pipe together; every byte of output is
// TerminalRenderer's, or in the plain mode the lines', sent by one write
// loop.
#include "platform/terminal_platform.h"

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/data_files.h"
#include "platform/environment.h"
#include "platform/key_decoder.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_claim.h"
#include "platform/terminal_renderer.h"

namespace stickworth {

namespace {

// ---------------------------------------------------------------------------
// The signals. A handler only sets flags and wakes the wait through a
// self-pipe; the waits act on them: a resize, a stop, a continue, a
// request to end. Two things cannot wait for the game to act: a fault,
// after which the program cannot go on, and a request to end that the
// game has not answered within a second (its output blocked, say). For
// those alone the handler gives the terminal back itself and ends the
// program. A handler can only reach static storage and only call
// async-signal-safe functions, so everything it needs is prepared here
// beforehand: the self-pipe, the flags, and the bytes and terminal modes
// that give the terminal back.

constexpr int kSignalSlots = 65;
volatile std::sig_atomic_t g_pending[kSignalSlots] = {};
int g_wake_pipe[2] = {-1, -1};

// The signal that asked the game to end, once one has; and the order in
// which the last stop request and the last continue came, since a player
// may type fg before the game has even seen its Ctrl-Z.
volatile std::sig_atomic_t g_quit_signal = 0;
volatile std::sig_atomic_t g_signal_count = 0;
volatile std::sig_atomic_t g_stop_asked_at = 0;
volatile std::sig_atomic_t g_continued_at = 0;

struct CrashRestore {
  volatile std::sig_atomic_t armed = 0;
  int mode_fd = -1;    // the terminal whose modes are put back
  int output_fd = -1;  // where the restoring bytes go
  termios saved_modes{};
  char bytes[512] = {};
  std::size_t length = 0;
};
CrashRestore g_restore;
bool g_platform_alive = false;

// Writes the terminal's restore sequence and puts back its modes as they
// were before the game started. Safe inside a signal handler; runs once.
// The bytes go without waiting: a terminal that has stopped reading must
// not keep the program from ending.
void restore_terminal_in_emergency() {
  if (!g_restore.armed) return;
  g_restore.armed = 0;
  const int flags = ::fcntl(g_restore.output_fd, F_GETFL);
  if (flags >= 0) ::fcntl(g_restore.output_fd, F_SETFL, flags | O_NONBLOCK);
  std::size_t done = 0;
  while (done < g_restore.length) {
    const ssize_t n = ::write(g_restore.output_fd, g_restore.bytes + done, g_restore.length - done);
    if (n <= 0) break;
    done += static_cast<std::size_t>(n);
  }
  if (flags >= 0) ::fcntl(g_restore.output_fd, F_SETFL, flags);
  ::tcsetattr(g_restore.mode_fd, TCSANOW, &g_restore.saved_modes);
}

// Ends the process by this signal's own default action, so that whoever
// started the game sees how it ended.
[[noreturn]] void die_by(int signal_number) {
  struct sigaction fallback {};
  fallback.sa_handler = SIG_DFL;
  sigemptyset(&fallback.sa_mask);
  ::sigaction(signal_number, &fallback, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, signal_number);
  ::sigprocmask(SIG_UNBLOCK, &only, nullptr);
  ::raise(signal_number);
  ::_exit(128 + signal_number);  // a default action that does not end the process
}

extern "C" void on_crash_signal(int signal_number) {
  restore_terminal_in_emergency();
  // SA_RESETHAND has put the default action back: dying of the same signal
  // keeps the core dump and the exit status the crash deserves.
  ::raise(signal_number);
}

void wake_the_wait() {
  const char wake = 1;
  [[maybe_unused]] const ssize_t n = ::write(g_wake_pipe[1], &wake, 1);  // full pipe: already awake
}

// How long the game has to give the terminal back in order once it is
// asked to end; after that (output blocked, a wait never reached) the
// terminal is restored from here and the program ends at once.
constexpr long kOrderlyQuitMicros = 1000000;

extern "C" void on_quit_signal(int signal_number) {
  const int saved_errno = errno;
  if (g_quit_signal != 0) {
    // A second request, or the first one's time is up.
    restore_terminal_in_emergency();
    die_by(g_quit_signal);
  }
  g_quit_signal = signal_number;
  itimerval limit{};
  limit.it_value.tv_sec = kOrderlyQuitMicros / 1000000;
  limit.it_value.tv_usec = kOrderlyQuitMicros % 1000000;
  ::setitimer(ITIMER_REAL, &limit, nullptr);  // its SIGALRM comes back here
  wake_the_wait();
  errno = saved_errno;
}

extern "C" void on_forwarded_signal(int signal_number) {
  const int saved_errno = errno;
  if (signal_number > 0 && signal_number < kSignalSlots) g_pending[signal_number] = 1;
  const std::sig_atomic_t order = g_signal_count + 1;
  g_signal_count = order;
  if (signal_number == SIGTSTP) g_stop_asked_at = order;
  if (signal_number == SIGCONT) g_continued_at = order;
  wake_the_wait();
  errno = saved_errno;
}

std::terminate_handler g_previous_terminate = nullptr;

void on_terminate() {
  restore_terminal_in_emergency();
  if (g_previous_terminate) g_previous_terminate();  // says what was thrown, then aborts
  std::abort();
}

// Every signal whose default action ends the process, SIGKILL aside: the
// faults, which give the terminal back from the handler and die at once,
// and the requests from outside, which end the game at its next wait.
constexpr int kCrashSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS};
constexpr int kQuitSignals[] = {SIGINT,    SIGTERM, SIGHUP,  SIGQUIT, SIGPIPE,
                                SIGUSR1,   SIGUSR2, SIGALRM, SIGXCPU, SIGXFSZ,
                                SIGVTALRM, SIGPROF, SIGIO,   SIGPWR,  SIGSTKFLT};
constexpr int kWatchedSignals[] = {SIGWINCH, SIGTSTP, SIGCONT};

std::vector<int> quit_signals() {
  std::vector<int> all(std::begin(kQuitSignals), std::end(kQuitSignals));
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) all.push_back(s);
  return all;
}

// A crash may be a stack overflow; its handler needs a stack of its own.
alignas(16) char g_crash_stack[64 * 1024];

// ---------------------------------------------------------------------------

// What the set-up has done, each step with what undoes it, undone in
// reverse order however far the set-up got. Suspending undoes the top of
// it down to a mark and does those steps again on fg.
class UndoStack {
 public:
  UndoStack() = default;
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;
  ~UndoStack() { unwind_to(0); }
  void push(std::function<void()> undo) { steps_.push_back(std::move(undo)); }
  std::size_t size() const { return steps_.size(); }
  void unwind_to(std::size_t mark) {
    while (steps_.size() > mark) {
      auto step = std::move(steps_.back());
      steps_.pop_back();
      step();
    }
  }

 private:
  std::vector<std::function<void()>> steps_;
};

// One update goes out whole: a terminal that is slow to read only delays
// it (a terminal with its output stopped holds the game here), and an
// interrupted write goes on where it stopped.
void write_to_terminal(int fd, std::string_view bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n >= 0) {
      done += static_cast<std::size_t>(n);
      continue;
    }
    if (errno == EINTR) continue;
    if (errno != EAGAIN) return;  // the terminal is gone; the next wait finds out
    pollfd writable{fd, POLLOUT, 0};
    ::poll(&writable, 1, 100);
  }
}

// Sets the terminal's modes, waiting for what is already sent to go out
// first, so that no byte of it is read under the other modes.
void set_modes(int fd, const termios& modes) {
  while (::tcsetattr(fd, TCSADRAIN, &modes) != 0 && errno == EINTR) {
  }
}

// The game's modes, from the ones the terminal had: every key delivered
// as it is typed, with nothing echoed and nothing translated; the keys
// that send signals (Ctrl-C, Ctrl-Z, Ctrl-\) still send them, without
// throwing away what was typed before. Ctrl-S and Ctrl-Q are keys like any
// other: left to the terminal, Ctrl-S would freeze the game's output, and
// the game with it.
termios game_modes(const termios& before) {
  termios modes = before;
  modes.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ECHONL);
  modes.c_lflag |= ISIG | NOFLSH;
  modes.c_iflag &= ~static_cast<tcflag_t>(ICRNL | INLCR | IGNCR | IXON | IXOFF);
  modes.c_oflag &= ~static_cast<tcflag_t>(ONLCR);
  modes.c_cc[VMIN] = 1;
  modes.c_cc[VTIME] = 0;
  return modes;
}

// xterm and the terminals that copy it resize themselves on request.
bool answers_resize_requests(const std::string& type) {
  return type.find("xterm") != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------

struct TerminalPlatform::Impl {
  Impl(SoundBackend* sound_backend, const TerminalSettings& settings);

  // The set-up, in order; each step pushes what undoes it.
  TerminalCapabilities check_terminal(std::string& type) const;
  void claim_the_terminal();
  void claim_the_platform();
  void choose_the_character_set();
  void save_the_terminal_modes();
  void open_the_wake_pipe();
  void give_crash_handlers_a_stack();
  void install_signal_handlers();
  void create_the_renderer(TerminalCapabilities capabilities, BlinkMode blink);
  void choose_the_line_glyphs();
  void ask_for_a_window_that_fits(const std::string& type);
  // The steps that hold the terminal, which suspending gives back.
  void hold_the_terminal();
  void arm_the_emergency_restore();
  void set_the_game_modes();
  void take_over_the_screen();
  void report_clicks();

  // What a wait does with what is typed meanwhile: keeps it for the game
  // to read (up to the type-ahead the decoder holds), or throws it away
  // (while the game is held for a small window).
  enum class Keyboard { kKeep, kDrop };
  // The game's key for what the player did; nothing for a click the game
  // has no use for.
  std::optional<Key> key_of(const Input& input) const;
  void pump(std::optional<Millis> timeout, Keyboard keyboard);
  void handle_signals();
  Millis hold_while_too_small();

  void measure_size();
  void follow_size();
  void suspend();
  void resume();

  static Millis clock() {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
  }

  SoundBackend* sound;
  const bool plain;  // lines only: no renderer, no page, no terminfo
  int in_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  KeyDecoder decoder;
  std::optional<TerminalRenderer> renderer;  // the one writer to the terminal, but in plain
  std::array<std::string, 256> line_glyphs;  // plain: what each PC character is sent as
  bool mouse = false;                        // clicks are reported to the game
  termios modes_before{};                    // the terminal's, before the game's
  bool utf8 = false;                         // the locale's characters are UTF-8
  // When the key read_key last gave was taken in from the terminal. Keys
  // are taken in as they come during every wait and pause, so this is when
  // it was typed, to the wake-up.
  Millis key_arrived{0};

  // The terminal's size, as it last said; 80x25 until it says.
  int terminal_rows = kScreenRows;
  int terminal_cols = kScreenCols;

  std::size_t held_from = 0;  // where the steps holding the terminal start in undo
  bool held = false;          // they are done, not undone by a suspend
  UndoStack undo;             // last member: runs while everything above still exists
};

TerminalPlatform::Impl::Impl(SoundBackend* sound_backend, const TerminalSettings& settings)
    : sound(sound_backend), plain(settings.plain) {
  std::string type;
  TerminalCapabilities capabilities = check_terminal(type);
  claim_the_terminal();
  mouse = !plain && settings.mouse && capabilities.reports_mouse;
  claim_the_platform();
  choose_the_character_set();
  save_the_terminal_modes();
  open_the_wake_pipe();
  // Handlers go in before the terminal changes, so no signal finds it
  // changed and nobody there to give it back.
  give_crash_handlers_a_stack();
  install_signal_handlers();
  if (plain) {
    choose_the_line_glyphs();
  } else {
    create_the_renderer(std::move(capabilities), settings.blink);
  }
  measure_size();
  if (!plain) ask_for_a_window_that_fits(type);
  hold_the_terminal();
  follow_size();
}

// Refuses, before anything is sent to it, a terminal the game cannot be
// shown on, so the player gets one line naming the problem.
TerminalCapabilities TerminalPlatform::Impl::check_terminal(std::string& type) const {
  if (g_platform_alive) throw std::logic_error("only one terminal platform at a time");
  if (!::isatty(in_fd) || !::isatty(out_fd)) {
    throw TerminalUnusable("standard input and output must be a terminal");
  }
  // Lines need nothing of the terminal's description.
  if (plain) return {};
  // Whatever keeps the table off a terminal, the plain mode can play on it.
  const auto unusable = [](const std::string& problem) {
    return TerminalUnusable(problem + "; stickworth --plain plays the game in lines");
  };
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw unusable("TERM is not set, so the terminal type is unknown");
  }
  type = term;
  TerminalDescription description = describe_terminal(type, out_fd);
  if (!description.problem.empty()) throw unusable(description.problem);
  return std::move(description.capabilities);
}

// One game a terminal: a second would fight the first for keys and cells,
// and leave the terminal raw if the first ended first.
void TerminalPlatform::Impl::claim_the_terminal() {
  const std::optional<int> claim = claim_terminal(in_fd);
  if (!claim) throw TerminalUnusable("another game is being played on this terminal");
  if (*claim >= 0) undo.push([fd = *claim] { ::close(fd); });
}

void TerminalPlatform::Impl::claim_the_platform() {
  g_platform_alive = true;
  undo.push([] { g_platform_alive = false; });
}

// Only the character type is taken from the environment: number
// formatting stays the same wherever the game runs.
void TerminalPlatform::Impl::choose_the_character_set() {
  std::setlocale(LC_CTYPE, "");
  utf8 = locale_is_utf8();
  decoder = KeyDecoder(utf8);
}

// Read once: giving the terminal back, after a suspend as at the end,
// always puts back the modes it had when the game started.
void TerminalPlatform::Impl::save_the_terminal_modes() {
  if (::tcgetattr(in_fd, &modes_before) != 0) {
    throw TerminalUnusable(std::string("cannot read the terminal's modes: ") +
                           std::strerror(errno));
  }
  g_restore.saved_modes = modes_before;
  g_restore.mode_fd = in_fd;
  g_restore.output_fd = out_fd;
}

void TerminalPlatform::Impl::open_the_wake_pipe() {
  if (::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  undo.push([] {
    ::close(g_wake_pipe[0]);
    ::close(g_wake_pipe[1]);
    g_wake_pipe[0] = g_wake_pipe[1] = -1;
  });
  for (auto& flag : g_pending) flag = 0;
}

void TerminalPlatform::Impl::give_crash_handlers_a_stack() {
  stack_t crash_stack{};
  crash_stack.ss_sp = g_crash_stack;
  crash_stack.ss_size = sizeof g_crash_stack;
  stack_t old_stack{};
  if (::sigaltstack(&crash_stack, &old_stack) == 0) {
    undo.push([old_stack] { ::sigaltstack(&old_stack, nullptr); });
  }
}

void TerminalPlatform::Impl::install_signal_handlers() {
  auto install = [this](int signal_number, const struct sigaction& action) {
    struct sigaction old {};
    if (::sigaction(signal_number, &action, &old) == 0) {
      undo.push([signal_number, old] { ::sigaction(signal_number, &old, nullptr); });
    }
  };
  g_quit_signal = 0;
  undo.push([] {
    const itimerval off{};
    ::setitimer(ITIMER_REAL, &off, nullptr);
    g_quit_signal = 0;
  });
  struct sigaction forward {};
  forward.sa_handler = on_forwarded_signal;
  forward.sa_flags = SA_RESTART;
  sigemptyset(&forward.sa_mask);
  for (int s : kWatchedSignals) sigaddset(&forward.sa_mask, s);
  for (int s : kWatchedSignals) install(s, forward);
  struct sigaction quit {};
  quit.sa_handler = on_quit_signal;
  quit.sa_flags = SA_RESTART;
  sigemptyset(&quit.sa_mask);
  for (int s : quit_signals()) install(s, quit);
  struct sigaction crash {};
  crash.sa_handler = on_crash_signal;
  crash.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
  sigemptyset(&crash.sa_mask);
  for (int s : kCrashSignals) install(s, crash);
  g_previous_terminate = std::set_terminate(on_terminate);
  undo.push([] { std::set_terminate(g_previous_terminate); });
}

void TerminalPlatform::Impl::create_the_renderer(TerminalCapabilities capabilities,
                                                 BlinkMode blink) {
  const bool blinks = renders_blink(
      blink, identity_from_environment(environment_variable, !capabilities.blink.empty()));
  renderer.emplace(std::move(capabilities), terminal_glyphs(utf8), blinks,
                   [fd = out_fd](std::string_view bytes) { write_to_terminal(fd, bytes); });
  undo.push([this] { renderer.reset(); });
}

// The lines go out in the locale's characters, as the page would: a PC
// character the terminal cannot show is sent as its ASCII stand-in.
void TerminalPlatform::Impl::choose_the_line_glyphs() { line_glyphs = terminal_glyphs(utf8); }

void TerminalPlatform::Impl::ask_for_a_window_that_fits(const std::string& type) {
  if (answers_resize_requests(type) &&
      (terminal_rows < kScreenRows || terminal_cols < kScreenCols)) {
    renderer->ask_for_size(std::max(terminal_rows, kScreenRows),
                           std::max(terminal_cols, kScreenCols));
  }
}

void TerminalPlatform::Impl::hold_the_terminal() {
  held_from = undo.size();
  arm_the_emergency_restore();
  set_the_game_modes();
  take_over_the_screen();
  report_clicks();
  held = true;
}

// From here until the terminal is given back in order, a crash, an
// uncaught exception or a quit that is not answered in time gives it back
// from the signal handler, with bytes made now.
void TerminalPlatform::Impl::arm_the_emergency_restore() {
  // The plain mode changed nothing on the screen: its modes are all there
  // is to give back.
  const std::string bytes = renderer ? renderer->emergency_give_back(mouse) : std::string();
  g_restore.length = std::min(bytes.size(), sizeof g_restore.bytes);
  std::memcpy(g_restore.bytes, bytes.data(), g_restore.length);
  g_restore.armed = 1;
  undo.push([] { g_restore.armed = 0; });
}

void TerminalPlatform::Impl::set_the_game_modes() {
  set_modes(in_fd, game_modes(modes_before));
  undo.push([this] { set_modes(in_fd, modes_before); });
}

void TerminalPlatform::Impl::take_over_the_screen() {
  if (!renderer) return;
  renderer->take_over(terminal_rows);
  undo.push([this] { renderer->give_back(); });
}

void TerminalPlatform::Impl::report_clicks() {
  if (!mouse) return;
  renderer->report_clicks(true);
  undo.push([this] { renderer->report_clicks(false); });
}

// The terminal's size now, where it says; else what was known before.
void TerminalPlatform::Impl::measure_size() {
  winsize size{};
  if (::ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    terminal_rows = size.ws_row;
    terminal_cols = size.ws_col;
  }
}

// Takes in the terminal's size now, and draws whatever belongs on it. The
// lines need no drawing: a terminal wraps them at any width.
void TerminalPlatform::Impl::follow_size() {
  measure_size();
  if (renderer) renderer->resize(terminal_rows, terminal_cols);
}

// ---------------------------------------------------------------------------
// Waiting

void TerminalPlatform::Impl::pump(std::optional<Millis> timeout, Keyboard keyboard) {
  pollfd fds[2] = {{g_wake_pipe[0], POLLIN, 0}, {in_fd, POLLIN, 0}};
  const int wait_ms =
      timeout ? static_cast<int>(std::clamp<long long>(timeout->count(), 0, INT_MAX)) : -1;
  const int ready = ::poll(fds, 2, wait_ms);
  if (ready < 0 && errno != EINTR) {
    throw std::runtime_error(std::string("cannot wait for the keyboard: ") + std::strerror(errno));
  }
  if (ready > 0 && (fds[0].revents & POLLIN)) {
    char drained[64];
    while (::read(g_wake_pipe[0], drained, sizeof drained) > 0) {
    }
  }
  handle_signals();
  if (ready <= 0) return;

  // Everything typed so far is taken in at once, so that a flood of keys
  // fills the decoder's type-ahead and the rest is dropped, instead of
  // waiting in the terminal to be answered one by one.
  for (short events = fds[1].revents;;) {
    if ((events & POLLIN) == 0) {
      // Hung up with nothing left to read: nobody is there to play.
      if (events & (POLLHUP | POLLERR | POLLNVAL)) throw QuitRequested{SIGHUP};
      break;
    }
    char bytes[4096];
    const ssize_t n = ::read(in_fd, bytes, sizeof bytes);
    if (n == 0 || (n < 0 && errno != EINTR && errno != EAGAIN)) throw QuitRequested{SIGHUP};
    if (n > 0) decoder.feed(std::string_view(bytes, static_cast<std::size_t>(n)), clock());
    pollfd more{in_fd, POLLIN, 0};
    if (::poll(&more, 1, 0) <= 0) break;
    events = more.revents;
  }
  if (keyboard == Keyboard::kDrop) decoder.clear();
}

std::optional<Key> TerminalPlatform::Impl::key_of(const Input& input) const {
  if (const auto* key = std::get_if<Key>(&input)) return *key;
  const Click& click = std::get<Click>(input);
  if (!mouse) return std::nullopt;
  const int row = renderer->page_row_for_screen_row(click.row);
  const int col = renderer->page_col_for_screen_col(click.col);
  if (row == 0 || col == 0) return std::nullopt;  // beside the page
  return Key::click(row, col);
}

void TerminalPlatform::Impl::handle_signals() {
  if (g_quit_signal != 0) throw QuitRequested{g_quit_signal};
  if (g_pending[SIGTSTP]) {
    g_pending[SIGTSTP] = 0;
    // A continue that came after the request answered it already: the
    // player typed fg before the game got here. Stopping now would stop
    // a game that is meant to run.
    if (g_continued_at < g_stop_asked_at) suspend();
  }
  if (g_pending[SIGCONT]) {
    g_pending[SIGCONT] = 0;
    resume();
  }
  if (g_pending[SIGWINCH]) {
    g_pending[SIGWINCH] = 0;
    follow_size();
  }
}

// Gives the terminal back as it was, then stops. The shell may already
// have taken the terminal (it does as soon as the game's parent stops, as
// under make or sh -c), and a process outside the foreground that sets the
// terminal's modes is stopped by SIGTTOU before it can; so SIGTTOU is
// ignored while the modes go back.
void TerminalPlatform::Impl::suspend() {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  struct sigaction previous_ttou {};
  ::sigaction(SIGTTOU, &ignore, &previous_ttou);
  undo.unwind_to(held_from);
  held = false;
  ::sigaction(SIGTTOU, &previous_ttou, nullptr);

  struct sigaction stop {};
  stop.sa_handler = SIG_DFL;
  sigemptyset(&stop.sa_mask);
  struct sigaction ours {};
  ::sigaction(SIGTSTP, &stop, &ours);
  sigset_t tstp;
  sigemptyset(&tstp);
  sigaddset(&tstp, SIGTSTP);
  ::sigprocmask(SIG_UNBLOCK, &tstp, nullptr);
  ::raise(SIGTSTP);  // the shell has the terminal until the player types fg
  ::sigaction(SIGTSTP, &ours, nullptr);
  // SIGCONT has come (or the stop was refused, as in a group with no
  // shell to continue it); the terminal is taken back on its flag.
  g_pending[SIGCONT] = 1;
}

// Continued: the terminal is taken back as the set-up took it, if the game
// gave it back when it stopped. Stopped without seeing it coming, the game
// still holds it, but the shell may have written over the screen and reset
// the modes meanwhile. Either way the window may have changed size.
void TerminalPlatform::Impl::resume() {
  if (!held) {
    hold_the_terminal();
  } else {
    set_modes(in_fd, game_modes(modes_before));
    if (mouse) renderer->report_clicks(true);
  }
  follow_size();  // this also repaints
}

Millis TerminalPlatform::Impl::hold_while_too_small() {
  if (!renderer || !renderer->window_too_small()) return Millis{0};
  const Millis start = clock();
  while (renderer->window_too_small()) pump(std::nullopt, Keyboard::kDrop);
  decoder.clear();
  return clock() - start;
}

// ---------------------------------------------------------------------------

void end_by_signal(int signal_number) { die_by(signal_number); }

TerminalPlatform::TerminalPlatform(SoundBackend* sound, const TerminalSettings& settings)
    : impl_(std::make_unique<Impl>(sound, settings)) {}

TerminalPlatform::~TerminalPlatform() = default;

void TerminalPlatform::show_page(const Page& page) {
  if (impl_->renderer) impl_->renderer->show(page);
  if (impl_->sound) impl_->sound->page_shown();
}

int TerminalPlatform::page_row_for_screen_row(int screen_row) const {
  return impl_->renderer ? impl_->renderer->page_row_for_screen_row(screen_row) : 0;
}

int TerminalPlatform::page_col_for_screen_col(int screen_col) const {
  return impl_->renderer ? impl_->renderer->page_col_for_screen_col(screen_col) : 0;
}

Key TerminalPlatform::read_key(std::optional<Millis> timeout) {
  Impl& p = *impl_;
  std::optional<Millis> deadline;
  if (timeout) deadline = Impl::clock() + *timeout;
  std::optional<Millis> wait = Millis{0};  // first take in what has already been typed
  for (;;) {
    const Millis held = p.hold_while_too_small();
    if (deadline) *deadline += held;
    p.pump(wait, Impl::Keyboard::kKeep);
    const Millis now = Impl::clock();
    while (auto input = p.decoder.next(now)) {
      if (auto key = p.key_of(*input)) {
        p.key_arrived = p.decoder.arrived();
        return *key;
      }
    }
    if (deadline && now >= *deadline) return Key{};
    std::optional<Millis> wake = deadline;
    if (auto escape_deadline = p.decoder.deadline()) {
      wake = wake ? std::min(*wake, *escape_deadline) : *escape_deadline;
    }
    wait = wake ? std::optional<Millis>(std::max(Millis{1}, *wake - now)) : std::nullopt;
  }
}

Millis TerminalPlatform::key_arrived() { return impl_->key_arrived; }

void TerminalPlatform::flush_keyboard() {
  impl_->decoder.clear();
  ::tcflush(impl_->in_fd, TCIFLUSH);
}

Millis TerminalPlatform::now() { return Impl::clock(); }

void TerminalPlatform::idle_for(Millis duration) {
  Impl& p = *impl_;
  Millis deadline = Impl::clock() + duration;
  for (;;) {
    deadline += p.hold_while_too_small();
    const Millis now = Impl::clock();
    if (now >= deadline) return;
    p.pump(deadline - now, Impl::Keyboard::kKeep);
  }
}

LocalTime TerminalPlatform::local_time() {
  const std::time_t seconds = std::time(nullptr);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return LocalTime{parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec};
}

void TerminalPlatform::tone(double frequency_hz, double seconds) {
  if (!impl_->sound || !impl_->sound->tone(frequency_hz, seconds)) {
    if (impl_->renderer) {
      impl_->renderer->ring_bell();
    } else {
      write_text("\a");
    }
  }
}

void TerminalPlatform::play_tune(const Tune& tune) {
  if (impl_->sound) impl_->sound->play_tune(tune);  // the bell cannot play a tune
}

DataFileSet TerminalPlatform::read_data_files(const std::vector<DataFileWanted>& files) {
  return read_data_files_in(data_file_directories(), files);
}

void TerminalPlatform::write_text(std::string_view text) {
  Impl& p = *impl_;
  if (!p.plain) return;  // the table's every byte is the renderer's
  std::string bytes;
  bytes.reserve(text.size() + 8);
  for (const char c : text) {
    if (c == '\n') {
      // The modes leave line ends untranslated, so the return is sent too.
      bytes += "\r\n";
    } else if (c == '\a') {
      bytes += c;
    } else {
      bytes += p.line_glyphs[static_cast<unsigned char>(c)];
    }
  }
  write_to_terminal(p.out_fd, bytes);
}

}  // namespace stickworth

// The terminal's set-up and give-back, the signals and the waits. Input is
// read straight from the terminal and decoded by KeyDecoder, so that
// waiting is a plain poll() on the keyboard and on the signal pipe
// together; output is TerminalRenderer's.
#include "platform/terminal_platform.h"

#include <curses.h>
#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/time.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cerrno>
#include <chrono>
#include <climits>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <exception>
#include <functional>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/code_page_437.h"
#include "platform/data_files.h"
#include "platform/key_decoder.h"
#include "platform/terminal_capabilities.h"
#include "platform/terminal_renderer.h"

namespace stickworth {

namespace {

// ---------------------------------------------------------------------------
// What signal handlers may touch. A handler can only reach static storage
// and only call async-signal-safe functions, so everything it needs is
// prepared here beforehand: the self-pipe that wakes the waits, the flags
// saying which signals came, and the bytes and terminal modes that give the
// terminal back after a crash.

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

// Steps of the set-up, each with what undoes it; undone in reverse order,
// however far the set-up got.
class UndoStack {
 public:
  UndoStack() = default;
  UndoStack(const UndoStack&) = delete;
  UndoStack& operator=(const UndoStack&) = delete;
  ~UndoStack() { unwind(); }
  void push(std::function<void()> undo) { steps_.push_back(std::move(undo)); }
  void unwind() {
    while (!steps_.empty()) {
      auto step = std::move(steps_.back());
      steps_.pop_back();
      step();
    }
  }

 private:
  std::vector<std::function<void()>> steps_;
};

bool locale_is_utf8() {
  const char* codeset = nl_langinfo(CODESET);
  if (codeset == nullptr) return false;
  std::string name;
  for (const char* p = codeset; *p; ++p) {
    if (*p != '-' && *p != '_')
      name += static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
  }
  return name == "utf8";
}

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

bool capability_present(const char* text) {
  return text != nullptr && text != reinterpret_cast<char*>(-1);
}

// At the end of the file, beside the terminfo header they need.
void check_terminal_type(const std::string& type, int fd);
void collect_restore_sequence();
int append_restore_byte(int c);
bool terminal_reports_mouse();

// Clicks reported as xterm does (button presses and releases, in the SGR
// form where the terminal knows it, else the old one).
constexpr const char* kMouseOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kMouseOff = "\x1b[?1006l\x1b[?1000l";

// xterm and the terminals that copy it resize themselves on request.
bool answers_resize_requests(const std::string& type) {
  return type.find("xterm") != std::string::npos;
}

}  // namespace

// ---------------------------------------------------------------------------

struct TerminalPlatform::Impl {
  Impl(SoundBackend* sound_backend, const TerminalSettings& settings);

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

  void follow_size();
  void suspend();
  void set_mouse_reporting(bool on) const;

  static Millis clock() {
    return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
  }

  SoundBackend* sound;
  int in_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  SCREEN* screen = nullptr;
  KeyDecoder decoder;
  std::optional<TerminalRenderer> renderer;  // from the moment curses runs
  bool mouse = false;                        // the terminal reports clicks
  // When the key read_key last gave was taken in from the terminal. Keys
  // are taken in as they come during every wait and pause, so this is when
  // it was typed, to the wake-up.
  Millis key_arrived{0};

  int terminal_rows = 0;
  int terminal_cols = 0;

  UndoStack undo;  // last member: runs while everything above still exists
};

TerminalPlatform::Impl::Impl(SoundBackend* sound_backend, const TerminalSettings& settings)
    : sound(sound_backend) {
  if (g_platform_alive) throw std::logic_error("only one terminal platform at a time");
  if (!::isatty(in_fd) || !::isatty(out_fd)) {
    throw TerminalUnusable("standard input and output must be a terminal");
  }
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') {
    throw TerminalUnusable("TERM is not set, so the terminal type is unknown");
  }
  const std::string type = term;
  check_terminal_type(type, out_fd);

  // Only the character type is taken from the environment: number
  // formatting stays the same wherever the game runs.
  std::setlocale(LC_CTYPE, "");
  const bool utf8 = locale_is_utf8();
  decoder = KeyDecoder(utf8);
  g_platform_alive = true;
  undo.push([] { g_platform_alive = false; });

  if (::tcgetattr(in_fd, &g_restore.saved_modes) != 0) {
    throw TerminalUnusable(std::string("cannot read the terminal's modes: ") +
                           std::strerror(errno));
  }
  g_restore.mode_fd = in_fd;
  g_restore.output_fd = out_fd;

  if (::pipe2(g_wake_pipe, O_CLOEXEC | O_NONBLOCK) != 0) {
    throw std::runtime_error(std::string("cannot make a pipe: ") + std::strerror(errno));
  }
  undo.push([] {
    ::close(g_wake_pipe[0]);
    ::close(g_wake_pipe[1]);
    g_wake_pipe[0] = g_wake_pipe[1] = -1;
  });
  for (auto& flag : g_pending) flag = 0;

  // Handlers go in before curses starts: curses only installs its own
  // where it finds the default, and here the game wants the say.
  stack_t crash_stack{};
  crash_stack.ss_sp = g_crash_stack;
  crash_stack.ss_size = sizeof g_crash_stack;
  stack_t old_stack{};
  if (::sigaltstack(&crash_stack, &old_stack) == 0) {
    undo.push([old_stack] { ::sigaltstack(&old_stack, nullptr); });
  }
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

  winsize size{};
  if (::ioctl(out_fd, TIOCGWINSZ, &size) == 0 && answers_resize_requests(type) &&
      (size.ws_row < kScreenRows || size.ws_col < kScreenCols)) {
    char request[32];
    const int n = std::snprintf(request, sizeof request, "\x1b[8;%d;%dt",
                                std::max<int>(size.ws_row, kScreenRows),
                                std::max<int>(size.ws_col, kScreenCols));
    [[maybe_unused]] const ssize_t written = ::write(out_fd, request, static_cast<std::size_t>(n));
  }

  screen = newterm(type.c_str(), stdout, stdin);
  if (screen == nullptr)
    throw TerminalUnusable("cannot start curses on terminal type '" + type + "'");
  undo.push([this] {
    g_restore.armed = 0;
    set_mouse_reporting(false);
    if (renderer) renderer->give_back();
    endwin();
    delscreen(screen);
    screen = nullptr;
  });

  collect_restore_sequence();
  g_restore.armed = 1;

  cbreak();  // signals from the keyboard (Ctrl-C, Ctrl-Z) keep working
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, FALSE);
  leaveok(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  typeahead(-1);  // never leave a page half drawn because a key is waiting
  curs_set(0);
  // Ctrl-S and Ctrl-Q are keys like any other: left to the terminal, Ctrl-S
  // would freeze the game's output, and the game with it.
  termios modes{};
  if (::tcgetattr(in_fd, &modes) == 0) {
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF);
    ::tcsetattr(in_fd, TCSANOW, &modes);
    def_prog_mode();
  }
  mouse = settings.mouse && terminal_reports_mouse();
  if (mouse) {
    for (const char c : std::string_view(kMouseOff)) append_restore_byte(c);
    set_mouse_reporting(true);
  }

  TerminalCapabilities capabilities = capabilities_of_current_terminal();
  const bool blink =
      renders_blink(settings.blink, identity_from_environment(!capabilities.blink.empty()));
  // Curses keeps what it sends in a buffer of its own; it goes out first.
  doupdate();
  renderer.emplace(std::move(capabilities), terminal_glyphs(utf8), blink,
                   [fd = out_fd](std::string_view bytes) { write_to_terminal(fd, bytes); });

  terminal_rows = LINES;
  terminal_cols = COLS;
  follow_size();
}

// Takes in the terminal's size now, and draws whatever belongs on it.
void TerminalPlatform::Impl::follow_size() {
  winsize size{};
  if (::ioctl(out_fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0 &&
      (size.ws_row != terminal_rows || size.ws_col != terminal_cols)) {
    terminal_rows = size.ws_row;
    terminal_cols = size.ws_col;
    resize_term(terminal_rows, terminal_cols);
  }
  renderer->resize(terminal_rows, terminal_cols);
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
  const int row = renderer->page_row_for_screen_row(click.row);
  const int col = renderer->page_col_for_screen_col(click.col);
  if (!mouse || row == 0 || col == 0) return std::nullopt;  // beside the page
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
    // Continued: the shell may have written over the screen and reset the
    // modes, whether or not the game saw its stop coming.
    g_pending[SIGCONT] = 0;
    reset_prog_mode();
    set_mouse_reporting(true);
    doupdate();     // curses takes the terminal back: alternate screen, cursor hidden
    follow_size();  // the window may have changed meanwhile; this also repaints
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
  set_mouse_reporting(false);
  renderer->give_back();
  endwin();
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
  // shell to continue it); the repaint follows from its flag.
  g_pending[SIGCONT] = 1;
}

void TerminalPlatform::Impl::set_mouse_reporting(bool on) const {
  if (mouse) write_to_terminal(out_fd, on ? kMouseOn : kMouseOff);
}

Millis TerminalPlatform::Impl::hold_while_too_small() {
  if (!renderer->window_too_small()) return Millis{0};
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
  impl_->renderer->show(page);
  if (impl_->sound) impl_->sound->page_shown();
}

int TerminalPlatform::page_row_for_screen_row(int screen_row) const {
  return impl_->renderer->page_row_for_screen_row(screen_row);
}

int TerminalPlatform::page_col_for_screen_col(int screen_col) const {
  return impl_->renderer->page_col_for_screen_col(screen_col);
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
  if (!impl_->sound || !impl_->sound->tone(frequency_hz, seconds)) beep();
}

void TerminalPlatform::play_tune(const Tune& tune) {
  if (impl_->sound) impl_->sound->play_tune(tune);  // the bell cannot play a tune
}

DataFileSet TerminalPlatform::read_data_files(const std::vector<DataFileWanted>& files) {
  return read_data_files_in(data_file_directories(), files);
}

// ---------------------------------------------------------------------------
// term.h defines a macro for every terminfo capability (lines, columns,
// tone, ...), so it comes last, after every name it could clash with.

}  // namespace stickworth

#include <term.h>

namespace stickworth {
namespace {

// A terminal's name as a message can show it: printable, and short enough
// for one line.
std::string shown_name(const std::string& type) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (const char c : type.substr(0, kLongest))
    shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (type.size() > kLongest) shown += "...";
  return shown;
}

// Refuses terminals the game cannot be shown on, before anything is sent
// to them, so the player gets one line naming the problem.
void check_terminal_type(const std::string& type, int fd) {
  int error = 0;
  if (setupterm(type.c_str(), fd, &error) != OK) {
    // A name no file can have (too long, say) also reads as a missing
    // database; a terminal every database holds tells the two apart.
    if (error == -1 && setupterm("dumb", fd, &error) != OK)
      throw TerminalUnusable("no terminal description (terminfo) database was found");
    if (cur_term != nullptr) del_curterm(cur_term);
    throw TerminalUnusable("unknown terminal type '" + shown_name(type) + "' (check TERM)");
  }
  const int colour_count = tigetnum("colors");
  const int pair_count = tigetnum("pairs");
  const bool can_address = capability_present(tigetstr("cup"));
  del_curterm(cur_term);
  if (!can_address) throw TerminalUnusable("terminal type '" + type + "' cannot move its cursor");
  if (colour_count < 8) throw TerminalUnusable("terminal type '" + type + "' has no colours");
  if (pair_count < 64)
    throw TerminalUnusable("terminal type '" + type + "' has too few colour pairs");
}

// tputs hands the bytes of a capability (padding worked out) to a function
// of one int; this one collects them into the emergency restore sequence.
int append_restore_byte(int c) {
  if (g_restore.length < sizeof g_restore.bytes) {
    g_restore.bytes[g_restore.length++] = static_cast<char>(c);
  }
  return c;
}

// Terminals that report the mouse say so with the key they send for it.
bool terminal_reports_mouse() { return capability_present(tigetstr("kmous")); }

void collect_restore_sequence() {
  g_restore.length = 0;
  for (const char* name : {"sgr0", "op", "cnorm", "rmcup"}) {
    if (const char* text = tigetstr(name); capability_present(text)) {
      tputs(text, 1, append_restore_byte);
    }
  }
}

}  // namespace
}  // namespace stickworth

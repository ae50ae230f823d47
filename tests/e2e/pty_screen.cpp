/*
 * Starts a program on a pseudo-terminal, types to it and shows what a person would see there. The
 * constructor forks the child and sets up a libvterm emulator; from then on pump is the one reader
 * of the terminal, keeping the raw bytes in output_ and feeding them through unfed_ to the
 * emulator. The waits loop over pump until a deadline, so the screen, the raw output and the mode
 * flags are only as fresh as the last pump. What the process itself is doing comes from /proc.
 * wait_exit reaps the child and sets status_, after which no signal is sent to its pid. A separate
 * function at the end runs the program on plain pipes instead.
 */
#include "e2e/pty_screen.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>

#include "support/terminal_replay.h"

extern char** environ;

namespace stickworth::e2e {

namespace {

constexpr const char* kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

// The steady clock keeps deadlines right when the wall clock is changed. The fake time goes into
// the child's environment alone, so waits here count real milliseconds.
Millis clock_now() {
  return std::chrono::duration_cast<Millis>(std::chrono::steady_clock::now().time_since_epoch());
}

// Picks the length by the size of the code point, then puts six bits in each following byte:
// U+2500 becomes e2 94 80.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xc0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xe0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  } else {
    out += static_cast<char>(0xf0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (c & 0x3f));
  }
}

// Counts the bytes that do not continue a character, so "é" (c3 a9) counts as 1.
int utf8_length(std::string_view text) {
  int n = 0;
  for (char c : text) n += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return n;
}

// The environment the game runs in: the caller's, without anything that
// would change how the terminal or the clock behaves or where the game
// keeps its ledger, plus ours.
std::vector<std::string> child_environment(const PtyOptions& options) {
  // A map holds one value for a name, so a later assignment replaces an earlier one; the order of
  // the steps below decides who wins.
  std::map<std::string, std::string> env;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq == std::string::npos) continue;
    const std::string name = entry.substr(0, eq);
    // rfind with position 0 is a test for a prefix. The LC_ variables must go because they take
    // precedence over the LANG set below.
    if (name.rfind("LC_", 0) == 0 || name == "LANG" || name == "LANGUAGE" || name == "TERM" ||
        name == "LINES" || name == "COLUMNS" || name == "LD_PRELOAD" || name == "FAKETIME" ||
        name == "TERMINFO" || name == "TERMCAP" || name == "MAKEFLAGS" || name == "MFLAGS" ||
        name == "MAKELEVEL" || name.rfind("STICKWORTH_", 0) == 0 || name == "XDG_STATE_HOME" ||
        // The terminal the tests run in says who it is; the game would
        // take the pseudo-terminal for that one.
        name == "TERM_PROGRAM" || name == "TERM_PROGRAM_VERSION" || name == "KITTY_WINDOW_ID" ||
        name == "XTERM_VERSION" || name == "KONSOLE_VERSION") {
      continue;
    }
    env[name] = entry.substr(eq + 1);
  }
  env["TERM"] = options.term;
  env["LANG"] = options.lang;
  if (!options.faketime.empty()) {
    env["LD_PRELOAD"] = kFaketimeLibrary;
    env["FAKETIME"] = options.faketime;
    // A sanitized build insists on coming first among the libraries.
    env["ASAN_OPTIONS"] = env.count("ASAN_OPTIONS")
                              ? env["ASAN_OPTIONS"] + ":verify_asan_link_order=0"
                              : "verify_asan_link_order=0";
  }
  // Comes last so that a test can override anything above, TERM and the STICKWORTH_ variables
  // included.
  for (const auto& [name, value] : options.env) env[name] = value;
  std::vector<std::string> out;
  for (const auto& [name, value] : env) out.push_back(name + "=" + value);
  return out;
}

// The pointers reach into the strings' own buffers: the vector must outlive them and must not be
// changed, or they have to be made again. The null at the end is what execve stops at.
std::vector<char*> pointers_to(std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (auto& s : strings) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// A status that is neither an exit nor a death by signal gives the default ExitStatus.
ExitStatus status_of(int wait_status) {
  if (WIFEXITED(wait_status)) return ExitStatus::code_of(WEXITSTATUS(wait_status));
  if (WIFSIGNALED(wait_status)) return ExitStatus::killed_by(WTERMSIG(wait_status));
  return ExitStatus{};
}

// The terminal's descriptor does not block, so a full input queue shows as EAGAIN; the loop then
// waits up to 100 ms for room and tries again. An interrupted write is simply repeated.
void write_all(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n > 0) {
      bytes.remove_prefix(static_cast<std::size_t>(n));
    } else if (n < 0 && errno == EAGAIN) {
      pollfd out{fd, POLLOUT, 0};
      ::poll(&out, 1, 100);
    } else if (n < 0 && errno != EINTR) {
      return;  // the program is gone; what it did not read does not matter
    }
  }
}

// In the child of forkpty: starts the job in a process group of its own
// that holds the terminal, and then acts as an interactive shell would:
// when the job stops it takes the terminal back and writes on the screen,
// an 'f' on `commands` is fg, and once the job ends it ends the same way.
// Never returns.
[[noreturn]] void run_as_job(std::vector<char*>& argv, std::vector<char*>& env, int report_fd,
                             int commands_fd) {
  // A shell outside the foreground still sets who holds the terminal.
  ::signal(SIGTTOU, SIG_IGN);
  // The job must not run the game before it holds the terminal, or its first use of it from the
  // background could stop it. It therefore blocks on this pipe until the parent has finished
  // setting up the group.
  int gate[2];
  if (::pipe(gate) != 0) ::_exit(126);
  // Both processes call setpgid for the job, so the group exists whichever of them runs first.
  const pid_t job = ::fork();
  if (job < 0) ::_exit(126);
  if (job == 0) {
    ::signal(SIGTTOU, SIG_DFL);
    ::setpgid(0, 0);
    ::close(gate[1]);
    ::close(commands_fd);
    // No byte ever comes: the read returns 0 once the last write end is closed. That is why the
    // job closes its own copy of the write end first.
    char go;
    while (::read(gate[0], &go, 1) < 0 && errno == EINTR) {
    }
    ::close(gate[0]);
    ::execve(argv[0], argv.data(), env.data());
    ::_exit(127);
  }
  ::setpgid(job, job);
  ::tcsetpgrp(STDIN_FILENO, job);  // before the game may touch the terminal
  ::close(gate[0]);
  ::close(gate[1]);  // lets it go on
  // The constructor waits for this pid before it goes on.
  [[maybe_unused]] ssize_t n = ::write(report_fd, &job, sizeof job);
  ::close(report_fd);
  // The poll on the commands doubles as the loop's sleep, so a stop or an end of the job is
  // noticed within about 10 ms.
  for (;;) {
    pollfd command{commands_fd, POLLIN, 0};
    if (::poll(&command, 1, 10) == 1) {
      char c = 0;
      // The terminal is handed over before SIGCONT, so that the game is already in the foreground
      // when it wakes.
      if (::read(commands_fd, &c, 1) == 1 && c == 'f') {
        ::tcsetpgrp(STDIN_FILENO, job);
        ::killpg(job, SIGCONT);
      }
    }
    int wait_status = 0;
    // WUNTRACED makes stops reported as well as ends; 0 means that nothing has changed since the
    // last look.
    const pid_t done = ::waitpid(job, &wait_status, WNOHANG | WUNTRACED);
    if (done == 0 || (done < 0 && errno == EINTR)) continue;
    if (done < 0) ::_exit(126);
    if (WIFSTOPPED(wait_status)) {
      ::tcsetpgrp(STDIN_FILENO, ::getpgrp());
      // Once the game has given the terminal's modes back, the terminal puts a return before each
      // line feed, so the reader sees "\r\r\n" for each "\r\n" here.
      static const char kShellSays[] = "\r\n[1]+  Stopped\r\n$ ";
      n = ::write(STDOUT_FILENO, kShellSays, sizeof kShellSays - 1);
      continue;
    }
    // The constructor's pid_ is this process, so passing the job's end on is what lets wait_exit
    // report how the game ended.
    if (WIFEXITED(wait_status)) ::_exit(WEXITSTATUS(wait_status));
    // Neither stopped nor exited, so a signal killed the job. The default action is put back and
    // the same signal raised; the exit code after it is reached only if that signal does not kill.
    const int signal_number = WTERMSIG(wait_status);
    ::signal(signal_number, SIG_DFL);
    ::kill(::getpid(), signal_number);
    ::_exit(128 + signal_number);
  }
}

// The game among the processes of a job, found by its executable.
pid_t find_in_group(pid_t group, const std::string& executable) {
  // /proc gives the resolved path of an executable, so the wanted path has its links resolved too
  // before the two are compared. The result is -1 while the game has not started yet; the
  // constructor asks again.
  std::error_code error;
  const auto wanted_path = std::filesystem::weakly_canonical(executable, error);
  for (const auto& entry : std::filesystem::directory_iterator("/proc", error)) {
    const std::string name = entry.path().filename();
    // Entries that are not processes are passed over here, before stoi would throw on them.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name[0]))) continue;
    const pid_t pid = std::stoi(name);
    // A process that has ended since the listing gives -1 here, which matches no group.
    if (::getpgid(pid) != group) continue;
    std::error_code link_error;
    // Reading the link fails for a process that has just gone or belongs to someone else; such a
    // one is skipped.
    const auto exe = std::filesystem::read_symlink(entry.path() / "exe", link_error);
    if (!link_error && exe == wanted_path) return pid;
  }
  return -1;
}

// The modes as `stty -g` prints them, so that two can be compared whole.
std::string stty_form(const termios& modes) {
  // Four 32-bit words take at most 8 hex digits each, which with three colons makes 35 characters.
  char text[64];
  std::snprintf(text, sizeof text, "%lx:%lx:%lx:%lx", static_cast<unsigned long>(modes.c_iflag),
                static_cast<unsigned long>(modes.c_oflag),
                static_cast<unsigned long>(modes.c_cflag),
                static_cast<unsigned long>(modes.c_lflag));
  std::string out = text;
  for (const cc_t c : modes.c_cc) {
    std::snprintf(text, sizeof text, ":%x", static_cast<unsigned>(c));
    out += text;
  }
  return out;
}

}  // namespace

// libvterm hands back the `this` given at registration as `user`, so a PtyScreen must stay at one
// address as long as its vterm_ lives.
struct PtyScreenCallbacks {
  // Runs while bytes are fed to the emulator and keeps the three flags that restore_problems looks
  // at after the game has ended.
  static int settermprop(VTermProp prop, VTermValue* value, void* user) {
    auto* self = static_cast<PtyScreen*>(user);
    if (prop == VTERM_PROP_ALTSCREEN) self->alternate_screen_ = value->boolean;
    if (prop == VTERM_PROP_CURSORVISIBLE) self->cursor_visible_ = value->boolean;
    if (prop == VTERM_PROP_MOUSE) self->mouse_reporting_ = value->number != VTERM_PROP_MOUSE_NONE;
    return 1;
  }
  static void output(const char* bytes, std::size_t length, void* user) {
    // Answers the terminal owes the program (cursor position, device
    // attributes) go back to it as a real terminal's would.
    auto* self = static_cast<PtyScreen*>(user);
    // closed_ is set when the other side has gone and at the start of the teardown, so no answer
    // is written to a dead descriptor.
    if (!self->closed_) write_all(self->master_, std::string_view(bytes, length));
  }
};

namespace {
// The entries go by position, and settermprop is the fourth. Nothing is needed for damage or
// cursor moves, as the screen is read cell by cell when a test asks.
const VTermScreenCallbacks kScreenCallbacks = {
    nullptr, nullptr, nullptr, &PtyScreenCallbacks::settermprop,
    nullptr, nullptr, nullptr, nullptr};
}  // namespace

std::ostream& operator<<(std::ostream& out, const ExitStatus& status) {
  if (status.signal != 0) return out << "killed by signal " << status.signal;
  return out << "exit status " << status.code;
}

// Goes through TerminalCell with the same six values in its field order, so the colour rules live
// in one place.
int ScreenCell::game_fg() const { return TerminalCell{ch, fg, bg, bold, blink, reverse}.game_fg(); }

int ScreenCell::game_bg() const { return TerminalCell{ch, fg, bg, bold, blink, reverse}.game_bg(); }

// The strings and pointer arrays are built before the fork, because the child of forkpty should
// not allocate memory before it runs the game.
PtyScreen::PtyScreen(PtyOptions options) : rows_(options.rows), cols_(options.cols) {
  std::vector<std::string> env = child_environment(options);
  std::vector<std::string> argv = {options.executable};
  argv.insert(argv.end(), options.args.begin(), options.args.end());
  std::vector<char*> env_pointers = pointers_to(env);
  std::vector<char*> argv_pointers = pointers_to(argv);

  // The wrapper replaces the whole command, so it has to name the game and its arguments itself.
  // Assigning argv leaves the old pointers dangling, hence the second call.
  if (!options.wrapper.empty()) {
    argv = options.wrapper;
    argv_pointers = pointers_to(argv);
  }
  int pid_report[2];  // the job's parent says which process the job is
  int commands[2];    // and takes its orders through this
  if (::pipe2(pid_report, O_CLOEXEC) != 0 || ::pipe2(commands, O_CLOEXEC) != 0)
    throw std::runtime_error("pipe failed");
  // A spare terminal is opened just to read its modes, and these are then given to forkpty.
  // Reading them from the game's own terminal after the fork could catch changes the game had
  // already made.
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows_);
  size.ws_col = static_cast<unsigned short>(cols_);
  // A new terminal's modes, as the game will find them.
  termios modes{};
  {
    int probe_master = -1;
    int probe_slave = -1;
    if (::openpty(&probe_master, &probe_slave, nullptr, nullptr, &size) != 0 ||
        ::tcgetattr(probe_slave, &modes) != 0)
      throw std::runtime_error("openpty failed");
    ::close(probe_master);
    ::close(probe_slave);
  }
  modes_before_ = stty_form(modes);
  // pid_ is the direct child: the job's parent under job control, otherwise the wrapper or the
  // game. It is the one to reap; game_pid_ is the one to watch and signal.
  pid_ = ::forkpty(&master_, nullptr, &modes, &size);
  if (pid_ < 0) throw std::runtime_error(std::string("forkpty: ") + std::strerror(errno));
  if (pid_ == 0) {
    // Only async-signal-safe calls between fork and exec.
    ::close(pid_report[0]);
    ::close(commands[1]);
    const rlimit no_core{0, 0};  // the fatal signals' tests need no core files
    ::setrlimit(RLIMIT_CORE, &no_core);
    // 126 stands for a set-up step that failed and 127 for a command that could not be run, as in
    // a shell; a test sees them through wait_exit.
    if (::chdir(options.working_dir.c_str()) != 0) ::_exit(126);
    if (options.stdin_from_null) {
      const int null_fd = ::open("/dev/null", O_RDONLY);
      if (null_fd < 0 || ::dup2(null_fd, STDIN_FILENO) < 0) ::_exit(126);
    }
    if (options.job_control) run_as_job(argv_pointers, env_pointers, pid_report[1], commands[0]);
    ::execve(argv_pointers[0], argv_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(pid_report[1]);
  ::close(commands[0]);
  job_commands_ = commands[1];
  game_pid_ = pid_;
  if (options.job_control) {
    // This side's write end is closed by now, so if the job's parent dies early the read meets the
    // end of the pipe and throws instead of waiting.
    pollfd report{pid_report[0], POLLIN, 0};
    pid_t job = -1;
    if (::poll(&report, 1, 5000) != 1 || ::read(pid_report[0], &job, sizeof job) != sizeof job) {
      ::close(pid_report[0]);
      throw std::runtime_error("the job's parent did not start the game");
    }
    job_pid_ = job;
    game_pid_ = job;
    // A wrapper starts the game in its own time, so the group is searched every 5 ms for up to 10
    // seconds. If the game is not found, game_pid_ stays the job's first process.
    const Millis deadline = clock_now() + 10s;
    while (!options.wrapper.empty() && clock_now() < deadline) {
      if (const pid_t game = find_in_group(job, options.executable); game > 0) {
        game_pid_ = game;
        break;
      }
      ::poll(nullptr, 0, 5);
    }
  }
  ::close(pid_report[0]);
  ::fcntl(master_, F_SETFL, ::fcntl(master_, F_GETFL) | O_NONBLOCK);

  // What the game writes before the emulator is ready waits in the terminal until the first pump.
  vterm_ = vterm_new(rows_, cols_);
  vterm_set_utf8(vterm_, 1);
  vterm_output_set_callback(vterm_, &PtyScreenCallbacks::output, this);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_set_callbacks(screen_, &kScreenCallbacks, this);
  // Without a second buffer libvterm turns down the switch to the alternate screen, and
  // alternate_screen_ would never be set.
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

PtyScreen::~PtyScreen() {
  // Once status_ is set the child has been reaped and its pid may belong to another process, so it
  // must not be killed again. Otherwise waitpid follows the kill so that no zombie stays behind.
  if (!status_ && pid_ > 0) {
    ::kill(pid_, SIGKILL);
    int wait_status = 0;
    ::waitpid(pid_, &wait_status, 0);
  }
  // Set before the emulator is freed, so that the output callback writes nothing more.
  closed_ = true;
  if (vterm_) vterm_free(vterm_);
  if (master_ >= 0) ::close(master_);
  if (job_commands_ >= 0) ::close(job_commands_);
}

void PtyScreen::send(std::string_view bytes) { write_all(master_, bytes); }

// Named keys are looked up first; any other name must be exactly one character, which is sent as
// it is. "é" passes, while an empty or misspelt name throws.
std::string PtyScreen::key_bytes(std::string_view name) {
  // std::less<> lets find take the string_view without building a string.
  static const std::map<std::string, std::string, std::less<>> keys = {
      {"Enter", "\r"},       {"Esc", "\x1b"},       {"Backspace", "\x7f"}, {"Tab", "\t"},
      {"Up", "\x1b[A"},      {"Down", "\x1b[B"},    {"Right", "\x1b[C"},   {"Left", "\x1b[D"},
      {"Home", "\x1b[H"},    {"End", "\x1b[F"},     {"PgUp", "\x1b[5~"},   {"PgDn", "\x1b[6~"},
      {"Insert", "\x1b[2~"}, {"Delete", "\x1b[3~"}, {"F1", "\x1bOP"},      {"F2", "\x1bOQ"},
      {"F3", "\x1bOR"},      {"F4", "\x1bOS"},      {"F5", "\x1b[15~"},    {"F6", "\x1b[17~"},
      {"F7", "\x1b[18~"},    {"F8", "\x1b[19~"},    {"F9", "\x1b[20~"},    {"F10", "\x1b[21~"}};
  if (auto found = keys.find(name); found != keys.end()) return found->second;
  if (utf8_length(name) == 1) return std::string(name);
  throw std::invalid_argument("no such key: " + std::string(name));
}

void PtyScreen::send_key(std::string_view name) { send(key_bytes(name)); }

// Waits once, up to the timeout, then takes in everything that is ready. False means the terminal
// is closed and all its bytes are on the screen; true also covers a timeout. Callers with a
// condition must look at `satisfied` before the result, as both can change in one call.
bool PtyScreen::pump(Millis timeout, const std::function<bool()>* condition, bool* satisfied) {
  // A screen drawn and replaced within one read would never be seen whole
  // if the bytes went in at once; small pieces keep every moment visible.
  constexpr std::size_t kPiece = 32;
  // With a condition, 100 bytes go in as 32, 32, 32 and 4, and the condition is tested after each
  // piece. When it holds, the rest stays in unfed_, so the screen stands still at that moment
  // until the next pump.
  auto feed_unfed = [&] {
    while (!unfed_.empty()) {
      const std::size_t n = condition ? std::min(kPiece, unfed_.size()) : unfed_.size();
      vterm_input_write(vterm_, unfed_.data(), n);
      unfed_.erase(0, n);
      if (condition && (*condition)()) {
        *satisfied = true;
        return;
      }
    }
  };
  feed_unfed();
  if (satisfied && *satisfied) return true;
  if (closed_) return false;
  pollfd in{master_, POLLIN, 0};
  // A negative timeout would make poll wait for ever, hence the floor of 0.
  const int ready = ::poll(&in, 1, static_cast<int>(std::max<long long>(0, timeout.count())));
  if (ready <= 0) return true;
  char bytes[8192];
  // Reads until EAGAIN, which needs the non-blocking mode set in the constructor. output_ receives
  // the bytes at once, so it can be ahead of the screen while unfed_ still holds some.
  for (;;) {
    const ssize_t n = ::read(master_, bytes, sizeof bytes);
    if (n > 0) {
      output_.append(bytes, static_cast<std::size_t>(n));
      unfed_.append(bytes, static_cast<std::size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    if (n < 0 && errno == EAGAIN) break;
    closed_ = true;  // EIO: every copy of the terminal's other side is closed
    break;
  }
  feed_unfed();
  return !closed_ || !unfed_.empty();
}

// An update arrives as one burst; a few quiet milliseconds while the game
// is not running mean it is complete (the terminal passes a long write on
// in pieces, and a busy machine may hold the game between two). Bounded, as
// an animation never goes quiet.
void PtyScreen::settle() {
  const Millis deadline = clock_now() + 50ms;
  while (clock_now() < deadline) {
    const std::size_t before = output_.size();
    if (!pump(5ms)) return;
    // Silence alone is not enough: a game in state 'R' may be about to write more. One that has
    // gone gives '?' and ends the wait too.
    if (output_.size() == before && process_state(game_pid_) != 'R') return;
  }
}

// The condition is tested before the first read, so one that already holds succeeds without new
// output. settle then reads on, so a passing state may be gone on return; wait_for_moment is for
// those.
bool PtyScreen::wait_for(const std::function<bool()>& condition, Millis timeout) {
  const Millis deadline = clock_now() + timeout;
  for (;;) {
    if (condition()) {
      settle();
      return true;
    }
    const Millis left = deadline - clock_now();
    if (left <= Millis{0}) return false;
    // The last read may have brought the awaited bytes along with the close, so the condition gets
    // one more look.
    if (!pump(left)) return condition();
  }
}

// Unlike wait_for it does not settle, and it has pump test the condition between pieces, so the
// screen is left as it was when the condition held.
bool PtyScreen::wait_for_moment(const std::function<bool()>& condition, Millis timeout) {
  const Millis deadline = clock_now() + timeout;
  for (;;) {
    if (condition()) return true;
    const Millis left = deadline - clock_now();
    if (left <= Millis{0}) return false;
    bool satisfied = false;
    const bool open = pump(left, &condition, &satisfied);
    if (satisfied) return true;
    if (!open) return condition();
  }
}

bool PtyScreen::wait_for_text(int row, int col, std::string_view text, Millis timeout) {
  // Compares as many cells as the text has characters. Text that would run past the last column
  // never matches, as text_at stops there.
  const int length = utf8_length(text);
  return wait_for([&] { return text_at(row, col, length) == text; }, timeout);
}

bool PtyScreen::wait_for_text(std::string_view text, Millis timeout) {
  // Rows are searched one by one, so text that wraps onto the next row is not found.
  return wait_for([&] { return screen_contains(text); }, timeout);
}

void PtyScreen::pump_for(Millis duration) {
  const Millis deadline = clock_now() + duration;
  // pump returns as soon as something arrives, so the time left is worked out anew for each turn.
  for (Millis left = duration; left > Millis{0}; left = deadline - clock_now()) {
    if (!pump(left)) return;
  }
}

namespace {
// The system call the game blocks in, and its fourth word: poll(2)'s
// timeout. "7 fds nfds timeout ...".
struct Blocked {
  long number = -1;
  std::string timeout;
};
// For "7 0x7ffc0 0x1 0xffffffff ..." the number is 7 and the timeout "0xffffffff". A process on
// the processor shows the word "running" instead; the reading fails there and the timeout stays
// empty.
Blocked blocked_in(int pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  Blocked blocked;
  std::string fds;
  std::string count;
  file >> blocked.number >> fds >> count >> blocked.timeout;
  return blocked;
}
}  // namespace

bool PtyScreen::waiting_for_key() const {
  const Blocked blocked = blocked_in(game_pid_);
  // A timeout of -1, wait without end, appears with 32 or 64 bits set depending on how the
  // register was filled. A finite timeout means the game also waits for a tick and does not count
  // here.
  return blocked.number == SYS_poll &&
         (blocked.timeout == "0xffffffff" || blocked.timeout == "0xffffffffffffffff");
}

bool PtyScreen::waiting_for_key_or_tick() const { return blocked_in(game_pid_).number == SYS_poll; }

bool PtyScreen::wait_until_waiting_for_key(Millis timeout) {
  const Millis deadline = clock_now() + timeout;
  while (!waiting_for_key()) {
    const Millis left = deadline - clock_now();
    if (left <= Millis{0} || exited()) return false;
    // Reading goes on during the wait, as a game blocked on a full terminal would never come to
    // ask for a key.
    if (!pump(std::min(left, Millis{5}))) return false;
  }
  // The game may have written just before it began to wait; this brings those bytes to the screen.
  settle();
  return true;
}

ScreenCell PtyScreen::cell(int row, int col) const {
  // Rows and columns count from 1, as on a terminal.
  if (row < 1 || row > rows_ || col < 1 || col > cols_) {
    throw std::out_of_range("no cell at row " + std::to_string(row) + ", column " +
                            std::to_string(col));
  }
  const TerminalCell read = read_terminal_cell(screen_, row, col);
  return ScreenCell{read.ch, read.fg, read.bg, read.bold, read.blink, read.reverse};
}

std::string PtyScreen::text_at(int row, int col, int length) const {
  std::string out;
  for (int c = col; c < col + length && c <= cols_; ++c) append_utf8(out, cell(row, c).ch);
  return out;
}

std::string PtyScreen::row_text(int row) const { return text_at(row, 1, cols_); }

std::string PtyScreen::screen_text() const {
  std::string out;
  for (int row = 1; row <= rows_; ++row) {
    std::string line = row_text(row);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += (row < 10 ? " " : "") + std::to_string(row) + "|" + line + "\n";
  }
  return out;
}

bool PtyScreen::screen_contains(std::string_view text) const {
  for (int row = 1; row <= rows_; ++row) {
    if (row_text(row).find(text) != std::string::npos) return true;
  }
  return false;
}

// The emulator and the kernel must both learn the new size. Bytes not yet pumped are drawn at the
// new size even if the game wrote them for the old one, so pump first where that matters.
void PtyScreen::resize(int rows, int cols) {
  rows_ = rows;
  cols_ = cols;
  vterm_set_size(vterm_, rows, cols);
  winsize size{};
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  ::ioctl(master_, TIOCSWINSZ, &size);  // the kernel sends SIGWINCH
}

void PtyScreen::send_signal(int signal_number) {
  if (!status_) ::kill(game_pid_, signal_number);
}

pid_t PtyScreen::game_pid() const { return game_pid_; }

bool PtyScreen::stopped() const { return process_stopped(game_pid_); }

bool PtyScreen::job_stopped() const { return process_stopped(job_pid_); }

// Returns at once; the job's parent picks the byte up on its next turn, so a caller has to wait
// for the game to be running again.
void PtyScreen::resume_job() {
  const char fg = 'f';
  [[maybe_unused]] const ssize_t n = ::write(job_commands_, &fg, 1);
}

void PtyScreen::send_signal_to_job(int signal_number) {
  // Reaches only the job's first process, which is the wrapper when there is one, not the whole
  // group.
  if (!status_) ::kill(job_pid_, signal_number);
}

char PtyScreen::process_state(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  std::getline(stat, line);
  // The name stands in parentheses and may itself contain some, so the last ") " is the one that
  // ends it: "42 (a) b) S 1" gives 'S'.
  const auto end_of_name = line.rfind(") ");
  if (end_of_name == std::string::npos || end_of_name + 2 >= line.size()) return '?';
  return line[end_of_name + 2];
}

bool PtyScreen::process_stopped(pid_t pid) { return process_state(pid) == 'T'; }

// The first success stores the status and later calls return it at once; running out of time gives
// nothing and leaves the child running.
std::optional<ExitStatus> PtyScreen::wait_exit(Millis timeout) {
  const Millis deadline = clock_now() + timeout;
  while (!status_) {
    int wait_status = 0;
    const pid_t done = ::waitpid(pid_, &wait_status, WNOHANG);
    if (done == pid_) {
      status_ = status_of(wait_status);
      // All it wrote is there to read now; EIO comes once it has been read.
      const Millis drain_deadline = clock_now() + 2s;
      while (!closed_ && clock_now() < drain_deadline) pump(Millis{20});
      break;
    }
    const Millis left = deadline - clock_now();
    if (left <= Millis{0}) return std::nullopt;
    // Output keeps the program going (a full terminal would block it);
    // with none, this still sleeps a little before looking again.
    if (closed_ || !pump(std::min(left, Millis{20}))) {
      ::poll(nullptr, 0, static_cast<int>(std::min(left, Millis{5}).count()));
    }
  }
  return status_;
}

std::string PtyScreen::restore_problems() const {
  std::string problems;
  if (alternate_screen_) problems += "still on the alternate screen; ";
  if (!cursor_visible_) problems += "cursor still hidden; ";
  if (mouse_reporting_) problems += "mouse still reported; ";
  termios modes{};
  // The modes are asked for through the master side, which still answers for the terminal after
  // the game has ended.
  if (::tcgetattr(master_, &modes) == 0 && stty_form(modes) != modes_before_) {
    problems += "modes " + stty_form(modes) + " where they were " + modes_before_ + "; ";
  }
  // Each problem ends in "; ", and the last of these is cut off; an empty result means everything
  // was given back.
  if (!problems.empty()) problems.resize(problems.size() - 2);
  return problems;
}

// When stdout_file is given, the program's output goes there and run.out stays empty.
PlainRun run_without_terminal(const std::vector<std::string>& args, Millis timeout,
                              std::vector<std::pair<std::string, std::string>> env_vars,
                              const char* stdout_file) {
  PtyOptions options;
  options.env = std::move(env_vars);
  std::vector<std::string> env = child_environment(options);
  std::vector<std::string> argv = {options.executable};
  argv.insert(argv.end(), args.begin(), args.end());
  std::vector<char*> env_pointers = pointers_to(env);
  std::vector<char*> argv_pointers = pointers_to(argv);

  int out_pipe[2];
  int err_pipe[2];
  if (::pipe(out_pipe) != 0 || ::pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  const pid_t pid = ::fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    const int null_fd = ::open("/dev/null", O_RDONLY);
    ::dup2(null_fd, STDIN_FILENO);
    ::dup2(stdout_file ? ::open(stdout_file, O_WRONLY) : out_pipe[1], STDOUT_FILENO);
    ::dup2(err_pipe[1], STDERR_FILENO);
    ::setsid();  // no controlling terminal either
    if (::chdir(options.working_dir.c_str()) != 0) ::_exit(126);
    ::execve(argv_pointers[0], argv_pointers.data(), env_pointers.data());
    ::_exit(127);
  }
  ::close(out_pipe[1]);
  ::close(err_pipe[1]);

  PlainRun run;
  // Both pipes are watched together: reading one to its end first could leave the program blocked
  // on the other once that was full.
  pollfd fds[2] = {{out_pipe[0], POLLIN, 0}, {err_pipe[0], POLLIN, 0}};
  std::string* sinks[2] = {&run.out, &run.err};
  const Millis deadline = clock_now() + timeout;
  int open_pipes = 2;
  while (open_pipes > 0) {
    const Millis left = deadline - clock_now();
    // The program is killed when time runs out, so the status names SIGKILL and the strings keep
    // what had arrived.
    if (left <= Millis{0}) {
      ::kill(pid, SIGKILL);
      break;
    }
    if (::poll(fds, 2, static_cast<int>(left.count())) <= 0) continue;
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
      char bytes[4096];
      const ssize_t n = ::read(fds[i].fd, bytes, sizeof bytes);
      if (n > 0) {
        sinks[i]->append(bytes, static_cast<std::size_t>(n));
      } else {
        ::close(fds[i].fd);
        // poll passes over a negative descriptor, and the closing loop below uses the same mark to
        // avoid closing it twice.
        fds[i].fd = -1;
        --open_pipes;
      }
    }
  }
  for (auto& fd : fds) {
    if (fd.fd >= 0) ::close(fd.fd);
  }
  int wait_status = 0;
  // wait4 gives the resource use of this one child; on Linux ru_maxrss is in kilobytes.
  struct rusage usage {};
  ::wait4(pid, &wait_status, 0, &usage);
  run.status = status_of(wait_status);
  run.peak_kilobytes = usage.ru_maxrss;
  return run;
}

}  // namespace stickworth::e2e

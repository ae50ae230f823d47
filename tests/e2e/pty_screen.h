// End-to-end harness: the real game binary in a real pseudo-terminal, its
// output read through libvterm, so a test sees what a player would see.
//
//   PtyScreen game({.faketime = kFastClock});      // 80x25, xterm-256color, C.UTF-8
//   ASSERT_TRUE(game.wait_for_text(4, 35, "STICKWORTH"));
//   EXPECT_EQ(game.cell(4, 35).game_fg(), 14);     // yellow, in the game's colour numbers
//   game.send("y");
//   game.send_key("Esc");
//   auto status = game.wait_exit();              // nothing if it has not ended in time
//   EXPECT_EQ(status, ExitStatus::code_of(0));
//   EXPECT_EQ(game.restore_problems(), "");
//
// Rows and columns are 1-based, as in the game. Every wait pumps the
// program's output into the emulated screen and gives up after its timeout
// (returning false or nothing), so a test that fails never hangs; on
// failure, screen_text() shows what was on the screen.
//
// The clock: with faketime set, libfaketime is preloaded into the game and
// FAKETIME says what time it is; "@2026-12-01 10:20:30 x10" starts the
// clock there and runs it ten times as fast, which also makes every pause
// and timed wait of the game ten times shorter in real time. Without --seed
// the dice are seeded from that clock at start-up, so they repeat only while
// the start takes under a tenth of a second (a slow, sanitized start reads
// 10:20:31): a test that counts on particular dice names them with --seed.
//
// Keys sent while the game is in a pause that drops typed keys are lost,
// as they would be for a player; wait_until_waiting_for_key() first where
// a key must be read.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct VTerm;
struct VTermScreen;

namespace stickworth::e2e {

using Millis = std::chrono::milliseconds;
using namespace std::chrono_literals;

// A pinned date and time, with the game's clock running ten times as fast.
inline constexpr const char* kFastClock = "@2026-12-01 10:20:30 x10";
inline constexpr Millis kDefaultTimeout = 10s;

struct PtyOptions {
  int rows = 25;
  int cols = 80;
  std::vector<std::string> args{};  // after the program's name
  std::string term = "xterm-256color";
  std::string lang = "C.UTF-8";                     // LC_* of the caller are removed
  std::string faketime;                             // empty: the real clock
  std::string working_dir = STICKWORTH_BINARY_DIR;  // where the data files lie
  std::string executable = STICKWORTH_EXECUTABLE;
  bool stdin_from_null = false;  // standard input not a terminal
  // Runs the game as a shell runs a job: in a process group of its own that
  // holds the terminal, under a parent in the same session. Only then does
  // Ctrl-Z really stop it; the first process of a new session is in an
  // orphaned group, where the kernel ignores stop signals. The parent acts
  // as an interactive shell: when the job stops it takes the terminal back
  // and writes its own lines on the screen; resume_job() is its fg.
  bool job_control = false;
  // With job_control: the job is this command, which starts the game
  // somewhere below it (as `make play` or `sh -c` do); the game is then
  // found among the job's processes by its executable.
  std::vector<std::string> wrapper{};
  std::vector<std::pair<std::string, std::string>> env{};  // more variables, set last
};

// One character cell of the emulated terminal.
struct ScreenCell {
  char32_t ch = U' ';
  int fg = -1;  // palette index 0-255 the terminal was told; -1 its default colour
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  // The colour in the game's own numbers (0 black, 1 blue, ... 14 yellow,
  // 15 white; 16-31 blinking): the ANSI palette mapped back to the PC's,
  // bold counting as bright as on an eight-colour terminal. -1 for the
  // terminal's default colour.
  int game_fg() const;
  int game_bg() const;
};

struct ExitStatus {
  int code = -1;   // the exit status, when the program exited
  int signal = 0;  // the signal that ended it otherwise
  static ExitStatus code_of(int code) { return ExitStatus{code, 0}; }
  static ExitStatus killed_by(int signal) { return ExitStatus{-1, signal}; }
  bool operator==(const ExitStatus&) const = default;
};
std::ostream& operator<<(std::ostream& out, const ExitStatus& status);

class PtyScreen {
 public:
  explicit PtyScreen(PtyOptions options = {});
  ~PtyScreen();  // a program still running is killed
  PtyScreen(const PtyScreen&) = delete;
  PtyScreen& operator=(const PtyScreen&) = delete;

  // Typing. send_key knows Enter, Esc, Backspace, Tab, Up, Down, Left,
  // Right, Home, End, PgUp, PgDn, Insert, Delete and F1-F10 (as xterm sends
  // them); any other single character is sent as it is.
  void send(std::string_view bytes);
  void send_key(std::string_view name);
  static std::string key_bytes(std::string_view name);

  // Waiting for the screen. wait_for(condition) pumps the program's output
  // until the condition holds (true) or the timeout passes (false); once it
  // holds, the output that follows at once is taken in too, so the screen
  // is at rest and not half way through an update.
  bool wait_for(const std::function<bool()>& condition, Millis timeout = kDefaultTimeout);
  // For a screen that lasts only a moment (one that a pause then replaces):
  // takes the output in small pieces and stops at the first moment the
  // condition holds, even in the middle of an update. What comes after
  // waits for the next call.
  bool wait_for_moment(const std::function<bool()>& condition, Millis timeout = kDefaultTimeout);
  // The UTF-8 text at row, col (the cells' characters, blanks included).
  bool wait_for_text(int row, int col, std::string_view text, Millis timeout = kDefaultTimeout);
  // The text anywhere on the screen.
  bool wait_for_text(std::string_view text, Millis timeout = kDefaultTimeout);
  // Reads whatever output arrives within `duration`, then returns.
  void pump_for(Millis duration);

  // True while the game blocks on the keyboard with no time limit: at a
  // question, the bet menu, the wager field, a key wait (and while a window
  // too small holds it). A key sent then is read, never lost to a pause
  // that throws typed keys away. Read from the game's system call in /proc.
  bool waiting_for_key() const;
  // Whether the game waits for a key with a timeout, as a clock counting
  // down on the screen does between its ticks.
  bool waiting_for_key_or_tick() const;
  // Pumps the output until the game waits for a key so, and the screen it
  // waits with has arrived.
  bool wait_until_waiting_for_key(Millis timeout = kDefaultTimeout);

  // Reading the screen, as far as it has been pumped.
  ScreenCell cell(int row, int col) const;
  std::string text_at(int row, int col, int length) const;  // UTF-8
  std::string row_text(int row) const;                      // the whole row, UTF-8
  std::string screen_text() const;  // every row, numbered: for failure messages
  bool screen_contains(std::string_view text) const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }

  // The terminal around the program.
  void resize(int rows, int cols);      // the program gets SIGWINCH
  void send_signal(int signal_number);  // to the game, whether or not under job control
  pid_t game_pid() const;
  bool stopped() const;      // the game is stopped (Ctrl-Z, SIGSTOP)
  bool job_stopped() const;  // the job under job control has stopped as a whole
  // The shell's fg: gives the job the terminal and continues it.
  void resume_job();
  // A signal to the job's first process alone (the wrapper, if there is one).
  void send_signal_to_job(int signal_number);

  // Waits for the program to end, reading all it writes until then.
  std::optional<ExitStatus> wait_exit(Millis timeout = kDefaultTimeout);
  bool exited() const { return status_.has_value(); }

  // Empty when the terminal is as the program found it: the alternate
  // screen left, the cursor shown, every mode of the line discipline as it
  // was before the program started (compared as `stty -g` prints them).
  // Otherwise says what is wrong.
  std::string restore_problems() const;
  bool alternate_screen() const { return alternate_screen_; }
  bool cursor_visible() const { return cursor_visible_; }
  bool mouse_reporting() const { return mouse_reporting_; }

  // Every byte the program wrote to the terminal, and their number.
  const std::string& output() const { return output_; }
  std::size_t output_size() const { return output_.size(); }

 private:
  // Reads what arrives within timeout into the screen; with a condition,
  // feeds it in small pieces and stops as soon as the condition holds.
  // Returns false once the program's side of the terminal is closed.
  bool pump(Millis timeout, const std::function<bool()>* condition = nullptr,
            bool* satisfied = nullptr);
  void settle();
  static char process_state(pid_t pid);  // as /proc shows it: R running, S asleep, T stopped
  static bool process_stopped(pid_t pid);
  friend struct PtyScreenCallbacks;

  int rows_;
  int cols_;
  pid_t pid_ = -1;  // the program started, or the job's parent under job control
  pid_t game_pid_ = -1;
  pid_t job_pid_ = -1;  // under job control: the job's first process, its group
  int master_ = -1;
  int job_commands_ = -1;     // to the job's parent: 'f' for fg
  std::string modes_before_;  // the terminal's modes as `stty -g` gives them
  bool closed_ = false;
  std::optional<ExitStatus> status_;
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
  std::string output_;
  std::string unfed_;  // read from the terminal, not yet given to the screen
  bool alternate_screen_ = false;
  bool cursor_visible_ = true;
  bool mouse_reporting_ = false;
};

// The program run with no terminal at all: standard input from /dev/null,
// standard output and error into pipes.
struct PlainRun {
  ExitStatus status;
  std::string out;
  std::string err;
  long peak_kilobytes = 0;  // the most memory the program held at once (resident)
};
// stdout_file, when given, takes the program's standard output instead of
// the pipe (/dev/full: an output that takes nothing).
PlainRun run_without_terminal(const std::vector<std::string>& args,
                              Millis timeout = kDefaultTimeout,
                              std::vector<std::pair<std::string, std::string>> env = {},
                              const char* stdout_file = nullptr);

}  // namespace stickworth::e2e

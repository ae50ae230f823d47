// What the game costs the terminal and the machine, measured on a fixed
// visit in a pseudo-terminal with the clock pinned:
//   - start-up to the title against a bare curses program built alongside,
//     with a sound device, without one and with a driver named but missing;
//   - bytes sent for the start-up, a bet, a roll and each throw step,
//     against the least they could be, worked out from the screens;
//   - wake-ups a second while the game waits for a key, a device open;
//   - the time from the last key to the end of the program, a device open.
// Run by `make bench`; the machine is shared and noisy, so runs are
// interleaved and medians reported, and only the ratios mean much.
//
//   measure_terminal [--runs N] [--term TYPE] [--game PATH] [--against PATH]
// --game measures another build of the game (an older one, say) with the
// same yardstick and the same counting; --against starts a second build
// in turn with the first, so that their start-ups see the same machine.
#include <poll.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/pty_screen.h"
#include "support/terminal_replay.h"

namespace stickworth {
namespace {

using e2e::PtyOptions;
using e2e::PtyScreen;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr const char* kFaketimeLibrary = "/usr/lib/x86_64-linux-gnu/faketime/libfaketime.so.1";

double milliseconds_since(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// ---------------------------------------------------------------------------
// The least encoding of an update, worked out from the screen before and
// after it: for each run of changed cells on a row one cursor move, the
// shortest SGR for every change of colours on the way (a blank's
// foreground is free), the characters themselves; a run of blanks may be
// erased instead (ECH, or EL at the end of the row), and the whole screen
// may be cleared to its commonest blank first.

int digits(int n) { return n >= 100 ? 3 : n >= 10 ? 2 : 1; }

int utf8_length(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

int move_cost(int row, int col) { return 4 + digits(row) + digits(col); }  // ESC [ r ; c H

struct Pen {
  int fg = -2;  // -2: not known
  int bg = -2;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
};

int colour_parameter_length(int index, bool background) {
  if (index < 8) return 2;                    // 3x / 4x, or 39 / 49 for the default
  if (index < 16) return background ? 3 : 2;  // 10x / 9x
  return 5 + digits(index);                   // 38;5;n
}

int sgr_cost(Pen& pen, const TerminalCell& cell) {
  std::vector<int> parameters;
  if (!cell.blank()) {
    if (pen.fg != cell.fg) parameters.push_back(colour_parameter_length(cell.fg, false));
    if (pen.bold != cell.bold) parameters.push_back(cell.bold ? 1 : 2);
    if (pen.blink != cell.blink) parameters.push_back(cell.blink ? 1 : 2);
    if (pen.reverse != cell.reverse) parameters.push_back(cell.reverse ? 1 : 2);
    pen.fg = cell.fg;
    pen.bold = cell.bold;
    pen.blink = cell.blink;
    pen.reverse = cell.reverse;
  }
  if (pen.bg != cell.bg) parameters.push_back(colour_parameter_length(cell.bg, true));
  pen.bg = cell.bg;
  if (parameters.empty()) return 0;
  int cost = 3 + static_cast<int>(parameters.size()) - 1;  // ESC [ ... m and the semicolons
  for (int p : parameters) cost += p;
  return cost;
}

// Whether erasing fills with the current background (terminfo's bce);
// without it, only blanks of the terminal's default colours can be erased.
bool g_coloured_erase = true;

bool erasable(const TerminalCell& blank) { return g_coloured_erase || blank.bg < 0; }

int least_cell_by_cell(const std::vector<TerminalCell>& before,
                       const std::vector<TerminalCell>& after, int cols, Pen& pen) {
  int cost = 0;
  const int size = static_cast<int>(after.size());
  int next = -1;  // where the cursor stands after the last cell written
  for (int i = 0; i < size; ++i) {
    if (before[i].looks_like(after[i])) continue;
    const int row = i / cols + 1;
    const int col = i % cols + 1;
    const int row_end = row * cols;
    if (after[i].blank() && erasable(after[i])) {
      // The run of blanks from here, and the last changed cell in it.
      int end = i;
      int last_changed = i;
      while (end < row_end && after[end].looks_like(after[i])) {
        if (!before[end].looks_like(after[end])) last_changed = end;
        ++end;
      }
      bool more_on_row = false;
      for (int j = end; j < row_end && !more_on_row; ++j) {
        more_on_row = !before[j].looks_like(after[j]);
      }
      const int length = last_changed - i + 1;
      const int erase =
          end == row_end
              ? 3
              : 3 + digits(length) + (more_on_row ? move_cost(row, end + 1 - (row - 1) * cols) : 0);
      if (erase < length) {
        if (i != next) cost += move_cost(row, col);
        cost += sgr_cost(pen, after[i]) + erase;
        next = end == row_end ? -1 : end;
        i = last_changed;
        continue;
      }
    }
    if (i != next) cost += move_cost(row, col);
    cost += sgr_cost(pen, after[i]);
    cost += utf8_length(after[i].ch);
    next = i + 1;
  }
  return cost;
}

int least_bytes(const std::vector<TerminalCell>& before, const std::vector<TerminalCell>& after,
                int cols, Pen& pen) {
  Pen by_cells = pen;
  const int cell_by_cell = least_cell_by_cell(before, after, cols, by_cells);
  // Or clear the screen to the commonest background among the blanks.
  std::vector<int> count(17);
  for (const TerminalCell& c : after) {
    if (c.blank()) ++count[static_cast<std::size_t>(std::clamp(c.bg, -1, 15) + 1)];
  }
  const int commonest =
      static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin()) - 1;
  TerminalCell blank;
  blank.bg = erasable(TerminalCell{U' ', -1, commonest}) ? commonest : -1;
  Pen by_clear = pen;
  const int clear =
      sgr_cost(by_clear, blank) + 4 +  // ESC [ 2 J
      least_cell_by_cell(std::vector<TerminalCell>(after.size(), blank), after, cols, by_clear);
  pen = clear < cell_by_cell ? by_clear : by_cells;
  return std::min(clear, cell_by_cell);
}

// ---------------------------------------------------------------------------
// The game's writes, one record each, as the preloaded logger wrote them.

std::vector<std::string> read_write_log(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::string> records;
  std::size_t at = 0;
  while (at < all.size()) {
    const std::size_t end = all.find('\n', at);
    if (end == std::string::npos) break;
    const std::size_t length = std::stoul(all.substr(at, end - at));
    if (end + 1 + length > all.size()) break;
    records.push_back(all.substr(end + 1, length));
    at = end + 1 + length;
  }
  return records;
}

// ---------------------------------------------------------------------------

struct Args {
  int runs = 11;
  std::string term = "xterm-256color";
  std::string game = STICKWORTH_EXECUTABLE;
  std::string against;  // a second build whose start-up is timed alongside
};

Args parse(int argc, char** argv) {
  Args args;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--runs" && i + 1 < argc) {
      args.runs = std::max(1, std::atoi(argv[++i]));
    } else if (a == "--term" && i + 1 < argc) {
      args.term = argv[++i];
    } else if (a == "--game" && i + 1 < argc) {
      args.game = argv[++i];
    } else if (a == "--against" && i + 1 < argc) {
      args.against = argv[++i];
    } else {
      std::fprintf(stderr,
                   "usage: measure_terminal [--runs N] [--term TYPE] [--game PATH] "
                   "[--against PATH]\n");
      std::exit(2);
    }
  }
  return args;
}

bool title_shown(const PtyScreen& screen) { return screen.text_at(4, 35, 10) == "STICKWORTH"; }

// Milliseconds from starting the program to its title on the screen; with
// a sound driver chosen when one is given.
double start_up_time(const std::string& executable, const std::string& term,
                     const char* driver = nullptr) {
  const auto start = Clock::now();
  PtyOptions options;
  options.term = term;
  options.executable = executable;
  options.working_dir = std::filesystem::path(executable).parent_path().string();
  if (driver != nullptr) options.env = {{"SDL_AUDIODRIVER", driver}};
  PtyScreen screen(options);
  if (!screen.wait_for_moment([&] { return title_shown(screen); }, 5s)) return -1;
  return milliseconds_since(start);
}

// Voluntary and involuntary context switches of every thread of a process.
long context_switches(pid_t pid) {
  long total = 0;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  std::error_code error;
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream status(task.path() / "status");
    for (std::string line; std::getline(status, line);) {
      if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
          line.rfind("nonvoluntary_ctxt_switches:", 0) == 0) {
        total += std::stol(line.substr(line.find(':') + 1));
      }
    }
  }
  return total;
}

int thread_count(pid_t pid) {
  int n = 0;
  std::error_code error;
  for (const auto& task :
       std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    (void)task;
    ++n;
  }
  return n;
}

void fail(const char* what, const PtyScreen& screen) {
  std::fprintf(stderr, "measure_terminal: %s\n%s\n", what, screen.screen_text().c_str());
  std::exit(1);
}

// Answers whatever stands between the game and its bet menu (the
// waitress's questions and key waits) until the menu waits.
void reach_menu(PtyScreen& game) {
  for (int tries = 0; tries < 10; ++tries) {
    if (!game.wait_until_waiting_for_key()) fail("the game does not wait for a key", game);
    if (game.text_at(23, 2, 23) == "Select bet (? for help)") return;
    game.send("n");
  }
  fail("the bet menu does not come back", game);
}

struct Phase {
  const char* name;
  std::size_t first = 0;  // records [first, end)
  std::size_t end = 0;
};

void report_bytes(const std::vector<std::string>& records, const std::vector<Phase>& phases,
                  std::size_t roll_phase) {
  TerminalReplay terminal(25, 80);
  std::vector<TerminalCell> shown = terminal.cells();
  Pen pen;
  std::vector<long> sent(records.size());
  std::vector<long> least(records.size());
  std::vector<bool> throw_step(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    terminal.feed(records[i]);
    std::vector<TerminalCell> now = terminal.cells();
    sent[i] = static_cast<long>(records[i].size());
    least[i] = least_bytes(shown, now, 80, pen);
    bool only_row_3 = least[i] > 0;
    for (std::size_t c = 0; c < now.size() && only_row_3; ++c) {
      if (!shown[c].looks_like(now[c]) && c / 80 != 2) only_row_3 = false;
    }
    throw_step[i] = only_row_3;
    shown = std::move(now);
  }
  std::printf("\nbytes sent to the terminal            sent    least   ratio\n");
  for (const Phase& phase : phases) {
    long s = 0;
    long l = 0;
    for (std::size_t i = phase.first; i < phase.end; ++i) {
      s += sent[i];
      l += least[i];
    }
    std::printf("  %-34s %6ld   %6ld   %5.2f\n", phase.name, s, l, l ? double(s) / l : 0.0);
  }
  std::vector<double> step_sent;
  std::vector<double> step_least;
  std::vector<double> step_ratio;
  for (std::size_t i = phases[roll_phase].first; i < phases[roll_phase].end; ++i) {
    if (!throw_step[i]) continue;
    step_sent.push_back(double(sent[i]));
    step_least.push_back(double(least[i]));
    step_ratio.push_back(double(sent[i]) / double(least[i]));
  }
  std::printf("  %-34s %6.0f   %6.0f   %5.2f   (median of %zu steps; worst ratio %.2f)\n",
              "a throw step", median(step_sent), median(step_least), median(step_ratio),
              step_ratio.size(),
              step_ratio.empty() ? 0.0 : *std::max_element(step_ratio.begin(), step_ratio.end()));
}

bool terminal_has_coloured_erase(const std::string& term) {
  const std::string command = "infocmp -1 '" + term + "' 2>/dev/null";
  FILE* pipe = ::popen(command.c_str(), "r");
  if (pipe == nullptr) return true;
  bool found = false;
  char line[512];
  while (std::fgets(line, sizeof line, pipe)) found = found || std::string(line) == "\tbce,\n";
  ::pclose(pipe);
  return found;
}

int run(const Args& args) {
  const std::filesystem::path here = std::filesystem::canonical("/proc/self/exe").parent_path();
  const std::string& game_binary = args.game;
  const std::string bare_binary = (here / "bare_curses").string();
  const std::string logger = (here / "libstickworth_write_log.so").string();
  g_coloured_erase = terminal_has_coloured_erase(args.term);
  // The visit has a sound device open, SDL's dummy driver unless one is
  // chosen: the exit and the wake-ups are measured against that case.
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  const std::string visit_driver = chosen ? chosen : "dummy";
  std::printf("terminal %s, 80x25; the visit's SDL_AUDIODRIVER %s\n", args.term.c_str(),
              visit_driver.c_str());

  // Start-up with a sound device, with the machine's own (none on a machine
  // without a card or server) and with a driver named but missing,
  // interleaved with the bare program so that all see the same machine.
  struct SoundCase {
    const char* name;
    const char* driver;
    std::vector<double> times;
    std::vector<double> against_times;
  };
  std::vector<SoundCase> cases = {{"a sound device (dummy)", "dummy", {}, {}},
                                  {"the machine's own", nullptr, {}, {}},
                                  {"a named, missing driver", "nonexistent", {}, {}}};
  std::vector<double> bare_times;
  for (int i = 0; i < args.runs; ++i) {
    bare_times.push_back(start_up_time(bare_binary, args.term));
    for (SoundCase& c : cases) {
      c.times.push_back(start_up_time(game_binary, args.term, c.driver));
      if (!args.against.empty()) {
        c.against_times.push_back(start_up_time(args.against, args.term, c.driver));
      }
    }
  }
  const double bare_ms = median(bare_times);
  std::printf("\nstart-up to the title (median of %d)   bare curses %.1f ms\n", args.runs, bare_ms);
  for (const SoundCase& c : cases) {
    const double game_ms = median(c.times);
    std::printf("  %-34s game %.1f ms   %.2fx", c.name, game_ms, game_ms / bare_ms);
    if (!c.against_times.empty()) {
      const double against_ms = median(c.against_times);
      std::printf("   against %.1f ms   %.2fx", against_ms, against_ms / bare_ms);
    }
    std::printf("\n");
  }

  // The scripted visit.
  const std::string log_path =
      (std::filesystem::temp_directory_path() / ("stickworth-writes-" + std::to_string(getpid())))
          .string();
  std::filesystem::remove(log_path);
  // Pinned but running at its own pace: sped up, it would also shorten
  // every sleep of the sound layer that the exit time depends on.
  PtyOptions options{.term = args.term, .faketime = "@2026-12-01 10:20:30"};
  options.executable = game_binary;
  options.working_dir = std::filesystem::path(game_binary).parent_path().string();
  options.env = {{"LD_PRELOAD", std::string(kFaketimeLibrary) + ":" + logger},
                 {"STICKWORTH_WRITE_LOG", log_path},
                 {"SDL_AUDIODRIVER", visit_driver}};
  PtyScreen game(options);
  auto records_so_far = [&] { return read_write_log(log_path).size(); };

  std::vector<Phase> phases = {{"start-up, to the first question"},
                               {"opening questions, to the table"},
                               {"a bet (10 on the pass line)"},
                               {"a roll, from the key to the menu"}};
  if (!game.wait_for_text(9, 7, "Would you like sound effects (y/n)?: ")) {
    fail("no first question", game);
  }
  if (!game.wait_until_waiting_for_key()) fail("the first question does not wait", game);
  phases[0].end = phases[1].first = records_so_far();
  game.send("y");
  if (!game.wait_for_text(10, 7, "Would you like instructions (y/n)?: ")) {
    fail("no second question", game);
  }
  game.send("n");
  reach_menu(game);
  phases[1].end = phases[2].first = records_so_far();

  game.send_key("F2");
  if (!game.wait_for_text(23, 2, "How much? ")) fail("no wager field", game);
  game.send("10");
  game.send_key("Enter");
  reach_menu(game);
  phases[2].end = phases[3].first = records_so_far();

  // Wake-ups while the menu waits for a key and nothing sounds.
  const pid_t pid = game.game_pid();
  game.pump_for(300ms);
  const long switches_before = context_switches(pid);
  const auto idle_start = Clock::now();
  game.pump_for(2s);
  const double idle_seconds = milliseconds_since(idle_start) / 1000;
  const long switches = context_switches(pid) - switches_before;
  const int threads = thread_count(pid);

  const std::size_t before_roll = game.output_size();
  game.send_key("F1");
  if (!game.wait_for([&] { return game.output_size() > before_roll + 200; })) {
    fail("the dice do not roll", game);
  }
  reach_menu(game);
  phases[3].end = records_so_far();

  game.send_key("Esc");
  if (!game.wait_for_text(23, 1, "Hit any key to continue...")) fail("no farewell", game);
  if (!game.wait_until_waiting_for_key()) fail("the farewell does not wait", game);
  // The kernel tells the end of the program at once through a pidfd; the
  // screen's own wait looks again only every few milliseconds.
  const int ended = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0));
  const auto last_key = Clock::now();
  game.send("q");
  if (ended >= 0) {
    pollfd end{ended, POLLIN, 0};
    ::poll(&end, 1, 10000);
  }
  const double exit_ms = milliseconds_since(last_key);
  const auto status = game.wait_exit();
  if (ended >= 0) ::close(ended);

  report_bytes(read_write_log(log_path), phases, 3);
  std::filesystem::remove(log_path);
  std::printf(
      "\nwake-ups at a key wait                 %.1f a second (%ld over %.1f s, %d thread%s)\n",
      double(switches) / idle_seconds, switches, idle_seconds, threads, threads == 1 ? "" : "s");
  std::printf("last key to the end of the program     %.1f ms%s\n", exit_ms,
              status ? "" : " (did not end)");
  return 0;
}

}  // namespace
}  // namespace stickworth

int main(int argc, char** argv) { return stickworth::run(stickworth::parse(argc, argv)); }

// Builds the real platform around the game and hands it to start_up; the
// visit runs inside start_up and the program ends when it returns.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "extras/visit_record.h"
#include "game/game.h"
#include "game/random_source.h"
#include "game_flow.h"
#include "options.h"
#include "platform/data_files.h"
#include "platform/environment.h"
#include "platform/run_console.h"
#include "platform/sdl_sound.h"
#include "platform/terminal_platform.h"
#include "platform/visit_ledger.h"
#include "simulator/script_strategy.h"
#include "simulator/strategy.h"
#include "simulator_command.h"

namespace {

using namespace stickworth;

// --history: the ledger as a table, without touching the terminal.
int print_history() {
  const std::optional<std::filesystem::path> path = ledger_path();
  if (!path) {
    std::fputs("stickworth: no ledger: neither XDG_STATE_HOME nor HOME is set\n", stderr);
    return 1;
  }
  const LedgerText ledger = read_ledger(*path);
  if (ledger.state == LedgerText::State::unreadable) {
    std::fprintf(stderr, "stickworth: %s\n", ledger.problem.c_str());
    return 1;
  }
  std::printf("Ledger of visits: %s\n", path->c_str());
  std::fputs(history_table(ledger.text).c_str(), stdout);
  return 0;
}

// Once the terminal is given back: the visit's lines, after adding it to
// the ledger when that was asked for.
void leave_summary(VisitRecord visit, bool keep_ledger) {
  std::optional<std::string> ledger_problem;
  if (keep_ledger) {
    visit.when = local_date_and_time();
    const std::optional<std::filesystem::path> path = ledger_path();
    ledger_problem = path ? append_to_ledger(*path, ledger_line(visit))
                          : "neither XDG_STATE_HOME nor HOME is set";
  }
  std::fputs(visit_summary(visit, ledger_problem).c_str(), stdout);
}

// What a run printed is all it gives, so a standard output that could not
// take it (a full disk, a closed pipe) is said, not passed over.
int finish_printing(const char* what) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int error = errno;
  std::fprintf(stderr, "stickworth: --simulate: %s could not be written: %s\n", what,
               std::strerror(error));
  return 1;
}

// A strategy run: the figures on standard output, no terminal opened.
int simulate(const Options& options) {
  const SimulatorRequest request =
      simulator_request(options, static_cast<int>(std::thread::hardware_concurrency()),
                        seed_from_clock(), [](const std::string& name, std::string& problem) {
                          ScriptText script = read_strategy_script(name);
                          problem = script.problem;
                          return script.text;
                        });
  if (request.error) {
    std::fprintf(stderr, "stickworth: %s%s\n",
                 request.error_names_script ? "" : "--simulate: ", request.error->c_str());
    return 2;
  }
  if (request.help) {
    std::fputs(strategy_help().c_str(), stdout);
    return finish_printing("the help");
  }
  RunResult result;
  try {
    ProgressBar bar;
    result =
        run_simulation(request.settings, [&](long done, long total) { bar.show(done, total); });
  } catch (const ScriptStop& stop) {
    std::fprintf(stderr, "stickworth: %s\n", stop.what());
    return 2;
  }
  std::fputs(format_report(result, request.format).c_str(), stdout);
  return finish_printing("the figures");
}

}  // namespace

int main(int argc, char** argv) {
  using namespace stickworth;
  const ParsedOptions parsed = parse_options(
      std::vector<std::string_view>(argc > 0 ? argv + 1 : argv, argv + argc), environment_variable);
  if (parsed.error) {
    std::fprintf(stderr, "stickworth: %s\n", parsed.error->c_str());
    if (parsed.show_usage) std::fprintf(stderr, "%s\n", usage_line().c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.show_help) {
    std::fputs(help_text().c_str(), stdout);
    return 0;
  }
  if (options.show_version) {
    std::printf("stickworth %s\n", STICKWORTH_VERSION);
    return 0;
  }
  if (options.show_history) return print_history();
  if (options.simulate) {
    try {
      return simulate(options);
    } catch (const std::exception& failure) {
      std::fprintf(stderr, "stickworth: --simulate: %s\n", failure.what());
      return 1;
    }
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fputs("stickworth: standard input and output must be a terminal\n", stderr);
    return 1;
  }

  std::optional<VisitRecord> finished;
  try {
    // Declared first so that it outlives the platform that plays through it,
    // and so that the terminal is given back before the sound lets go. It
    // opens the device on a thread of its own once the first page is up.
    const std::unique_ptr<SoundBackend> sound = open_sdl_sound();
    TerminalSettings terminal;
    terminal.blink = options.blink == BlinkChoice::kOn    ? BlinkMode::kOn
                     : options.blink == BlinkChoice::kOff ? BlinkMode::kOff
                                                          : BlinkMode::kAuto;
    terminal.mouse = options.mouse;
    TerminalPlatform platform(sound.get(), terminal);
    StandardRandom random;
    const auto game = std::make_unique<Game>(
        platform, random,
        VisitSettings{.count_length = options.pace * kNormalCountLength, .seed = options.seed});
    start_up(*game);
    finished = record_of_visit(*game);
  } catch (const QuitRequested& quit) {
    end_by_signal(quit.signal_number);  // the terminal is already given back
  } catch (const TerminalUnusable& problem) {
    std::fprintf(stderr, "stickworth: %s\n", problem.what());
    return 1;
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "stickworth: %s\n", failure.what());
    return 1;
  }
  if (finished) leave_summary(*finished, options.ledger);
  return 0;
}

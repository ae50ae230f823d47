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
#include "game/narration.h"
#include "options/options.h"
#include "platform/data_files.h"
#include "platform/environment.h"
#include "platform/run_console.h"
#include "platform/sdl_sound.h"
#include "platform/terminal_platform.h"
#include "platform/text_files.h"
#include "platform/visit_ledger.h"
#include "play/game_flow.h"
#include "play/school_table.h"
#include "school/drill.h"
#include "simulator/plot.h"
#include "simulator/script_strategy.h"
#include "simulator/shard_file.h"
#include "simulator/shown_text.h"
#include "simulator/strategy.h"
#include "simulator/trace.h"
#include "simulator_command/simulator_command.h"
#include "table/random_source.h"
#include "table/table_file.h"

namespace {

using namespace stickworth;

// One line on the standard error, the program's name first.
void complain(std::string_view text) {
  std::fprintf(stderr, "stickworth: %s\n", printable(text).c_str());
}

// What a run printed is all it gives, so a standard output that could not
// take it (a full disk, a closed pipe) is said, not passed over.
int finish_printing(const char* option, const char* what) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  const int error = errno != 0 ? errno : EIO;
  complain(std::string(option) + ": " + what + " could not be written: " + std::strerror(error));
  return 1;
}

// --history: the ledger as a table, without touching the terminal. The
// ledger is read a buffer at a time and only its totals and last visits
// are kept, so its size does not matter.
int print_history() {
  const std::optional<std::filesystem::path> path = ledger_path();
  if (!path) {
    complain("no ledger: neither XDG_STATE_HOME nor HOME is set");
    return 1;
  }
  VisitHistory history;
  const LedgerReading reading = read_ledger(
      *path, kLongestLedgerLine, [&](std::optional<std::string_view> line) { history.add(line); });
  if (reading.state == LedgerReading::State::unreadable) {
    complain(reading.problem);
    return 1;
  }
  errno = 0;
  std::printf("Ledger of visits: %s\n", printable(path->string()).c_str());
  std::fputs(history.table().c_str(), stdout);
  return finish_printing("--history", "the history");
}

// Once the terminal is given back: the visit's lines, after adding it to
// the ledger when that was asked for.
void leave_summary(VisitRecord visit, bool keep_ledger, bool plain) {
  std::optional<std::string> ledger_problem;
  if (keep_ledger) {
    visit.when = local_date_and_time();
    const std::optional<std::filesystem::path> path = ledger_path();
    ledger_problem = path ? append_to_ledger(*path, ledger_line(visit))
                          : "neither XDG_STATE_HOME nor HOME is set";
    if (ledger_problem) ledger_problem = printable(*ledger_problem);
  }
  const std::string summary =
      plain ? spoken_visit_summary(visit, ledger_problem) : visit_summary(visit, ledger_problem);
  std::fputs(summary.c_str(), stdout);
}

// The file --output names, unless it is '-', standard output.
std::optional<std::string> output_file(const std::optional<std::string>& output) {
  return output && *output != "-" ? output : std::nullopt;
}

// A pipe, a device or a link where the figures are to go is refused before
// the run, so that no time is spent on figures that would not be written.
std::optional<int> refuse_unfit_output(const char* option,
                                       const std::optional<std::string>& output) {
  const std::optional<std::string> file = output_file(output);
  if (!file) return std::nullopt;
  const std::optional<std::string> unfit = unfit_for_output(*file);
  if (!unfit) return std::nullopt;
  complain(std::string(option) + ": " + *unfit);
  return 2;
}

// What a run made, to the file --output names or to standard output.
int deliver(const char* option, const std::optional<std::string>& output, const std::string& text,
            const char* what) {
  if (const std::optional<std::string> file = output_file(output)) {
    if (const std::optional<WriteProblem> problem = write_text_file(*file, text)) {
      if (problem->refused) {
        complain(std::string(option) + ": " + problem->line);
        return 2;
      }
      complain(std::string(option) + ": " + what + " could not be written: " + problem->line);
      return 1;
    }
    return 0;
  }
  errno = 0;
  std::fputs(text.c_str(), stdout);
  return finish_printing(option, what);
}

// No shard comes near this: its sums take a few hundred lines at most.
constexpr std::size_t kMostShardBytes = std::size_t{4} << 20;
// Nor does a file of dice: a million rolls, the most it may list, take a
// few megabytes.
constexpr std::size_t kMostDiceBytes = std::size_t{32} << 20;

// A run's figures, and its pictures when --plot asks for them. On a
// terminal the table's bars are drawn in block characters where the
// locale shows UTF-8, and the median paths follow it.
int deliver_figures(const char* option, const RunResult& result, ReportFormat format,
                    const std::optional<std::string>& output,
                    const std::optional<std::string>& plot) {
  if (plot) {
    if (const std::optional<WriteProblem> problem = write_text_file(*plot, plot_svg(result))) {
      complain(std::string(option) + ": " +
               (problem->refused ? "" : "the plot could not be written: ") + problem->line);
      return problem->refused ? 2 : 1;
    }
  }
  const OutputTerminal terminal =
      output || format != ReportFormat::kTable ? OutputTerminal{} : standard_output_terminal();
  std::string text = format_report(result, format, terminal.utf8);
  if (terminal.terminal) text += median_paths(result, terminal.utf8);
  return deliver(option, output, text, "the figures");
}

// --merge: the whole run's figures from its shard files, or one line saying
// why they do not make a whole run.
int merge(const Options& options) {
  for (const auto& [option, file] :
       {std::pair{"--merge", options.output}, {"--plot", options.plot}}) {
    if (const std::optional<int> refused = refuse_unfit_output(option, file)) return *refused;
  }
  // One file at a time: its sums are added and its text let go before the
  // next is read.
  const MergedRun merged = merge_shards(options.merge_files, [](const std::string& name) {
    FileText file = read_text_file(name, kMostShardBytes);
    return ShardText{std::move(file.text), std::move(file.problem)};
  });
  if (merged.error) {
    complain("--merge: " + *merged.error);
    return 2;
  }
  return deliver_figures("--merge", merged.result, report_format(options), options.output,
                         options.plot);
}

// A strategy run: the figures on standard output, no terminal opened.
int simulate(const Options& options, const NamedRuleSet& table) {
  const SimulatorRequest request = simulator_request(
      options, static_cast<int>(std::thread::hardware_concurrency()), seed_from_clock(),
      [](const std::string& name, std::string& problem) {
        ScriptText script = read_strategy_script(name);
        problem = script.problem;
        return script.text;
      },
      [](const std::string& name, std::string& problem) {
        FileText file = read_text_file(name, kMostDiceBytes);
        problem = file.problem;
        return file.text;
      },
      table);
  if (request.error) {
    complain((request.error_names_script ? "" : "--simulate: ") + *request.error);
    return 2;
  }
  if (request.help) {
    errno = 0;
    std::fputs(strategy_help().c_str(), stdout);
    return finish_printing("--simulate", "the help");
  }
  if (const std::optional<int> refused = refuse_unfit_output("--simulate", request.output)) {
    return *refused;
  }
  if (const std::optional<int> refused = refuse_unfit_output("--plot", request.plot)) {
    return *refused;
  }
  if (request.trace) {
    std::string trace;
    try {
      trace = trace_run(request.settings, request.settings.visits);
    } catch (const ScriptStop& stop) {
      complain(stop.what());
      return 2;
    }
    return deliver("--simulate", request.output, trace, "the trace");
  }
  RunResult result;
  try {
    ProgressBar bar;
    result =
        run_simulation(request.settings, [&](long done, long total) { bar.show(done, total); });
  } catch (const ScriptStop& stop) {
    complain(stop.what());
    return 2;
  }
  if (request.writes_shard) {
    return deliver("--simulate", request.output, shard_text(result), "the shard");
  }
  return deliver_figures("--simulate", result, request.format, request.output, request.plot);
}

// The school's settings from the options, or the name of a drill the school
// does not know.
std::optional<SchoolSettings> school_settings(const Options& options, const NamedRuleSet& table) {
  SchoolSettings settings{
      .kinds = {},
      .rules = table.rules,
      .table_name = table.name,
      .level = options.mixed_amounts ? StakeLevel::kMixedAmounts : StakeLevel::kFixedUnit,
      .answer_seconds = options.answer_seconds,
      .layouts = options.layouts.value_or(12)};
  for (const std::string& name : options.drills) {
    if (name == "all") {
      for (DrillKind kind : drills_dealt(table.rules)) settings.kinds.push_back(kind);
      continue;
    }
    const std::optional<DrillKind> kind = drill_from_key(name);
    if (!kind) {
      std::string known;
      for (const DrillKindName& drill : kDrillKindNames) {
        known += (known.empty() ? "" : ", ") + std::string(drill.key);
      }
      complain("--drill: the drills are " + known + " or all, not '" + name + "'");
      return std::nullopt;
    }
    if (!drill_dealt(*kind, table.rules)) {
      complain("--drill=" + name + ": the " + table.name +
               " table does not deal this drill's bets (" + std::string(drill_title(*kind)) +
               "); try --table=vegas");
      return std::nullopt;
    }
    settings.kinds.push_back(*kind);
  }
  return settings;
}

// After the school: its score in a line, and its line in the ledger when
// that was asked for.
void leave_school_summary(const SchoolOutcome& school, const NamedRuleSet& table,
                          bool keep_ledger) {
  const std::string score = score_line(school.scores);
  const std::string at = is_classic(table.rules) ? "" : " at " + printable(table.name);
  std::printf("STICKWORTH school%s: %s; seed %d.\n", at.c_str(),
              score.empty() ? "no answers" : score.c_str(), school.seed);
  if (!keep_ledger || score.empty()) return;
  const std::optional<std::filesystem::path> path = ledger_path();
  std::optional<std::string> problem =
      path ? append_to_ledger(*path, school_ledger_line(local_date_and_time(), school.seed, score))
           : "neither XDG_STATE_HOME nor HOME is set";
  if (problem) {
    std::printf("STICKWORTH: the ledger could not be written: %s.\n", printable(*problem).c_str());
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace stickworth;
  const ParsedOptions parsed = parse_options(
      std::vector<std::string_view>(argc > 0 ? argv + 1 : argv, argv + argc), environment_variable);
  if (parsed.error) {
    complain(*parsed.error);
    if (parsed.show_usage) std::fprintf(stderr, "%s\n", usage_line().c_str());
    return 2;
  }
  const Options& options = parsed.options;
  if (options.show_help) {
    errno = 0;
    std::fputs(help_text().c_str(), stdout);
    return finish_printing("--help", "the help");
  }
  if (options.show_version) {
    errno = 0;
    std::printf("stickworth %s\n", STICKWORTH_VERSION);
    return finish_printing("--version", "the version");
  }
  if (options.show_history) return print_history();
  if (options.table == "help") {
    errno = 0;
    std::fputs(rule_sets_help().c_str(), stdout);
    return finish_printing("--table", "the help");
  }
  // A table file is a page of keys; anything far larger is not one.
  constexpr std::size_t kMostTableFileBytes = std::size_t{1} << 20;
  const TableFileResult table = choose_table(
      options.table.value_or("classic"), [](const std::string& path, std::string& problem) {
        FileText file = read_text_file(path, kMostTableFileBytes);
        problem = file.problem;
        return file.text;
      });
  if (!table.table) {
    complain("--table: " + table.error);
    return 2;
  }
  if (options.simulate || options.merge) {
    try {
      return options.merge ? merge(options) : simulate(options, *table.table);
    } catch (const std::exception& failure) {
      complain(std::string("--simulate: ") + failure.what());
      return 1;
    }
  }
  std::optional<SchoolSettings> school;
  if (options.school) {
    school = school_settings(options, *table.table);
    if (!school) return 2;
  }
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    complain("standard input and output must be a terminal");
    return 1;
  }

  // The classic table plays on its own felt; any other on today's.
  std::optional<NamedRuleSet> today;
  if (table.table->rules != classic_rules()) today = *table.table;

  std::optional<VisitRecord> finished;
  std::optional<SchoolOutcome> schooled;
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
    terminal.plain = options.plain;
    TerminalPlatform platform(sound.get(), terminal);
    StandardRandom random;
    // The plain mode says the visit through the terminal's lines.
    Narration narration(platform, options.plain_full ? Verbosity::kFull : Verbosity::kBrief);
    const auto game =
        std::make_unique<Game>(platform, random,
                               VisitSettings{.count_length = options.pace * kNormalCountLength,
                                             .seed = options.seed,
                                             .today_table = today},
                               options.plain ? &narration : nullptr);
    if (school) {
      schooled = run_school(*game, *school);
    } else {
      start_up(*game);
      finished = record_of_visit(*game);
    }
  } catch (const QuitRequested& quit) {
    end_by_signal(quit.signal_number);  // the terminal is already given back
  } catch (const TerminalUnusable& problem) {
    complain(problem.what());
    return 1;
  } catch (const std::exception& failure) {
    complain(failure.what());
    return 1;
  }
  if (finished) leave_summary(*finished, options.ledger, options.plain);
  if (schooled) leave_school_summary(*schooled, *table.table, options.ledger);
  return 0;
}

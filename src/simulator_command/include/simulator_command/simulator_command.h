// --simulate as the command line asks for it: the options turned into a
// run, or into the one line that says what is wrong with them.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "options/options.h"
#include "simulator/report.h"
#include "simulator/simulation.h"
#include "table/rule_set.h"

namespace stickworth {

struct SimulatorRequest {
  bool help = false;  // --simulate help: print strategy_help() and stop
  RunSettings settings;
  ReportFormat format = ReportFormat::kTable;
  bool writes_shard = false;          // --shard: the shard file, not the figures
  std::optional<std::string> output;  // the file they go to, not standard output
  bool trace = false;                 // the visits roll by roll instead of the figures
  std::optional<std::string> plot;    // the SVG file the pictures go to
  std::optional<std::string> error;   // one line, for exit status 2
  bool error_names_script = false;    // the line begins with the script's name, not the option
};

// --format as a report format; table when not given.
ReportFormat report_format(const Options& options);

// A strategy ending in ".lua" is a script, whose text read_script gives,
// or nothing and why in problem.
using ScriptReader =
    std::function<std::optional<std::string>(const std::string& name, std::string& problem)>;

// cores: the threads when --threads is not given, and half the most that
// --threads may start; clock_seed: the seed when --seed is not given (the
// report names it, so the run can be repeated); read_file reads the file
// of --dice.
// table: the house rules the run is dealt under.
SimulatorRequest simulator_request(const Options& options, int cores, std::uint64_t clock_seed,
                                   const ScriptReader& read_script, const ScriptReader& read_file,
                                   const NamedRuleSet& table = classic_table());

}  // namespace stickworth

#include "simulator_command/simulator_command.h"

#include <algorithm>

#include "simulator/script_strategy.h"
#include "simulator/sha256.h"

namespace stickworth {

namespace {

bool names_a_script(const std::string& text) {
  return text.size() > 4 && text.compare(text.size() - 4, 4, ".lua") == 0;
}

}  // namespace

SimulatorRequest simulator_request(const Options& options, int cores, std::uint64_t clock_seed,
                                   const ScriptReader& read_script) {
  SimulatorRequest request;
  const std::string& text = options.simulate.value_or("");
  if (text == "help") {
    request.help = true;
    return request;
  }
  RunSettings& settings = request.settings;
  if (names_a_script(text)) {
    request.error_names_script = true;
    std::string problem;
    const std::optional<std::string> source = read_script(text, problem);
    if (!source) {
      request.error = text + ": " + problem;
      return request;
    }
    CheckedScript checked = check_script(text, *source);
    if (checked.error) {
      request.error = *checked.error;
      return request;
    }
    request.error_names_script = false;
    settings.strategy.text = text;
    settings.strategy.expanded = text;
    // A script is known by its source, wherever its file lies.
    settings.strategy.digest = sha256_hex(*source);
    settings.strategy.script = std::move(checked.script);
  } else {
    ParsedStrategy parsed = parse_strategy(text);
    if (parsed.error) {
      request.error = *parsed.error;
      return request;
    }
    settings.strategy = std::move(parsed.strategy);
  }
  settings.visits = options.visits.value_or(10000);
  settings.rules.most_rolls = options.rolls.value_or(1000);
  settings.rules.bankroll = static_cast<float>(options.bankroll.value_or(500));
  if (options.stop_win) settings.rules.stop_win = static_cast<float>(*options.stop_win);
  if (options.stop_loss) settings.rules.stop_loss = static_cast<float>(*options.stop_loss);
  settings.seed = options.seed ? static_cast<std::uint64_t>(*options.seed) : clock_seed;
  // Threads beyond the cores only wait their turn, each holding a script's
  // memory meanwhile (up to 32 MB): more than two a core are not started.
  const int most_threads = 2 * std::max(1, cores);
  settings.threads = std::min(options.threads.value_or(std::max(1, cores)), most_threads);
  // Such a run would end every visit broke before its first roll.
  if (settings.rules.bankroll < settings.strategy.smallest_amount) {
    request.error = "a bankroll of $" + std::to_string(static_cast<long>(settings.rules.bankroll)) +
                    " is below the strategy's smallest bet, $" +
                    std::to_string(static_cast<long>(settings.strategy.smallest_amount)) +
                    ": no visit could bet";
    return request;
  }
  settings.shard_index = options.shard_index.value_or(1);
  settings.shard_count = options.shard_count.value_or(1);
  request.writes_shard = options.shard_index.has_value();
  request.output = options.output;
  request.format = report_format(options);
  return request;
}

ReportFormat report_format(const Options& options) {
  if (options.format == "csv") return ReportFormat::kCsv;
  if (options.format == "json") return ReportFormat::kJson;
  return ReportFormat::kTable;
}

}  // namespace stickworth

/*
 * Turns the command line's options into a request that can be run, or stops at the first problem
 * with a one-line error. Strategies come first, because the bankroll check near the end needs
 * their smallest bets; the limits, threads, checkpoints, trips and dice are filled in and checked
 * between. Each early return hands back a half-filled request, so a caller must look at help and
 * error before using the settings. Script and dice texts come through the two reader callbacks.
 */
#include "simulator_command/simulator_command.h"

#include <algorithm>
#include <memory>

#include "simulator/script_strategy.h"
#include "simulator/sha256.h"

namespace stickworth {

namespace {

// Something must stand before the ending: ".lua" alone has four characters and is parsed as an
// ordinary strategy.
bool names_a_script(const std::string& text) {
  return text.size() > 4 && text.compare(text.size() - 4, 4, ".lua") == 0;
}

// The strategy text names, read and checked, or the error in request.
std::optional<Strategy> strategy_of(const std::string& text, const ScriptReader& read_script,
                                    const NamedRuleSet& table, SimulatorRequest& request) {
  if (names_a_script(text)) {
    // Raised ahead of both ways a script can fail and lowered once it passes, so that a later
    // error about something else does not carry it.
    request.error_names_script = true;
    std::string problem;
    const std::optional<std::string> source = read_script(text, problem);
    if (!source) {
      request.error = text + ": " + problem;
      return std::nullopt;
    }
    CheckedScript checked = check_script(text, *source);
    if (checked.error) {
      request.error = *checked.error;
      return std::nullopt;
    }
    request.error_names_script = false;
    Strategy strategy;
    strategy.text = text;
    strategy.expanded = text;
    // A script is known by its source, wherever its file lies.
    strategy.digest = sha256_hex(*source);
    strategy.script = std::move(checked.script);
    return strategy;
  }
  ParsedStrategy parsed = parse_strategy(text, table.rules);
  if (parsed.error) {
    request.error = *parsed.error;
    return std::nullopt;
  }
  return std::move(parsed.strategy);
}

}  // namespace

SimulatorRequest simulator_request(const Options& options, int cores, std::uint64_t clock_seed,
                                   const ScriptReader& read_script, const ScriptReader& read_file,
                                   const NamedRuleSet& table) {
  SimulatorRequest request;
  // A copy, because the text of --simulate may be added to it; that text counts only when no
  // strategies are listed.
  std::vector<std::string> texts = options.strategies;
  if (texts.empty() && options.simulate) texts.push_back(*options.simulate);
  // "help" anywhere in the list wins, before a script is read or a strategy can fail.
  if (std::ranges::find(texts, "help") != texts.end()) {
    request.help = true;
    return request;
  }
  RunSettings& settings = request.settings;
  settings.table = table;
  for (const std::string& text : texts) {
    std::optional<Strategy> strategy = strategy_of(text, read_script, table, request);
    // strategy_of has already put the error in the request.
    if (!strategy) return request;
    settings.strategies.push_back(std::move(*strategy));
  }
  // A trace writes a line for every roll, so it plays one visit unless told otherwise.
  settings.visits = options.visits.value_or(options.trace ? 1 : 10000);
  settings.rules.most_rolls = options.rolls.value_or(1000);
  settings.rules.bankroll = static_cast<float>(options.bankroll.value_or(500));
  // With fewer than two bankrolls listed the list stays empty, and the single one set above
  // stands.
  if (options.bankrolls.size() > 1) {
    for (int bankroll : options.bankrolls)
      settings.bankrolls.push_back(static_cast<float>(bankroll));
  }
  if (options.stop_win) settings.rules.stop_win = static_cast<float>(*options.stop_win);
  if (options.stop_loss) settings.rules.stop_loss = static_cast<float>(*options.stop_loss);
  settings.seed = options.seed ? static_cast<std::uint64_t>(*options.seed) : clock_seed;
  // Threads beyond the cores only wait their turn, each holding a script's
  // memory meanwhile (up to 32 MB): more than two a core are not started.
  const int most_threads = 2 * std::max(1, cores);
  // On 8 cores the default is 8 threads, and a wish for 40 is cut to 16. A core count of 0 is
  // taken as 1.
  settings.threads = std::min(options.threads.value_or(std::max(1, cores)), most_threads);
  settings.checkpoint_every = options.checkpoint.value_or(0);
  // A picture of the bankroll over the visit wants checkpoints: twenty, unless asked.
  if (options.plot && !options.checkpoint) {
    // A visit of 1000 rolls gets a checkpoint every 50. Below 20 rolls the division gives 0, which
    // would mean no checkpoints, so it is lifted to 1.
    settings.checkpoint_every = std::max(1, settings.rules.most_rolls / 20);
  }
  // Each checkpoint is a count of bankrolls for every strategy and bankroll
  // on every thread: a fan chart wants a few dozen, and more than this
  // would only fill the memory.
  constexpr int kMostCheckpoints = 500;
  // The test for zero comes first because it guards the division. In 1000 rolls, a checkpoint
  // every 2 makes 500 and passes; every roll makes 1000 and is refused.
  if (settings.checkpoint_every > 0 &&
      settings.rules.most_rolls / settings.checkpoint_every > kMostCheckpoints) {
    request.error = "a checkpoint every " + std::to_string(settings.checkpoint_every) +
                    " rolls makes more than " + std::to_string(kMostCheckpoints) +
                    " checkpoints in a visit of " + std::to_string(settings.rules.most_rolls) +
                    " rolls";
    return request;
  }
  // A step longer than the visit would never reach its first checkpoint; one just as long gives a
  // single checkpoint at the end.
  if (settings.checkpoint_every > settings.rules.most_rolls) {
    request.error = "a checkpoint every " + std::to_string(settings.checkpoint_every) +
                    " rolls is beyond a visit's " + std::to_string(settings.rules.most_rolls) +
                    " rolls";
    return request;
  }
  settings.trip = options.trip.value_or(1);
  // 10000 visits in trips of 3 would leave one visit over, so they are refused.
  if (settings.visits % settings.trip != 0) {
    request.error = "the visits (" + std::to_string(settings.visits) + ") are not whole trips of " +
                    std::to_string(settings.trip);
    return request;
  }
  // The rules themselves are compared, not the table's name. When both options are given, the
  // error names --dice.
  if ((options.dice || options.trace) && table.rules != classic_rules()) {
    request.error = std::string(options.dice ? "--dice" : "--trace") +
                    " goes with the classic table only so far, not " + table.name;
    return request;
  }
  if (options.dice) {
    std::string problem;
    const std::optional<std::string> text = read_file(*options.dice, problem);
    std::optional<ChosenDice> dice;
    // Reading and parsing write to the same problem text, so one error below serves both failures.
    if (text) dice = parse_dice(*text, problem);
    if (!dice) {
      request.error = "--dice: " + *options.dice + ": " + problem;
      // The line already opens with its own option, so the flag is raised here too, though no
      // script is involved.
      request.error_names_script = true;
      return request;
    }
    // Shared and const, so copies of the settings can use one set of dice.
    settings.dice = std::make_shared<const ChosenDice>(std::move(*dice));
  }
  // Such a run would end every visit broke before its first roll.
  for (std::size_t k = 0; k < settings.strategies.size(); ++k) {
    const Strategy& strategy = settings.strategies[k];
    for (float bankroll : bankrolls_of(settings)) {
      // A bankroll equal to the smallest bet is enough. Every pairing of strategy and bankroll
      // must pass, and the first that fails is reported.
      if (bankroll >= strategy.smallest_amount) continue;
      const std::string whose = settings.strategies.size() > 1
                                    ? "strategy " + strategy_name(static_cast<int>(k)) + "'s"
                                    : std::string("the strategy's");
      request.error = "a bankroll of $" + std::to_string(static_cast<long>(bankroll)) +
                      " is below " + whose + " smallest bet, $" +
                      std::to_string(static_cast<long>(strategy.smallest_amount)) +
                      ": no visit could bet";
      return request;
    }
  }
  // Without the shard options the run is shard 1 of 1, which is the whole of it.
  settings.shard_index = options.shard_index.value_or(1);
  settings.shard_count = options.shard_count.value_or(1);
  // Even shard 1 of 1 writes a shard file if it was asked for by index.
  request.writes_shard = options.shard_index.has_value();
  request.output = options.output;
  request.format = report_format(options);
  request.trace = options.trace;
  request.plot = options.plot;
  return request;
}

// Anything but "csv" and "json" falls through to the table.
ReportFormat report_format(const Options& options) {
  if (options.format == "csv") return ReportFormat::kCsv;
  if (options.format == "json") return ReportFormat::kJson;
  return ReportFormat::kTable;
}

}  // namespace stickworth

#include "simulator/simulation.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>

#include "game/initial_state.h"
#include "settlement/house_rules.h"
#include "settlement/settle_roll.h"
#include "simulator/script_strategy.h"

namespace stickworth {

namespace {

// Visits are handed to the threads in blocks of this many, and the blocks'
// sums are added in block order, so the figures never depend on which
// thread ran what.
constexpr long kBlockVisits = 64;
// A bet still riding after this many rolls of playing off is left out of
// the measured edges; no bet of the table lasts that long but by a freak.
constexpr int kMostPlayOffRolls = 10000;

std::uint64_t split_mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

void add_sums(LineTotals& into, const LineTotals& from) {
  into.wagered += from.wagered;
  into.returned += from.returned;
  into.left_on_table += from.left_on_table;
}

void add_visit(RunTotals& totals, const VisitLedger& ledger, const VisitSummary& outcome,
               float starting_bankroll) {
  std::array<LineTotals, kBetKinds> kinds{};
  for (int line = 0; line < kLedgerLines; ++line) {
    if (ledger.wagered[line] == 0 && ledger.returned[line] == 0) continue;
    const LineTotals visit{ledger.wagered[line], ledger.returned[line], ledger.left_on_table[line]};
    add_sums(totals.lines[line], visit);
    add_sums(kinds[static_cast<int>(line_kind(line))], visit);
  }
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const LineTotals& visit = kinds[kind];
    if (visit.wagered == 0) continue;
    KindTotals& t = totals.kinds[kind];
    add_sums(t, visit);
    const double decided = visit.decided();
    const double lost = -visit.net();
    t.xx += decided * decided;
    t.xy += decided * lost;
    t.yy += lost * lost;
  }
  totals.rolls += outcome.rolls;
  ++totals.ends[static_cast<int>(outcome.end)];
  const double net = static_cast<double>(outcome.final_bankroll) - starting_bankroll;
  if (net > 0) ++totals.ahead;
  totals.net += net;
  totals.net_squared += net * net;
}

void add_totals(RunTotals& into, const RunTotals& from) {
  for (int line = 0; line < kLedgerLines; ++line) add_sums(into.lines[line], from.lines[line]);
  for (int kind = 0; kind < kBetKinds; ++kind) {
    KindTotals& a = into.kinds[kind];
    const KindTotals& b = from.kinds[kind];
    add_sums(a, b);
    a.xx += b.xx;
    a.xy += b.xy;
    a.yy += b.yy;
  }
  into.rolls += from.rolls;
  for (int e = 0; e < kVisitEnds; ++e) into.ends[e] += from.ends[e];
  into.ahead += from.ahead;
  into.net += from.net;
  into.net_squared += from.net_squared;
}

}  // namespace

int visit_seed(std::uint64_t run_seed, std::uint64_t visit) {
  return static_cast<int>(split_mix(split_mix(run_seed) ^ visit) >> 33);
}

VisitSummary run_visit(VisitTable& table, const Strategy& strategy, const VisitRules& rules,
                       VisitLedger& ledger,
                       const std::function<void(const VisitTable&)>& after_roll,
                       const VisitNumber& number) {
  std::optional<ScriptVisit> script;
  if (strategy.script) script.emplace(*strategy.script, number.visit, number.run_seed);
  TableState& s = table.s;
  set_initial_state(s, table.rng);
  s.bankroll = rules.bankroll;
  s.starting_bankroll = rules.bankroll;
  s.dice_total = 7;
  s.coming_out = true;
  const MoneyFields fields = money_fields(s);
  const FieldLines& lines = field_lines();
  const AreaFields& area_field = area_fields();
  // A script may bet any amount the table takes; it is broke too once it
  // asks for more than it has with nothing left on the table.
  const float smallest = script ? kHouseRules.table_minimum : strategy.smallest_amount;
  auto broke = [&] {
    return s.bets_on_table == 0 && (s.bankroll < smallest || (script && script->short_of_money()));
  };
  // One roll of the table's own; what it gave back goes to the line of the
  // field each bet lay in as the roll began.
  auto roll = [&] {
    const auto& line_of = lines[phase_of(s)];
    const bool coming_out = s.coming_out;
    roll_step(s, table.rng, table.events);
    for (const RollEvent& e : table.events) {
      if (e.kind == RollEventKind::kBetPaid || e.kind == RollEventKind::kBetReturned) {
        ledger.returned[line_of[event_field(area_field, e, coming_out)]] += e.returned;
      }
    }
  };
  VisitSummary outcome;
  for (;;) {
    if (outcome.rolls == rules.most_rolls) {
      outcome.end = VisitEnd::kOutOfRolls;
      break;
    }
    if (!script) {
      place_standing_bets(s, strategy, ledger.wagered);
    } else if (!script->before_roll(s, ledger.wagered, outcome.rolls)) {
      outcome.end = VisitEnd::kLeft;
      break;
    }
    if (broke()) {
      outcome.end = VisitEnd::kBroke;
      break;
    }
    roll();
    ++outcome.rolls;
    if (script) script->after_roll(s);
    if (after_roll) after_roll(table);
    const float net = net_position(s);
    if (rules.stop_win && net >= *rules.stop_win) {
      outcome.end = VisitEnd::kStopWin;
      break;
    }
    if (rules.stop_loss && net <= -*rules.stop_loss) {
      outcome.end = broke() ? VisitEnd::kBroke : VisitEnd::kStopLoss;
      break;
    }
  }
  outcome.final_bankroll = s.bankroll + s.bets_on_table;
  // The bets still riding are followed to their decision with no new bet,
  // so every dollar wagered is measured from its placing to its end, long
  // bets as well as short ones.
  for (int extra = 0; s.bets_on_table > 0 && extra < kMostPlayOffRolls; ++extra) roll();
  const auto& line_of = lines[phase_of(s)];
  for (int f = 0; f < kMoneyFields; ++f) {
    if (*fields[f] != 0) ledger.left_on_table[line_of[f]] += *fields[f];
  }
  return outcome;
}

RunResult run_simulation(const RunSettings& settings,
                         const std::function<void(long done, long total)>& progress) {
  RunResult result;
  result.settings = settings;
  result.exact_edges = exact_edges();
  result.final_bankrolls.assign(static_cast<std::size_t>(settings.visits), 0);
  const long blocks = (settings.visits + kBlockVisits - 1) / kBlockVisits;
  std::vector<RunTotals> block_totals(static_cast<std::size_t>(blocks));
  std::atomic<long> next_block{0};
  std::atomic<long> visits_done{0};
  std::mutex mutex;
  std::condition_variable finished;
  int threads_running = std::max(1, settings.threads);
  std::exception_ptr failure;
  std::optional<ScriptStop> earliest_stop;

  auto run_blocks = [&] {
    StandardRandom dice;
    VisitTable table{dice};
    for (long block = next_block++; block < blocks; block = next_block++) {
      RunTotals& totals = block_totals[static_cast<std::size_t>(block)];
      const long first = block * kBlockVisits;
      const long last = std::min(settings.visits, first + kBlockVisits);
      for (long visit = first; visit < last; ++visit) {
        dice.seed_random(visit_seed(settings.seed, static_cast<std::uint64_t>(visit)));
        VisitLedger ledger;
        const VisitSummary outcome =
            run_visit(table, settings.strategy, settings.rules, ledger, {}, {visit, settings.seed});
        add_visit(totals, ledger, outcome, settings.rules.bankroll);
        result.final_bankrolls[static_cast<std::size_t>(visit)] = outcome.final_bankroll;
      }
      visits_done += last - first;
    }
  };
  auto work = [&] {
    try {
      run_blocks();
    } catch (const ScriptStop& stop) {
      // The blocks before this one were all handed out and run to their
      // end, so the earliest stop kept is the run's first on any threads.
      std::lock_guard<std::mutex> lock(mutex);
      if (!earliest_stop || stop.visit < earliest_stop->visit) earliest_stop = stop;
      next_block = blocks;
    } catch (...) {
      std::lock_guard<std::mutex> lock(mutex);
      if (!failure) failure = std::current_exception();
      next_block = blocks;  // the others stop after their block
    }
    std::lock_guard<std::mutex> lock(mutex);
    --threads_running;
    finished.notify_all();
  };

  std::vector<std::thread> pool;
  const int thread_count = threads_running;
  for (int i = 0; i < thread_count; ++i) pool.emplace_back(work);
  {
    std::unique_lock<std::mutex> lock(mutex);
    while (!finished.wait_for(lock, std::chrono::milliseconds(100),
                              [&] { return threads_running == 0; })) {
      if (progress) progress(visits_done.load(), settings.visits);
    }
  }
  for (std::thread& t : pool) t.join();
  if (failure) std::rethrow_exception(failure);
  if (earliest_stop) throw *earliest_stop;
  if (progress) progress(settings.visits, settings.visits);
  for (const RunTotals& totals : block_totals) add_totals(result.totals, totals);
  return result;
}

}  // namespace stickworth

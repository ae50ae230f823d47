/*
 * Plays every strategy over the same visits and returns the story as one text, with one line for
 * each roll. trace_run seeds the dice, starts run_visit and passes it a callback that is run once
 * a roll. The callback joins three sources: what the script printed, how far the ledger's wagers
 * grew and which events the table recorded. Between rolls it remembers the last wagers and the
 * last phase, since new bets are a difference and events are named by the phase they met.
 */
#include "simulator/trace.h"

#include <cmath>
#include <cstdio>

#include "simulator/report.h"

namespace stickworth {

namespace {

// Indexed by box 0 to 5, so box 2 is the 6.
constexpr int kNumbers[6] = {4, 5, 6, 8, 9, 10};

// Cents appear only when there are some, and the sign goes before the dollar sign: 12 gives $12,
// -7.5 gives -$7.50.
std::string amount(double dollars) {
  char text[40];
  const double size = std::fabs(dollars);
  std::snprintf(text, sizeof text, std::floor(size) == size ? "%s$%.0f" : "%s$%.2f",
                dollars < 0 ? "-" : "", size);
  return text;
}

// A ledger line as the trace names its bet: "pass", "place 6", "come odds on 5".
std::string line_name(int line) {
  const BetKind kind = line_kind(line);
  if (!is_odds(kind)) return kind_name(kind);
  return kind_name(kind) + " on " + std::to_string(kNumbers[line_box(line)]);
}

// Indexed by the visit's end cast to an int, so the order must match that enum.
const char* kEndWords[kVisitEnds] = {"broke", "at the stop-win", "at the stop-loss", "out of rolls",
                                     "the script left the table"};

// What one roll did, in the order the table did it.
std::string roll_words(const RollEvents& events, int phase_before) {
  const AreaFields& area_field = area_fields();
  // The row is that of the phase before the roll, because the roll itself may change the phase.
  const auto& line_of = field_lines()[phase_before];
  std::string out;
  auto add = [&](const std::string& words) { out += (out.empty() ? "" : ", ") + words; };
  for (const RollEvent& e : events) {
    auto name = [&] {
      const int field = event_field(area_field, e);
      return field >= 0 ? line_name(line_of[field]) : std::string("a bet");
    };
    switch (e.kind) {
      case RollEventKind::kBetPaid:
        // The returned sum includes the stake: a $12 place bet on 6 brings back $26 and reads "won
        // $14".
        add(name() + " " + amount(e.amount) + " won " + amount(e.returned - e.amount));
        break;
      case RollEventKind::kBetLost:
        add(name() + " " + amount(e.amount) + " lost");
        break;
      case RollEventKind::kBetReturned:
        add(name() + " " + amount(e.amount) + " given back");
        break;
      case RollEventKind::kBetMoved:
        // The remainder keeps a box of 6 or more within the six numbers.
        add(name() + " " + amount(e.amount) + " to the " + std::to_string(kNumbers[e.box % 6]) +
            " box");
        break;
      case RollEventKind::kPointOn:
        add("point " + std::to_string(e.number) + " on");
        break;
      case RollEventKind::kPointOff:
        add(e.detail == 1 ? "point " + std::to_string(e.number) + " made"
                          : std::string("seven out"));
        break;
      // Other events, the net result among them, add no words, so a roll can give an empty string.
      default:
        break;
    }
  }
  return out;
}

// What the script printed since the last roll, each line marked as its own.
std::string printed_lines(std::string& printed) {
  std::string out;
  std::size_t from = 0;
  while (from < printed.size()) {
    const std::size_t end = printed.find('\n', from);
    // Without a last newline, end is npos and substr stops at the end of the text.
    std::string line = printed.substr(from, end - from);
    // A control character could move the cursor of whoever reads the trace.
    for (char& c : line) {
      // The cast keeps bytes above 0x7f, as in UTF-8, from counting as negative and being
      // replaced.
      if ((static_cast<unsigned char>(c) < 0x20 && c != '\t') || c == 0x7f) c = '?';
    }
    out += "  | " + line + "\n";
    from = end == std::string::npos ? printed.size() : end + 1;
  }
  // Emptied here so that no line is told twice.
  printed.clear();
  return out;
}

}  // namespace

std::string trace_run(const RunSettings& settings, long visits) {
  std::string out;
  std::string printed;
  VisitRandom dice;
  // The dice pointer is null when none were chosen; settings owns them throughout.
  VisitTable table{dice, settings.dice.get()};
  table.script_printing = &printed;
  const std::vector<float> bankrolls = bankrolls_of(settings);
  for (long visit = 0; visit < visits; ++visit) {
    for (float bankroll : bankrolls) {
      for (std::size_t k = 0; k < settings.strategies.size(); ++k) {
        const Strategy& strategy = settings.strategies[k];
        out += "Visit " + std::to_string(visit + 1) + ", seed " + std::to_string(settings.seed) +
               (settings.strategies.size() > 1 ? ", " + strategy_name(static_cast<int>(k)) : "") +
               ": " + strategy.text + ", from " + amount(bankroll) + "\n";
        // The seed depends on the run's seed and the visit alone, so all strategies and bankrolls
        // start a given visit from the same dice.
        dice.seed_visit(visit_seed(settings.seed, static_cast<std::uint64_t>(visit)));
        VisitRules rules = settings.rules;
        rules.bankroll = bankroll;
        VisitLedger ledger;
        Wagered before{};
        int rolls = 0;
        int phase = 0;
        printed.clear();
        auto tell = [&](const VisitTable& t) {
          out += printed_lines(printed);
          std::string bets;
          for (int line = 0; line < kLedgerLines; ++line) {
            // The ledger adds up over the visit: $10 before and $22 now means $12 was bet for this
            // roll.
            const double put = ledger.wagered[line] - before[line];
            if (put != 0) bets += (bets.empty() ? "" : ", ") + line_name(line) + " " + amount(put);
          }
          before = ledger.wagered;
          const TableState& s = t.s;
          char head[64];
          std::snprintf(head, sizeof head, "  roll %d: %d+%d=%d", ++rolls, s.first_die,
                        s.second_die, s.first_die + s.second_die);
          std::string line = head;
          if (!bets.empty()) line += "; bet " + bets;
          const std::string happened = roll_words(t.events, phase);
          if (!happened.empty()) line += "; " + happened;
          line += "; in hand " + amount(s.bankroll) + ", on the table " + amount(s.bets_on_table);
          out += line + "\n";
          // Updated last, since roll_words above still needs the old phase.
          phase = phase_of(s);
        };
        const VisitSummary outcome =
            run_visit(table, strategy, rules, ledger, tell, {visit, settings.seed});
        // Picks up what was printed after the last roll, which the callback never saw.
        out += printed_lines(printed);
        out += "  ended " + std::string(kEndWords[static_cast<int>(outcome.end)]) + " after " +
               std::to_string(outcome.rolls) + (outcome.rolls == 1 ? " roll" : " rolls") +
               " with " + amount(outcome.final_bankroll) +
               ", bets on the table at their face (net " +
               amount(outcome.final_bankroll - bankroll) + ")\n\n";
      }
    }
  }
  return out;
}

}  // namespace stickworth

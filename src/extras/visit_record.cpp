#include "extras/visit_record.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace stickworth {

namespace {

constexpr std::string_view kWalkedAway = "walked away";
constexpr std::string_view kBroke = "broke";
constexpr std::size_t kLastVisitsShown = 10;

// The size of an amount: whole dollars when there are no cents.
std::string magnitude(double value) {
  const double size = std::fabs(value);
  const double whole = std::round(size);
  char text[48];
  if (std::fabs(size - whole) < 0.005) {
    std::snprintf(text, sizeof text, "%.0f", whole);
  } else {
    std::snprintf(text, sizeof text, "%.2f", size);
  }
  return text;
}

bool negative(double value) { return value < 0 && magnitude(value) != "0"; }

std::string dollars(double value) { return (negative(value) ? "-$" : "$") + magnitude(value); }

// A gain or a loss, signed unless it is nothing.
std::string net_dollars(double value) {
  if (magnitude(value) == "0") return "$0";
  return (negative(value) ? "-$" : "+$") + magnitude(value);
}

std::string count_of(long count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string plain_number(float value) { return (negative(value) ? "-" : "") + magnitude(value); }

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  for (;;) {
    const std::size_t at = text.find(separator);
    parts.push_back(text.substr(0, at));
    if (at == std::string_view::npos) return parts;
    text.remove_prefix(at + 1);
  }
}

template <typename Number>
std::optional<Number> number_in(std::string_view text) {
  Number value{};
  const char* end = text.data() + text.size();
  std::from_chars_result result;
  if constexpr (std::is_floating_point_v<Number>) {
    result = std::from_chars(text.data(), end, value, std::chars_format::fixed);
    if (!std::isfinite(value)) return std::nullopt;
  } else {
    result = std::from_chars(text.data(), end, value);
  }
  if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
  return value;
}

// "2026-12-18 17:29:30": digits everywhere but the separators.
bool is_date_and_time(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == '0' ? !digit : text[i] != kShape[i]) return false;
  }
  return true;
}

// Columns as wide as their widest cell; the last one is left-aligned and
// unpadded, the first left-aligned, the others right-aligned.
std::string columns(const std::vector<std::vector<std::string>>& rows) {
  std::vector<std::size_t> widths(rows.front().size(), 0);
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) widths[c] = std::max(widths[c], row[c].size());
  }
  std::string out;
  for (const auto& row : rows) {
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string padding(widths[c] - row[c].size(), ' ');
      if (c == 0) {
        out += row[c] + padding;
      } else if (c + 1 == row.size()) {
        out += "  " + row[c];
      } else {
        out += "  " + padding + row[c];
      }
    }
    out += '\n';
  }
  return out;
}

}  // namespace

VisitRecord record_of_visit(const Game& g) {
  VisitRecord visit;
  visit.seed = g.outcome.seed;
  visit.rolls = g.s.total_rolls;
  visit.wagered = g.s.total_wagered;
  visit.won = g.s.amount_won;
  visit.lost = g.s.amount_lost;
  // Bets left lying when the player walks away are not handed back, so
  // they are not part of what the player takes home.
  visit.taken_home = g.s.bankroll;
  visit.left_on_table = g.s.bets_on_table;
  visit.net = g.s.bankroll - g.s.starting_bankroll;
  visit.minutes = std::chrono::duration_cast<std::chrono::minutes>(g.outcome.table_time).count();
  visit.broke = g.outcome.ending == VisitOutcome::Ending::broke;
  return visit;
}

std::string visit_summary(const VisitRecord& visit,
                          const std::optional<std::string>& ledger_problem) {
  std::string text =
      "STICKWORTH: " + count_of(visit.rolls, "roll") + " in " +
      (visit.minutes == 0 ? "under a minute" : std::to_string(visit.minutes) + " min") +
      "; wagered " + dollars(visit.wagered) + ", won " + dollars(visit.won) + ", lost " +
      dollars(visit.lost) + "; leaving with " + dollars(visit.taken_home) + " (";
  if (magnitude(visit.left_on_table) != "0") {
    text += dollars(visit.left_on_table) + " left on the table, ";
  }
  text += "net " + net_dollars(visit.net) + "); seed " + std::to_string(visit.seed) + ".\n";
  if (ledger_problem)
    text += "STICKWORTH: the ledger could not be written: " + *ledger_problem + ".\n";
  return text;
}

std::string ledger_line(const VisitRecord& visit) {
  std::string line = visit.when;
  for (const std::string& field :
       {std::to_string(visit.seed), std::to_string(visit.rolls), plain_number(visit.wagered),
        plain_number(visit.won), plain_number(visit.lost), plain_number(visit.net),
        std::string(visit.broke ? kBroke : kWalkedAway)}) {
    line += '\t' + field;
  }
  return line + '\n';
}

std::optional<VisitRecord> parse_ledger_line(std::string_view line) {
  const std::vector<std::string_view> fields = split(line, '\t');
  if (fields.size() != 8 || !is_date_and_time(fields[0])) return std::nullopt;
  const auto seed = number_in<int>(fields[1]);
  const auto rolls = number_in<int>(fields[2]);
  const auto wagered = number_in<float>(fields[3]);
  const auto won = number_in<float>(fields[4]);
  const auto lost = number_in<float>(fields[5]);
  const auto net = number_in<float>(fields[6]);
  if (!seed || *seed < 1 || !rolls || *rolls < 0 || !wagered || *wagered < 0 || !won || *won < 0 ||
      !lost || *lost < 0 || !net || (fields[7] != kWalkedAway && fields[7] != kBroke)) {
    return std::nullopt;
  }
  VisitRecord visit;
  visit.when = std::string(fields[0]);
  visit.seed = *seed;
  visit.rolls = *rolls;
  visit.wagered = *wagered;
  visit.won = *won;
  visit.lost = *lost;
  visit.net = *net;
  visit.broke = fields[7] == kBroke;
  return visit;
}

std::string history_table(std::string_view ledger_text) {
  std::vector<VisitRecord> visits;
  int damaged = 0;
  if (ledger_text.ends_with('\n')) ledger_text.remove_suffix(1);
  if (!ledger_text.empty()) {
    for (const std::string_view line : split(ledger_text, '\n')) {
      if (auto visit = parse_ledger_line(line)) {
        visits.push_back(*visit);
      } else {
        ++damaged;
      }
    }
  }
  std::string text;
  if (visits.empty()) {
    text = "No visits in the ledger yet.\n";
  } else {
    // Summed in whole cents: a lifetime of amounts added up as floats
    // would soon be some cents out.
    const auto cents = [](float amount) { return std::llround(static_cast<double>(amount) * 100); };
    long rolls = 0;
    long long wagered = 0, won = 0, lost = 0, net = 0;
    int broke = 0;
    for (const VisitRecord& visit : visits) {
      rolls += visit.rolls;
      wagered += cents(visit.wagered);
      won += cents(visit.won);
      lost += cents(visit.lost);
      net += cents(visit.net);
      broke += visit.broke ? 1 : 0;
    }
    const auto in_dollars = [](long long amount) { return static_cast<double>(amount) / 100; };
    const std::size_t count = visits.size();
    text = count_of(static_cast<long>(count), "visit") + " (" + std::to_string(count - broke) +
           " walked away, " + std::to_string(broke) + " broke): " + count_of(rolls, "roll") +
           "; wagered " + dollars(in_dollars(wagered)) + ", won " + dollars(in_dollars(won)) +
           ", lost " + dollars(in_dollars(lost)) + "; net " + net_dollars(in_dollars(net)) +
           ".\n\n";
    const std::size_t shown = std::min(count, kLastVisitsShown);
    text += "The last " + (shown == 1 ? std::string("visit") : std::to_string(shown) + " visits") +
            ":\n";
    std::vector<std::vector<std::string>> rows{
        {"When", "Seed", "Rolls", "Wagered", "Won", "Lost", "Net", "Ended"}};
    for (std::size_t i = count - shown; i < count; ++i) {
      const VisitRecord& visit = visits[i];
      rows.push_back({visit.when, std::to_string(visit.seed), std::to_string(visit.rolls),
                      dollars(visit.wagered), dollars(visit.won), dollars(visit.lost),
                      net_dollars(visit.net), std::string(visit.broke ? kBroke : kWalkedAway)});
    }
    text += columns(rows);
  }
  if (damaged > 0) {
    text += count_of(damaged, "damaged line") + (damaged == 1 ? " was" : " were") + " skipped.\n";
  }
  return text;
}

}  // namespace stickworth

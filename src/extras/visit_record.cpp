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

std::string count_of(long long count, const std::string& thing) {
  return std::to_string(count) + " " + thing + (count == 1 ? "" : "s");
}

std::string plain_number(float value) { return (negative(value) ? "-" : "") + magnitude(value); }

// An amount held in whole cents, as the history shows it: whole dollars
// when there are no cents. The size is taken unsigned, so even the most
// negative total has one.
std::string cents_magnitude(long long cents) {
  const unsigned long long size = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                            : static_cast<unsigned long long>(cents);
  std::string text = std::to_string(size / 100);
  if (size % 100 != 0) {
    text += '.';
    text += static_cast<char>('0' + size % 100 / 10);
    text += static_cast<char>('0' + size % 10);
  }
  return text;
}

std::string dollars_of_cents(long long cents) {
  return (cents < 0 ? "-$" : "$") + cents_magnitude(cents);
}

std::string net_of_cents(long long cents) {
  if (cents == 0) return "$0";
  return (cents < 0 ? "-$" : "+$") + cents_magnitude(cents);
}

bool is_digit(char c) { return c >= '0' && c <= '9'; }

std::optional<int> whole_number_in(std::string_view text) {
  int value = 0;
  const char* end = text.data() + text.size();
  const std::from_chars_result result = std::from_chars(text.data(), end, value);
  if (text.empty() || result.ec != std::errc{} || result.ptr != end) return std::nullopt;
  return value;
}

// The whole cents of "420", "95.5" or "95.50", and of "-65" where a sign
// may stand; nothing for anything else, or for a figure too large to hold.
std::optional<long long> cents_in(std::string_view text, bool may_be_negative) {
  const bool minus = may_be_negative && text.starts_with('-');
  if (minus) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
  if (whole.empty() ||
      (point != std::string_view::npos && (fraction.empty() || fraction.size() > 2)))
    return std::nullopt;
  long long cents = 0;
  for (const char c : whole) {
    if (!is_digit(c) || __builtin_mul_overflow(cents, 10, &cents) ||
        __builtin_add_overflow(cents, c - '0', &cents))
      return std::nullopt;
  }
  int hundredths = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    const char c = i < fraction.size() ? fraction[i] : '0';
    if (!is_digit(c)) return std::nullopt;
    hundredths = hundredths * 10 + (c - '0');
  }
  if (__builtin_mul_overflow(cents, 100, &cents) ||
      __builtin_add_overflow(cents, hundredths, &cents))
    return std::nullopt;
  return minus ? -cents : cents;
}

int days_in_month(int year, int month) {
  constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

// "2026-12-18 17:29:30", a day the calendar has and a time the clock can
// show (a leap second included).
bool is_date_and_time(std::string_view text) {
  constexpr std::string_view kShape = "0000-00-00 00:00:00";
  if (text.size() != kShape.size()) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (kShape[i] == '0' ? !is_digit(text[i]) : text[i] != kShape[i]) return false;
  }
  const auto number_at = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int year = number_at(0, 4);
  const int month = number_at(5, 2);
  if (month < 1 || month > 12) return false;
  const int day = number_at(8, 2);
  return day >= 1 && day <= days_in_month(year, month) && number_at(11, 2) <= 23 &&
         number_at(14, 2) <= 59 && number_at(17, 2) <= 60;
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

std::optional<LedgerVisit> parse_ledger_line(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  std::array<std::string_view, 8> fields;
  std::size_t count = 0;
  for (;;) {
    if (count == fields.size()) return std::nullopt;
    const std::size_t at = line.find('\t');
    fields[count++] = line.substr(0, at);
    if (at == std::string_view::npos) break;
    line.remove_prefix(at + 1);
  }
  if (count != fields.size() || !is_date_and_time(fields[0])) return std::nullopt;
  const auto seed = whole_number_in(fields[1]);
  const auto rolls = whole_number_in(fields[2]);
  const auto wagered = cents_in(fields[3], false);
  const auto won = cents_in(fields[4], false);
  const auto lost = cents_in(fields[5], false);
  const auto net = cents_in(fields[6], true);
  if (!seed || *seed < 1 || !rolls || *rolls < 0 || !wagered || !won || !lost || !net ||
      (fields[7] != kWalkedAway && fields[7] != kBroke)) {
    return std::nullopt;
  }
  return LedgerVisit{.when = fields[0],
                     .seed = *seed,
                     .rolls = *rolls,
                     .wagered = *wagered,
                     .won = *won,
                     .lost = *lost,
                     .net = *net,
                     .broke = fields[7] == kBroke};
}

void VisitHistory::add(std::optional<std::string_view> line) {
  std::optional<LedgerVisit> visit;
  if (line && line->size() <= kLongestLedgerLine) visit = parse_ledger_line(*line);
  Totals sum = totals_;
  if (!visit || __builtin_add_overflow(sum.visits, 1, &sum.visits) ||
      __builtin_add_overflow(sum.broke, visit->broke ? 1 : 0, &sum.broke) ||
      __builtin_add_overflow(sum.rolls, visit->rolls, &sum.rolls) ||
      __builtin_add_overflow(sum.wagered, visit->wagered, &sum.wagered) ||
      __builtin_add_overflow(sum.won, visit->won, &sum.won) ||
      __builtin_add_overflow(sum.lost, visit->lost, &sum.lost) ||
      __builtin_add_overflow(sum.net, visit->net, &sum.net)) {
    ++damaged_;
    return;
  }
  totals_ = sum;
  Shown& shown = last_[next_];
  shown.when.assign(visit->when);
  shown.visit = *visit;
  shown.visit.when = {};
  next_ = (next_ + 1) % kShown;
}

std::string VisitHistory::table() const {
  std::string text;
  const Totals& t = totals_;
  if (t.visits == 0) {
    text = "No visits in the ledger yet.\n";
  } else {
    text = count_of(t.visits, "visit") + " (" + std::to_string(t.visits - t.broke) +
           " walked away, " + std::to_string(t.broke) + " broke): " + count_of(t.rolls, "roll") +
           "; wagered " + dollars_of_cents(t.wagered) + ", won " + dollars_of_cents(t.won) +
           ", lost " + dollars_of_cents(t.lost) + "; net " + net_of_cents(t.net) + ".\n\n";
    const std::size_t shown =
        t.visits < static_cast<long long>(kShown) ? static_cast<std::size_t>(t.visits) : kShown;
    text += "The last " + (shown == 1 ? std::string("visit") : std::to_string(shown) + " visits") +
            ":\n";
    std::vector<std::vector<std::string>> rows{
        {"When", "Seed", "Rolls", "Wagered", "Won", "Lost", "Net", "Ended"}};
    for (std::size_t i = 0; i < shown; ++i) {
      const Shown& entry = last_[(next_ + kShown - shown + i) % kShown];
      const LedgerVisit& visit = entry.visit;
      rows.push_back({entry.when, std::to_string(visit.seed), std::to_string(visit.rolls),
                      dollars_of_cents(visit.wagered), dollars_of_cents(visit.won),
                      dollars_of_cents(visit.lost), net_of_cents(visit.net),
                      std::string(visit.broke ? kBroke : kWalkedAway)});
    }
    text += columns(rows);
  }
  if (damaged_ > 0) {
    text += count_of(damaged_, "damaged line") + (damaged_ == 1 ? " was" : " were") + " skipped.\n";
  }
  return text;
}

std::string history_table(std::string_view ledger_text) {
  VisitHistory history;
  while (!ledger_text.empty()) {
    const std::size_t at = ledger_text.find('\n');
    history.add(ledger_text.substr(0, at));
    if (at == std::string_view::npos) break;
    ledger_text.remove_prefix(at + 1);
  }
  return history.table();
}

}  // namespace stickworth

/*
 * Turns a finished visit into a summary for the terminal and a tab-separated ledger line, and
 * turns ledger lines back into totals and tables. On the way out, record_of_visit copies figures
 * from the game state, and the summaries and ledger_line format them as text. On the way back,
 * FieldReader walks each line for the parsers, and VisitHistory sorts the results into visits,
 * school sessions and damaged lines. Writers and parsers share the ending words and the field
 * order, so a change to one side needs the same change to the other. Lines must be added oldest
 * first, since the first and last marks and the latest visits follow the order of the add calls.
 */
#include "extras/visit_record.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <vector>

namespace stickworth {

namespace {

// These words are both written to the ledger and matched on reading, so changing one makes lines
// already in a ledger count as damaged.
constexpr std::string_view kWalkedAway = "walked away";
constexpr std::string_view kBroke = "broke";
constexpr std::string_view kSchool = "school";

// The size of an amount: whole dollars when there are no cents.
std::string magnitude(double value) {
  const double size = std::fabs(value);
  const double whole = std::round(size);
  char text[48];
  // Within half a cent of a whole dollar counts as whole: 419.998 gives "420", 95.5 gives "95.50"
  // and 0.004 gives "0". Other functions here compare against "0" to decide that an amount is
  // nothing.
  if (std::fabs(size - whole) < 0.005) {
    std::snprintf(text, sizeof text, "%.0f", whole);
  } else {
    std::snprintf(text, sizeof text, "%.2f", size);
  }
  return text;
}

// An amount that prints as "0" is not negative, so -0.003 never shows as "-$0" or "-0".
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

// The ledger's form of an amount, with no dollar sign, such as "420", "95.50" or "-65".
// FieldReader::cents reads these same forms back.
std::string plain_number(float value) { return (negative(value) ? "-" : "") + magnitude(value); }

// An amount held in whole cents, as the history shows it: whole dollars
// when there are no cents. The size is taken unsigned, so even the most
// negative total has one.
std::string cents_magnitude(long long cents) {
  // Subtracting from zero in unsigned arithmetic is defined even for LLONG_MIN, whose positive
  // counterpart a long long cannot hold.
  const unsigned long long size = cents < 0 ? 0ULL - static_cast<unsigned long long>(cents)
                                            : static_cast<unsigned long long>(cents);
  std::string text = std::to_string(size / 100);
  if (size % 100 != 0) {
    text += '.';
    // The tens digit is written even when it is zero: 705 cents leaves 5, giving '0' and '5', so
    // the text is "7.05".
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

// Reads a ledger line's fields in order, each from where the last one
// ended, so each byte is looked at once: a ledger has millions of lines,
// and fields this short cost less to read than to find first.
class FieldReader {
 public:
  // Holds pointers into the caller's bytes, and the views it returns point there too, so those
  // bytes must outlive both.
  explicit FieldReader(std::string_view line) : at_(line.data()), end_(line.data() + line.size()) {}

  // The next `length` bytes, which a tab ends.
  std::optional<std::string_view> fixed(std::size_t length) {
    // The length test comes first and needs one byte beyond the field, so looking for the tab at
    // at_[length] stays inside the line. On failure the position does not move.
    if (static_cast<std::size_t>(end_ - at_) <= length || at_[length] != '\t') return std::nullopt;
    const std::string_view field(at_, length);
    at_ += length + 1;
    return field;
  }

  // A seed or a count of rolls, which a tab ends: a whole number an int
  // holds, with no sign.
  std::optional<int> whole_number() {
    const Digits digits = read_digits();
    // Ten digits at most keep the value far from wrapping, so the comparison with INT_MAX can be
    // relied on. A failure may leave the reader past the digits, so the caller must give up the
    // whole line rather than try the field again.
    if (digits.count == 0 || digits.count > 10 || digits.value > INT_MAX || !take('\t'))
      return std::nullopt;
    return static_cast<int>(digits.value);
  }

  // The whole cents of "420", "95.5" or "95.50", and of "-65" where a sign
  // may stand; nothing for anything else, or a figure too large to hold.
  std::optional<long long> cents(bool may_be_negative) {
    // Where no sign is allowed the minus is left unread, and read_digits then finds no digits,
    // which rejects the field.
    const bool minus = may_be_negative && take('-');
    const Digits dollars = read_digits();
    // 17 digits of dollars and two of cents fit an unsigned 64 bits, whatever
    // they are; more is more than any total can hold.
    if (dollars.count == 0 || dollars.count > 17) return std::nullopt;
    unsigned long long cents = dollars.value * 100;
    if (take('.')) {
      const Digits hundredths = read_digits();
      if (hundredths.count == 0 || hundredths.count > 2) return std::nullopt;
      // A single digit after the point means tens of cents: "95.5" gives 9500 + 50 = 9550, the
      // same as "95.50". A point with no digit after it has already been refused.
      cents += hundredths.count == 1 ? hundredths.value * 10 : hundredths.value;
    }
    // The limit is checked before the cast, so both the cast and the negation below fit a long
    // long.
    if (cents > static_cast<unsigned long long>(LLONG_MAX) || !take('\t')) return std::nullopt;
    return minus ? -static_cast<long long>(cents) : static_cast<long long>(cents);
  }

  // What is left of the line: its last field.
  std::string_view rest() const { return {at_, static_cast<std::size_t>(end_ - at_)}; }

 private:
  struct Digits {
    unsigned long long value = 0;  // wraps harmlessly past 20 digits: too many anyway
    std::size_t count = 0;
  };
  // Stops at the first byte that is not a digit, or at the line's end. Finding none is no error
  // here: the count stays 0 and the callers judge it.
  Digits read_digits() {
    Digits digits;
    for (; at_ < end_ && is_digit(*at_); ++at_, ++digits.count)
      digits.value = digits.value * 10 + static_cast<unsigned>(*at_ - '0');
    return digits;
  }
  bool take(char c) {
    if (at_ == end_ || *at_ != c) return false;
    ++at_;
    return true;
  }

  const char* at_;
  const char* end_;
};

// The month must be from 1 to 12, as it indexes the table. The century rule makes 2000 a leap year
// but not 1900.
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
    // A '0' in the shape stands for any digit; any other character must match exactly. Once this
    // loop has passed, number_at can subtract '0' without checking again.
    if (kShape[i] == '0' ? !is_digit(text[i]) : text[i] != kShape[i]) return false;
  }
  const auto number_at = [&](std::size_t at, std::size_t digits) {
    int value = 0;
    for (std::size_t i = at; i < at + digits; ++i) value = value * 10 + (text[i] - '0');
    return value;
  };
  const int year = number_at(0, 4);
  const int month = number_at(5, 2);
  // Must come before days_in_month, which would otherwise read outside its table.
  if (month < 1 || month > 12) return false;
  const int day = number_at(8, 2);
  return day >= 1 && day <= days_in_month(year, month) && number_at(11, 2) <= 23 &&
         number_at(14, 2) <= 59 && number_at(17, 2) <= 60;
}

// Columns as wide as their widest cell; the last one is left-aligned and
// unpadded, the first left-aligned, the others right-aligned.
std::string columns(const std::vector<std::vector<std::string>>& rows) {
  // There must be at least one row, and no row may have more cells than the first, which sets the
  // number of widths. The callers here always begin with a header row.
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
  // Bets left on the table count as lost in the net: arriving with 500 and leaving with 420 while
  // 30 still lies there gives -80.
  visit.net = g.s.bankroll - g.s.starting_bankroll;
  // The cast drops the part minute, so 59 seconds give 0, which the summaries word as "under a
  // minute".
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
  // The parenthesis opened above is closed after the net, whether or not this part is added.
  if (magnitude(visit.left_on_table) != "0") {
    text += dollars(visit.left_on_table) + " left on the table, ";
  }
  text += "net " + net_dollars(visit.net) + "); seed " + std::to_string(visit.seed) + ".\n";
  if (ledger_problem)
    text += "STICKWORTH: the ledger could not be written: " + *ledger_problem + ".\n";
  return text;
}

std::string spoken_visit_summary(const VisitRecord& visit,
                                 const std::optional<std::string>& ledger_problem) {
  // The net said as a word, and each line short enough for a line of
  // braille or a screen reader's line.
  const std::string net = magnitude(visit.net) == "0" ? "even"
                          : negative(visit.net)       ? "down $" + magnitude(visit.net)
                                                      : "up $" + magnitude(visit.net);
  std::string text =
      "Stickworth: " + count_of(visit.rolls, "roll") + " in " +
      (visit.minutes == 0 ? "under a minute" : std::to_string(visit.minutes) + " min") +
      ".\nWagered " + dollars(visit.wagered) + ", won " + dollars(visit.won) + ", lost " +
      dollars(visit.lost) + ".\nLeaving with " + dollars(visit.taken_home);
  if (magnitude(visit.left_on_table) != "0") {
    text += ", " + dollars(visit.left_on_table) + " left on the table";
  }
  text += ", " + net + "; seed " + std::to_string(visit.seed) + ".\n";
  if (ledger_problem) text += "The ledger could not be written: " + *ledger_problem + ".\n";
  return text;
}

// The fields stand in the order parse_ledger_line reads them. `when` is written as it is, so the
// caller must fill it in first: record_of_visit leaves it empty, and a line without a date is
// refused on reading.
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
  FieldReader fields(line);
  // 19 is the length of "2026-12-18 17:29:30".
  const auto when = fields.fixed(19);
  if (!when || !is_date_and_time(*when)) return std::nullopt;
  const auto seed = fields.whole_number();
  const auto rolls = fields.whole_number();
  const auto wagered = fields.cents(false);
  // Each amount is read only if the one before it was good, so a net that is present vouches for
  // all four and the test below need not name the others.
  const auto won = wagered ? fields.cents(false) : std::nullopt;
  const auto lost = won ? fields.cents(false) : std::nullopt;
  const auto net = lost ? fields.cents(true) : std::nullopt;
  // The ending is compared as the whole rest of the line, so an extra field or a trailing blank
  // makes the line invalid.
  const std::string_view ending = fields.rest();
  if (!seed || *seed < 1 || !rolls || !net || (ending != kWalkedAway && ending != kBroke)) {
    return std::nullopt;
  }
  return LedgerVisit{.when = *when,
                     .seed = *seed,
                     .rolls = *rolls,
                     .wagered = *wagered,
                     .won = *won,
                     .lost = *lost,
                     .net = *net,
                     .broke = ending == kBroke};
}

// "school" stands where a visit has its seed. It has no digits, so parse_ledger_line refuses the
// line and VisitHistory::add goes on to try it as a school line.
std::string school_ledger_line(std::string_view when, int seed, std::string_view score) {
  return std::string(when) + '\t' + std::string(kSchool) + '\t' + std::to_string(seed) + '\t' +
         std::string(score) + '\n';
}

std::optional<std::vector<SchoolMark>> parse_school_line(std::string_view line) {
  if (line.ends_with('\r')) line.remove_suffix(1);
  FieldReader fields(line);
  const auto when = fields.fixed(19);
  if (!when || !is_date_and_time(*when)) return std::nullopt;
  const std::string_view rest = fields.rest();
  const std::string school = std::string(kSchool) + '\t';
  if (!rest.starts_with(school)) return std::nullopt;
  std::string_view marks = rest.substr(school.size());
  const std::size_t tab = marks.find('\t');
  // The seed must be there and be all digits, but its value is not kept.
  if (tab == std::string_view::npos || tab == 0) return std::nullopt;
  for (char c : marks.substr(0, tab)) {
    if (!is_digit(c)) return std::nullopt;
  }
  marks.remove_prefix(tab + 1);
  // "kind right/answered median" again and again, parted by blanks.
  std::vector<SchoolMark> read;
  while (!marks.empty()) {
    SchoolMark mark;
    const std::size_t blank = marks.find(' ');
    if (blank == 0 || blank == std::string_view::npos) return std::nullopt;
    mark.kind = marks.substr(0, blank);
    marks.remove_prefix(blank + 1);
    // The figures run to the second blank, or to the end for the last mark. In "5/6 3.1s hard 2/4
    // 4.0s" the blanks are at 3 and 8, so the figures are the first 8 bytes, "5/6 3.1s".
    const std::size_t end = std::min(marks.find(' ', marks.find(' ') + 1), marks.size());
    // sscanf needs a terminated string, which a view into the line does not give.
    const std::string figures(marks.substr(0, end));
    char unit = 0;
    int used = 0;
    // %n is not counted in the result, so 4 means both counts, the median and the unit were read.
    // Comparing `used` with the length refuses anything after the unit, and the negated comparison
    // of the median also refuses a NaN.
    if (std::sscanf(figures.c_str(), "%d/%d %lf%c%n", &mark.right, &mark.answered,
                    &mark.median_seconds, &unit, &used) != 4 ||
        used != static_cast<int>(figures.size()) || unit != 's' || mark.right < 0 ||
        mark.answered < mark.right || mark.answered < 1 || !(mark.median_seconds >= 0)) {
      return std::nullopt;
    }
    read.push_back(mark);
    marks.remove_prefix(std::min(end + 1, marks.size()));
  }
  if (read.empty()) return std::nullopt;
  return read;
}

// Returns true when the line is a school line, so that add does not go on to count it as damaged.
bool VisitHistory::add_school_line(std::string_view line) {
  const std::optional<std::vector<SchoolMark>> marks = parse_school_line(line);
  if (!marks) return false;
  ++school_sessions_;
  for (SchoolMark mark : *marks) {
    auto progress = std::find_if(school_.begin(), school_.end(),
                                 [&](const SchoolProgress& p) { return p.kind == mark.kind; });
    if (progress == school_.end()) {
      // A handful of kinds exist; a ledger naming more is not the game's.
      if (school_.size() >= 32) return true;
      school_.emplace_back();
      school_.back().kind = mark.kind;
      // Adding an element may move the vector's storage, so the iterator is taken afresh.
      progress = school_.end() - 1;
    }
    // The view points into a line that may be gone after this call; the name is already kept as a
    // string in the progress entry.
    mark.kind = {};
    if (progress->sessions == 0) progress->first = mark;
    progress->last = mark;
    ++progress->sessions;
    progress->right += mark.right;
    progress->answered += mark.answered;
  }
  return true;
}

std::string VisitHistory::school_table() const {
  // Without a session there is no heading or table, so a ledger of visits alone shows nothing
  // about the school.
  if (school_sessions_ == 0) return "";
  const auto mark_text = [](const SchoolMark& mark) {
    char text[48];
    std::snprintf(text, sizeof text, "%d/%d %.1f s", mark.right, mark.answered,
                  mark.median_seconds);
    return std::string(text);
  };
  std::vector<std::vector<std::string>> rows{{"Drill", "Sessions", "Right", "First", "Last"}};
  for (const SchoolProgress& p : school_) {
    rows.push_back({p.kind, std::to_string(p.sessions),
                    std::to_string(p.right) + "/" + std::to_string(p.answered), mark_text(p.first),
                    mark_text(p.last)});
  }
  return "\nThe dealer's school, " + count_of(school_sessions_, "session") +
         " (right answers and median time by drill):\n" + columns(rows);
}

void VisitHistory::add(std::optional<std::string_view> line) {
  std::optional<LedgerVisit> visit;
  if (line && line->size() <= kLongestLedgerLine) {
    visit = parse_ledger_line(*line);
    if (!visit && add_school_line(*line)) return;
  }
  // The sums are made on a copy. If one overflows after others have been added, the copy is
  // dropped and totals_ stays as it was.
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
  // Once the ring is full, next_ points at the oldest visit, which is the one overwritten.
  Shown& shown = last_[next_];
  // The date is copied into a string because the parsed view points into the caller's line.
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
      // Goes from the oldest shown to the latest. After 12 visits next_ is 2, so i = 0 gives slot
      // 2, the third visit, and i = 9 gives slot 1, the twelfth. Adding kShown before subtracting
      // keeps the unsigned index from going below zero.
      const Shown& entry = last_[(next_ + kShown - shown + i) % kShown];
      const LedgerVisit& visit = entry.visit;
      rows.push_back({entry.when, std::to_string(visit.seed), std::to_string(visit.rolls),
                      dollars_of_cents(visit.wagered), dollars_of_cents(visit.won),
                      dollars_of_cents(visit.lost), net_of_cents(visit.net),
                      std::string(visit.broke ? kBroke : kWalkedAway)});
    }
    text += columns(rows);
  }
  // Added even when there are no visits, as a ledger may hold school sessions alone.
  text += school_table();
  if (damaged_ > 0) {
    text += count_of(damaged_, "damaged line") + (damaged_ == 1 ? " was" : " were") + " skipped.\n";
  }
  return text;
}

std::string history_table(std::string_view ledger_text) {
  VisitHistory history;
  while (!ledger_text.empty()) {
    const std::size_t at = ledger_text.find('\n');
    // With no line end left, `at` is npos and substr takes all that remains, so a last line
    // without its line end still counts. Text that does end with one leaves nothing over, and no
    // empty line is added. An empty line in between counts as damaged.
    history.add(ledger_text.substr(0, at));
    if (at == std::string_view::npos) break;
    ledger_text.remove_prefix(at + 1);
  }
  return history.table();
}

}  // namespace stickworth

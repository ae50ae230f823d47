/*
 * Turns one shard of a simulated run into checksummed JSON text, reads such text back, and adds
 * the shards of one run up into a single result. The writing side builds the text from the totals
 * and ends it with a SHA-256 of what stands before. The reading side checks that digest first,
 * then parses, then holds the numbers against each other, and only a shard that passes goes on to
 * the merge. The merge takes files one at a time, compares each with the first one's settings,
 * tests that the sums still fit and then adds them. Writer, reader and overflow tests share member
 * names and list orders, so a change to one has to be made in the others.
 */
#include "simulator/shard_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>

#include "simulator/json_text.h"
#include "simulator/report.h"
#include "simulator/rule_visit.h"
#include "simulator/script_strategy.h"
#include "simulator/sha256.h"
#include "simulator/shown_text.h"
#include "simulator/strategy.h"
#include "table/bet_spots.h"
#include "table/table_file.h"

namespace stickworth {

namespace {

// Written by shard_text and compared twice by read_shard: once in the raw opening bytes, when the
// checksum is missing, and once as the parsed member.
constexpr const char* kFormat = "stickworth shard";
// The leading newline is part of the match but belongs to the covered text, which is why
// read_shard hashes up to lead + 1. It must stay byte for byte what shard_text writes before the
// digest.
constexpr const char* kChecksumLead = "\n  \"sha256\": \"";
// Indexed like RunTotals' ends. The names are both written and looked up, so a changed order or
// spelling makes shards already written read differently or not at all.
constexpr const char* kEndNames[kVisitEnds] = {"broke", "stop_win", "stop_loss", "out_of_rolls",
                                               "left"};

// Decimal text of a 128-bit number, for which std::to_string has no overload. Digits come out
// lowest first and are reversed at the end: -120 gives "0", "2", "1", then "-", and so "-120".
std::string wide_text(Wide value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  std::string digits;
  while (value != 0) {
    const int digit = static_cast<int>(value % 10);
    // In C++ the remainder takes the sign of the value, so each digit is negated instead of the
    // whole value. Negating the lowest 128-bit number would overflow.
    digits += static_cast<char>('0' + (negative ? -digit : digit));
    value /= 10;
  }
  if (negative) digits += '-';
  return std::string(digits.rbegin(), digits.rend());
}

// Rounds to the nearest cent, since a float seldom holds cents exactly: 0.29f times 100 is about
// 28.9999992, which plain truncation would make 28 and not 29.
std::int64_t cents_of(float dollars) { return std::llround(static_cast<double>(dollars) * 100); }
float dollars_of(std::int64_t cents) {
  return static_cast<float>(static_cast<double>(cents) / 100);
}

// Writes a stop that is not set as JSON null. The member itself is still written, because
// optional_number accepts null but reports a member that is absent.
std::string optional_cents(const std::optional<float>& dollars) {
  return dollars ? std::to_string(cents_of(*dollars)) : std::string("null");
}

// A ledger line's name in the file: the kind's, and for odds the number.
std::string line_name(int line) {
  constexpr int kHornNumbers[4] = {2, 3, 11, 12};
  const BetKind kind = line_kind(line);
  const int box = line_box(line);
  // The names have to differ between a kind's boxes, as read_totals finds the line again by this
  // text. A kind with one box needs no more than its own name.
  if (boxes_of(kind) == 1) return kind_name(kind);
  if (kind == BetKind::kHop) return kind_name(kind) + (box == 1 ? " hard" : " easy");
  const int number = kind == BetKind::kHornHigh ? kHornNumbers[box] : kLineNumbers[box];
  return kind_name(kind) + " on " + std::to_string(number);
}

// Gives members without braces, so the caller can put a name in front and more members behind. It
// serves KindTotals too, which the calls pass as a LineTotals.
std::string money_sums(const LineTotals& t) {
  return "\"wagered_cents\": " + std::to_string(t.wagered) +
         ", \"returned_cents\": " + std::to_string(t.returned) +
         ", \"left_on_table_cents\": " + std::to_string(t.left_on_table);
}

// A sum the totals hold beyond the bets: its name, its value, and whether
// it is kept in 128 bits (or in 64).
struct Count {
  // Points at a string literal or an entry of kEndNames, so nothing here owns or frees it.
  const char* name;
  Wide value;
  bool wide;
};

// One list feeds both totals_text and too_large_together. The latter pairs two lists by position,
// so the order and length must not depend on the values. A sum added here needs its reader in
// read_totals under the same name.
std::vector<Count> counts_of(const RunTotals& t) {
  const StrategyTotals& s = t.strategy;
  std::vector<Count> counts = {{"visits", t.visits, false}, {"rolls", t.rolls, false}};
  for (int end = 0; end < kVisitEnds; ++end) counts.push_back({kEndNames[end], t.ends[end], false});
  counts.insert(counts.end(), {{"ahead", t.ahead, false},
                               {"net_cents", s.net, false},
                               {"net_cents_squared", s.net_squared, true},
                               {"rolls_squared", s.rr, true},
                               {"rolls_times_lost_cents", s.rl, true},
                               {"decided_cents_squared", s.dd, true},
                               {"decided_times_lost_cents", s.dl, true},
                               {"lost_cents_squared", s.ll, true}});
  return counts;
}

// The names of the kinds' products, in KindTotals' order.
constexpr const char* kKindProducts[3] = {"decided_cents_squared", "decided_times_lost_cents",
                                          "lost_cents_squared"};

// Writes one [amount, count] pair a line, the closing bracket back at indent, and a bare "[]" when
// there are none. The order of the list is kept, and read_counts accepts it only ascending.
std::string counts_text(const AmountCounts& counts, const std::string& indent) {
  std::string out = "[";
  bool first = true;
  for (const AmountCount& c : counts) {
    // The comma goes before every pair but the first, so none is left trailing after the last,
    // which JSON does not allow.
    out += std::string(first ? "\n" : ",\n") + indent + "  [" + std::to_string(c.cents) + ", " +
           std::to_string(c.visits) + "]";
    first = false;
  }
  return out + (first ? "" : "\n" + indent) + "]";
}

// One arm's sums, its members after indent.
std::string totals_text(const RunTotals& t, const std::string& indent) {
  std::string out = indent + "{\n";
  const std::string in = indent + "  ";
  for (const Count& count : counts_of(t)) {
    // The comma may follow each count without a test, as "lines" is written next in any case.
    out += in + "\"" + std::string(count.name) + "\": " + wide_text(count.value) + ",\n";
  }
  out += in + "\"lines\": [";
  bool first = true;
  for (int line = 0; line < kLedgerLines; ++line) {
    const LineTotals& l = t.lines[line];
    // Lines without money are left out to keep the file short. Reading relies on the same rule: a
    // line not named keeps the zeros its RunTotals began with.
    if (l.wagered == 0 && l.returned == 0 && l.left_on_table == 0) continue;
    out += std::string(first ? "\n" : ",\n") + in + "  {\"line\": " + json_string(line_name(line)) +
           ", " + money_sums(l) + "}";
    first = false;
  }
  out += (first ? "" : "\n" + in) + "],\n" + in + "\"kinds\": [";
  first = true;
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const KindTotals& k = t.kinds[kind];
    if (k.wagered == 0 && k.returned == 0 && k.left_on_table == 0) continue;
    out += std::string(first ? "\n" : ",\n") + in +
           "  {\"kind\": " + json_string(kind_name(static_cast<BetKind>(kind))) + ", " +
           money_sums(k) + ", \"" + kKindProducts[0] + "\": " + wide_text(k.xx) + ", \"" +
           kKindProducts[1] + "\": " + wide_text(k.xy) + ", \"" + kKindProducts[2] +
           "\": " + wide_text(k.yy) + "}";
    first = false;
  }
  out += (first ? "" : "\n" + in) + "],\n";
  out += in + "\"final_bankroll_cents_and_visits\": " + counts_text(t.final_bankrolls, in) + ",\n";
  out += in + "\"drawdown_cents_and_visits\": " + counts_text(t.drawdowns, in) + ",\n";
  out += in + "\"coin_in_cents_and_visits\": " + counts_text(t.coin_in, in) + ",\n";
  // A list of lists, one for each checkpoint in order. A checkpoint keeps its place even if its
  // own list is empty, since read_shard compares the number of them with what the settings call
  // for.
  out += in + "\"checkpoint_cents_and_visits\": [";
  for (std::size_t c = 0; c < t.checkpoints.size(); ++c) {
    out +=
        std::string(c == 0 ? "\n" : ",\n") + in + "  " + counts_text(t.checkpoints[c], in + "  ");
  }
  out += (t.checkpoints.empty() ? "" : "\n" + in) + "],\n";
  const TripTotals& trips = t.trips;
  // Written with zeros when the run has no trips, as read_totals treats an absent "trips" as
  // damage.
  out += in + "\"trips\": {\"trips\": " + std::to_string(trips.trips) +
         ", \"ahead\": " + std::to_string(trips.ahead) +
         ", \"broke\": " + std::to_string(trips.broke) +
         ", \"net_cents\": " + std::to_string(trips.net) +
         ", \"net_cents_squared\": " + wide_text(trips.net_squared) +
         ", \"final_bankroll_cents_and_visits\": " + counts_text(trips.final_bankrolls, in) + "}\n";
  return out + indent + "}";
}

// A pair's sums by name, in PairTotals' order.
std::vector<std::pair<const char*, Wide>> pair_sums(const PairTotals& p) {
  // Positions matter here: pair_too_large_together takes entries 0, 2 and 3 to be the 64-bit ones.
  // The names must match those read_pair asks for.
  return {{"net_cents", p.net},
          {"net_cents_squared", p.net_squared},
          {"first_ahead", p.first_ahead},
          {"second_ahead", p.second_ahead},
          {"lost_difference_squared", p.dl_dl},
          {"lost_times_decided_difference", p.dl_dd},
          {"decided_difference_squared", p.dd_dd},
          {"lost_difference_times_second_lost", p.dl_l},
          {"lost_difference_times_second_decided", p.dl_d},
          {"decided_difference_times_second_lost", p.dd_l},
          {"decided_difference_times_second_decided", p.dd_d}};
}

// ---- Reading ----

// Bounds for numbers read: whole_number takes at most 38 digits, so any
// sign and magnitude below 2^126 fits.
constexpr Wide kAnySign = -(Wide{1} << 126);
// Kept as a Wide so that comparing with it, or taking -kMost64 - 1 for the lowest 64-bit number,
// is done in 128 bits.
constexpr Wide kMost64 = std::numeric_limits<std::int64_t>::max();

// Parses the number from its text and not through a double, which would lose digits past 2^53. A
// null pointer is refused, so a missing member can be passed straight in, and out is left alone on
// failure. "-42" starts at index 1, builds 4 and then 42, and is negated last.
bool whole_number(const JsonValue* v, Wide& out) {
  if (v == nullptr || v->kind != JsonValue::Kind::kNumber) return false;
  const std::string& text = v->text;
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  // 38 digits stay far inside 128 bits.
  if (text.size() <= first || text.size() - first > 38) return false;
  Wide value = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
    // Fractions and exponents end here: "1.5" stops at the point and "1e3" at the letter, even
    // where the value would be whole.
    if (text[i] < '0' || text[i] > '9') return false;
    value = value * 10 + (text[i] - '0');
  }
  out = negative ? -value : value;
  return true;
}

// The members of one object of a shard file, read as the file wrote them.
// The first member that is missing or not of its kind is named in problem.
class Members {
 public:
  // Keeps the pointer and the reference, so the parsed value and the problem text must both
  // outlive this reader.
  Members(const JsonValue* object, const std::string& where, std::string& problem)
      : object_(object), where_(where), problem_(problem) {
    if (object_ == nullptr || object_->kind != JsonValue::Kind::kObject) {
      fail(where_ + " is missing");
      // With the pointer cleared, each later lookup comes back as missing instead of touching a
      // value that is no object. The caller can read on and look at problem once.
      object_ = nullptr;
    }
  }

  // Null stands for a member that is absent or for an object that was never there. It reports
  // nothing itself, which lets a caller treat a member as optional, as read_shard does with
  // "table".
  const JsonValue* get(const char* name) {
    return object_ != nullptr ? object_->member(name) : nullptr;
  }

  // A whole number from low up; Number's own limit caps it.
  template <typename Number>
  Number number(const char* name, Wide low = 0) {
    // Reads into 128 bits first and narrows afterwards, so a number beyond the target type is
    // reported and not wrapped. For an int, 3000000000 passes whole_number and then fails as too
    // large. The 0 returned on failure is a placeholder; problem tells it from a real 0.
    Wide value = 0;
    if (!whole_number(get(name), value) || value < low) {
      fail(name_of(name) + " is not a whole number" + (low == 0 ? " of 0 or more" : ""));
      return 0;
    }
    // A Wide needs no range test, as 38 digits already fit it. The test is compiled out because
    // std::numeric_limits may not be specialised for a 128-bit type.
    if constexpr (!std::is_same_v<Number, Wide>) {
      // Both sides are compared as Wide, so the largest unsigned 64-bit seed does not turn
      // negative on the way.
      if (value > static_cast<Wide>(std::numeric_limits<Number>::max()) ||
          value < static_cast<Wide>(std::numeric_limits<Number>::min())) {
        fail(name_of(name) + " is too large");
        return 0;
      }
    }
    return static_cast<Number>(value);
  }

  // Only an explicit null means no value. An absent member falls through to number, which reports
  // it and gives 0, so the caller still sees a value but problem is set.
  std::optional<std::int64_t> optional_number(const char* name) {
    const JsonValue* v = get(name);
    if (v != nullptr && v->kind == JsonValue::Kind::kNull) return std::nullopt;
    return number<std::int64_t>(name);
  }

  std::string text(const char* name) {
    const JsonValue* v = get(name);
    if (v == nullptr || v->kind != JsonValue::Kind::kString) {
      fail(name_of(name) + " is not a text");
      return "";
    }
    return v->text;
  }

  // Returns a reference into the parsed value, or to a shared empty list on failure, so a loop
  // over the result runs zero times. The reference lasts no longer than the parsed file.
  const std::vector<JsonValue>& items(const char* name) {
    static const std::vector<JsonValue> kNone;
    const JsonValue* v = get(name);
    if (v == nullptr || v->kind != JsonValue::Kind::kArray) {
      fail(name_of(name) + " is not a list");
      return kNone;
    }
    return v->items;
  }

  // Keeps the first problem and drops later ones, which are often only consequences of it. Callers
  // may therefore go on reading after a failure without hiding its cause.
  void fail(const std::string& what) {
    if (problem_.empty()) problem_ = what;
  }

 private:
  // Gives "'seed' of the run", or just "'version'" at the top level, whose where_ is empty.
  std::string name_of(const char* name) const {
    return where_.empty() ? "'" + std::string(name) + "'"
                          : "'" + std::string(name) + "' of " + where_;
  }

  const JsonValue* object_;
  std::string where_;
  // Shared by the readers of one file, the nested ones included, so a fault deep in an arm stops
  // the checks at the top.
  std::string& problem_;
};

// One file as read_shard fills it. The contents are to be used only if read_shard returned
// nothing, because a failure leaves them partly filled.
struct Shard {
  std::string name;
  std::string version;
  long index = 0;
  long count = 0;
  // The visits as the file states them; read_shard compares them with those visits_of_shard works
  // out from the settings.
  VisitSpan span;
  RunSettings settings;
  // Ordered by bankroll and within it by strategy. With 2 strategies, arms 0 and 1 belong to the
  // first bankroll and arms 2 and 3 to the second.
  std::vector<RunTotals> arms;
  std::vector<PairTotals> pairs;
};

// The default low of 0 applies, so a negative amount of money is reported as damage. read_totals
// passes a KindTotals here as well.
void read_money_sums(Members& m, LineTotals& t) {
  t.wagered = m.number<std::int64_t>("wagered_cents");
  t.returned = m.number<std::int64_t>("returned_cents");
  t.left_on_table = m.number<std::int64_t>("left_on_table_cents");
}

// Amounts and their counts, ascending, each amount once and counted.
void read_counts(Members& m, const std::vector<JsonValue>& items, const std::string& what,
                 AmountCounts& out) {
  // Expects out to be empty at the start, since the ascending test compares with its last entry.
  // On a fault it returns with the pairs so far in out, and the problem set makes the shard
  // unusable.
  for (const JsonValue& item : items) {
    Wide cents = 0;
    Wide count = 0;
    // The kind and size are tested before the two elements are touched. Using <= against the last
    // amount refuses a repeated amount as well as a falling one.
    if (item.kind != JsonValue::Kind::kArray || item.items.size() != 2 ||
        !whole_number(&item.items[0], cents) || !whole_number(&item.items[1], count) || count < 1 ||
        cents < 0 || (!out.empty() && cents <= out.back().cents)) {
      m.fail(what + " are not amounts and counts, ascending");
      return;
    }
    // Both numbers are already known not to be negative, so the upper limit alone decides whether
    // the casts below are exact.
    if (cents > kMost64 || count > kMost64) {
      m.fail("an amount of " + what + " or its count is too large");
      return;
    }
    out.push_back({static_cast<std::int64_t>(cents), static_cast<std::int64_t>(count)});
  }
}

// Adds in 128 bits, so the result can be compared with the number of visits without a wrapped sum
// agreeing by chance.
Wide counted(const AmountCounts& counts) {
  Wide sum = 0;
  for (const AmountCount& c : counts) sum += c.visits;
  return sum;
}

// Fills t, which must arrive zeroed, as lines and kinds the file leaves out are not written to.
// problem must be the very text m reports to: it is passed along for the readers of nested
// objects.
void read_totals(Members& m, RunTotals& t, std::string& problem) {
  t.visits = m.number<std::int64_t>("visits");
  t.rolls = m.number<std::int64_t>("rolls");
  for (int end = 0; end < kVisitEnds; ++end) t.ends[end] = m.number<std::int64_t>(kEndNames[end]);
  t.ahead = m.number<std::int64_t>("ahead");
  StrategyTotals& s = t.strategy;
  // A net can be a loss, and the two mixed products below can take either sign, so these are read
  // with kAnySign. Squares keep the lower limit of 0.
  s.net = m.number<std::int64_t>("net_cents", kAnySign);
  s.net_squared = m.number<Wide>("net_cents_squared");
  s.rr = m.number<Wide>("rolls_squared");
  s.rl = m.number<Wide>("rolls_times_lost_cents", kAnySign);
  s.dd = m.number<Wide>("decided_cents_squared");
  s.dl = m.number<Wide>("decided_times_lost_cents", kAnySign);
  s.ll = m.number<Wide>("lost_cents_squared");

  std::map<std::string, int> lines;
  for (int line = 0; line < kLedgerLines; ++line) {
    // Skips ledger places beyond the boxes their kind has. line_name gives every box of a one-box
    // kind the same text, so an unused place would otherwise replace the real line in the map.
    if (line_box(line) < boxes_of(line_kind(line))) lines[line_name(line)] = line;
  }
  std::vector<bool> seen(kLedgerLines, false);
  for (const JsonValue& item : m.items("lines")) {
    Members l(&item, "a line", problem);
    // A line without a readable name looks up the empty text, is not found, and ends in the same
    // branch. The earlier and more exact problem is the one kept.
    const auto found = lines.find(l.text("line"));
    if (found == lines.end() || seen[found->second]) {
      l.fail("a line is unknown or given twice");
      return;
    }
    seen[found->second] = true;
    read_money_sums(l, t.lines[found->second]);
  }
  std::vector<bool> kind_seen(kBetKinds, false);
  for (const JsonValue& item : m.items("kinds")) {
    Members k(&item, "a kind", problem);
    const std::string name = k.text("kind");
    // Searches by name, so the file does not depend on the numbers of the kinds. Reaching
    // kBetKinds means no kind has this name, and it is tested before kind_seen is indexed with it.
    int kind = 0;
    while (kind < kBetKinds && kind_name(static_cast<BetKind>(kind)) != name) ++kind;
    if (kind == kBetKinds || kind_seen[kind]) {
      k.fail("a kind is unknown or given twice");
      return;
    }
    kind_seen[kind] = true;
    KindTotals& totals = t.kinds[kind];
    read_money_sums(k, totals);
    totals.xx = k.number<Wide>(kKindProducts[0]);
    totals.xy = k.number<Wide>(kKindProducts[1], kAnySign);
    totals.yy = k.number<Wide>(kKindProducts[2]);
  }
  read_counts(m, m.items("final_bankroll_cents_and_visits"), "the final bankrolls",
              t.final_bankrolls);
  read_counts(m, m.items("drawdown_cents_and_visits"), "the drawdowns", t.drawdowns);
  read_counts(m, m.items("coin_in_cents_and_visits"), "the coin-in", t.coin_in);
  for (const JsonValue& checkpoint : m.items("checkpoint_cents_and_visits")) {
    // Added before its contents are read, because read_counts fills it in place through back().
    t.checkpoints.emplace_back();
    if (checkpoint.kind != JsonValue::Kind::kArray) {
      m.fail("a checkpoint is not a list");
      return;
    }
    read_counts(m, checkpoint.items, "a checkpoint's bankrolls", t.checkpoints.back());
  }
  Members trips(m.get("trips"), "the trips", problem);
  TripTotals& trip = t.trips;
  trip.trips = trips.number<std::int64_t>("trips");
  trip.ahead = trips.number<std::int64_t>("ahead");
  trip.broke = trips.number<std::int64_t>("broke");
  trip.net = trips.number<std::int64_t>("net_cents", kAnySign);
  trip.net_squared = trips.number<Wide>("net_cents_squared");
  read_counts(trips, trips.items("final_bankroll_cents_and_visits"), "the trips' final bankrolls",
              trip.final_bankrolls);
}

// Mirrors pair_sums name for name. The squares and the two counts are held to 0 or more, while the
// net and the products of two different quantities may be negative.
void read_pair(Members& m, PairTotals& p) {
  p.net = m.number<std::int64_t>("net_cents", kAnySign);
  p.net_squared = m.number<Wide>("net_cents_squared");
  p.first_ahead = m.number<std::int64_t>("first_ahead");
  p.second_ahead = m.number<std::int64_t>("second_ahead");
  p.dl_dl = m.number<Wide>("lost_difference_squared");
  p.dl_dd = m.number<Wide>("lost_times_decided_difference", kAnySign);
  p.dd_dd = m.number<Wide>("decided_difference_squared");
  p.dl_l = m.number<Wide>("lost_difference_times_second_lost", kAnySign);
  p.dl_d = m.number<Wide>("lost_difference_times_second_decided", kAnySign);
  p.dd_l = m.number<Wide>("decided_difference_times_second_lost", kAnySign);
  p.dd_d = m.number<Wide>("decided_difference_times_second_decided", kAnySign);
}

// Whether squares can be the sum of the squares of at most count whole
// numbers that add up to sum: it is never less than sum * sum / count.
bool squares_fit(Wide sum, Wide squares, std::int64_t count) {
  // Tests the bound exactly where 128 bits allow it. Three whole numbers adding up to 10 have
  // squares of at least 100 / 3, rounded up to 34, which 4, 3 and 3 reach; 33 would be refused.
  if (squares < 0) return false;
  // With no numbers to add up, both sums have to be 0. This also keeps the divisions below from
  // dividing by zero.
  if (count <= 0) return sum == 0 && squares == 0;
  const Wide magnitude = sum < 0 ? -sum : sum;
  // Up to 2^63 - 1 the square stays below 2^126. The sign can be dropped, as only the square is
  // used.
  if (magnitude <= kMost64) {
    const Wide square = magnitude * magnitude;
    // Rounds the quotient up by its remainder; adding count - 1 first would need more room.
    return squares >= square / count + (square % count != 0 ? 1 : 0);
  }
  // Past 64 bits the square passes 128: compared roughly, which is enough
  // for sums that are far out of line.
  const auto m = static_cast<long double>(magnitude);
  // The tiny factor leaves slack for the rounding of long double, so sums that just meet the bound
  // are not refused.
  return static_cast<long double>(squares) * (1 + 1e-12L) >= m * m / count;
}

// The first thing the totals of visits under these settings say that no
// run could, naming the sum; the sums already read as whole numbers of
// their ranges, and the visits and their ends agreeing.
// The counts above the bankroll, and the sum of the amounts counted.
std::pair<Wide, Wide> above_and_sum(const AmountCounts& counts, std::int64_t bankroll) {
  // An amount equal to the bankroll is not above it. From 30000 cents, two visits ending at 30000
  // and one at 45000 give 1 above and a sum of 105000.
  Wide above = 0;
  Wide sum = 0;
  for (const AmountCount& c : counts) {
    above += c.cents > bankroll ? c.visits : 0;
    // Widened before multiplying, as two 64-bit factors need up to 126 bits. The counts were
    // already found to add up to a 64-bit number of visits, which bounds the whole sum as well.
    sum += Wide{c.cents} * c.visits;
  }
  return {above, sum};
}

// The first thing one strategy's totals from bankroll, under these
// settings, say that no run could, naming the sum; the sums already read as
// whole numbers of their ranges, and the visits and their ends agreeing.
// With trips a visit starts from what the one before left, so its own net
// and ahead are checked through its trip's.
std::optional<std::string> impossible_totals(const RunTotals& t, const RunSettings& s,
                                             float bankroll_dollars) {
  const std::int64_t visits = t.visits;
  const std::int64_t bankroll = cents_of(bankroll_dollars);
  const auto [above, finals] = above_and_sum(t.final_bankrolls, bankroll);
  // Without trips each visit starts from the bankroll, so the final amounts alone say how many
  // came out ahead. The count must match exactly.
  if (s.trip <= 1 && t.ahead != above) {
    return std::string("'ahead' of the totals is not the visits its final bankrolls put ahead");
  }
  // Multiplied in 128 bits, since visits times the most rolls can pass 64. With 100 visits of at
  // most 50 rolls, 5001 rolls are refused.
  if (Wide{t.rolls} > Wide{visits} * s.rules.most_rolls) {
    return std::string("'rolls' of the totals is more than its visits could roll");
  }
  // No visit rolls more than the most, so neither can its square.
  if (t.strategy.rr > Wide{t.rolls} * s.rules.most_rolls) {
    return std::string("'rolls_squared' of the totals is more than its visits could roll");
  }
  for (const LineTotals& l : t.lines) {
    if (l.left_on_table > l.wagered) {
      return std::string("'left_on_table_cents' of a line is more than its 'wagered_cents'");
    }
  }
  Wide decided = 0;
  Wide lost = 0;
  for (const KindTotals& k : t.kinds) {
    if (k.left_on_table > k.wagered) {
      return std::string("'left_on_table_cents' of a kind is more than its 'wagered_cents'");
    }
    // xx is held against the decided money and yy against the money lost, which is the net with
    // its sign turned.
    if (!squares_fit(k.decided(), k.xx, visits) || !squares_fit(-Wide{k.net()}, k.yy, visits)) {
      return std::string("the squares of a kind cannot be those of its sums");
    }
    // Gathered over the kinds, because the strategy's own decided and lost squares are checked
    // against these sums further down.
    decided += k.decided();
    lost -= k.net();
  }
  const StrategyTotals& st = t.strategy;
  // The tests are worked out here and reported in this order by the loop, so the first that fails
  // gives its name to the message.
  const std::pair<const char*, bool> squares[] = {
      {"rolls_squared", squares_fit(t.rolls, st.rr, visits)},
      {"net_cents_squared", squares_fit(st.net, st.net_squared, visits)},
      {"decided_cents_squared", squares_fit(decided, st.dd, visits)},
      {"lost_cents_squared", squares_fit(lost, st.ll, visits)}};
  for (const auto& [name, fits] : squares) {
    if (!fits) return "'" + std::string(name) + "' of the totals cannot be that of its visits";
  }
  // What the visits ended with, less what they began with, must be the net: three visits from
  // 30000 ending with 105000 together make 15000.
  if (s.trip <= 1 && Wide{st.net} != finals - Wide{visits} * bankroll) {
    return std::string("'net_cents' of the totals is not what its final bankrolls make");
  }
  Wide wagered = 0;
  for (const LineTotals& l : t.lines) wagered += l.wagered;
  // The coin-in list and the ledger lines count the same money in two ways. The limit of 0 is of
  // no account, as only the sum is used.
  if (above_and_sum(t.coin_in, 0).second != wagered) {
    return std::string("the coin-in of the totals is not what its lines wagered");
  }
  const TripTotals& trips = t.trips;
  // Each trip starts afresh from the bankroll, so the tests made above for visits hold here for
  // trips. Without trips the list is empty, and the sums must then be 0.
  const auto [trips_above, trip_finals] = above_and_sum(trips.final_bankrolls, bankroll);
  if (trips.ahead != trips_above || Wide{trips.net} != trip_finals - Wide{trips.trips} * bankroll ||
      !squares_fit(trips.net, trips.net_squared, trips.trips)) {
    return std::string("the trips of the totals are not what their final bankrolls make");
  }
  return std::nullopt;
}

// The first thing the totals of every strategy and bankroll, and of every
// pair, say that no run could.
std::optional<std::string> impossible_run(const std::vector<RunTotals>& arms,
                                          const std::vector<PairTotals>& pairs,
                                          const RunSettings& s) {
  // Relies on checks read_shard makes before calling: the numbers of arms and pairs fit the
  // settings, and the counts of visits agree. The merge calls it again on the sums.
  const std::vector<float> bankrolls = bankrolls_of(s);
  const std::size_t strategies = s.strategies.size();
  for (std::size_t arm = 0; arm < arms.size(); ++arm) {
    // Whole division finds the bankroll: with 2 strategies, arm 3 is of bankroll 1.
    if (auto impossible = impossible_totals(arms[arm], s, bankrolls[arm / strategies])) {
      return impossible;
    }
  }
  // Can be 0 only when there are no pairs either, so the division and remainder below are not
  // reached with it.
  const int per_bankroll = pair_count(static_cast<int>(strategies));
  for (std::size_t p = 0; p < pairs.size(); ++p) {
    const auto which =
        pair_strategies(static_cast<int>(p) % per_bankroll, static_cast<int>(strategies));
    // The first arm of the pair's bankroll. With 3 strategies and 3 pairs to a bankroll, pair 4
    // gives 4 / 3 * 3 = 3, and 4 % 3 = 1 picks the pair within it.
    const std::size_t first = p / static_cast<std::size_t>(per_bankroll) * strategies;
    const RunTotals& a = arms[first + static_cast<std::size_t>(which[0])];
    const RunTotals& b = arms[first + static_cast<std::size_t>(which[1])];
    Wide decided = 0;
    Wide lost = 0;
    for (int kind = 0; kind < kBetKinds; ++kind) {
      decided += Wide{a.kinds[kind].decided()} - b.kinds[kind].decided();
      // Lost is the net with its sign turned, so the first strategy's loss less the second's is
      // the second's net less the first's.
      lost += Wide{b.kinds[kind].net()} - a.kinds[kind].net();
    }
    const PairTotals& t = pairs[p];
    // Both arms have the same number of visits, checked on reading, so a.visits serves for the
    // pair. The products of two different quantities are not tested here.
    if (Wide{t.net} != Wide{a.strategy.net} - b.strategy.net ||
        !squares_fit(t.net, t.net_squared, a.visits) || !squares_fit(decided, t.dd_dd, a.visits) ||
        !squares_fit(lost, t.dl_dl, a.visits)) {
      return std::string("a pair's sums are not what its two strategies' make");
    }
  }
  return std::nullopt;
}

// The first sum that adding from's totals to into's would take past its
// range, by its name in the file.
std::optional<std::string> too_large_together(const RunTotals& into, const RunTotals& from) {
  // Tries the sum without storing it in the totals. The builtin catches a sum past 128 bits, where
  // signed overflow would be undefined, and the second test applies the 64-bit limit to sums not
  // marked wide.
  const auto fits = [](Wide a, Wide b, bool wide) {
    Wide sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return false;
    return wide || (sum <= kMost64 && sum >= -kMost64 - 1);
  };
  const std::vector<Count> a = counts_of(into);
  const std::vector<Count> b = counts_of(from);
  // Both lists come from counts_of, so equal positions hold the same sum and share its width.
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (!fits(a[i].value, b[i].value, a[i].wide)) return std::string(a[i].name);
  }
  const auto money_fits = [&](const LineTotals& x, const LineTotals& y) {
    return fits(x.wagered, y.wagered, false) && fits(x.returned, y.returned, false) &&
           fits(x.left_on_table, y.left_on_table, false);
  };
  for (int line = 0; line < kLedgerLines; ++line) {
    if (!money_fits(into.lines[line], from.lines[line])) return "the line " + line_name(line);
  }
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const KindTotals& x = into.kinds[kind];
    const KindTotals& y = from.kinds[kind];
    if (!money_fits(x, y) || !fits(x.xx, y.xx, true) || !fits(x.xy, y.xy, true) ||
        !fits(x.yy, y.yy, true)) {
      return "the kind " + kind_name(static_cast<BetKind>(kind));
    }
  }
  // The numbers of trips, and the counts in the lists of amounts, need no test of their own:
  // read_shard holds them to at most the visits, whose sum is tested above.
  if (!fits(into.trips.net, from.trips.net, false) ||
      !fits(into.trips.net_squared, from.trips.net_squared, true)) {
    return std::string("trips");
  }
  return std::nullopt;
}

// The first sum of a pair that adding from to into would take past its range.
std::optional<std::string> pair_too_large_together(const PairTotals& into, const PairTotals& from) {
  // Works like too_large_together, on the list pair_sums gives. It must be asked before
  // add_pair_totals, as it looks only at what the sum would be.
  const auto a = pair_sums(into);
  const auto b = pair_sums(from);
  for (std::size_t i = 0; i < a.size(); ++i) {
    Wide sum = 0;
    // The counts and the net are kept in 64 bits, the products in 128.
    const bool narrow = i == 0 || i == 2 || i == 3;
    if (__builtin_add_overflow(a[i].second, b[i].second, &sum) ||
        (narrow && (sum > kMost64 || sum < -kMost64 - 1))) {
      return "pair's " + std::string(a[i].first);
    }
  }
  return std::nullopt;
}

// The shard in file, or what is wrong with it.
std::optional<std::string> read_shard(const ShardFile& file, Shard& shard) {
  // Goes from the outside in: checksum, JSON, settings, totals, then agreement between them. Each
  // stage relies on the one before, so a file cut short is reported as that and not as a puzzling
  // parse error.
  const std::string& text = file.text;
  // Searches from the end, so only the last such line counts as the checksum's.
  const std::size_t lead = text.rfind(kChecksumLead);
  if (lead == std::string::npos) {
    // Without a checksum the first bytes tell a damaged shard from some other kind of file, so the
    // message can say which.
    const std::string opening = std::string("{\n  \"format\": \"") + kFormat + "\",\n";
    if (text.rfind(opening, 0) != 0) return file.name + " is not a stickworth shard file";
    return file.name + " is cut short or damaged: it has no checksum at its end";
  }
  const std::size_t digest_at = lead + std::string(kChecksumLead).size();
  const std::string covered = text.substr(0, lead + 1);
  // Compares through to the end of the text, so anything after the closing brace counts as damage
  // just as a wrong digest does.
  if (text.compare(digest_at, std::string::npos, sha256_hex(covered) + "\"\n}\n") != 0) {
    return file.name + " is cut short or damaged: its contents do not match its checksum";
  }
  const ParsedJson parsed = parse_json(text);
  if (parsed.error) return file.name + " is damaged: " + *parsed.error;
  std::string problem;
  Members top(&parsed.value, "", problem);
  if (top.text("format") != kFormat) return file.name + " is not a stickworth shard file";
  problem.clear();
  shard.name = file.name;
  shard.version = top.text("version");
  // Numbered from 1, and merge_shards uses the number as an index. That it is no larger than the
  // count is tested further down.
  shard.index = top.number<long>("shard", 1);
  shard.count = top.number<long>("shards", 1);
  shard.span.first = top.number<long>("first_visit");
  shard.span.end = top.number<long>("end_visit");
  Members run(top.get("run"), "the run", problem);
  RunSettings& s = shard.settings;
  for (const JsonValue& item : run.items("strategies")) {
    Members m(&item, "a strategy", problem);
    Strategy strategy;
    strategy.text = m.text("strategy");
    strategy.expanded = m.text("strategy_expanded");
    strategy.digest = m.text("strategy_sha256");
    const JsonValue* scripted = m.get("strategy_is_script");
    // Tested by hand, as Members has no reader for true and false. Not being a script needs no
    // action, since strategy.script is then left unset.
    if (scripted == nullptr || scripted->kind != JsonValue::Kind::kBool) {
      m.fail("'strategy_is_script' of a strategy is not true or false");
    } else if (scripted->boolean) {
      // Only its report is made from a merge: the script is known by name.
      auto script = std::make_shared<StrategyScript>();
      script->name = strategy.text;
      strategy.script = std::move(script);
    }
    s.strategies.push_back(std::move(strategy));
  }
  // The upper limit also keeps the later conversion of this size to int within range.
  if (problem.empty() && (s.strategies.empty() || s.strategies.size() > kMostStrategies)) {
    run.fail("it names no strategy, or too many");
  }
  for (const JsonValue& item : run.items("bankrolls_cents")) {
    Wide cents = 0;
    if (!whole_number(&item, cents) || cents < 1 || cents > kMost64) {
      run.fail("a bankroll is not a whole number of cents above 0");
      break;
    }
    s.bankrolls.push_back(dollars_of(static_cast<std::int64_t>(cents)));
  }
  if (problem.empty() && (s.bankrolls.empty() || s.bankrolls.size() > kMostBankrolls)) {
    run.fail("it names no bankroll, or too many");
  }
  // A single bankroll is held in the rules alone and the list is emptied; only several stay in the
  // list. The code after this asks bankrolls_of, which covers both forms.
  if (!s.bankrolls.empty()) s.rules.bankroll = s.bankrolls.front();
  if (s.bankrolls.size() == 1) s.bankrolls.clear();
  // An absent table is no fault: shard_text names none for the classic rules, and the settings
  // then keep the table they began with.
  if (run.get("table") != nullptr) {
    const TableFileResult table = read_table_file(run.text("table"), file.name + "'s table");
    if (table.table) {
      s.table = *table.table;
    } else {
      run.fail("its table does not read: " + table.error);
    }
  }
  s.visits = run.number<long>("visits", 1);
  s.seed = run.number<std::uint64_t>("seed");
  s.rules.most_rolls = run.number<int>("most_rolls", 1);
  if (const auto stop = run.optional_number("stop_win_cents")) s.rules.stop_win = dollars_of(*stop);
  if (const auto stop = run.optional_number("stop_loss_cents")) {
    s.rules.stop_loss = dollars_of(*stop);
  }
  s.checkpoint_every = run.number<int>("checkpoint_rolls");
  // At least 1, because the visits are divided by it below.
  s.trip = run.number<int>("trip_visits", 1);
  // A text means chosen dice, null means none, and an absent member is damage. Only the digest is
  // restored, which is what comparing runs and writing a shard use.
  const JsonValue* dice = run.get("dice_sha256");
  if (dice != nullptr && dice->kind == JsonValue::Kind::kString) {
    auto chosen = std::make_shared<ChosenDice>();
    chosen->digest = dice->text;
    s.dice = std::move(chosen);
  } else if (dice == nullptr || dice->kind != JsonValue::Kind::kNull) {
    run.fail("'dice_sha256' of the run is not a text or null");
  }
  // visits_of_shard works from the settings alone, so they need the shard's number and count
  // before it is called below.
  s.shard_index = shard.index;
  s.shard_count = shard.count;
  // problem must be looked at first: a trip that could not be read is 0 here, and the remainder
  // would divide by zero.
  if (problem.empty() && (s.visits % s.trip != 0 || s.checkpoint_every > s.rules.most_rolls)) {
    run.fail("its visits are not whole trips, or its checkpoints lie beyond a visit");
  }
  // Totals are read only once the settings stand, and after a fault the remaining arms and pairs
  // are added but not filled.
  if (problem.empty()) {
    for (const JsonValue& item : top.items("arms")) {
      Members totals(&item, "an arm's totals", problem);
      shard.arms.emplace_back();
      if (problem.empty()) read_totals(totals, shard.arms.back(), problem);
    }
    for (const JsonValue& item : top.items("pairs")) {
      Members pair(&item, "a pair's totals", problem);
      shard.pairs.emplace_back();
      if (problem.empty()) read_pair(pair, shard.pairs.back());
    }
  }
  if (problem.empty()) {
    // What the file says of itself must hold together.
    const VisitSpan span = visits_of_shard(s);
    const std::int64_t visits = span.end - span.first;
    const std::size_t bankrolls = bankrolls_of(s).size();
    const int strategies = static_cast<int>(s.strategies.size());
    // The sizes are settled in this chain before anything indexes arms or pairs by strategy and
    // bankroll.
    if (shard.index > shard.count) {
      problem = "it is shard " + std::to_string(shard.index) + " of " + std::to_string(shard.count);
    } else if (span.first != shard.span.first || span.end != shard.span.end) {
      problem = "its visits are not those of its shard";
    } else if (shard.arms.size() != bankrolls * static_cast<std::size_t>(strategies) ||
               shard.pairs.size() != bankrolls * static_cast<std::size_t>(pair_count(strategies))) {
      problem = "its totals are not one for each strategy and bankroll";
    }
    const auto checkpoints = static_cast<std::size_t>(checkpoint_count(s));
    // Runs without trips write zeros, so 0 is expected of them. A shard of 1000 visits with 10 to
    // a trip must hold 100 trips.
    const std::int64_t trips = s.trip > 1 ? visits / s.trip : 0;
    for (const RunTotals& t : shard.arms) {
      if (!problem.empty()) break;
      // Added in 128 bits, where forged counts at the largest would wrap.
      Wide ended = 0;
      for (std::int64_t e : t.ends) ended += e;
      // Each list of amounts accounts for every visit once, so its counts must add up to the
      // visits. The limit on ahead is needed only with trips; otherwise impossible_totals compares
      // it exactly.
      bool agree = t.visits == visits && ended == visits && counted(t.final_bankrolls) == visits &&
                   counted(t.drawdowns) == visits && counted(t.coin_in) == visits &&
                   t.checkpoints.size() == checkpoints && (s.trip <= 1 || t.ahead <= visits) &&
                   t.trips.trips == trips && counted(t.trips.final_bankrolls) == trips &&
                   t.trips.ahead <= trips && t.trips.broke <= trips;
      // Each checkpoint must cover the full number of visits too, not just some of them.
      for (const AmountCounts& c : t.checkpoints) agree = agree && counted(c) == visits;
      if (!agree) problem = "its counts of visits do not agree";
    }
    for (const PairTotals& p : shard.pairs) {
      // No visit counts for both sides, so the two together cannot pass the visits. They may fall
      // short of them.
      if (problem.empty() && Wide{p.first_ahead} + p.second_ahead > visits) {
        problem = "its counts of visits do not agree";
      }
    }
    // Comes last, as it indexes by the sizes and relies on the counts settled above.
    if (problem.empty()) {
      if (auto impossible = impossible_run(shard.arms, shard.pairs, s)) problem = *impossible;
    }
  }
  if (!problem.empty()) return file.name + " is damaged: " + problem;
  return std::nullopt;
}

// "2", "2 and 5", "2, 5 and 9-12": the numbers given, ascending, in runs.
std::string numbers_text(const std::vector<long>& numbers) {
  std::vector<std::string> runs;
  // Each turn takes one unbroken run and moves past its end. From 2, 5, 9, 10, 11, 12 the starts
  // are 2, 5 and 9, and the last run grows to "9-12".
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    runs.push_back(std::to_string(numbers[i]) +
                   (j > i ? "-" + std::to_string(numbers[j]) : std::string()));
    i = j + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    // The last run is joined by "and", those before it by commas. A single run gets neither.
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return text;
}

std::string stop_setting(const std::optional<float>& stop) {
  return stop ? "$" + std::to_string(cents_of(*stop) / 100) : std::string("none");
}

// Joined in the order of the run, so the same strategies in another order count as a different
// run. That order decides which arm is whose.
std::string strategy_digests(const RunSettings& settings) {
  std::string out;
  for (const Strategy& strategy : settings.strategies) {
    out += (out.empty() ? "" : "\n") + strategy.digest;
  }
  return out;
}

std::string bankroll_texts(const RunSettings& settings) {
  std::string out;
  for (float bankroll : bankrolls_of(settings)) {
    out += (out.empty() ? "$" : ", $") + std::to_string(cents_of(bankroll) / 100);
  }
  return out;
}

// The first setting in which two shards' runs differ, as "the seed is 42 in
// a.json and 43 in b.json", or nothing. A strategy is known by its digest:
// the shards of one script run from different paths (dt.lua, ./dt.lua, a
// path on another machine) are one run.
std::optional<std::string> different_run(const Shard& a, const Shard& b) {
  // The order of the entries matters. The table's name comes before its rules, so the message that
  // both have one name is true, and the number of strategies comes before their digests, so the
  // search for the differing one stays within both lists.
  const RunSettings& x = a.settings;
  const RunSettings& y = b.settings;
  const std::pair<std::string, std::pair<std::string, std::string>> settings[] = {
      {"the number of shards", {std::to_string(a.count), std::to_string(b.count)}},
      {"the table", {x.table.name, y.table.name}},
      {"the table's rules", {table_file_text(x.table), table_file_text(y.table)}},
      {"the number of strategies",
       {std::to_string(x.strategies.size()), std::to_string(y.strategies.size())}},
      {"the strategy's sha256", {strategy_digests(x), strategy_digests(y)}},
      {"the number of visits", {std::to_string(x.visits), std::to_string(y.visits)}},
      {"the seed", {std::to_string(x.seed), std::to_string(y.seed)}},
      {"the bankroll", {bankroll_texts(x), bankroll_texts(y)}},
      {"the most rolls a visit",
       {std::to_string(x.rules.most_rolls), std::to_string(y.rules.most_rolls)}},
      {"the stop-win", {stop_setting(x.rules.stop_win), stop_setting(y.rules.stop_win)}},
      {"the stop-loss", {stop_setting(x.rules.stop_loss), stop_setting(y.rules.stop_loss)}},
      {"the rolls between checkpoints",
       {std::to_string(x.checkpoint_every), std::to_string(y.checkpoint_every)}},
      {"the visits a trip", {std::to_string(x.trip), std::to_string(y.trip)}},
      {"the chosen dice",
       {x.dice ? "those of sha256 " + x.dice->digest.substr(0, 12) + "..." : "none",
        y.dice ? "those of sha256 " + y.dice->digest.substr(0, 12) + "..." : "none"}},
  };
  for (const auto& [what, values] : settings) {
    if (values.first == values.second) continue;
    if (what == "the table's rules") {
      return a.name + " and " + b.name + " are shards of tables of different rules, both named " +
             x.table.name;
    }
    // The joined digests differ and the numbers of strategies are equal, so the search below is
    // sure to stop at a strategy.
    if (what == "the strategy's sha256") {
      // The first strategy that differs.
      std::size_t at = 0;
      while (x.strategies[at].digest == y.strategies[at].digest) ++at;
      return a.name + " and " + b.name + " are shards of different strategies (sha256 " +
             x.strategies[at].digest.substr(0, 12) + "... and " +
             y.strategies[at].digest.substr(0, 12) + "...)";
    }
    return a.name + " and " + b.name + " are shards of different runs: " + what + " is " +
           values.first + " in " + a.name + " and " + values.second + " in " + b.name;
  }
  return std::nullopt;
}

}  // namespace

// Written by hand and not through a JSON library, so the layout is fixed to the byte. read_shard
// depends on that for the opening line and the checksum's line.
std::string shard_text(const RunResult& shard) {
  const RunSettings& s = shard.settings;
  const VisitSpan span = visits_of_shard(s);
  std::string out = "{\n";
  out += "  \"format\": " + json_string(kFormat) + ",\n";
  out += "  \"version\": " + json_string(program_version()) + ",\n";
  out += "  \"shard\": " + std::to_string(s.shard_index) + ",\n";
  out += "  \"shards\": " + std::to_string(s.shard_count) + ",\n";
  out += "  \"first_visit\": " + std::to_string(span.first) + ",\n";
  out += "  \"end_visit\": " + std::to_string(span.end) + ",\n";
  out += "  \"run\": {\n    \"strategies\": [";
  for (std::size_t k = 0; k < s.strategies.size(); ++k) {
    const Strategy& strategy = s.strategies[k];
    out += std::string(k == 0 ? "\n" : ",\n") +
           "      {\"strategy\": " + json_string(strategy.text) +
           ", \"strategy_expanded\": " + json_string(strategy.expanded) +
           ", \"strategy_sha256\": " + json_string(strategy.digest) +
           ", \"strategy_is_script\": " + (strategy.script ? "true" : "false") + "}";
  }
  out += "\n    ],\n";
  // Today's tables carry their rules, as a table file; the classic table
  // is the one a shard names none for.
  if (s.table.rules != classic_rules()) {
    out += "    \"table\": " + json_string(table_file_text(s.table)) + ",\n";
  }
  out += "    \"visits\": " + std::to_string(s.visits) + ",\n";
  out += "    \"seed\": " + std::to_string(s.seed) + ",\n";
  out += "    \"bankrolls_cents\": [";
  const std::vector<float> bankrolls = bankrolls_of(s);
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    out += (b == 0 ? "" : ", ") + std::to_string(cents_of(bankrolls[b]));
  }
  out += "],\n";
  out += "    \"most_rolls\": " + std::to_string(s.rules.most_rolls) + ",\n";
  out += "    \"stop_win_cents\": " + optional_cents(s.rules.stop_win) + ",\n";
  out += "    \"stop_loss_cents\": " + optional_cents(s.rules.stop_loss) + ",\n";
  out += "    \"checkpoint_rolls\": " + std::to_string(s.checkpoint_every) + ",\n";
  // 0 and 1 both mean no trips, and the reader accepts nothing below 1, so 0 is written as 1.
  out += "    \"trip_visits\": " + std::to_string(std::max(1, s.trip)) + ",\n";
  out += "    \"dice_sha256\": " + (s.dice ? json_string(s.dice->digest) : std::string("null")) +
         "\n  },\n";
  out += "  \"arms\": [\n";
  for (std::size_t arm = 0; arm < shard.arms.size(); ++arm) {
    out += totals_text(shard.arms[arm], "    ") + (arm + 1 < shard.arms.size() ? ",\n" : "\n");
  }
  out += "  ],\n  \"pairs\": [";
  for (std::size_t p = 0; p < shard.pairs.size(); ++p) {
    out += std::string(p == 0 ? "\n" : ",\n") + "    {";
    bool first = true;
    for (const auto& [name, value] : pair_sums(shard.pairs[p])) {
      out += std::string(first ? "" : ", ") + "\"" + name + "\": " + wide_text(value);
      first = false;
    }
    out += "}";
  }
  // An empty list closes on its own line as "[]", while a filled one puts the bracket on the next.
  out += std::string(shard.pairs.empty() ? "" : "\n  ") + "],\n";
  // The checksum covers every byte before its own line.
  return out + "  \"sha256\": \"" + sha256_hex(out) + "\"\n}\n";
}

// Takes the files one after another, keeping only the first shard, the current one and the running
// sums. Faults that show a file is not part of the run return at once. A repeated number, a
// missing shard and a sum too large wait until the files have been read, and are then reported in
// that order.
MergedRun merge_shards(const std::vector<std::string>& names, const ShardReader& read) {
  MergedRun merged;
  RunResult& result = merged.result;
  // The first file's shard, which every other must be a shard of the run
  // of; by shard number, 1 + the place among the files of the one that
  // holds it (0: none yet).
  Shard first;
  std::vector<std::size_t> file_of_shard;
  // Told only once every file is known to be a shard of the run, as the
  // sums are only added up then: a number given twice, a sum too large.
  std::optional<std::string> repeated;
  std::optional<std::string> too_large;
  for (std::size_t i = 0; i < names.size(); ++i) {
    Shard shard;
    {
      // The block ends the life of the file's text before the sums are added, so a large text is
      // not held longer than needed.
      ShardText text = read(names[i]);
      if (!text.text) {
        merged.error = text.problem;
        return merged;
      }
      if (auto problem = read_shard({names[i], std::move(*text.text)}, shard)) {
        merged.error = *problem;
        return merged;
      }
    }
    // Requires the very same version, before the settings are compared or anything is added.
    if (shard.version != program_version()) {
      merged.error = names[i] + " was written by stickworth " + cut_short(shard.version) +
                     ", and this is " + program_version() + ": the figures could differ";
      return merged;
    }
    if (i == 0) {
      // One place more than there are shards, so numbers from 1 index directly and place 0 stays
      // unused. Later files have passed different_run, so they have the same count and their
      // numbers fit.
      file_of_shard.assign(static_cast<std::size_t>(shard.count) + 1, 0);
      result.arms.resize(shard.arms.size());
      result.pairs.resize(shard.pairs.size());
    } else if (auto difference = different_run(first, shard)) {
      merged.error = *difference;
      return merged;
    }
    std::size_t& slot = file_of_shard[static_cast<std::size_t>(shard.index)];
    if (slot != 0) {
      const std::string& other = names[slot - 1];
      // Only the first repetition is kept. The loop goes on, because a later file that is no shard
      // of this run is the more basic fault and returns by itself.
      if (!repeated) {
        repeated = other == names[i]
                       ? names[i] + " is given twice"
                       : other + " and " + names[i] + " are both shard " +
                             std::to_string(shard.index) + " of " + std::to_string(shard.count);
      }
    } else {
      // Stored as the place plus 1, so that 0 can mean no file yet.
      slot = i + 1;
    }
    // The report names the strategy as shard 1 does, whatever order the
    // files came in.
    if (shard.index == 1 && slot == i + 1) result.settings = shard.settings;
    // The test comes before each addition, so the sums never overflow. After the first sum that
    // would, nothing more is added, and the loop goes on only to check the remaining files.
    for (std::size_t arm = 0; arm < result.arms.size() && !too_large; ++arm) {
      if (auto sum = too_large_together(result.arms[arm], shard.arms[arm])) {
        too_large = names[i] + "'s " + *sum + " is too large to add to the other shards'";
      } else {
        add_totals(result.arms[arm], shard.arms[arm]);
      }
    }
    for (std::size_t p = 0; p < result.pairs.size() && !too_large; ++p) {
      if (auto sum = pair_too_large_together(result.pairs[p], shard.pairs[p])) {
        too_large = names[i] + "'s " + *sum + " is too large to add to the other shards'";
      } else {
        add_pair_totals(result.pairs[p], shard.pairs[p]);
      }
    }
    // Moved last, as the totals of this shard are still read above. Later turns compare their
    // settings with first.
    if (i == 0) first = std::move(shard);
  }
  if (repeated) {
    merged.error = *repeated;
    return merged;
  }
  std::vector<long> missing;
  // Collected in ascending order, which numbers_text needs to join neighbours into runs.
  for (long k = 1; k <= first.count; ++k) {
    if (file_of_shard[static_cast<std::size_t>(k)] == 0) missing.push_back(k);
  }
  if (!missing.empty()) {
    merged.error = std::string(missing.size() == 1 ? "shard " : "shards ") + numbers_text(missing) +
                   " of the " + std::to_string(first.count) + " of " + names[0] + "'s run " +
                   (missing.size() == 1 ? "is" : "are") + " missing";
    return merged;
  }
  if (too_large) {
    merged.error = *too_large;
    return merged;
  }
  // Marks the result as the only shard of its run, so it stands for all the visits and not for
  // those of shard 1.
  result.settings.shard_index = 1;
  result.settings.shard_count = 1;
  // The exact edges of today's bets depend on the strategies' stakes, which
  // their texts give.
  const RunSettings& run = result.settings;
  if (run.table.rules == classic_rules()) {
    result.exact_edges = exact_edges();
  } else {
    std::vector<Strategy> staked;
    for (const Strategy& strategy : run.strategies) {
      // Parsed again from the text, because read_shard restores a strategy's text and digest but
      // not its stakes.
      staked.push_back(parse_strategy(strategy.text, run.table.rules).strategy);
    }
    result.exact_edges = rule_exact_edges(run.table.rules, staked);
  }
  // Sums that each hold together hold together added up; looked at again
  // all the same, as what the report is made from.
  if (auto impossible = impossible_run(result.arms, result.pairs, result.settings)) {
    merged.error = "the shards added up are damaged: " + *impossible;
  }
  return merged;
}

// For files already in memory. The reader ignores the name and hands out the texts in turn, which
// relies on the other overload asking once for each name, in order. Two files of the same name
// thus still give their own texts.
MergedRun merge_shards(const std::vector<ShardFile>& files) {
  std::vector<std::string> names;
  for (const ShardFile& file : files) names.push_back(file.name);
  std::size_t next = 0;
  return merge_shards(names, [&](const std::string&) { return ShardText{files[next++].text, ""}; });
}

}  // namespace stickworth

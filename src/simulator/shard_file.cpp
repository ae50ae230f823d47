#include "simulator/shard_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <type_traits>

#include "simulator/json_text.h"
#include "simulator/report.h"
#include "simulator/script_strategy.h"
#include "simulator/sha256.h"
#include "simulator/shown_text.h"
#include "table/bet_spots.h"

namespace stickworth {

namespace {

constexpr const char* kFormat = "stickworth shard";
constexpr const char* kChecksumLead = "\n  \"sha256\": \"";
constexpr const char* kEndNames[kVisitEnds] = {"broke", "stop_win", "stop_loss", "out_of_rolls",
                                               "left"};

std::string wide_text(Wide value) {
  if (value == 0) return "0";
  const bool negative = value < 0;
  std::string digits;
  while (value != 0) {
    const int digit = static_cast<int>(value % 10);
    digits += static_cast<char>('0' + (negative ? -digit : digit));
    value /= 10;
  }
  if (negative) digits += '-';
  return std::string(digits.rbegin(), digits.rend());
}

std::int64_t cents_of(float dollars) { return std::llround(static_cast<double>(dollars) * 100); }
float dollars_of(std::int64_t cents) {
  return static_cast<float>(static_cast<double>(cents) / 100);
}

std::string optional_cents(const std::optional<float>& dollars) {
  return dollars ? std::to_string(cents_of(*dollars)) : std::string("null");
}

// A ledger line's name in the file: the kind's, and for odds the number.
std::string line_name(int line) {
  const BetKind kind = line_kind(line);
  if (!is_odds(kind)) return kind_name(kind);
  return kind_name(kind) + " on " + std::to_string(kBoxNumbers[line_box(line)]);
}

std::string money_sums(const LineTotals& t) {
  return "\"wagered_cents\": " + std::to_string(t.wagered) +
         ", \"returned_cents\": " + std::to_string(t.returned) +
         ", \"left_on_table_cents\": " + std::to_string(t.left_on_table);
}

// A sum the totals hold beyond the bets: its name, its value, and whether
// it is kept in 128 bits (or in 64).
struct Count {
  const char* name;
  Wide value;
  bool wide;
};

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

std::string totals_text(const RunTotals& t) {
  std::string out = "  \"totals\": {\n";
  for (const Count& count : counts_of(t)) {
    out += "    \"" + std::string(count.name) + "\": " + wide_text(count.value) + ",\n";
  }
  out += "    \"lines\": [";
  bool first = true;
  for (int line = 0; line < kLedgerLines; ++line) {
    const LineTotals& l = t.lines[line];
    if (l.wagered == 0 && l.returned == 0 && l.left_on_table == 0) continue;
    out += std::string(first ? "\n" : ",\n") + "      {\"line\": " + json_string(line_name(line)) +
           ", " + money_sums(l) + "}";
    first = false;
  }
  out += "\n    ],\n    \"kinds\": [";
  first = true;
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const KindTotals& k = t.kinds[kind];
    if (k.wagered == 0 && k.returned == 0 && k.left_on_table == 0) continue;
    out += std::string(first ? "\n" : ",\n") +
           "      {\"kind\": " + json_string(kind_name(static_cast<BetKind>(kind))) + ", " +
           money_sums(k) + ", \"" + kKindProducts[0] + "\": " + wide_text(k.xx) + ", \"" +
           kKindProducts[1] + "\": " + wide_text(k.xy) + ", \"" + kKindProducts[2] +
           "\": " + wide_text(k.yy) + "}";
    first = false;
  }
  out += "\n    ],\n    \"final_bankroll_cents_and_visits\": [";
  first = true;
  for (const AmountCount& c : t.final_bankrolls) {
    out += std::string(first ? "\n" : ",\n") + "      [" + std::to_string(c.cents) + ", " +
           std::to_string(c.visits) + "]";
    first = false;
  }
  return out + "\n    ]\n  }";
}

// ---- Reading ----

// Bounds for numbers read: whole_number takes at most 38 digits, so any
// sign and magnitude below 2^126 fits.
constexpr Wide kAnySign = -(Wide{1} << 126);
constexpr Wide kMost64 = std::numeric_limits<std::int64_t>::max();

bool whole_number(const JsonValue* v, Wide& out) {
  if (v == nullptr || v->kind != JsonValue::Kind::kNumber) return false;
  const std::string& text = v->text;
  const bool negative = !text.empty() && text[0] == '-';
  const std::size_t first = negative ? 1 : 0;
  // 38 digits stay far inside 128 bits.
  if (text.size() <= first || text.size() - first > 38) return false;
  Wide value = 0;
  for (std::size_t i = first; i < text.size(); ++i) {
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
  Members(const JsonValue* object, const std::string& where, std::string& problem)
      : object_(object), where_(where), problem_(problem) {
    if (object_ == nullptr || object_->kind != JsonValue::Kind::kObject) {
      fail(where_ + " is missing");
      object_ = nullptr;
    }
  }

  const JsonValue* get(const char* name) {
    return object_ != nullptr ? object_->member(name) : nullptr;
  }

  // A whole number from low up; Number's own limit caps it.
  template <typename Number>
  Number number(const char* name, Wide low = 0) {
    Wide value = 0;
    if (!whole_number(get(name), value) || value < low) {
      fail(name_of(name) + " is not a whole number" + (low == 0 ? " of 0 or more" : ""));
      return 0;
    }
    if constexpr (!std::is_same_v<Number, Wide>) {
      if (value > static_cast<Wide>(std::numeric_limits<Number>::max()) ||
          value < static_cast<Wide>(std::numeric_limits<Number>::min())) {
        fail(name_of(name) + " is too large");
        return 0;
      }
    }
    return static_cast<Number>(value);
  }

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

  const std::vector<JsonValue>& items(const char* name) {
    static const std::vector<JsonValue> kNone;
    const JsonValue* v = get(name);
    if (v == nullptr || v->kind != JsonValue::Kind::kArray) {
      fail(name_of(name) + " is not a list");
      return kNone;
    }
    return v->items;
  }

  void fail(const std::string& what) {
    if (problem_.empty()) problem_ = what;
  }

 private:
  std::string name_of(const char* name) const {
    return where_.empty() ? "'" + std::string(name) + "'"
                          : "'" + std::string(name) + "' of " + where_;
  }

  const JsonValue* object_;
  std::string where_;
  std::string& problem_;
};

struct Shard {
  std::string name;
  std::string version;
  long index = 0;
  long count = 0;
  VisitSpan span;
  RunSettings settings;
  RunTotals totals;
};

void read_money_sums(Members& m, LineTotals& t) {
  t.wagered = m.number<std::int64_t>("wagered_cents");
  t.returned = m.number<std::int64_t>("returned_cents");
  t.left_on_table = m.number<std::int64_t>("left_on_table_cents");
}

void read_totals(Members& m, RunTotals& t, std::string& problem) {
  t.visits = m.number<std::int64_t>("visits");
  t.rolls = m.number<std::int64_t>("rolls");
  for (int end = 0; end < kVisitEnds; ++end) t.ends[end] = m.number<std::int64_t>(kEndNames[end]);
  t.ahead = m.number<std::int64_t>("ahead");
  StrategyTotals& s = t.strategy;
  s.net = m.number<std::int64_t>("net_cents", kAnySign);
  s.net_squared = m.number<Wide>("net_cents_squared");
  s.rr = m.number<Wide>("rolls_squared");
  s.rl = m.number<Wide>("rolls_times_lost_cents", kAnySign);
  s.dd = m.number<Wide>("decided_cents_squared");
  s.dl = m.number<Wide>("decided_times_lost_cents", kAnySign);
  s.ll = m.number<Wide>("lost_cents_squared");

  std::map<std::string, int> lines;
  for (int line = 0; line < kLedgerLines; ++line) {
    if (line_box(line) == 0 || is_odds(line_kind(line))) lines[line_name(line)] = line;
  }
  std::vector<bool> seen(kLedgerLines, false);
  for (const JsonValue& item : m.items("lines")) {
    Members l(&item, "a line", problem);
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
  for (const JsonValue& item : m.items("final_bankroll_cents_and_visits")) {
    Wide cents = 0;
    Wide count = 0;
    if (item.kind != JsonValue::Kind::kArray || item.items.size() != 2 ||
        !whole_number(&item.items[0], cents) || !whole_number(&item.items[1], count) || count < 1 ||
        cents < 0 || (!t.final_bankrolls.empty() && cents <= t.final_bankrolls.back().cents)) {
      m.fail("the final bankrolls are not amounts and counts, ascending");
      return;
    }
    if (cents > kMost64 || count > kMost64) {
      m.fail("a final bankroll or its count is too large");
      return;
    }
    t.final_bankrolls.push_back(
        {static_cast<std::int64_t>(cents), static_cast<std::int64_t>(count)});
  }
}

// Whether squares can be the sum of the squares of at most count whole
// numbers that add up to sum: it is never less than sum * sum / count.
bool squares_fit(Wide sum, Wide squares, std::int64_t count) {
  if (squares < 0) return false;
  if (count <= 0) return sum == 0 && squares == 0;
  const Wide magnitude = sum < 0 ? -sum : sum;
  if (magnitude <= kMost64) {
    const Wide square = magnitude * magnitude;
    return squares >= square / count + (square % count != 0 ? 1 : 0);
  }
  // Past 64 bits the square passes 128: compared roughly, which is enough
  // for sums that are far out of line.
  const auto m = static_cast<long double>(magnitude);
  return static_cast<long double>(squares) * (1 + 1e-12L) >= m * m / count;
}

// The first thing the totals of visits under these settings say that no
// run could, naming the sum; the sums already read as whole numbers of
// their ranges, and the visits and their ends agreeing.
std::optional<std::string> impossible_totals(const RunTotals& t, const RunSettings& s) {
  const std::int64_t visits = t.visits;
  const std::int64_t bankroll = cents_of(s.rules.bankroll);
  Wide above = 0;
  for (const AmountCount& c : t.final_bankrolls) above += c.cents > bankroll ? c.visits : 0;
  if (t.ahead != above) {
    return std::string("'ahead' of the totals is not the visits its final bankrolls put ahead");
  }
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
    if (!squares_fit(k.decided(), k.xx, visits) || !squares_fit(-Wide{k.net()}, k.yy, visits)) {
      return std::string("the squares of a kind cannot be those of its sums");
    }
    decided += k.decided();
    lost -= k.net();
  }
  const StrategyTotals& st = t.strategy;
  const std::pair<const char*, bool> squares[] = {
      {"rolls_squared", squares_fit(t.rolls, st.rr, visits)},
      {"net_cents_squared", squares_fit(st.net, st.net_squared, visits)},
      {"decided_cents_squared", squares_fit(decided, st.dd, visits)},
      {"lost_cents_squared", squares_fit(lost, st.ll, visits)}};
  for (const auto& [name, fits] : squares) {
    if (!fits) return "'" + std::string(name) + "' of the totals cannot be that of its visits";
  }
  Wide finals = 0;
  for (const AmountCount& c : t.final_bankrolls) finals += Wide{c.cents} * c.visits;
  if (Wide{st.net} != finals - Wide{visits} * bankroll) {
    return std::string("'net_cents' of the totals is not what its final bankrolls make");
  }
  return std::nullopt;
}

// The first sum that adding from's totals to into's would take past its
// range, by its name in the file.
std::optional<std::string> too_large_together(const RunTotals& into, const RunTotals& from) {
  const auto fits = [](Wide a, Wide b, bool wide) {
    Wide sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return false;
    return wide || (sum <= kMost64 && sum >= -kMost64 - 1);
  };
  const std::vector<Count> a = counts_of(into);
  const std::vector<Count> b = counts_of(from);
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
  return std::nullopt;
}

// The shard in file, or what is wrong with it.
std::optional<std::string> read_shard(const ShardFile& file, Shard& shard) {
  const std::string& text = file.text;
  const std::size_t lead = text.rfind(kChecksumLead);
  if (lead == std::string::npos) {
    const std::string opening = std::string("{\n  \"format\": \"") + kFormat + "\",\n";
    if (text.rfind(opening, 0) != 0) return file.name + " is not a stickworth shard file";
    return file.name + " is cut short or damaged: it has no checksum at its end";
  }
  const std::size_t digest_at = lead + std::string(kChecksumLead).size();
  const std::string covered = text.substr(0, lead + 1);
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
  shard.index = top.number<long>("shard", 1);
  shard.count = top.number<long>("shards", 1);
  shard.span.first = top.number<long>("first_visit");
  shard.span.end = top.number<long>("end_visit");
  Members run(top.get("run"), "the run", problem);
  RunSettings& s = shard.settings;
  s.strategy.text = run.text("strategy");
  s.strategy.expanded = run.text("strategy_expanded");
  s.strategy.digest = run.text("strategy_sha256");
  const JsonValue* scripted = run.get("strategy_is_script");
  if (scripted == nullptr || scripted->kind != JsonValue::Kind::kBool) {
    run.fail("'strategy_is_script' of the run is not true or false");
  } else if (scripted->boolean) {
    // Only its report is made from a merge: the script is known by name.
    auto script = std::make_shared<StrategyScript>();
    script->name = s.strategy.text;
    s.strategy.script = std::move(script);
  }
  s.visits = run.number<long>("visits", 1);
  s.seed = run.number<std::uint64_t>("seed");
  s.rules.bankroll = dollars_of(run.number<std::int64_t>("bankroll_cents"));
  s.rules.most_rolls = run.number<int>("most_rolls", 1);
  if (const auto stop = run.optional_number("stop_win_cents")) s.rules.stop_win = dollars_of(*stop);
  if (const auto stop = run.optional_number("stop_loss_cents")) {
    s.rules.stop_loss = dollars_of(*stop);
  }
  s.shard_index = shard.index;
  s.shard_count = shard.count;
  Members totals(top.get("totals"), "the totals", problem);
  if (problem.empty()) read_totals(totals, shard.totals, problem);
  if (problem.empty()) {
    // What the file says of itself must hold together.
    const VisitSpan span = shard_visits(s.visits, shard.index, shard.count);
    Wide ended = 0;
    for (std::int64_t e : shard.totals.ends) ended += e;
    Wide counted = 0;
    for (const AmountCount& c : shard.totals.final_bankrolls) counted += c.visits;
    const std::int64_t visits = span.end - span.first;
    if (shard.index > shard.count) {
      problem = "it is shard " + std::to_string(shard.index) + " of " + std::to_string(shard.count);
    } else if (span.first != shard.span.first || span.end != shard.span.end) {
      problem = "its visits are not those of its shard";
    } else if (shard.totals.visits != visits || ended != visits || counted != visits) {
      problem = "its counts of visits do not agree";
    } else if (auto impossible = impossible_totals(shard.totals, s)) {
      problem = *impossible;
    }
  }
  if (!problem.empty()) return file.name + " is damaged: " + problem;
  return std::nullopt;
}

// "2", "2 and 5", "2, 5 and 9-12": the numbers given, ascending, in runs.
std::string numbers_text(const std::vector<long>& numbers) {
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < numbers.size();) {
    std::size_t j = i;
    while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) ++j;
    runs.push_back(std::to_string(numbers[i]) +
                   (j > i ? "-" + std::to_string(numbers[j]) : std::string()));
    i = j + 1;
  }
  std::string text;
  for (std::size_t i = 0; i < runs.size(); ++i) {
    if (i > 0) text += i + 1 == runs.size() ? " and " : ", ";
    text += runs[i];
  }
  return text;
}

std::string stop_setting(const std::optional<float>& stop) {
  return stop ? "$" + std::to_string(cents_of(*stop) / 100) : std::string("none");
}

// The first setting in which two shards' runs differ, as "the seed is 42 in
// a.json and 43 in b.json", or nothing. A strategy is known by its digest:
// the shards of one script run from different paths (dt.lua, ./dt.lua, a
// path on another machine) are one run.
std::optional<std::string> different_run(const Shard& a, const Shard& b) {
  const RunSettings& x = a.settings;
  const RunSettings& y = b.settings;
  const std::pair<std::string, std::pair<std::string, std::string>> settings[] = {
      {"the number of shards", {std::to_string(a.count), std::to_string(b.count)}},
      {"the strategy's sha256", {x.strategy.digest, y.strategy.digest}},
      {"the number of visits", {std::to_string(x.visits), std::to_string(y.visits)}},
      {"the seed", {std::to_string(x.seed), std::to_string(y.seed)}},
      {"the bankroll",
       {std::to_string(cents_of(x.rules.bankroll)), std::to_string(cents_of(y.rules.bankroll))}},
      {"the most rolls a visit",
       {std::to_string(x.rules.most_rolls), std::to_string(y.rules.most_rolls)}},
      {"the stop-win", {stop_setting(x.rules.stop_win), stop_setting(y.rules.stop_win)}},
      {"the stop-loss", {stop_setting(x.rules.stop_loss), stop_setting(y.rules.stop_loss)}},
  };
  for (const auto& [what, values] : settings) {
    if (values.first == values.second) continue;
    if (what == "the strategy's sha256") {
      return a.name + " and " + b.name + " are shards of different strategies (sha256 " +
             values.first.substr(0, 12) + "... and " + values.second.substr(0, 12) + "...)";
    }
    return a.name + " and " + b.name + " are shards of different runs: " + what + " is " +
           values.first + " in " + a.name + " and " + values.second + " in " + b.name;
  }
  return std::nullopt;
}

}  // namespace

std::string shard_text(const RunResult& shard) {
  const RunSettings& s = shard.settings;
  const VisitSpan span = shard_visits(s.visits, s.shard_index, s.shard_count);
  std::string out = "{\n";
  out += "  \"format\": " + json_string(kFormat) + ",\n";
  out += "  \"version\": " + json_string(program_version()) + ",\n";
  out += "  \"shard\": " + std::to_string(s.shard_index) + ",\n";
  out += "  \"shards\": " + std::to_string(s.shard_count) + ",\n";
  out += "  \"first_visit\": " + std::to_string(span.first) + ",\n";
  out += "  \"end_visit\": " + std::to_string(span.end) + ",\n";
  out += "  \"run\": {\n";
  out += "    \"strategy\": " + json_string(s.strategy.text) + ",\n";
  out += "    \"strategy_expanded\": " + json_string(s.strategy.expanded) + ",\n";
  out += "    \"strategy_sha256\": " + json_string(s.strategy.digest) + ",\n";
  out += "    \"strategy_is_script\": " + std::string(s.strategy.script ? "true" : "false") + ",\n";
  out += "    \"visits\": " + std::to_string(s.visits) + ",\n";
  out += "    \"seed\": " + std::to_string(s.seed) + ",\n";
  out += "    \"bankroll_cents\": " + std::to_string(cents_of(s.rules.bankroll)) + ",\n";
  out += "    \"most_rolls\": " + std::to_string(s.rules.most_rolls) + ",\n";
  out += "    \"stop_win_cents\": " + optional_cents(s.rules.stop_win) + ",\n";
  out += "    \"stop_loss_cents\": " + optional_cents(s.rules.stop_loss) + "\n";
  out += "  },\n";
  out += totals_text(shard.totals) + ",\n";
  // The checksum covers every byte before its own line.
  return out + "  \"sha256\": \"" + sha256_hex(out) + "\"\n}\n";
}

MergedRun merge_shards(const std::vector<ShardFile>& files) {
  MergedRun merged;
  std::vector<Shard> shards(files.size());
  for (std::size_t i = 0; i < files.size(); ++i) {
    if (auto problem = read_shard(files[i], shards[i])) {
      merged.error = *problem;
      return merged;
    }
    if (shards[i].version != program_version()) {
      merged.error = files[i].name + " was written by stickworth " + cut_short(shards[i].version) +
                     ", and this is " + program_version() + ": the figures could differ";
      return merged;
    }
    if (i > 0) {
      if (auto difference = different_run(shards[0], shards[i])) {
        merged.error = *difference;
        return merged;
      }
    }
  }
  const long count = shards[0].count;
  std::vector<const Shard*> by_index(static_cast<std::size_t>(count) + 1, nullptr);
  for (const Shard& shard : shards) {
    const Shard*& slot = by_index[static_cast<std::size_t>(shard.index)];
    if (slot != nullptr) {
      merged.error = slot->name == shard.name
                         ? shard.name + " is given twice"
                         : slot->name + " and " + shard.name + " are both shard " +
                               std::to_string(shard.index) + " of " + std::to_string(count);
      return merged;
    }
    slot = &shard;
  }
  std::vector<long> missing;
  for (long k = 1; k <= count; ++k) {
    if (by_index[static_cast<std::size_t>(k)] == nullptr) missing.push_back(k);
  }
  if (!missing.empty()) {
    merged.error = std::string(missing.size() == 1 ? "shard " : "shards ") + numbers_text(missing) +
                   " of the " + std::to_string(count) + " of " + shards[0].name + "'s run " +
                   (missing.size() == 1 ? "is" : "are") + " missing";
    return merged;
  }
  RunResult& result = merged.result;
  // The report names the strategy as shard 1 does, whatever order the
  // files came in.
  result.settings = by_index[1]->settings;
  result.settings.shard_index = 1;
  result.settings.shard_count = 1;
  result.exact_edges = exact_edges();
  for (const Shard& shard : shards) {
    if (auto sum = too_large_together(result.totals, shard.totals)) {
      merged.error = shard.name + "'s " + *sum + " is too large to add to the other shards'";
      return merged;
    }
    add_totals(result.totals, shard.totals);
  }
  // Sums that each hold together hold together added up; looked at again
  // all the same, as what the report is made from.
  if (auto impossible = impossible_totals(result.totals, result.settings)) {
    merged.error = "the shards added up are damaged: " + *impossible;
  }
  return merged;
}

}  // namespace stickworth

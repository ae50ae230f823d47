/*
 * Reads a table file in TOML into a rule set, writes a rule set back out as such a file, and picks
 * a table by built-in name or by file. Reading starts from a copy of a built-in set, lays the
 * file's keys over it one by one, and only then checks that the rules agree with each other. The
 * line of many keys is remembered on the way, so that a contradiction found at the end can still
 * point into the file. A fault at any stage is thrown as a Problem and caught in read_table_file,
 * which makes it the result's error text.
 */
#include "table/table_file.h"

#include <toml++/toml.h>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <utility>

namespace stickworth {

namespace {

// What is wrong, and on which line of the file.
struct Problem {
  int line;
  std::string message;
};

int line_of(const toml::node& node) { return static_cast<int>(node.source().begin.line); }

// Being noreturn, it lets the callers use a value straight after testing it, and lets one_of and
// pay_of end on a refusal without a return.
[[noreturn]] void refuse(const toml::node& node, std::string message) {
  throw Problem{line_of(node), std::move(message)};
}

// The ceiling for every amount of money in a file, in dollars. It is tested before the change to
// cents, so the multiplication only meets numbers in range.
constexpr Cents kMostDollars = 1'000'000;

// The key in the messages, as the file would write it: "limits.minimum".
std::string dotted(std::string_view section, std::string_view key) {
  return section.empty() ? std::string(key) : std::string(section) + "." + std::string(key);
}

Cents whole_dollars(const toml::node& node, const std::string& key, Cents least) {
  // value_exact converts nothing: 5.0 or "5" is refused where 5 is wanted. The limits pass a least
  // of 1, the commission's minimum a least of 0.
  const std::optional<std::int64_t> value = node.value_exact<std::int64_t>();
  if (!value || *value < least || *value > kMostDollars) {
    refuse(node, key + " is whole dollars from " + std::to_string(least) + " to " +
                     std::to_string(kMostDollars));
  }
  return in_cents(*value);
}

bool yes_no(const toml::node& node, const std::string& key) {
  // Only a TOML boolean will do; 1 and "true" in quotes are refused.
  const std::optional<bool> value = node.value_exact<bool>();
  if (!value) refuse(node, key + " is true or false");
  return *value;
}

int whole_number(const toml::node& node, const std::string& key, int least, int most) {
  const std::optional<std::int64_t> value = node.value_exact<std::int64_t>();
  // The range is tested on the 64-bit value, so the cast to int below cannot cut anything off.
  if (!value || *value < least || *value > most) {
    refuse(node, key + " is a whole number from " + std::to_string(least) + " to " +
                     std::to_string(most));
  }
  return static_cast<int>(*value);
}

// Tries the choices in order and collects their names as it goes, so that when none fits the
// message can list them all. A value that is not a string matches nothing and ends in the same
// message. Callers name Choice themselves, since it cannot be deduced from nested braces.
template <typename Choice>
Choice one_of(const toml::node& node, const std::string& key,
              std::initializer_list<std::pair<std::string_view, Choice>> choices) {
  const std::optional<std::string> value = node.value_exact<std::string>();
  std::string names;
  for (const auto& [name, choice] : choices) {
    if (value && *value == name) return choice;
    names += (names.empty() ? "\"" : ", \"") + std::string(name) + "\"";
  }
  refuse(node, key + " is one of " + names);
}

// "9 to 5" or "31 for 1"; "none" where a pay may be taken away.
Pay pay_of(const toml::node& node, const std::string& key, bool may_be_none) {
  const std::optional<std::string> value = node.value_exact<std::string>();
  const std::string form =
      std::string("a pay such as \"9 to 5\" or \"31 for 1\"") + (may_be_none ? " or \"none\"" : "");
  if (!value) refuse(node, key + " is " + form);
  // Where "none" is not allowed it falls through to the refusal at the end, as it holds neither "
  // to " nor " for ".
  if (*value == "none" && may_be_none) return {};
  const auto number = [&](std::string_view text) {
    int n = 0;
    const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The whole text has to be digits of one number. from_chars skips no spaces and stops at the
    // first character it cannot use, so "9  to 5" with two spaces fails on the one left after the
    // 9. Starting at 1 keeps a zero out of the divisor.
    if (problem != std::errc{} || end != text.data() + text.size() || n < 1 || n > 1'000'000) {
      refuse(node, key + " is " + form + ", not \"" + *value + "\"");
    }
    return n;
  };
  // The spaces belong to the word searched for. "9 to 5" has " to " at 1 and gives 9, 5 and false;
  // "31 for 1" has no " to ", has " for " at 2, and gives 31, 1 and true.
  for (const auto& [word, for_one] : {std::pair<std::string_view, bool>{" to ", false},
                                      std::pair<std::string_view, bool>{" for ", true}}) {
    const std::size_t at = value->find(word);
    if (at == std::string::npos) continue;
    const std::string_view text = *value;
    return {number(text.substr(0, at)), number(text.substr(at + word.size())), for_one};
  }
  refuse(node, key + " is " + form + ", not \"" + *value + "\"");
}

// A key of a table by dice total, 2-12.
int total_key(const toml::key& key, const std::string& section, int least, int most) {
  int total = 0;
  const std::string_view text = key.str();
  // TOML keys are text even when they look like numbers, so the digits are parsed here. A 7 passes
  // when the range holds it; check_rules refuses it later for place and odds. The fire section
  // uses the same routine for its count of points.
  const auto [end, problem] = std::from_chars(text.data(), text.data() + text.size(), total);
  if (problem != std::errc{} || end != text.data() + text.size() || total < least || total > most) {
    // Thrown directly because the line comes from the key itself, while refuse takes it from a
    // value.
    throw Problem{static_cast<int>(key.source().begin.line),
                  "unknown key '" + std::string(text) + "' in [" + section + "]: a number from " +
                      std::to_string(least) + " to " + std::to_string(most) + " is wanted"};
  }
  return total;
}

const toml::table& section_table(const toml::node& node, const std::string& section) {
  const toml::table* table = node.as_table();
  if (table == nullptr) refuse(node, section + " is a table of keys");
  return *table;
}

// Reads a section's keys, each by its own routine.
using KeyReader = std::function<void(const toml::node&, const std::string& key)>;
void read_section(const toml::node& node, const std::string& section,
                  const std::map<std::string, KeyReader, std::less<>>& readers) {
  for (const auto& [key, value] : section_table(node, section)) {
    // The map's std::less<> lets the key be looked up as a string_view, without building a string.
    const auto reader = readers.find(key.str());
    if (reader == readers.end()) {
      throw Problem{static_cast<int>(key.source().begin.line),
                    "unknown key '" + std::string(key.str()) + "' in [" + section + "]"};
    }
    // The reader gets the dotted name, such as "limits.minimum", for its messages. Lines are not
    // recorded here; a reader whose key check_rules may ask about does that itself.
    reader->second(value, dotted(section, key.str()));
  }
}

// The line of each key of the file, by its dotted name.
using KeyLines = std::map<std::string, int, std::less<>>;

// A section of pays by dice total.
void read_pays_by_total(const toml::node& node, const std::string& section, ByTotal<Pay>& pays,
                        KeyLines& lines) {
  // Totals the file leaves out keep the pay of the base set; "none" is the way to take one away.
  for (const auto& [key, value] : section_table(node, section)) {
    const int total = total_key(key, section, 2, 12);
    lines[dotted(section, key.str())] = line_of(value);
    pays[total] = pay_of(value, dotted(section, key.str()), true);
  }
}

// The odds: N for flat N× odds, "3-4-5" for today's 3-4-5×, or a table by
// point number.
void read_odds(const toml::node& node, RuleSet& r, KeyLines& lines) {
  constexpr int kMostOdds = 1000;
  if (node.is_integer()) {
    const int multiple = whole_number(node, "odds", 0, kMostOdds);
    // Every total but 7 is filled, even 2, 3, 11 and 12, because crapless may not have been read
    // yet. check_rules clears those that turn out not to be points. It does so without complaint,
    // since only "odds" was recorded and not "odds.2".
    for (int n = 2; n <= 12; ++n) r.odds_multiple[n] = n == 7 ? 0 : multiple;
    return;
  }
  if (node.is_string()) {
    if (node.value_exact<std::string>() != "3-4-5") {
      refuse(node, "odds is a multiple, \"3-4-5\", or a table of multiples by point number");
    }
    // A win of six flat bets on every point.
    for (int n = 2; n <= 12; ++n) r.odds_multiple[n] = n == 7 ? 0 : ways(n);
    return;
  }
  // Only the points named change: { 4 = 3 } sets the multiple for 4 and leaves the base set's
  // others. Each is recorded under its own name, so check_rules can refuse one that is not a
  // point.
  for (const auto& [key, value] : section_table(node, "odds")) {
    const int n = total_key(key, "odds", 2, 12);
    lines[dotted("odds", key.str())] = line_of(value);
    r.odds_multiple[n] = whole_number(value, dotted("odds", key.str()), 0, kMostOdds);
  }
}

// "5" and "4.75" percent as hundredths of a percent.
int rate_of(const toml::node& node) {
  // Unlike value_exact, value<double> takes an integer too, so both 5 and 4.75 are read.
  const std::optional<double> value = node.value<double>();
  const std::string form = "commission.rate is a percent from 0 to 100 in hundredths at most";
  // Written as a negated range so that nan, which TOML allows, is refused as well: every
  // comparison with it is false.
  if (!value || !(*value >= 0 && *value <= 100)) refuse(node, form);
  const double hundredths = *value * 100;
  // The tolerance is for decimals a double cannot hold: 4.35 * 100 comes to just under 435 and has
  // to pass, while 4.755 makes 475.5 and is refused. For the same reason lround follows, where a
  // plain cast would give 434.
  if (std::fabs(hundredths - std::round(hundredths)) > 1e-6) refuse(node, form);
  return static_cast<int>(std::lround(hundredths));
}

// Lays a parsed file over a rule set that already holds the base. Each top-level key has a routine
// in readers_, which writes to the rules and notes lines for check_rules. The routines capture
// this, so the object is to be used where it was made: in a copy they would still write through
// the first one.
class TableFileReader {
 public:
  explicit TableFileReader(RuleSet& r) : r_(r) {}

  void read(const toml::table& file) {
    for (const auto& [key, value] : file) {
      const auto reader = readers_.find(key.str());
      if (reader == readers_.end()) {
        throw Problem{static_cast<int>(key.source().begin.line),
                      "unknown key '" + std::string(key.str()) + "'"};
      }
      // Noted for every top-level key, sections included, so that line_of_any can fall back on the
      // section's line.
      lines_[std::string(key.str())] = line_of(value);
      reader->second(value, std::string(key.str()));
    }
  }
  // The line of the first key given of those a contradiction stands on.
  bool gave(std::string_view key) const { return lines_.contains(key); }
  int line_of_any(std::initializer_list<std::string_view> keys) const {
    for (std::string_view key : keys) {
      const auto at = lines_.find(key);
      if (at != lines_.end()) return at->second;
    }
    return 1;
  }

 private:
  // Belongs to the caller and has to outlive the reader.
  RuleSet& r_;
  KeyLines lines_;
  // A key with no entry here is refused as unknown. That is why base and name have entries that do
  // nothing: read_table_file has dealt with them before read runs.
  const std::map<std::string, KeyReader, std::less<>> readers_ = {
      {"base", [](const toml::node&, const std::string&) {}},
      {"name", [](const toml::node&, const std::string&) {}},
      {"crapless",
       [this](const toml::node& n, const std::string& k) { r_.crapless = yes_no(n, k); }},
      {"dont_bets",
       [this](const toml::node& n, const std::string& k) { r_.dont_bets = yes_no(n, k); }},
      {"put_bets",
       [this](const toml::node& n, const std::string& k) { r_.put_bets = yes_no(n, k); }},
      {"horn_bets",
       [this](const toml::node& n, const std::string& k) { r_.horn_bets = yes_no(n, k); }},
      {"buy_lay", [this](const toml::node& n, const std::string& k) { r_.buy_lay = yes_no(n, k); }},
      {"paid_bets_come_down",
       [this](const toml::node& n, const std::string& k) {
         r_.paid_bets_come_down = yes_no(n, k);
       }},
      {"odds", [this](const toml::node& n, const std::string&) { read_odds(n, r_, lines_); }},
      {"limits",
       [this](const toml::node& n, const std::string& s) {
         // Each limit is tested only against its own range here. Whether the minimum fits under
         // the maximum waits for check_rules, since the other one may still be unread.
         read_section(n, s,
                      {{"minimum",
                        [this](const toml::node& v, const std::string& k) {
                          lines_["limits.minimum"] = line_of(v);
                          r_.minimum = whole_dollars(v, k, 1);
                        }},
                       {"maximum",
                        [this](const toml::node& v, const std::string& k) {
                          lines_["limits.maximum"] = line_of(v);
                          r_.maximum = whole_dollars(v, k, 1);
                        }},
                       {"buy_minimum", [this](const toml::node& v, const std::string& k) {
                          lines_["limits.buy_minimum"] = line_of(v);
                          r_.buy_minimum = whole_dollars(v, k, 1);
                        }}});
       }},
      {"place_units",
       [this](const toml::node& n, const std::string& s) {
         for (const auto& [key, value] : section_table(n, s)) {
           const int total = total_key(key, s, 2, 12);
           lines_["place_units." + std::string(key.str())] = line_of(value);
           // Starts at 1, because 0 is how the rules say a number has no unit. A unit for a total
           // that is not a point is let through; check_rules asks only about place and odds there.
           r_.place_unit[total] = whole_number(value, dotted(s, key.str()), 1, 1000);
         }
       }},
      {"place", [this](const toml::node& n,
                       const std::string& s) { read_pays_by_total(n, s, r_.place, lines_); }},
      {"field", [this](const toml::node& n,
                       const std::string& s) { read_pays_by_total(n, s, r_.field, lines_); }},
      {"propositions",
       [this](const toml::node& n, const std::string& s) {
         // Makes the reader for one pay from a pointer to its member, so a new proposition needs
         // just a line in the map below. The inner lambda copies its captures, as it runs after
         // this one has returned.
         const auto pay = [this](Pay RuleSet::*field, bool may_be_none) -> KeyReader {
           return [this, field, may_be_none](const toml::node& v, const std::string& k) {
             r_.*field = pay_of(v, k, may_be_none);
           };
         };
         // The hardways are elements of an array, which a member pointer to a Pay cannot name, so
         // they are picked by number.
         const auto hardway = [this](int number) -> KeyReader {
           return [this, number](const toml::node& v, const std::string& k) {
             r_.hardway[number] = pay_of(v, k, true);
           };
         };
         read_section(n, s,
                      {{"any_seven", pay(&RuleSet::any_seven, true)},
                       {"any_craps", pay(&RuleSet::any_craps, true)},
                       {"two", pay(&RuleSet::two, true)},
                       {"three", pay(&RuleSet::three, true)},
                       {"eleven", pay(&RuleSet::eleven, true)},
                       {"twelve", pay(&RuleSet::twelve, true)},
                       {"hard_4", hardway(4)},
                       {"hard_6", hardway(6)},
                       {"hard_8", hardway(8)},
                       {"hard_10", hardway(10)},
                       {"big_6_8", pay(&RuleSet::big_six_eight, true)},
                       {"hop_easy", pay(&RuleSet::hop_easy, true)},
                       {"hop_hard", pay(&RuleSet::hop_hard, true)}});
       }},
      {"commission",
       [this](const toml::node& n, const std::string& s) {
         // The readers hold this by reference, which is sound because read_section runs them
         // before this routine returns.
         Commission& c = r_.commission;
         read_section(n, s,
                      {{"rate", [&c](const toml::node& v,
                                     const std::string&) { c.basis_points = rate_of(v); }},
                       {"charged",
                        [&c](const toml::node& v, const std::string& k) {
                          c.charged = one_of<Charged>(
                              v, k, {{"win", Charged::kOnWin}, {"up-front", Charged::kUpFront}});
                        }},
                       {"rounding",
                        [&c](const toml::node& v, const std::string& k) {
                          c.rounding = one_of<Rounding>(v, k,
                                                        {{"down", Rounding::kDown},
                                                         {"nearest", Rounding::kNearest},
                                                         {"up", Rounding::kUp},
                                                         {"cents", Rounding::kCents}});
                        }},
                       {"minimum", [&c](const toml::node& v, const std::string& k) {
                          // Zero is allowed here, unlike in the limits, and means that
                          // commission_on has no floor to apply.
                          c.minimum = whole_dollars(v, k, 0);
                        }}});
       }},
      {"come_out",
       [this](const toml::node& n, const std::string& s) {
         // An initializer_list does not own its elements, and the copies captured below share this
         // one's. They are good until this routine returns, by which time read_section has run
         // them.
         const std::initializer_list<std::pair<std::string_view, bool>> off_or_working = {
             {"off", false}, {"working", true}};
         read_section(
             n, s,
             {{"place",
               [this](const toml::node& v, const std::string& k) {
                 r_.place_on_come_out = one_of<ComeOutPlace>(v, k,
                                                             {{"refused", ComeOutPlace::kRefused},
                                                              {"off", ComeOutPlace::kOff},
                                                              {"working", ComeOutPlace::kWorking}});
               }},
              {"buy_lay",
               [this, off_or_working](const toml::node& v, const std::string& k) {
                 r_.buy_lay_work_on_come_out = one_of<bool>(v, k, off_or_working);
               }},
              {"come_odds", [this, off_or_working](const toml::node& v, const std::string& k) {
                 r_.come_odds_work_on_come_out = one_of<bool>(v, k, off_or_working);
               }}});
       }},
      {"fire",
       [this](const toml::node& n, const std::string& s) {
         for (const auto& [key, value] : section_table(n, s)) {
           // The key is how many points the shooter has made, not a dice total. Ten is the most
           // any table has; check_rules holds an ordinary table to six.
           const int made = total_key(key, s, 1, 10);
           lines_["fire." + std::string(key.str())] = line_of(value);
           r_.fire[made] = pay_of(value, dotted(s, key.str()), true);
         }
       }},
      {"all_tall_small",
       [this](const toml::node& n, const std::string& s) {
         const auto pay = [this](Pay RuleSet::*field) -> KeyReader {
           return [this, field](const toml::node& v, const std::string& k) {
             r_.*field = pay_of(v, k, true);
           };
         };
         read_section(n, s,
                      {{"all", pay(&RuleSet::all)},
                       {"tall", pay(&RuleSet::tall)},
                       {"small", pay(&RuleSet::small)}});
       }},
  };
};

// The rules that cannot stand together, with the line of a key they stand on.
void check_rules(RuleSet& r, const TableFileReader& file) {
  // These checks wait until the whole file is read, since keys may come in any order and a clash
  // can lie between a key of the file and a rule of the base set.
  if (r.minimum > r.maximum) {
    throw Problem{file.line_of_any({"limits.minimum", "limits.maximum", "limits"}),
                  "the minimum is above the maximum"};
  }
  // The buy minimum matters only where buy and lay bets are dealt, so a table without them may
  // keep any value there.
  if (r.buy_lay && r.buy_minimum > r.maximum) {
    throw Problem{file.line_of_any({"limits.buy_minimum", "limits.maximum", "limits"}),
                  "the buy minimum is above the maximum"};
  }
  // Setting crapless = true over a base that has don't bets is refused until the file also turns
  // them off; they are not dropped silently.
  if (r.crapless && r.dont_bets) {
    throw Problem{file.line_of_any({"dont_bets", "crapless"}),
                  "a crapless table has no don't bets: set dont_bets = false"};
  }
  // This can fail without the file naming horn_bets: with base = "vegas" and two = "none", the
  // line reported is that of [propositions].
  if (r.horn_bets && !(r.two.paid() && r.three.paid() && r.eleven.paid() && r.twelve.paid() &&
                       r.any_craps.paid() && r.any_seven.paid())) {
    throw Problem{file.line_of_any({"horn_bets", "propositions"}),
                  "the horn bets are paid at the two, three, eleven, twelve, any craps and any "
                  "seven pays, and one of them is none"};
  }
  // A number the file itself names for place bets or odds must be a point;
  // what the base set had there goes when it is not.
  for (int n = 2; n <= 12; ++n) {
    if (is_point(r, n)) continue;
    for (const char* section : {"place", "odds"}) {
      const std::string key = std::string(section) + "." + std::to_string(n);
      // Naming the number is enough to be refused, even with "none" or 0. A file with base =
      // "crapless" and crapless = false that names none of them just loses the pays and odds on 2,
      // 3, 11 and 12.
      if (!file.gave(key)) continue;
      throw Problem{file.line_of_any({key}),
                    n == 7 ? std::string("7 is never a point")
                           : std::to_string(n) + " is a point only on a crapless table"};
    }
    r.place[n] = {};
    r.odds_multiple[n] = 0;
  }
  // Comes after the clearing above, so just the pays that remain have to have a unit.
  for (int n : points_of(r)) {
    if (r.place[n].paid() && r.place_unit[n] == 0) {
      throw Problem{file.line_of_any({"place_units", "place"}),
                    "place bets on " + std::to_string(n) + " need a unit in [place_units]"};
    }
  }
  const int points = static_cast<int>(points_of(r).size());
  // An ordinary table has six points, so a pay for seven or more is refused there. On a crapless
  // table the loop has nothing to look at.
  for (int made = points + 1; made <= 10; ++made) {
    if (r.fire[made].paid()) {
      throw Problem{file.line_of_any({"fire." + std::to_string(made), "fire"}),
                    "the fire bet cannot pay on " + std::to_string(made) +
                        " points: this table has " + std::to_string(points)};
    }
  }
}

std::string name_from_path(const std::string& path) {
  // Without a slash, find_last_of gives npos, and adding 1 wraps it to 0, so the whole path is
  // kept. "tables/mine.toml" becomes "mine", while a file called just ".toml" keeps its name.
  std::string name = path.substr(path.find_last_of('/') + 1);
  if (name.size() > 5 && name.ends_with(".toml")) name.resize(name.size() - 5);
  return name;
}

}  // namespace

// The table is put in the result only after every check has passed, so a failure leaves it unset
// with the error filled in. The path is used for the default name and for the messages; the text
// has already been read by the caller.
TableFileResult read_table_file(std::string_view text, const std::string& path) {
  TableFileResult result;
  try {
    toml::table file;
    // The inner try turns a syntax error into a Problem, so it is reported in the same "path:line:
    // message" form as the rest.
    try {
      file = toml::parse(text, path);
    } catch (const toml::parse_error& error) {
      throw Problem{static_cast<int>(error.source().begin.line), std::string(error.description())};
    }
    NamedRuleSet table{name_from_path(path), classic_rules()};
    // Taken before the other keys, wherever it stands in the file: it replaces the whole rule set
    // and would wipe out what they had set. The rules are copied, so the built-in set stays as it
    // was.
    if (const toml::node* base = file.get("base")) {
      const std::optional<std::string> name = base->value_exact<std::string>();
      const RuleSet* rules = name ? built_in_rule_set(*name) : nullptr;
      if (rules == nullptr) {
        std::string names;
        for (const NamedRuleSet& set : built_in_rule_sets()) {
          names += (names.empty() ? "" : ", ") + set.name;
        }
        refuse(*base, "base names a built-in table: " + names);
      }
      table.rules = *rules;
    }
    if (const toml::node* name = file.get("name")) {
      const std::optional<std::string> given = name->value_exact<std::string>();
      // The length is counted in bytes, so an accented letter takes more than one. With quotes and
      // line breaks kept out, table_file_text has only backslashes to escape in a name given here.
      if (!given || given->empty() || given->size() > 40 ||
          given->find_first_of("\n\t\",") != std::string::npos) {
        refuse(*name, "name is a line of up to 40 characters, without commas or quotes");
      }
      table.name = *given;
    }
    TableFileReader reader(table.rules);
    reader.read(file);
    check_rules(table.rules, reader);
    result.table = std::move(table);
  } catch (const Problem& problem) {
    // A line below 1 is raised to 1, so the message points at a line that can exist.
    result.error = path + ":" + std::to_string(std::max(problem.line, 1)) + ": " + problem.message;
  }
  return result;
}

// Writes the settings out in full instead of naming a base. The keys without a section have to
// come before [limits], since TOML gives every key after a header to that section; this is also
// why the odds are an inline table.
std::string table_file_text(const NamedRuleSet& table) {
  const RuleSet& r = table.rules;
  std::string out;
  const auto key = [&](const std::string& name, const std::string& value) {
    out += name + " = " + value + "\n";
  };
  const auto yes = [](bool value) { return std::string(value ? "true" : "false"); };
  const auto pay = [](Pay p) {
    std::string text(1, '"');
    text += p.paid() ? pay_text(p) : std::string("none");
    text += '"';
    return text;
  };
  // Drops any cents, as a file holds whole dollars only: 500 becomes "5".
  const auto whole = [](Cents cents) { return std::to_string(cents / kCentsPerDollar); };
  std::string name;
  for (const char c : table.name) name += c == '\\' ? "\\\\" : std::string(1, c);
  key("name", "\"" + name + "\"");
  key("crapless", yes(r.crapless));
  key("dont_bets", yes(r.dont_bets));
  key("put_bets", yes(r.put_bets));
  key("horn_bets", yes(r.horn_bets));
  key("buy_lay", yes(r.buy_lay));
  key("paid_bets_come_down", yes(r.paid_bets_come_down));
  std::string odds;
  // Only points are written, here and under [place], because check_rules refuses any other number
  // that a file names.
  for (int n : points_of(r)) {
    odds +=
        (odds.empty() ? "" : ", ") + std::to_string(n) + " = " + std::to_string(r.odds_multiple[n]);
  }
  key("odds", "{ " + odds + " }");
  out += "[limits]\n";
  key("minimum", whole(r.minimum));
  key("maximum", whole(r.maximum));
  key("buy_minimum", whole(r.buy_minimum));
  out += "[place_units]\n";
  for (int n : points_of(r)) {
    // A number without a unit is left out, since the reader takes no unit below 1.
    if (r.place_unit[n] > 0) key(std::to_string(n), std::to_string(r.place_unit[n]));
  }
  out += "[place]\n";
  for (int n : points_of(r)) key(std::to_string(n), pay(r.place[n]));
  out += "[field]\n";
  // Unpaid totals are written as "none", so that reading the file takes away whatever the classic
  // set pays there.
  for (int total = 2; total <= 12; ++total) key(std::to_string(total), pay(r.field[total]));
  out += "[propositions]\n";
  key("any_seven", pay(r.any_seven));
  key("any_craps", pay(r.any_craps));
  key("two", pay(r.two));
  key("three", pay(r.three));
  key("eleven", pay(r.eleven));
  key("twelve", pay(r.twelve));
  for (int n : {4, 6, 8, 10}) key("hard_" + std::to_string(n), pay(r.hardway[n]));
  key("big_6_8", pay(r.big_six_eight));
  key("hop_easy", pay(r.hop_easy));
  key("hop_hard", pay(r.hop_hard));
  out += "[commission]\n";
  const Commission& c = r.commission;
  char rate[32];
  // Two digits after the point keep 405 as "4.05" and 475 as "4.75", which rate_of turns back into
  // the same hundredths.
  std::snprintf(rate, sizeof rate, "%d.%02d", c.basis_points / 100, c.basis_points % 100);
  key("rate", rate);
  key("charged", c.charged == Charged::kOnWin ? "\"win\"" : "\"up-front\"");
  // Looked up by the enum's number, as kPlaces is below, so the order has to follow the enum and
  // the words have to be those TableFileReader accepts.
  static constexpr const char* kRoundings[] = {"\"down\"", "\"nearest\"", "\"up\"", "\"cents\""};
  key("rounding", kRoundings[static_cast<int>(c.rounding)]);
  key("minimum", whole(c.minimum));
  out += "[come_out]\n";
  static constexpr const char* kPlaces[] = {"\"refused\"", "\"off\"", "\"working\""};
  key("place", kPlaces[static_cast<int>(r.place_on_come_out)]);
  key("buy_lay", r.buy_lay_work_on_come_out ? "\"working\"" : "\"off\"");
  key("come_odds", r.come_odds_work_on_come_out ? "\"working\"" : "\"off\"");
  out += "[fire]\n";
  // Stops at the table's number of points, beyond which a paid entry would be refused on reading.
  for (int made = 1; made <= static_cast<int>(points_of(r).size()); ++made) {
    key(std::to_string(made), pay(r.fire[made]));
  }
  out += "[all_tall_small]\n";
  key("all", pay(r.all));
  key("tall", pay(r.tall));
  key("small", pay(r.small));
  return out;
}

// Built-in names win, so a file called "vegas" is reached only by a path such as "./vegas".
// Otherwise the value is taken as a path and given to read, which returns no text on failure and
// may explain it in problem.
TableFileResult choose_table(const std::string& value, const TableFileSource& read) {
  for (const NamedRuleSet& set : built_in_rule_sets()) {
    if (set.name == value) return {set, ""};
  }
  std::string problem;
  const std::optional<std::string> text = read(value, problem);
  if (!text) {
    std::string names;
    for (const NamedRuleSet& set : built_in_rule_sets()) {
      names += (names.empty() ? "" : ", ") + set.name;
    }
    return {std::nullopt,
            "'" + value + "' is not a table (" + names + ", or help) nor a file: " + problem};
  }
  return read_table_file(*text, value);
}

}  // namespace stickworth

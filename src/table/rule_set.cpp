/*
 * Turns the rules of a craps table into money, numbers and words. Pays are worked out in whole
 * cents, and is_point decides which totals the functions that list or print the points will show.
 * The built-in sets grow from one another, classic into vegas and vegas into crapless and
 * high-odds, so a change to an earlier set carries into the later ones unless they set that rule
 * themselves. A description is gathered one rule at a time, numbers of equal value are grouped,
 * and the result is wrapped.
 */
#include "table/rule_set.h"

#include <numeric>

#include "table/rule_edges.h"

namespace stickworth {

// The division comes last and drops any fraction of a cent. A stake of 500 at 9 to 5 wins 500 * 9
// / 5 = 900 and returns 1400. At 31 for 1 a stake of 100 returns 3100, since such a pay already
// has the stake in it.
Cents returned_for(Pay pay, Cents stake) {
  if (!pay.paid()) return 0;
  const Cents won = stake * pay.num / pay.den;
  return pay.for_one ? won : stake + won;
}

// The return on a stake of one, not rounded to cents: 9 to 5 gives 2.8 and 31 for 1 gives 31.
double return_factor(Pay pay) {
  if (!pay.paid()) return 0;
  const double won = static_cast<double>(pay.num) / pay.den;
  return pay.for_one ? won : 1 + won;
}

// A real pay comes out in the form pay_of reads from a table file. The dash does not, so
// table_file_text writes "none" in its place.
std::string pay_text(Pay pay) {
  if (!pay.paid()) return "-";
  return std::to_string(pay.num) + (pay.for_one ? " for " : " to ") + std::to_string(pay.den);
}

bool is_point(const RuleSet& rules, int total) {
  // These totals are no points under any rules, which leaves ten points on a crapless table and
  // six on an ordinary one.
  if (total < 2 || total > 12 || total == 7) return false;
  return rules.crapless || (total >= 4 && total <= 10);
}

std::vector<int> points_of(const RuleSet& rules) {
  std::vector<int> points;
  for (int total = 2; total <= 12; ++total) {
    if (is_point(rules, total)) points.push_back(total);
  }
  return points;
}

Cents commission_on(const Commission& commission, Cents basis) {
  // Leaves before the minimum is applied, so a zero rate or an empty basis costs nothing. Past
  // this line the minimum holds even when rounding gives zero.
  if (basis <= 0 || commission.basis_points == 0) return 0;
  // basis × rate in hundredths of a cent, then rounded to the rule's step.
  const Cents exact = basis * commission.basis_points;
  // On the scale of exact, one cent is 10000. At 500 basis points a basis of 2500 cents makes
  // 1250000 against a dollar step of 1000000: kDown charges 100 cents, kUp 200, kNearest 100 and
  // kCents 125.
  const Cents step = commission.rounding == Rounding::kCents ? 10000 : 10000 * kCentsPerDollar;
  const Cents unit = step / 10000;
  Cents steps = 0;
  switch (commission.rounding) {
    case Rounding::kDown:
      steps = exact / step;
      break;
    case Rounding::kUp:
      steps = (exact + step - 1) / step;
      break;
    case Rounding::kNearest:
    case Rounding::kCents:
      // Doubling both sides adds half a step without a fraction, so an exact half goes up: 1.5
      // steps become 2.
      steps = (exact * 2 + step) / (2 * step);
      break;
  }
  return std::max(steps * unit, commission.minimum);
}

namespace {

// Today's Strip table: 3-4-5x odds, the field tripled on 12, buy and lay
// with 5% on the win, every modern bet, the numbers off on the come-out and
// paid bets left up.
constexpr RuleSet make_vegas() {
  RuleSet r = classic_rule_set();
  r.minimum = in_cents(5);
  r.maximum = in_cents(5000);
  r.odds_multiple[4] = r.odds_multiple[10] = 3;
  r.odds_multiple[5] = r.odds_multiple[9] = 4;
  r.odds_multiple[6] = r.odds_multiple[8] = 5;
  r.field[12] = to(3);
  r.buy_lay = true;
  r.put_bets = true;
  r.horn_bets = true;
  r.hop_easy = to(15);
  r.hop_hard = to(30);
  r.fire[4] = to(24);
  r.fire[5] = to(249);
  r.fire[6] = to(999);
  r.all = to(175);
  r.tall = to(34);
  r.small = to(34);
  r.place_on_come_out = ComeOutPlace::kOff;
  r.paid_bets_come_down = false;
  return r;
}

// Vegas with every total but 7 a point. The odds keep 3-4-5x's measure, a
// win of six flat bets: once on 2 and 12, twice on 3 and 11.
constexpr RuleSet make_crapless() {
  RuleSet r = make_vegas();
  r.crapless = true;
  // check_rules refuses a crapless table with don't bets, so a file based on this set needs them
  // off here.
  r.dont_bets = false;
  for (int n : {2, 3, 11, 12}) r.place_unit[n] = 5;
  r.odds_multiple[2] = r.odds_multiple[12] = 1;
  r.odds_multiple[3] = r.odds_multiple[11] = 2;
  r.place[2] = r.place[12] = to(11, 2);
  r.place[3] = r.place[11] = to(11, 4);
  // The fire bet is made for the six points of an ordinary table: the
  // crapless table does not deal it.
  r.fire = {};
  return r;
}

constexpr RuleSet make_high_odds() {
  RuleSet r = make_vegas();
  for (int n : {4, 5, 6, 8, 9, 10}) r.odds_multiple[n] = 100;
  return r;
}

// "4 and 10 9 to 5; 5 and 9 7 to 5": numbers that share a value, together.
template <typename T, typename Text>
std::string by_number(const ByTotal<T>& table, const std::vector<int>& numbers, Text&& text) {
  std::string line;
  // Indexed by dice total, hence 13 places. A number printed with an earlier one of equal value is
  // marked here and skipped later, so the crapless odds begin "2 and 12 1x; 3 and 11 2x".
  std::vector<bool> said(13, false);
  for (int n : numbers) {
    if (said[n]) continue;
    std::vector<int> group;
    for (int m : numbers) {
      if (!said[m] && table[m] == table[n]) {
        group.push_back(m);
        said[m] = true;
      }
    }
    if (!line.empty()) line += "; ";
    for (std::size_t i = 0; i < group.size(); ++i) {
      if (i > 0) line += i + 1 == group.size() ? " and " : ", ";
      line += std::to_string(group[i]);
    }
    line += ' ';
    line += text(table[n]);
  }
  return line;
}

// Words laid out in lines of at most 80 columns, each line after the first
// indented further.
std::string wrapped(const std::string& text, const std::string& indent) {
  constexpr std::size_t kWidth = 80;
  std::string out;
  std::string line = indent.substr(0, 2);
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find(' ', start);
    if (end == std::string::npos) end = text.size();
    const std::string word = text.substr(start, end - start);
    // True while the line holds only its indent. The next word then goes on without a space or a
    // width check, so a word longer than a line is kept whole.
    const bool first =
        line.size() <= indent.size() && line.find_first_not_of(' ') == std::string::npos;
    if (!first && line.size() + 1 + word.size() > kWidth) {
      out += line;
      out += '\n';
      line = indent;
    } else if (!first) {
      line += ' ';
    }
    line += word;
    start = end + 1;
  }
  out += line;
  out += '\n';
  return out;
}

std::string commission_text(const Commission& c) {
  std::string rate = std::to_string(c.basis_points / 100);
  if (c.basis_points % 100 != 0) {
    const int rest = c.basis_points % 100;
    rate += (rest < 10 ? ".0" : ".") + std::to_string(rest);
  }
  // Looked up by the enum's number, so the words have to keep the order in which Rounding declares
  // its values.
  static constexpr const char* kRounding[] = {"down to the dollar", "to the nearest dollar",
                                              "up to the dollar", "to the cent"};
  return rate + "% commission " + (c.charged == Charged::kOnWin ? "on the win" : "up front") +
         ", rounded " + kRounding[static_cast<int>(c.rounding)] + ", at least " +
         money_text(c.minimum);
}

}  // namespace

std::string money_text(Cents cents) {
  std::string text = "$";
  text += std::to_string(cents / kCentsPerDollar);
  if (cents % kCentsPerDollar != 0) {
    const Cents rest = cents % kCentsPerDollar;
    text += (rest < 10 ? ".0" : ".") + std::to_string(rest);
  }
  return text;
}

const RuleSet& classic_rules() { return kClassicRules; }

const std::vector<NamedRuleSet>& built_in_rule_sets() {
  // Built once, on the first call, and kept until the program ends, so the pointers and references
  // handed out stay good. Classic has to stay first, because classic_table takes the front.
  static const std::vector<NamedRuleSet> sets = {{"classic", kClassicRules},
                                                 {"vegas", make_vegas()},
                                                 {"crapless", make_crapless()},
                                                 {"high-odds", make_high_odds()}};
  return sets;
}

const NamedRuleSet& classic_table() { return built_in_rule_sets().front(); }

// The match is exact, case included. An unknown name gives null, which read_table_file turns into
// a message listing the names.
const RuleSet* built_in_rule_set(std::string_view name) {
  for (const NamedRuleSet& set : built_in_rule_sets()) {
    if (set.name == name) return &set.rules;
  }
  return nullptr;
}

std::string describe_rules(const RuleSet& r) {
  const std::vector<int> points = points_of(r);
  const auto pays = [](Pay pay) { return pay_text(pay); };
  std::string text;
  const auto line = [&](const std::string& what, const std::string& rule) {
    text += wrapped(what + ": " + rule, "    ");
  };
  line("limits", money_text(r.minimum) + " to " + money_text(r.maximum) + " a bet");
  line("place units",
       by_number(r.place_unit, points, [](int unit) { return money_text(in_cents(unit)); }));
  line("odds", by_number(r.odds_multiple, points,
                         [](int multiple) { return std::to_string(multiple) + "x"; }));
  std::vector<int> field_totals;
  for (int total = 2; total <= 12; ++total) {
    if (r.field[total].paid()) field_totals.push_back(total);
  }
  line("field", by_number(r.field, field_totals, pays));
  line("propositions", "any seven " + pay_text(r.any_seven) + ", any craps " +
                           pay_text(r.any_craps) + ", two " + pay_text(r.two) + ", three " +
                           pay_text(r.three) + ", eleven " + pay_text(r.eleven) + ", twelve " +
                           pay_text(r.twelve));
  line("hardways",
       by_number(r.hardway, {4, 6, 8, 10}, pays) + "; big 6 and 8 " + pay_text(r.big_six_eight));
  line("place", by_number(r.place, points, pays));
  line("buy and lay",
       r.buy_lay ? "from " + money_text(r.buy_minimum) + ", " + commission_text(r.commission)
                 : "not dealt");
  std::string others;
  const auto add = [&](bool dealt, const std::string& name) {
    if (dealt) others += (others.empty() ? "" : ", ") + name;
  };
  add(r.put_bets, "put bets");
  add(r.horn_bets, "horn, horn high, C&E, world");
  add(r.hop_easy.paid(), "hops " + pay_text(r.hop_easy) + ", hard hops " + pay_text(r.hop_hard));
  line("also", others.empty() ? "none" : others);
  std::string fire;
  // Runs to ten because a crapless table has ten points to make.
  for (int made = 1; made <= 10; ++made) {
    if (!r.fire[made].paid()) continue;
    fire += (fire.empty() ? "" : ", ") + std::to_string(made) + " points " + pay_text(r.fire[made]);
  }
  line("fire bet", fire.empty() ? "not dealt" : fire);
  line("all, tall, small",
       r.all.paid() || r.tall.paid() || r.small.paid()
           ? pay_text(r.all) + ", " + pay_text(r.tall) + ", " + pay_text(r.small)
           : "not dealt");
  static constexpr const char* kPlace[] = {"place bets not taken", "place bets off",
                                           "place bets working"};
  line("come-out",
       std::string(kPlace[static_cast<int>(r.place_on_come_out)]) +
           (r.buy_lay ? r.buy_lay_work_on_come_out ? ", buy and lay working" : ", buy and lay off"
                      : "") +
           (r.come_odds_work_on_come_out ? ", come odds working" : ", come odds off"));
  line("paid bets", r.paid_bets_come_down ? "come down" : "stay up");
  line("points", std::string(r.crapless ? "crapless: 2, 3, 11 and 12 are points too"
                                        : "4, 5, 6, 8, 9 and 10") +
                     (r.dont_bets ? "" : "; no don't bets"));
  return text;
}

std::string rule_sets_help() {
  std::string text =
      "The tables --table=NAME deals (classic when not given); --table=FILE reads a\n"
      "table file of your own (see the manual page, TABLE FILES).\n";
  for (const NamedRuleSet& set : built_in_rule_sets()) {
    std::string edges = "the house's edge on each bet, from these rules:";
    for (const std::string& item : exact_edge_items(set.rules)) edges += " " + item + ",";
    // Takes off the comma left after the last item.
    edges.pop_back();
    text += "\n" + set.name + "\n" + describe_rules(set.rules) + wrapped(edges, "    ");
  }
  return text;
}

}  // namespace stickworth

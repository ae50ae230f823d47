#include "simulator/report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "simulator/json_text.h"
#include "simulator/shown_text.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

constexpr double kZ95 = 1.959964;
constexpr int kHistogramBins = 20;
constexpr int kBarWidth = 40;
constexpr std::array<int, 5> kPercentiles = {5, 25, 50, 75, 95};

std::string printf_text(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  // A value that rounds to nothing is shown as nothing, not as "-0.00".
  if (text[0] == '-' && std::strspn(text + 1, "0.%") == std::strlen(text + 1)) {
    return text + 1;
  }
  return text;
}

std::string money(double value) { return printf_text("%.2f", value); }
std::string dollars(double value) { return printf_text("%.0f", value); }
std::string percent(double share) { return printf_text("%.3f%%", 100 * share); }
std::string plain(double value) { return printf_text("%.10g", value); }

// A bin width of 1, 2 or 5 times a power of ten.
double nice_width(double span) {
  const double rough = std::max(span / kHistogramBins, 1.0);
  const double ten = std::pow(10.0, std::floor(std::log10(rough)));
  for (double step : {1.0, 2.0, 5.0, 10.0}) {
    if (step * ten >= rough) return step * ten;
  }
  return 10 * ten;
}

std::string stop_text(const std::optional<float>& stop) {
  return stop ? "$" + dollars(*stop) : std::string("none");
}

std::string pad(std::string text, std::size_t width, bool right = false) {
  if (text.size() >= width) return text;
  return right ? std::string(width - text.size(), ' ') + text
               : text + std::string(width - text.size(), ' ');
}

// lead, then the words, broken into lines of at most kReportWidth columns
// (a word longer than a line keeps its own); later lines start indented as
// far as the lead.
constexpr std::size_t kReportWidth = 80;
std::string wrapped(const std::string& lead, const std::vector<std::string>& words) {
  std::string out = lead;
  std::size_t column = lead.size();
  bool first = true;
  for (const std::string& word : words) {
    if (!first && column + 1 + word.size() > kReportWidth) {
      out += "\n" + std::string(lead.size(), ' ');
      column = lead.size();
      first = true;
    }
    if (!first) {
      out += ' ';
      ++column;
    }
    out += word;
    column += word.size();
    first = false;
  }
  return out + "\n";
}

// The words of a text, split at white space, each as a terminal may show
// it: a strategy's words may come from a shard file of anyone's making.
std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(printable(word));
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(printable(word));
  return words;
}

double dollars_of(std::int64_t cents) { return static_cast<double>(cents) / 100; }

// The final bankroll as the table held it, a float of dollars: the bins
// are worked out from it as they always were.
float bankroll_of(const AmountCount& c) { return static_cast<float>(dollars_of(c.cents)); }

// The amount of the visit at rank at (from 0) of the counts, ascending.
double amount_at(const FinalBankrolls& counts, std::int64_t at) {
  for (const AmountCount& c : counts) {
    if (at < c.visits) return bankroll_of(c);
    at -= c.visits;
  }
  return bankroll_of(counts.back());
}

// The half width of the 95% interval of a ratio y / x summed over visits,
// from the sums of x x, x y and y y a visit (in the units of x and y).
double ratio_half_width(Wide xx, Wide xy, Wide yy, double ratio, double visits, std::int64_t x) {
  const double spread = static_cast<double>(yy) - 2 * ratio * static_cast<double>(xy) +
                        ratio * ratio * static_cast<double>(xx);
  const double variance = visits > 1 ? std::max(spread, 0.0) / (visits - 1) : 0;
  return kZ95 * std::sqrt(variance * visits) / static_cast<double>(x);
}

std::string interval_text(const Interval& i, std::string (*shown)(double)) {
  return shown(i.low) + " to " + shown(i.high);
}

std::string dollar_amount(double value) { return "$" + money(value); }
std::string fine_dollars(double value) { return "$" + printf_text("%.4f", value); }
std::string fine_share(double share) { return printf_text("%.2f%%", 100 * share); }

// Letters and digits alone, lower case: two writings of one strategy agree.
std::string squeezed(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) {
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return out;
}

Interval around(double value, double half_width) {
  return {value - half_width, value + half_width};
}

// Wilson's score interval of a share of count in visits: it stays within 0
// and 1 and keeps its width at a share of none, as a risk of ruin may be.
Interval share_interval(std::int64_t count, double visits) {
  const double p = static_cast<double>(count) / visits;
  const double z2 = kZ95 * kZ95;
  const double scale = 1 + z2 / visits;
  const double centre = (p + z2 / (2 * visits)) / scale;
  const double half = kZ95 / scale * std::sqrt(p * (1 - p) / visits + z2 / (4 * visits * visits));
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string format_table(const RunResult& r, const RunFigures& f) {
  const RunSettings& set = r.settings;
  const long visits = set.visits;
  std::string out;
  out += wrapped("Strategy: ", words_of(set.strategy.text));
  if (squeezed(set.strategy.text) != squeezed(set.strategy.expanded)) {
    out += wrapped("  that is ", words_of(set.strategy.expanded));
  }
  out += std::to_string(visits) + " visits, " + std::to_string(r.totals.rolls) + " rolls (" +
         printf_text("%.1f", visits > 0 ? static_cast<double>(r.totals.rolls) / visits : 0) +
         " a visit), seed " + std::to_string(set.seed) + ", stickworth " + program_version() + "\n";
  out += "Bankroll $" + dollars(set.rules.bankroll) + ", at most " +
         std::to_string(set.rules.most_rolls) + " rolls a visit, stop-win " +
         stop_text(set.rules.stop_win) + ", stop-loss " + stop_text(set.rules.stop_loss) + "\n\n";
  // The money columns widen for the sums of a long run, so that a figure
  // never runs into the one before it.
  std::size_t wagered_width = 12;
  std::size_t net_width = 11;
  for (const KindFigures& k : f.kinds) {
    wagered_width = std::max(wagered_width, 1 + dollars(k.wagered).size());
    net_width = std::max(net_width, 1 + dollars(k.net).size());
  }
  out += pad("Bet", 14) + pad("Wagered", wagered_width, true) + pad("Net", net_width, true) +
         pad("Edge", 9, true) + "  " + pad("95% interval", 20) + pad("Exact", 10, true) + "\n";
  for (const KindFigures& k : f.kinds) {
    out += pad(kind_name(k.kind), 14) + pad(dollars(k.wagered), wagered_width, true) +
           pad(dollars(k.net), net_width, true) + pad(percent(k.edge), 9, true) + "  " +
           pad(percent(k.edge - k.half_width) + " to " + percent(k.edge + k.half_width), 20) +
           pad(percent(k.exact), 10, true) + "\n";
  }
  out +=
      "\nHouse edge: what the player loses per dollar wagered, each bet followed from\n"
      "its placing to its decision (a push counts as a dollar wagered and none lost;\n"
      "bets still riding when a visit ends are played off for this). The exact edge\n"
      "is worked out from this table's payouts and the chances of the dice. A die is\n"
      "cut from 2^24 values of the generator, so an exact edge can differ from the\n"
      "textbook fraction in the seventh decimal (place 6 0.0151513871, not 1/66).\n\n";
  out += "The strategy's loss, its bets followed to their decision as for the edges\n";
  out += wrapped("  a roll            ",
                 words_of(fine_dollars(f.loss_per_roll) + ", 95% interval " +
                          interval_text(f.loss_per_roll_interval, fine_dollars)));
  out +=
      wrapped("  a dollar wagered  ", words_of(percent(f.loss_per_dollar) + ", 95% interval " +
                                               interval_text(f.loss_per_dollar_interval, percent)));
  out += "\nVisits, with the bets still riding when a visit ends counted at their face\n";
  out += wrapped("  net a visit       ",
                 words_of("mean " + dollar_amount(f.mean_net) + ", 95% interval " +
                          interval_text(f.mean_net_interval, dollar_amount)));
  out += "                    standard deviation " + dollar_amount(f.net_deviation) + "\n";
  out += wrapped("  ended ahead       ", words_of(fine_share(f.ahead) + ", 95% interval " +
                                                  interval_text(f.ahead_interval, fine_share)));
  out += wrapped("  broke             ", words_of(fine_share(f.broke) + ", 95% interval " +
                                                  interval_text(f.broke_interval, fine_share)));
  out += wrapped("                    ",
                 words_of("(the risk of ruin within " + std::to_string(set.rules.most_rolls) +
                          " rolls: nothing on the table, and less in hand than the table's $" +
                          std::to_string(static_cast<int>(kHouseRules.table_minimum)) +
                          " minimum or than a bet the strategy asked for)"));
  out += "  at the stop-win   " + fine_share(f.stop_win) + "\n";
  out += "  at the stop-loss  " + fine_share(f.stop_loss) + "\n";
  out += "  out of rolls      " + fine_share(f.out_of_rolls) + "\n";
  if (set.strategy.script) out += "  the script left   " + fine_share(f.left) + "\n";
  std::vector<std::string> percentiles;
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    percentiles.push_back(std::to_string(kPercentiles[i]) + "%: $" + dollars(f.percentiles[i]) +
                          (i + 1 < kPercentiles.size() ? "," : ""));
  }
  out += wrapped("  final bankroll    ", percentiles);
  out += "\nFinal bankrolls\n";
  long most = 1;
  std::size_t from_width = 9;
  std::size_t below_width = 7;
  for (const HistogramBin& bin : f.histogram) {
    most = std::max(most, bin.visits);
    from_width = std::max(from_width, 1 + dollars(bin.from).size());
    below_width = std::max(below_width, dollars(bin.below).size());
  }
  for (const HistogramBin& bin : f.histogram) {
    const int bar =
        static_cast<int>(std::lround(static_cast<double>(bin.visits) * kBarWidth / most));
    out += pad("$" + dollars(bin.from), from_width, true) + " to $" +
           pad(dollars(bin.below), below_width) + " " + pad(std::string(bar, '#'), kBarWidth) +
           " " + std::to_string(bin.visits) + "\n";
  }
  return out;
}

// A CSV field on one line: white space, line ends included, folded to one
// space, quotes doubled, and every other control shown as the table shows
// it, since CSV has no way to write one that a terminal would not obey.
std::string csv_text(const std::string& text) {
  std::string out = "\"";
  for (const std::string& word : words_of(text)) {
    if (out.size() > 1) out += ' ';
    for (char c : word) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return out + "\"";
}

std::string format_csv(const RunResult& r, const RunFigures& f) {
  std::string out = "section,item,measure,value\n";
  auto row = [&](const std::string& section, const std::string& item, const std::string& measure,
                 const std::string& value) {
    out += section + "," + item + "," + measure + "," + value + "\n";
  };
  auto optional_money = [](const std::optional<float>& v) {
    return v ? money(*v) : std::string("none");
  };
  auto interval_rows = [&](const std::string& section, const std::string& item,
                           const std::string& measure, double value, const Interval& i) {
    row(section, item, measure, plain(value));
    row(section, item, measure + "_low", plain(i.low));
    row(section, item, measure + "_high", plain(i.high));
  };
  const RunSettings& set = r.settings;
  row("run", "program", "version", program_version());
  row("run", "strategy", "text", csv_text(set.strategy.text));
  row("run", "strategy", "expanded", csv_text(set.strategy.expanded));
  row("run", "all", "visits", std::to_string(set.visits));
  row("run", "all", "rolls", std::to_string(r.totals.rolls));
  row("run", "all", "seed", std::to_string(set.seed));
  row("run", "all", "bankroll", money(set.rules.bankroll));
  row("run", "all", "most_rolls", std::to_string(set.rules.most_rolls));
  row("run", "all", "stop_win", optional_money(set.rules.stop_win));
  row("run", "all", "stop_loss", optional_money(set.rules.stop_loss));
  for (const KindFigures& k : f.kinds) {
    const std::string name = kind_name(k.kind);
    row("bet", name, "wagered", money(k.wagered));
    row("bet", name, "net", money(k.net));
    row("bet", name, "edge", plain(k.edge));
    row("bet", name, "edge_low", plain(k.edge - k.half_width));
    row("bet", name, "edge_high", plain(k.edge + k.half_width));
    row("bet", name, "exact_edge", plain(k.exact));
  }
  interval_rows("strategy", "loss", "per_roll", f.loss_per_roll, f.loss_per_roll_interval);
  interval_rows("strategy", "loss", "per_dollar", f.loss_per_dollar, f.loss_per_dollar_interval);
  interval_rows("visits", "net", "mean", f.mean_net, f.mean_net_interval);
  row("visits", "net", "deviation", plain(f.net_deviation));
  interval_rows("visits", "share", "ahead", f.ahead, f.ahead_interval);
  interval_rows("visits", "share", "broke", f.broke, f.broke_interval);
  row("visits", "share", "stop_win", plain(f.stop_win));
  row("visits", "share", "stop_loss", plain(f.stop_loss));
  row("visits", "share", "out_of_rolls", plain(f.out_of_rolls));
  if (r.settings.strategy.script) row("visits", "share", "left", plain(f.left));
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    row("visits", "final_bankroll", "p" + std::to_string(kPercentiles[i]), money(f.percentiles[i]));
  }
  for (const HistogramBin& bin : f.histogram) {
    row("histogram", printf_text("%.0f", bin.from) + "-" + printf_text("%.0f", bin.below), "visits",
        std::to_string(bin.visits));
  }
  return out;
}

std::string format_json(const RunResult& r, const RunFigures& f) {
  const RunSettings& set = r.settings;
  auto optional_money = [](const std::optional<float>& v) {
    return v ? money(*v) : std::string("null");
  };
  auto with_interval = [](const std::string& name, double value, const Interval& i) {
    return "\"" + name + "\": " + plain(value) + ", \"" + name + "_low\": " + plain(i.low) +
           ", \"" + name + "_high\": " + plain(i.high);
  };
  std::string out = "{\n";
  out += "  \"version\": " + json_string(program_version()) + ",\n";
  out += "  \"strategy\": " + json_string(set.strategy.text) + ",\n";
  out += "  \"strategy_expanded\": " + json_string(set.strategy.expanded) + ",\n";
  out += "  \"visits\": " + std::to_string(set.visits) + ",\n";
  out += "  \"rolls\": " + std::to_string(r.totals.rolls) + ",\n";
  out += "  \"seed\": " + std::to_string(set.seed) + ",\n";
  out += "  \"bankroll\": " + money(set.rules.bankroll) + ",\n";
  out += "  \"most_rolls\": " + std::to_string(set.rules.most_rolls) + ",\n";
  out += "  \"stop_win\": " + optional_money(set.rules.stop_win) + ",\n";
  out += "  \"stop_loss\": " + optional_money(set.rules.stop_loss) + ",\n";
  out += "  \"bets\": [";
  for (std::size_t i = 0; i < f.kinds.size(); ++i) {
    const KindFigures& k = f.kinds[i];
    out += std::string(i == 0 ? "\n" : ",\n") + "    {\"bet\": " + json_string(kind_name(k.kind)) +
           ", \"wagered\": " + money(k.wagered) + ", \"net\": " + money(k.net) +
           ", \"edge\": " + plain(k.edge) + ", \"edge_low\": " + plain(k.edge - k.half_width) +
           ", \"edge_high\": " + plain(k.edge + k.half_width) +
           ", \"exact_edge\": " + plain(k.exact) + "}";
  }
  out += "\n  ],\n";
  out += "  \"loss\": {" + with_interval("per_roll", f.loss_per_roll, f.loss_per_roll_interval) +
         ", " + with_interval("per_dollar", f.loss_per_dollar, f.loss_per_dollar_interval) + "},\n";
  out += "  \"net\": {" + with_interval("mean", f.mean_net, f.mean_net_interval) +
         ", \"deviation\": " + plain(f.net_deviation) + "},\n";
  out += "  \"shares\": {" + with_interval("ahead", f.ahead, f.ahead_interval) + ", " +
         with_interval("broke", f.broke, f.broke_interval) +
         ", \"stop_win\": " + plain(f.stop_win) + ", \"stop_loss\": " + plain(f.stop_loss) +
         ", \"out_of_rolls\": " + plain(f.out_of_rolls) +
         (set.strategy.script ? ", \"left\": " + plain(f.left) : "") + "},\n";
  out += "  \"final_bankroll_percentiles\": {";
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    out += std::string(i == 0 ? "" : ", ") + "\"p" + std::to_string(kPercentiles[i]) +
           "\": " + money(f.percentiles[i]);
  }
  out += "},\n  \"histogram\": [";
  for (std::size_t i = 0; i < f.histogram.size(); ++i) {
    const HistogramBin& bin = f.histogram[i];
    out += std::string(i == 0 ? "" : ", ") + "{\"from\": " + plain(bin.from) +
           ", \"below\": " + plain(bin.below) + ", \"visits\": " + std::to_string(bin.visits) + "}";
  }
  out += "]\n}\n";
  return out;
}

}  // namespace

const char* program_version() { return STICKWORTH_VERSION; }

RunFigures figures_of(const RunResult& r) {
  RunFigures f;
  const RunTotals& totals = r.totals;
  const double visits = static_cast<double>(totals.visits);
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const KindTotals& t = totals.kinds[kind];
    if (t.wagered == 0) continue;
    KindFigures k;
    k.kind = static_cast<BetKind>(kind);
    k.wagered = dollars_of(t.wagered);
    k.decided = dollars_of(t.decided());
    k.net = dollars_of(t.net());
    if (t.decided() > 0) {
      // A ratio over visits, which are independent: its spread from the
      // spread of (lost - edge x decided) a visit, in cents.
      const double edge = -static_cast<double>(t.net()) / static_cast<double>(t.decided());
      k.edge = edge;
      k.half_width = ratio_half_width(t.xx, t.xy, t.yy, edge, visits, t.decided());
    }
    // The exact edge of a kind that spans numbers, weighted as the run bet them.
    double weight = 0;
    double weighted = 0;
    for (int box = 0; box < 6; ++box) {
      const int line = ledger_line(k.kind, box);
      const double decided = static_cast<double>(totals.lines[line].decided());
      weight += decided;
      weighted += decided * r.exact_edges[line];
    }
    k.exact = weight > 0 ? weighted / weight : r.exact_edges[ledger_line(k.kind)];
    f.kinds.push_back(k);
  }
  if (visits > 0) {
    const StrategyTotals& s = totals.strategy;
    std::int64_t decided = 0;
    std::int64_t lost = 0;
    for (const KindTotals& t : totals.kinds) {
      decided += t.decided();
      lost -= t.net();
    }
    const double lost_cents = static_cast<double>(lost);
    if (totals.rolls > 0) {
      const double per_roll = lost_cents / static_cast<double>(totals.rolls);
      f.loss_per_roll = per_roll / 100;
      f.loss_per_roll_interval =
          around(f.loss_per_roll,
                 ratio_half_width(s.rr, s.rl, s.ll, per_roll, visits, totals.rolls) / 100);
    }
    if (decided > 0) {
      f.loss_per_dollar = lost_cents / static_cast<double>(decided);
      f.loss_per_dollar_interval =
          around(f.loss_per_dollar,
                 ratio_half_width(s.dd, s.dl, s.ll, f.loss_per_dollar, visits, decided));
    }
    f.mean_net = dollars_of(s.net) / visits;
    const double spread = static_cast<double>(s.net_squared) -
                          static_cast<double>(s.net) * static_cast<double>(s.net) / visits;
    const double variance = visits > 1 ? spread / (visits - 1) : 0;
    f.net_deviation = std::sqrt(std::max(variance, 0.0)) / 100;
    f.mean_net_interval = around(f.mean_net, kZ95 * f.net_deviation / std::sqrt(visits));
    auto share = [&](std::int64_t count) { return static_cast<double>(count) / visits; };
    f.ahead = share(totals.ahead);
    f.ahead_interval = share_interval(totals.ahead, visits);
    f.broke = share(totals.ends[static_cast<int>(VisitEnd::kBroke)]);
    f.broke_interval = share_interval(totals.ends[static_cast<int>(VisitEnd::kBroke)], visits);
    f.stop_win = share(totals.ends[static_cast<int>(VisitEnd::kStopWin)]);
    f.stop_loss = share(totals.ends[static_cast<int>(VisitEnd::kStopLoss)]);
    f.out_of_rolls = share(totals.ends[static_cast<int>(VisitEnd::kOutOfRolls)]);
    f.left = share(totals.ends[static_cast<int>(VisitEnd::kLeft)]);
  }
  const FinalBankrolls& counts = totals.final_bankrolls;
  if (!counts.empty()) {
    std::int64_t counted = 0;
    for (const AmountCount& c : counts) counted += c.visits;
    for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
      // The nearest rank: the smallest value with at least p% at or below it.
      const double rank = std::ceil(kPercentiles[i] / 100.0 * static_cast<double>(counted));
      const auto at = static_cast<std::int64_t>(std::max(rank, 1.0)) - 1;
      f.percentiles[i] = amount_at(counts, at);
    }
    // The bins span the final bankrolls there are, not all from $0: a run
    // with a large bankroll would otherwise draw one bar among empty bins.
    const float lowest = bankroll_of(counts.front());
    const float highest = bankroll_of(counts.back());
    const double width = nice_width(highest - lowest);
    const double start = std::floor(lowest / width) * width;
    const int bins = static_cast<int>(std::floor((highest - start) / width)) + 1;
    for (int b = 0; b < bins; ++b) {
      f.histogram.push_back({start + b * width, start + (b + 1) * width, 0});
    }
    for (const AmountCount& c : counts) {
      const int b =
          std::clamp(static_cast<int>(std::floor((bankroll_of(c) - start) / width)), 0, bins - 1);
      f.histogram[static_cast<std::size_t>(b)].visits += c.visits;
    }
  }
  return f;
}

std::string format_report(const RunResult& result, ReportFormat format) {
  const RunFigures figures = figures_of(result);
  switch (format) {
    case ReportFormat::kCsv:
      return format_csv(result, figures);
    case ReportFormat::kJson:
      return format_json(result, figures);
    default:
      return format_table(result, figures);
  }
}

}  // namespace stickworth

#include "simulator/report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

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
std::string share_text(double share) { return printf_text("%.1f%%", 100 * share); }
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

std::vector<std::string> words_of(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (std::isspace(static_cast<unsigned char>(c))) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

std::string format_table(const RunResult& r, const RunFigures& f) {
  const RunSettings& set = r.settings;
  const long visits = set.visits;
  std::string out;
  out += wrapped("Strategy: ", words_of(set.strategy.text));
  out += std::to_string(visits) + " visits, " + std::to_string(r.totals.rolls) + " rolls (" +
         printf_text("%.1f", visits > 0 ? static_cast<double>(r.totals.rolls) / visits : 0) +
         " a visit), seed " + std::to_string(set.seed) + "\n";
  out += "Bankroll $" + dollars(set.rules.bankroll) + ", at most " +
         std::to_string(set.rules.most_rolls) + " rolls a visit, stop-win " +
         stop_text(set.rules.stop_win) + ", stop-loss " + stop_text(set.rules.stop_loss) + "\n\n";
  out += pad("Bet", 14) + pad("Wagered", 12, true) + pad("Net", 11, true) + pad("Edge", 9, true) +
         "  " + pad("95% interval", 20) + pad("Exact", 10, true) + "\n";
  for (const KindFigures& k : f.kinds) {
    out += pad(kind_name(k.kind), 14) + pad(dollars(k.wagered), 12, true) +
           pad(dollars(k.net), 11, true) + pad(percent(k.edge), 9, true) + "  " +
           pad(percent(k.edge - k.half_width) + " to " + percent(k.edge + k.half_width), 20) +
           pad(percent(k.exact), 10, true) + "\n";
  }
  out +=
      "\nHouse edge: what the player loses per dollar wagered, each bet followed from\n"
      "its placing to its decision (a push counts as a dollar wagered and none lost;\n"
      "bets still riding when a visit ends are played off for this). The exact edge\n"
      "is worked out from this table's payouts and the chances of the dice.\n\n";
  out += "Visits\n";
  out += "  net a visit       mean $" + money(f.mean_net) + ", standard deviation $" +
         money(f.net_deviation) + "\n";
  out += "  ended ahead       " + share_text(f.ahead) + "\n";
  out += "  broke             " + share_text(f.broke) + "\n";
  out += "  at the stop-win   " + share_text(f.stop_win) + "\n";
  out += "  at the stop-loss  " + share_text(f.stop_loss) + "\n";
  out += "  out of rolls      " + share_text(f.out_of_rolls) + "\n";
  if (set.strategy.script) out += "  the script left   " + share_text(f.left) + "\n";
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

std::string format_csv(const RunResult& r, const RunFigures& f) {
  std::string out = "section,item,measure,value\n";
  auto row = [&](const std::string& section, const std::string& item, const std::string& measure,
                 const std::string& value) {
    out += section + "," + item + "," + measure + "," + value + "\n";
  };
  const RunSettings& set = r.settings;
  row("run", "strategy", "text", "\"" + set.strategy.text + "\"");
  row("run", "all", "visits", std::to_string(set.visits));
  row("run", "all", "rolls", std::to_string(r.totals.rolls));
  row("run", "all", "seed", std::to_string(set.seed));
  row("run", "all", "bankroll", money(set.rules.bankroll));
  row("run", "all", "most_rolls", std::to_string(set.rules.most_rolls));
  for (const KindFigures& k : f.kinds) {
    const std::string name = kind_name(k.kind);
    row("bet", name, "wagered", money(k.wagered));
    row("bet", name, "net", money(k.net));
    row("bet", name, "edge", plain(k.edge));
    row("bet", name, "edge_low", plain(k.edge - k.half_width));
    row("bet", name, "edge_high", plain(k.edge + k.half_width));
    row("bet", name, "exact_edge", plain(k.exact));
  }
  row("visits", "net", "mean", plain(f.mean_net));
  row("visits", "net", "deviation", plain(f.net_deviation));
  row("visits", "share", "ahead", plain(f.ahead));
  row("visits", "share", "broke", plain(f.broke));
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

std::string json_text(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      out += printf_text("\\u%04x", static_cast<unsigned char>(c));
    } else {
      out += c;
    }
  }
  return out + "\"";
}

std::string format_json(const RunResult& r, const RunFigures& f) {
  const RunSettings& set = r.settings;
  auto optional_money = [](const std::optional<float>& v) {
    return v ? money(*v) : std::string("null");
  };
  std::string out = "{\n";
  out += "  \"strategy\": " + json_text(set.strategy.text) + ",\n";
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
    out += std::string(i == 0 ? "\n" : ",\n") + "    {\"bet\": " + json_text(kind_name(k.kind)) +
           ", \"wagered\": " + money(k.wagered) + ", \"net\": " + money(k.net) +
           ", \"edge\": " + plain(k.edge) + ", \"edge_low\": " + plain(k.edge - k.half_width) +
           ", \"edge_high\": " + plain(k.edge + k.half_width) +
           ", \"exact_edge\": " + plain(k.exact) + "}";
  }
  out += "\n  ],\n";
  out += "  \"net\": {\"mean\": " + plain(f.mean_net) +
         ", \"deviation\": " + plain(f.net_deviation) + "},\n";
  out += "  \"shares\": {\"ahead\": " + plain(f.ahead) + ", \"broke\": " + plain(f.broke) +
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

RunFigures figures_of(const RunResult& r) {
  RunFigures f;
  const double visits = static_cast<double>(r.settings.visits);
  for (int kind = 0; kind < kBetKinds; ++kind) {
    const KindTotals& t = r.totals.kinds[kind];
    if (t.wagered == 0) continue;
    KindFigures k;
    k.kind = static_cast<BetKind>(kind);
    k.wagered = t.wagered;
    k.decided = t.decided();
    k.net = t.net();
    if (k.decided > 0) {
      // A ratio over visits, which are independent: its spread from the
      // spread of (lost - edge x decided) a visit.
      k.edge = -k.net / k.decided;
      const double spread = t.yy - 2 * k.edge * t.xy + k.edge * k.edge * t.xx;
      const double variance = visits > 1 ? std::max(spread, 0.0) / (visits - 1) : 0;
      k.half_width = kZ95 * std::sqrt(variance * visits) / k.decided;
    }
    // The exact edge of a kind that spans numbers, weighted as the run bet them.
    double weight = 0;
    double weighted = 0;
    for (int box = 0; box < 6; ++box) {
      const int line = ledger_line(k.kind, box);
      const double decided = r.totals.lines[line].decided();
      weight += decided;
      weighted += decided * r.exact_edges[line];
    }
    k.exact = weight > 0 ? weighted / weight : r.exact_edges[ledger_line(k.kind)];
    f.kinds.push_back(k);
  }
  if (visits > 0) {
    f.mean_net = r.totals.net / visits;
    const double variance =
        visits > 1 ? (r.totals.net_squared - visits * f.mean_net * f.mean_net) / (visits - 1) : 0;
    f.net_deviation = std::sqrt(std::max(variance, 0.0));
    f.ahead = static_cast<double>(r.totals.ahead) / visits;
    f.broke = static_cast<double>(r.totals.ends[static_cast<int>(VisitEnd::kBroke)]) / visits;
    f.stop_win = static_cast<double>(r.totals.ends[static_cast<int>(VisitEnd::kStopWin)]) / visits;
    f.stop_loss =
        static_cast<double>(r.totals.ends[static_cast<int>(VisitEnd::kStopLoss)]) / visits;
    f.out_of_rolls =
        static_cast<double>(r.totals.ends[static_cast<int>(VisitEnd::kOutOfRolls)]) / visits;
    f.left = static_cast<double>(r.totals.ends[static_cast<int>(VisitEnd::kLeft)]) / visits;
  }
  std::vector<float> sorted = r.final_bankrolls;
  std::sort(sorted.begin(), sorted.end());
  if (!sorted.empty()) {
    for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
      // The nearest rank: the smallest value with at least p% at or below it.
      const double rank = std::ceil(kPercentiles[i] / 100.0 * static_cast<double>(sorted.size()));
      const std::size_t at = static_cast<std::size_t>(std::max(rank, 1.0)) - 1;
      f.percentiles[i] = sorted[std::min(at, sorted.size() - 1)];
    }
    // The bins span the final bankrolls there are, not all from $0: a run
    // with a large bankroll would otherwise draw one bar among empty bins.
    const double width = nice_width(sorted.back() - sorted.front());
    const double start = std::floor(sorted.front() / width) * width;
    const int bins = static_cast<int>(std::floor((sorted.back() - start) / width)) + 1;
    for (int b = 0; b < bins; ++b) {
      f.histogram.push_back({start + b * width, start + (b + 1) * width, 0});
    }
    for (float value : sorted) {
      const int b = std::clamp(static_cast<int>(std::floor((value - start) / width)), 0, bins - 1);
      ++f.histogram[static_cast<std::size_t>(b)].visits;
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

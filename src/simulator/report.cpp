#include "simulator/report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "simulator/json_text.h"
#include "simulator/shown_text.h"

namespace stickworth {

namespace {

constexpr double kZ95 = 1.959964;
constexpr int kHistogramBins = 20;
constexpr int kBarWidth = 40;
constexpr std::array<int, 5> kPercentiles = {5, 25, 50, 75, 95};

// The format must take exactly one double. Because the sign test looks at the finished text, it
// works for any number of decimals: -0.004 at two decimals comes out as "0.00", and "-0.000%"
// loses its sign too.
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
// Takes a share, not a percentage: 0.01414 is shown as 1.414%.
std::string percent(double share) { return printf_text("%.3f%%", 100 * share); }
// Used for figures another program will read, where ten significant digits matter more than
// aligned columns.
std::string plain(double value) { return printf_text("%.10g", value); }

// A bin width of 1, 2 or 5 times a power of ten.
double nice_width(double span) {
  // The floor of 1 keeps the logarithm defined when all the amounts are equal, and stops bins from
  // being narrower than a dollar. A span of 730 gives 36.5, so ten is 10 and the first step that
  // reaches it is 5, for a width of 50.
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
  // Text too long for its column is left whole, so a large number pushes the row out instead of
  // losing digits.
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
    // The 1 is the space that would go before the word. The first word of a line skips the test,
    // which is why an overlong word is printed and does not start new lines forever.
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
double amount_at(const AmountCounts& counts, std::int64_t at, bool as_table_held) {
  for (const AmountCount& c : counts) {
    if (at < c.visits) return as_table_held ? bankroll_of(c) : dollars_of(c.cents);
    at -= c.visits;
  }
  return as_table_held ? bankroll_of(counts.back()) : dollars_of(counts.back().cents);
}

// The 5th to 95th percentiles of the counts, by the nearest rank: the
// smallest amount with at least p% at or below it. as_table_held: a final
// bankroll, read as the table's float held it.
std::array<double, 5> percentiles_of(const AmountCounts& counts, bool as_table_held = false) {
  std::array<double, 5> out{};
  if (counts.empty()) return out;
  std::int64_t counted = 0;
  for (const AmountCount& c : counts) counted += c.visits;
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    const double rank = std::ceil(kPercentiles[i] / 100.0 * static_cast<double>(counted));
    const auto at = static_cast<std::int64_t>(std::max(rank, 1.0)) - 1;
    out[i] = amount_at(counts, at, as_table_held);
  }
  return out;
}

double mean_of(const AmountCounts& counts) {
  Wide sum = 0;
  std::int64_t counted = 0;
  for (const AmountCount& c : counts) {
    sum += Wide{c.cents} * c.visits;
    counted += c.visits;
  }
  return counted > 0 ? static_cast<double>(sum) / 100 / static_cast<double>(counted) : 0;
}

// The half width of the 95% interval of a ratio y / x summed over visits,
// from the sums of x x, x y and y y a visit (in the units of x and y).
double ratio_half_width(Wide xx, Wide xy, Wide yy, double ratio, double visits, std::int64_t x) {
  // This is the sum over visits of (y - ratio x) squared, multiplied out so that only the three
  // sums have to be kept. No mean is taken off, because those differences add up to zero when
  // ratio is the total of y over the total of x.
  const double spread = static_cast<double>(yy) - 2 * ratio * static_cast<double>(xy) +
                        ratio * ratio * static_cast<double>(xx);
  // Rounding can take a spread near zero slightly below it, and the square root would then fail. A
  // single visit shows no spread at all, so its width is 0.
  const double variance = visits > 1 ? std::max(spread, 0.0) / (visits - 1) : 0;
  // The total's deviation is divided by the total of x, so the result is in y per x. x must not be
  // zero; the callers test for that.
  return kZ95 * std::sqrt(variance * visits) / static_cast<double>(x);
}

// Callers pass the formatter they use for the value itself, so the value and both ends are rounded
// alike.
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
    // Only white space is dropped and case folded. Punctuation stays, so two texts that differ in
    // a sign still count as different.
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
  // visits must be above zero. A count of 0 in 100 visits gives a centre and a half width of about
  // 1.85% each, hence an interval from 0 to about 3.7%, where the plain normal formula would give
  // no width at all.
  const double p = static_cast<double>(count) / visits;
  const double z2 = kZ95 * kZ95;
  const double scale = 1 + z2 / visits;
  const double centre = (p + z2 / (2 * visits)) / scale;
  const double half = kZ95 / scale * std::sqrt(p * (1 - p) / visits + z2 / (4 * visits * visits));
  // The limits catch rounding that would put an end just outside 0 or 1.
  return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

std::string rolls_text(long visits, std::int64_t rolls) {
  return std::to_string(rolls) + " rolls (" +
         printf_text("%.1f", visits > 0 ? static_cast<double>(rolls) / visits : 0) + " a visit)";
}

std::string strategy_lines(const Strategy& strategy, const std::string& lead,
                           const std::string& that_is) {
  std::string out = wrapped(lead, words_of(strategy.text));
  if (squeezed(strategy.text) != squeezed(strategy.expanded)) {
    out += wrapped(that_is, words_of(strategy.expanded));
  }
  return out;
}

// A strategy's figures from its bet table on, as a run of it alone shows them.
// A bar of visits out of most, kBarWidth columns at the longest, padded to
// that width: in '#', or in eighths of a column in block characters.
std::string bar_text(std::int64_t visits, std::int64_t most, bool blocks) {
  if (!blocks) {
    const int bar = static_cast<int>(std::lround(static_cast<double>(visits) * kBarWidth / most));
    return pad(std::string(bar, '#'), kBarWidth);
  }
  static const char* const kEighths[] = {"",       "\u258f", "\u258e", "\u258d",
                                         "\u258c", "\u258b", "\u258a", "\u2589"};
  const auto eighths =
      static_cast<int>(std::lround(static_cast<double>(visits) * kBarWidth * 8 / most));
  std::string out;
  for (int i = 0; i < eighths / 8; ++i) out += "\u2588";
  out += kEighths[eighths % 8];
  const int columns = eighths / 8 + (eighths % 8 != 0 ? 1 : 0);
  return out + std::string(static_cast<std::size_t>(kBarWidth - columns), ' ');
}

// explained: with the paragraph that says what the edges are, which a
// report of several strategies gives once.
std::string table_body(const RunSettings& set, const RunFigures& f, bool script, bool blocks,
                       bool explained = true) {
  std::string out;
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
  if (explained) {
    out +=
        "\nHouse edge: what the player loses per dollar wagered, each bet followed from\n"
        "its placing to its decision (a push counts as a dollar wagered and none lost;\n"
        "bets still riding when a visit ends are played off for this). The exact edge\n"
        "is worked out from this table's payouts and the chances of the dice. A die is\n"
        "cut from 2^24 values of the generator, so an exact edge can differ from the\n"
        "textbook fraction in the seventh decimal (place 6 0.0151513871, not 1/66).\n\n";
  } else {
    out += "\n";
  }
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
                          " rolls: nothing on the table, and less in hand than the table's " +
                          money_text(set.table.rules.minimum) +
                          " minimum or than a bet the strategy asked for)"));
  out += "  at the stop-win   " + fine_share(f.stop_win) + "\n";
  out += "  at the stop-loss  " + fine_share(f.stop_loss) + "\n";
  out += "  out of rolls      " + fine_share(f.out_of_rolls) + "\n";
  if (script) out += "  the script left   " + fine_share(f.left) + "\n";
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
    out += pad("$" + dollars(bin.from), from_width, true) + " to $" +
           pad(dollars(bin.below), below_width) + " " + bar_text(bin.visits, most, blocks) + " " +
           std::to_string(bin.visits) + "\n";
  }
  return out;
}

std::string percentile_words(const std::array<double, 5>& values) {
  std::string out;
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    out += std::to_string(kPercentiles[i]) + "%: $" + dollars(values[i]) +
           (i + 1 < kPercentiles.size() ? ", " : "");
  }
  return out;
}

// The table the run was dealt at, when it is not the classic table, which
// goes unnamed as it always has.
std::string table_line(const RunSettings& set) {
  return set.table.rules == classic_rules() ? "" : "Table: " + set.table.name + "\n";
}

std::string format_single_table(const RunResult& r, const RunFigures& f, bool blocks) {
  const RunSettings& set = r.settings;
  const Strategy& strategy = set.strategies.front();
  std::string out = strategy_lines(strategy, "Strategy: ", "  that is ");
  out += table_line(set);
  out += std::to_string(set.visits) + " visits, " + rolls_text(set.visits, first_arm(r).rolls) +
         ", seed " + std::to_string(set.seed) + ", stickworth " + program_version() + "\n";
  out += "Bankroll $" + dollars(set.rules.bankroll) + ", at most " +
         std::to_string(set.rules.most_rolls) + " rolls a visit, stop-win " +
         stop_text(set.rules.stop_win) + ", stop-loss " + stop_text(set.rules.stop_loss) + "\n\n";
  return out + table_body(set, f, strategy.script != nullptr, blocks);
}

// What a comparison, checkpoints or trips add to a strategy's figures.
std::string table_more(const RunSettings& set, const RunFigures& f) {
  std::string out = "\nEach visit\n";
  out += wrapped("  largest drawdown  ", words_of("mean " + dollar_amount(f.mean_drawdown) + "; " +
                                                  percentile_words(f.drawdown_percentiles)));
  out += wrapped("  coin-in           ", words_of("mean " + dollar_amount(f.mean_coin_in) + "; " +
                                                  percentile_words(f.coin_in_percentiles)));
  if (!f.checkpoints.empty()) {
    out += "\nBankroll through the visit, percentiles\n";
    out += pad("  after roll", 14) + pad("5%", 10, true) + pad("25%", 10, true) +
           pad("50%", 10, true) + pad("75%", 10, true) + pad("95%", 10, true) + "\n";
    for (std::size_t c = 0; c < f.checkpoints.size(); ++c) {
      std::string line =
          pad("  " + std::to_string((c + 1) * static_cast<std::size_t>(set.checkpoint_every)), 14);
      for (double v : f.checkpoints[c]) line += pad("$" + dollars(v), 10, true);
      out += line + "\n";
    }
  }
  if (set.trip > 1) {
    out += "\nTrips of " + std::to_string(set.trip) + " visits, the bankroll carried over\n";
    out += wrapped("  net a trip        ",
                   words_of("mean " + dollar_amount(f.trip_mean_net) + ", 95% interval " +
                            interval_text(f.trip_mean_net_interval, dollar_amount) +
                            ", standard deviation " + dollar_amount(f.trip_net_deviation)));
    out += "  ended ahead       " + fine_share(f.trip_ahead) + "\n";
    out +=
        wrapped("  broke             ", words_of(fine_share(f.trip_broke) + ", 95% interval " +
                                                 interval_text(f.trip_broke_interval, fine_share)));
    out += wrapped("  final bankroll    ", words_of(percentile_words(f.trip_percentiles)));
  }
  return out;
}

std::string money_list(const std::vector<float>& amounts) {
  std::string out;
  for (std::size_t i = 0; i < amounts.size(); ++i) {
    out += (i == 0 ? "$" : ", $") + dollars(amounts[i]);
  }
  return out;
}

std::string format_compared_table(const RunResult& r, bool blocks) {
  const RunSettings& set = r.settings;
  const auto strategies = static_cast<int>(set.strategies.size());
  const std::vector<float> bankrolls = bankrolls_of(set);
  std::string out =
      strategies > 1 ? "Strategies, every visit played by each on the same dice\n" : "Strategy\n";
  for (int k = 0; k < strategies; ++k) {
    out += strategy_lines(set.strategies[static_cast<std::size_t>(k)],
                          "  " + strategy_name(k) + (k < 26 ? "   " : "  "), "      that is ");
  }
  out += table_line(set);
  out += std::to_string(set.visits) + " visits, seed " + std::to_string(set.seed) +
         ", stickworth " + program_version() + "\n";
  out +=
      wrapped(bankrolls.size() > 1 ? "Bankrolls " : "Bankroll ", words_of(money_list(bankrolls)));
  out += "At most " + std::to_string(set.rules.most_rolls) + " rolls a visit, stop-win " +
         stop_text(set.rules.stop_win) + ", stop-loss " + stop_text(set.rules.stop_loss) +
         (set.trip > 1 ? ", trips of " + std::to_string(set.trip) + " visits" : std::string()) +
         "\n";
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    for (int k = 0; k < strategies; ++k) {
      const RunTotals& totals =
          r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(k)];
      const RunFigures f = figures_of(totals, r.exact_edges);
      out += "\n== " + strategy_name(k) + " from $" + dollars(bankrolls[b]) + ": " +
             rolls_text(set.visits, totals.rolls) + "\n\n";
      out += table_body(set, f, set.strategies[static_cast<std::size_t>(k)].script != nullptr,
                        blocks, b == 0 && k == 0);
      out += table_more(set, f);
    }
  }
  float shown_bankroll = -1;
  for (const PairFigures& p : pair_figures(r)) {
    if (p.bankroll != shown_bankroll) {
      out += "\nCompared visit by visit on the same dice, from $" + dollars(p.bankroll) + "\n";
      shown_bankroll = p.bankroll;
    }
    const std::string a = strategy_name(p.first);
    const std::string b = strategy_name(p.second);
    out += "  " + a + " less " + b + "\n";
    out += wrapped("    net a visit       ",
                   words_of("mean " + dollar_amount(p.net) + ", 95% interval " +
                            interval_text(p.net_paired, dollar_amount) + "; run apart " +
                            interval_text(p.net_apart, dollar_amount)));
    out += wrapped("    a dollar wagered  ",
                   words_of(percent(p.loss_per_dollar) + " more lost, 95% interval " +
                            interval_text(p.loss_paired, percent) + "; run apart " +
                            interval_text(p.loss_apart, percent)));
    out += wrapped("    ended ahead       ",
                   words_of(a + " of " + b + " " + fine_share(p.first_ahead) + ", " + b + " of " +
                            a + " " + fine_share(p.second_ahead) + ", even " +
                            fine_share(1 - p.first_ahead - p.second_ahead)));
    if (p.visits_apart_per_paired > 0) {
      out += wrapped(
          "                      ",
          words_of("runs apart would need " + printf_text("%.1f", p.visits_apart_per_paired) +
                   " times the visits for as narrow an interval of the loss a dollar"));
    }
  }
  if (bankrolls.size() > 1) {
    out += "\nRisk of ruin within " + std::to_string(set.rules.most_rolls) + " rolls\n";
    std::string line = pad("  Bankroll", 12);
    for (int k = 0; k < strategies; ++k) line += pad(strategy_name(k), 10, true);
    out += line + "\n";
    for (std::size_t b = 0; b < bankrolls.size(); ++b) {
      line = pad("  $" + dollars(bankrolls[b]), 12);
      for (int k = 0; k < strategies; ++k) {
        const RunTotals& totals =
            r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(k)];
        line += pad(fine_share(figures_of(totals, r.exact_edges).broke), 10, true);
      }
      out += line + "\n";
    }
  }
  return out;
}

// A CSV field on one line: white space, line ends included, folded to one
// space, quotes doubled, and every other control shown as the table shows
// it, since CSV has no way to write one that a terminal would not obey.
std::string csv_text(const std::string& text) {
  std::string out = "\"";
  for (const std::string& word : words_of(text)) {
    // A length above 1 means a word already follows the opening quote, so the text never begins
    // with a space.
    if (out.size() > 1) out += ' ';
    for (char c : word) out += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return out + "\"";
}

using CsvRow = std::function<void(const std::string& section, const std::string& item,
                                  const std::string& measure, const std::string& value)>;

void csv_interval_rows(const CsvRow& row, const std::string& section, const std::string& item,
                       const std::string& measure, double value, const Interval& i) {
  row(section, item, measure, plain(value));
  row(section, item, measure + "_low", plain(i.low));
  row(section, item, measure + "_high", plain(i.high));
}

void csv_percentile_rows(const CsvRow& row, const std::string& section, const std::string& item,
                         const std::array<double, 5>& values) {
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    row(section, item, "p" + std::to_string(kPercentiles[i]), money(values[i]));
  }
}

// A strategy's figures from its bets on, as a run of it alone gives them.
void csv_arm_rows(const CsvRow& row, const RunFigures& f, bool script) {
  for (const KindFigures& k : f.kinds) {
    const std::string name = kind_name(k.kind);
    row("bet", name, "wagered", money(k.wagered));
    row("bet", name, "net", money(k.net));
    row("bet", name, "edge", plain(k.edge));
    row("bet", name, "edge_low", plain(k.edge - k.half_width));
    row("bet", name, "edge_high", plain(k.edge + k.half_width));
    row("bet", name, "exact_edge", plain(k.exact));
  }
  csv_interval_rows(row, "strategy", "loss", "per_roll", f.loss_per_roll, f.loss_per_roll_interval);
  csv_interval_rows(row, "strategy", "loss", "per_dollar", f.loss_per_dollar,
                    f.loss_per_dollar_interval);
  csv_interval_rows(row, "visits", "net", "mean", f.mean_net, f.mean_net_interval);
  row("visits", "net", "deviation", plain(f.net_deviation));
  csv_interval_rows(row, "visits", "share", "ahead", f.ahead, f.ahead_interval);
  csv_interval_rows(row, "visits", "share", "broke", f.broke, f.broke_interval);
  row("visits", "share", "stop_win", plain(f.stop_win));
  row("visits", "share", "stop_loss", plain(f.stop_loss));
  row("visits", "share", "out_of_rolls", plain(f.out_of_rolls));
  if (script) row("visits", "share", "left", plain(f.left));
  csv_percentile_rows(row, "visits", "final_bankroll", f.percentiles);
  for (const HistogramBin& bin : f.histogram) {
    row("histogram", printf_text("%.0f", bin.from) + "-" + printf_text("%.0f", bin.below), "visits",
        std::to_string(bin.visits));
  }
}

std::string csv_money(const std::optional<float>& v) { return v ? money(*v) : std::string("none"); }

std::string format_single_csv(const RunResult& r, const RunFigures& f) {
  std::string out = "section,item,measure,value\n";
  const CsvRow row = [&](const std::string& section, const std::string& item,
                         const std::string& measure, const std::string& value) {
    out += section + "," + item + "," + measure + "," + value + "\n";
  };
  const RunSettings& set = r.settings;
  const Strategy& strategy = set.strategies.front();
  row("run", "program", "version", program_version());
  row("run", "strategy", "text", csv_text(strategy.text));
  row("run", "strategy", "expanded", csv_text(strategy.expanded));
  if (set.table.rules != classic_rules()) row("run", "table", "name", csv_text(set.table.name));
  row("run", "all", "visits", std::to_string(set.visits));
  row("run", "all", "rolls", std::to_string(first_arm(r).rolls));
  row("run", "all", "seed", std::to_string(set.seed));
  row("run", "all", "bankroll", money(set.rules.bankroll));
  row("run", "all", "most_rolls", std::to_string(set.rules.most_rolls));
  row("run", "all", "stop_win", csv_money(set.rules.stop_win));
  row("run", "all", "stop_loss", csv_money(set.rules.stop_loss));
  csv_arm_rows(row, f, strategy.script != nullptr);
  return out;
}

// A run of several strategies, bankrolls, checkpoints or trips: each row
// says which strategy (A, B... or A-B for a pair) and bankroll it is of,
// empty for the run's own.
std::string format_compared_csv(const RunResult& r) {
  std::string out = "strategy,bankroll,section,item,measure,value\n";
  std::string who;
  const CsvRow row = [&](const std::string& section, const std::string& item,
                         const std::string& measure, const std::string& value) {
    out += who + section + "," + item + "," + measure + "," + value + "\n";
  };
  const RunSettings& set = r.settings;
  const auto strategies = static_cast<int>(set.strategies.size());
  const std::vector<float> bankrolls = bankrolls_of(set);
  who = ",,";
  row("run", "program", "version", program_version());
  if (set.table.rules != classic_rules()) row("run", "table", "name", csv_text(set.table.name));
  row("run", "all", "visits", std::to_string(set.visits));
  row("run", "all", "seed", std::to_string(set.seed));
  row("run", "all", "most_rolls", std::to_string(set.rules.most_rolls));
  row("run", "all", "stop_win", csv_money(set.rules.stop_win));
  row("run", "all", "stop_loss", csv_money(set.rules.stop_loss));
  row("run", "all", "trip_visits", std::to_string(std::max(1, set.trip)));
  row("run", "all", "checkpoint_rolls", std::to_string(set.checkpoint_every));
  for (float bankroll : bankrolls) row("run", "all", "bankroll", money(bankroll));
  for (int k = 0; k < strategies; ++k) {
    who = strategy_name(k) + ",,";
    row("run", "strategy", "text", csv_text(set.strategies[static_cast<std::size_t>(k)].text));
    row("run", "strategy", "expanded",
        csv_text(set.strategies[static_cast<std::size_t>(k)].expanded));
  }
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    for (int k = 0; k < strategies; ++k) {
      const RunTotals& totals =
          r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(k)];
      const RunFigures f = figures_of(totals, r.exact_edges);
      who = strategy_name(k) + "," + dollars(bankrolls[b]) + ",";
      row("run", "all", "rolls", std::to_string(totals.rolls));
      csv_arm_rows(row, f, set.strategies[static_cast<std::size_t>(k)].script != nullptr);
      row("visits", "drawdown", "mean", plain(f.mean_drawdown));
      csv_percentile_rows(row, "visits", "drawdown", f.drawdown_percentiles);
      row("visits", "coin_in", "mean", plain(f.mean_coin_in));
      csv_percentile_rows(row, "visits", "coin_in", f.coin_in_percentiles);
      for (std::size_t c = 0; c < f.checkpoints.size(); ++c) {
        csv_percentile_rows(
            row, "checkpoint",
            std::to_string((c + 1) * static_cast<std::size_t>(set.checkpoint_every)),
            f.checkpoints[c]);
      }
      if (set.trip > 1) {
        row("trips", "all", "trips", std::to_string(totals.trips.trips));
        csv_interval_rows(row, "trips", "net", "mean", f.trip_mean_net, f.trip_mean_net_interval);
        row("trips", "net", "deviation", plain(f.trip_net_deviation));
        row("trips", "share", "ahead", plain(f.trip_ahead));
        csv_interval_rows(row, "trips", "share", "broke", f.trip_broke, f.trip_broke_interval);
        csv_percentile_rows(row, "trips", "final_bankroll", f.trip_percentiles);
      }
    }
  }
  for (const PairFigures& p : pair_figures(r)) {
    who = strategy_name(p.first) + "-" + strategy_name(p.second) + "," + dollars(p.bankroll) + ",";
    csv_interval_rows(row, "pair", "net", "mean", p.net, p.net_paired);
    row("pair", "net", "mean_apart_low", plain(p.net_apart.low));
    row("pair", "net", "mean_apart_high", plain(p.net_apart.high));
    csv_interval_rows(row, "pair", "loss", "per_dollar", p.loss_per_dollar, p.loss_paired);
    row("pair", "loss", "per_dollar_apart_low", plain(p.loss_apart.low));
    row("pair", "loss", "per_dollar_apart_high", plain(p.loss_apart.high));
    row("pair", "loss", "visits_apart_per_paired", plain(p.visits_apart_per_paired));
    row("pair", "share", "first_ahead", plain(p.first_ahead));
    row("pair", "share", "second_ahead", plain(p.second_ahead));
  }
  return out;
}

std::string json_money(const std::optional<float>& v) {
  return v ? money(*v) : std::string("null");
}

std::string json_interval(const std::string& name, double value, const Interval& i) {
  return "\"" + name + "\": " + plain(value) + ", \"" + name + "_low\": " + plain(i.low) + ", \"" +
         name + "_high\": " + plain(i.high);
}

std::string json_percentiles(const std::array<double, 5>& values) {
  std::string out = "{";
  for (std::size_t i = 0; i < kPercentiles.size(); ++i) {
    out += std::string(i == 0 ? "" : ", ") + "\"p" + std::to_string(kPercentiles[i]) +
           "\": " + money(values[i]);
  }
  return out + "}";
}

// A strategy's figures from its bets on, each member on a line of its own
// after indent, as a run of it alone gives them; no comma after the last.
std::string json_arm_members(const RunFigures& f, bool script, const std::string& indent) {
  std::string out = indent + "\"bets\": [";
  for (std::size_t i = 0; i < f.kinds.size(); ++i) {
    const KindFigures& k = f.kinds[i];
    out += std::string(i == 0 ? "\n" : ",\n") + indent +
           "  {\"bet\": " + json_string(kind_name(k.kind)) + ", \"wagered\": " + money(k.wagered) +
           ", \"net\": " + money(k.net) + ", \"edge\": " + plain(k.edge) +
           ", \"edge_low\": " + plain(k.edge - k.half_width) +
           ", \"edge_high\": " + plain(k.edge + k.half_width) +
           ", \"exact_edge\": " + plain(k.exact) + "}";
  }
  out += "\n" + indent + "],\n";
  out += indent + "\"loss\": {" +
         json_interval("per_roll", f.loss_per_roll, f.loss_per_roll_interval) + ", " +
         json_interval("per_dollar", f.loss_per_dollar, f.loss_per_dollar_interval) + "},\n";
  out += indent + "\"net\": {" + json_interval("mean", f.mean_net, f.mean_net_interval) +
         ", \"deviation\": " + plain(f.net_deviation) + "},\n";
  out += indent + "\"shares\": {" + json_interval("ahead", f.ahead, f.ahead_interval) + ", " +
         json_interval("broke", f.broke, f.broke_interval) +
         ", \"stop_win\": " + plain(f.stop_win) + ", \"stop_loss\": " + plain(f.stop_loss) +
         ", \"out_of_rolls\": " + plain(f.out_of_rolls) +
         (script ? ", \"left\": " + plain(f.left) : "") + "},\n";
  out += indent + "\"final_bankroll_percentiles\": " + json_percentiles(f.percentiles) + ",\n";
  out += indent + "\"histogram\": [";
  for (std::size_t i = 0; i < f.histogram.size(); ++i) {
    const HistogramBin& bin = f.histogram[i];
    out += std::string(i == 0 ? "" : ", ") + "{\"from\": " + plain(bin.from) +
           ", \"below\": " + plain(bin.below) + ", \"visits\": " + std::to_string(bin.visits) + "}";
  }
  return out + "]";
}

std::string json_table(const RunSettings& set) {
  if (set.table.rules == classic_rules()) return "";
  return "  \"table\": " + json_string(set.table.name) + ",\n";
}

std::string format_single_json(const RunResult& r, const RunFigures& f) {
  const RunSettings& set = r.settings;
  const Strategy& strategy = set.strategies.front();
  std::string out = "{\n";
  out += "  \"version\": " + json_string(program_version()) + ",\n";
  out += "  \"strategy\": " + json_string(strategy.text) + ",\n";
  out += "  \"strategy_expanded\": " + json_string(strategy.expanded) + ",\n";
  out += json_table(set);
  out += "  \"visits\": " + std::to_string(set.visits) + ",\n";
  out += "  \"rolls\": " + std::to_string(first_arm(r).rolls) + ",\n";
  out += "  \"seed\": " + std::to_string(set.seed) + ",\n";
  out += "  \"bankroll\": " + money(set.rules.bankroll) + ",\n";
  out += "  \"most_rolls\": " + std::to_string(set.rules.most_rolls) + ",\n";
  out += "  \"stop_win\": " + json_money(set.rules.stop_win) + ",\n";
  out += "  \"stop_loss\": " + json_money(set.rules.stop_loss) + ",\n";
  return out + json_arm_members(f, strategy.script != nullptr, "  ") + "\n}\n";
}

std::string format_compared_json(const RunResult& r) {
  const RunSettings& set = r.settings;
  const auto strategies = static_cast<int>(set.strategies.size());
  const std::vector<float> bankrolls = bankrolls_of(set);
  std::string out = "{\n";
  out += "  \"version\": " + json_string(program_version()) + ",\n";
  out += json_table(set);
  out += "  \"visits\": " + std::to_string(set.visits) + ",\n";
  out += "  \"seed\": " + std::to_string(set.seed) + ",\n";
  out += "  \"most_rolls\": " + std::to_string(set.rules.most_rolls) + ",\n";
  out += "  \"stop_win\": " + json_money(set.rules.stop_win) + ",\n";
  out += "  \"stop_loss\": " + json_money(set.rules.stop_loss) + ",\n";
  out += "  \"trip_visits\": " + std::to_string(std::max(1, set.trip)) + ",\n";
  out += "  \"checkpoint_rolls\": " + std::to_string(set.checkpoint_every) + ",\n";
  out += "  \"bankrolls\": [";
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    out += (b == 0 ? "" : ", ") + money(bankrolls[b]);
  }
  out += "],\n  \"strategies\": [";
  for (int k = 0; k < strategies; ++k) {
    const Strategy& strategy = set.strategies[static_cast<std::size_t>(k)];
    out += std::string(k == 0 ? "\n" : ",\n") + "    {\"name\": " + json_string(strategy_name(k)) +
           ", \"strategy\": " + json_string(strategy.text) +
           ", \"strategy_expanded\": " + json_string(strategy.expanded) + "}";
  }
  out += "\n  ],\n  \"results\": [";
  bool first = true;
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    for (int k = 0; k < strategies; ++k) {
      const RunTotals& totals =
          r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(k)];
      const RunFigures f = figures_of(totals, r.exact_edges);
      const std::string in = "      ";
      out += std::string(first ? "\n" : ",\n") + "    {\n";
      first = false;
      out += in + "\"strategy\": " + json_string(strategy_name(k)) + ",\n";
      out += in + "\"bankroll\": " + money(bankrolls[b]) + ",\n";
      out += in + "\"rolls\": " + std::to_string(totals.rolls) + ",\n";
      out +=
          json_arm_members(f, set.strategies[static_cast<std::size_t>(k)].script != nullptr, in) +
          ",\n";
      out += in + "\"drawdown\": {\"mean\": " + plain(f.mean_drawdown) +
             ", \"percentiles\": " + json_percentiles(f.drawdown_percentiles) + "},\n";
      out += in + "\"coin_in\": {\"mean\": " + plain(f.mean_coin_in) +
             ", \"percentiles\": " + json_percentiles(f.coin_in_percentiles) + "},\n";
      out += in + "\"checkpoints\": [";
      for (std::size_t c = 0; c < f.checkpoints.size(); ++c) {
        out += std::string(c == 0 ? "" : ", ") + "{\"rolls\": " +
               std::to_string((c + 1) * static_cast<std::size_t>(set.checkpoint_every)) +
               ", \"percentiles\": " + json_percentiles(f.checkpoints[c]) + "}";
      }
      out += "],\n" + in + "\"trips\": ";
      if (set.trip > 1) {
        out += "{\"trips\": " + std::to_string(totals.trips.trips) + ", " +
               json_interval("mean_net", f.trip_mean_net, f.trip_mean_net_interval) +
               ", \"net_deviation\": " + plain(f.trip_net_deviation) +
               ", \"ahead\": " + plain(f.trip_ahead) + ", " +
               json_interval("broke", f.trip_broke, f.trip_broke_interval) +
               ", \"final_bankroll_percentiles\": " + json_percentiles(f.trip_percentiles) + "}";
      } else {
        out += "null";
      }
      out += "\n    }";
    }
  }
  out += "\n  ],\n  \"pairs\": [";
  first = true;
  for (const PairFigures& p : pair_figures(r)) {
    out += std::string(first ? "\n" : ",\n") +
           "    {\"first\": " + json_string(strategy_name(p.first)) +
           ", \"second\": " + json_string(strategy_name(p.second)) +
           ", \"bankroll\": " + money(p.bankroll) + ", " +
           json_interval("net_mean", p.net, p.net_paired) +
           ", \"net_mean_apart_low\": " + plain(p.net_apart.low) +
           ", \"net_mean_apart_high\": " + plain(p.net_apart.high) + ", " +
           json_interval("loss_per_dollar", p.loss_per_dollar, p.loss_paired) +
           ", \"loss_per_dollar_apart_low\": " + plain(p.loss_apart.low) +
           ", \"loss_per_dollar_apart_high\": " + plain(p.loss_apart.high) +
           ", \"visits_apart_per_paired\": " + plain(p.visits_apart_per_paired) +
           ", \"first_ahead\": " + plain(p.first_ahead) +
           ", \"second_ahead\": " + plain(p.second_ahead) + "}";
    first = false;
  }
  return out + (first ? "" : "\n  ") + "]\n}\n";
}

}  // namespace

const char* program_version() { return STICKWORTH_VERSION; }

RunFigures figures_of(const RunTotals& totals, const std::array<double, kLedgerLines>& exact) {
  RunFigures f;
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
    for (int box = 0; box < boxes_of(k.kind); ++box) {
      const int line = ledger_line(k.kind, box);
      const double decided = static_cast<double>(totals.lines[line].decided());
      weight += decided;
      weighted += decided * exact[line];
    }
    k.exact = weight > 0 ? weighted / weight : exact[ledger_line(k.kind)];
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
    f.percentiles = percentiles_of(counts, true);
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
  f.mean_drawdown = mean_of(totals.drawdowns);
  f.drawdown_percentiles = percentiles_of(totals.drawdowns);
  f.mean_coin_in = mean_of(totals.coin_in);
  f.coin_in_percentiles = percentiles_of(totals.coin_in);
  for (const AmountCounts& c : totals.checkpoints) f.checkpoints.push_back(percentiles_of(c));
  const TripTotals& trips = totals.trips;
  if (trips.trips > 0) {
    const auto count = static_cast<double>(trips.trips);
    f.trip_mean_net = dollars_of(trips.net) / count;
    const double spread = static_cast<double>(trips.net_squared) -
                          static_cast<double>(trips.net) * static_cast<double>(trips.net) / count;
    f.trip_net_deviation = std::sqrt(std::max(count > 1 ? spread / (count - 1) : 0, 0.0)) / 100;
    f.trip_mean_net_interval =
        around(f.trip_mean_net, kZ95 * f.trip_net_deviation / std::sqrt(count));
    f.trip_ahead = static_cast<double>(trips.ahead) / count;
    f.trip_broke = static_cast<double>(trips.broke) / count;
    f.trip_broke_interval = share_interval(trips.broke, count);
    f.trip_percentiles = percentiles_of(trips.final_bankrolls);
  }
  return f;
}

RunFigures figures_of(const RunResult& r) { return figures_of(first_arm(r), r.exact_edges); }

bool single_run(const RunSettings& settings) {
  return settings.strategies.size() == 1 && bankrolls_of(settings).size() == 1 &&
         settings.checkpoint_every == 0 && settings.trip <= 1;
}

std::string strategy_name(int strategy) {
  if (strategy < 26) return std::string(1, static_cast<char>('A' + strategy));
  return "S" + std::to_string(strategy + 1);
}

std::vector<PairFigures> pair_figures(const RunResult& r) {
  std::vector<PairFigures> out;
  const int strategies = static_cast<int>(r.settings.strategies.size());
  const int pairs = pair_count(strategies);
  const std::vector<float> bankrolls = bankrolls_of(r.settings);
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    for (int p = 0; p < pairs; ++p) {
      const std::array<int, 2> which = pair_strategies(p, strategies);
      const RunTotals& a =
          r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(which[0])];
      const RunTotals& o =
          r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(which[1])];
      const PairTotals& t =
          r.pairs[b * static_cast<std::size_t>(pairs) + static_cast<std::size_t>(p)];
      const RunFigures fa = figures_of(a, r.exact_edges);
      const RunFigures fo = figures_of(o, r.exact_edges);
      PairFigures f;
      f.first = which[0];
      f.second = which[1];
      f.bankroll = bankrolls[b];
      const auto visits = static_cast<double>(a.visits);
      if (visits > 0) {
        f.net = dollars_of(t.net) / visits;
        const double spread = static_cast<double>(t.net_squared) -
                              static_cast<double>(t.net) * static_cast<double>(t.net) / visits;
        const double deviation =
            std::sqrt(std::max(visits > 1 ? spread / (visits - 1) : 0, 0.0)) / 100;
        f.net_paired = around(f.net, kZ95 * deviation / std::sqrt(visits));
        f.first_ahead = static_cast<double>(t.first_ahead) / visits;
        f.second_ahead = static_cast<double>(t.second_ahead) / visits;
      }
      auto half = [](const Interval& i) { return (i.high - i.low) / 2; };
      f.net_apart =
          around(f.net, std::hypot(half(fa.mean_net_interval), half(fo.mean_net_interval)));
      f.loss_per_dollar = fa.loss_per_dollar - fo.loss_per_dollar;
      f.loss_apart = around(f.loss_per_dollar, std::hypot(half(fa.loss_per_dollar_interval),
                                                          half(fo.loss_per_dollar_interval)));
      std::int64_t decided[2] = {0, 0};
      for (int kind = 0; kind < kBetKinds; ++kind) {
        decided[0] += a.kinds[kind].decided();
        decided[1] += o.kinds[kind].decided();
      }
      if (decided[0] > 0 && decided[1] > 0 && visits > 1) {
        // Per visit, the difference's share is z = x dl + (x - y) l - x r dd
        // - (x r - y s) d, with x and y one over each one's cents decided, r
        // and s their losses a dollar, and dl, dd, l and d as PairTotals has
        // them: its sum of squares from the sums of the products.
        const double x = 1 / static_cast<double>(decided[0]);
        const double y = 1 / static_cast<double>(decided[1]);
        const std::array<double, 4> c = {x, x - y, -x * fa.loss_per_dollar,
                                         -(x * fa.loss_per_dollar - y * fo.loss_per_dollar)};
        const StrategyTotals& own = o.strategy;
        auto d = [](Wide v) { return static_cast<double>(v); };
        // The products of (dl, l, dd, d), in that order.
        const std::array<std::array<double, 4>, 4> m = {{
            {d(t.dl_dl), d(t.dl_l), d(t.dl_dd), d(t.dl_d)},
            {d(t.dl_l), d(own.ll), d(t.dd_l), d(own.dl)},
            {d(t.dl_dd), d(t.dd_l), d(t.dd_dd), d(t.dd_d)},
            {d(t.dl_d), d(own.dl), d(t.dd_d), d(own.dd)},
        }};
        double squares = 0;
        for (std::size_t i = 0; i < 4; ++i) {
          for (std::size_t j = 0; j < 4; ++j) squares += c[i] * c[j] * m[i][j];
        }
        f.loss_paired = around(f.loss_per_dollar,
                               kZ95 * std::sqrt(std::max(squares, 0.0) * visits / (visits - 1)));
      } else {
        f.loss_paired = around(f.loss_per_dollar, 0);
      }
      const double paired = half(f.loss_paired);
      if (paired > 0) f.visits_apart_per_paired = std::pow(half(f.loss_apart) / paired, 2);
      out.push_back(f);
    }
  }
  return out;
}

std::string format_report(const RunResult& result, ReportFormat format, bool block_bars) {
  if (!single_run(result.settings)) {
    switch (format) {
      case ReportFormat::kCsv:
        return format_compared_csv(result);
      case ReportFormat::kJson:
        return format_compared_json(result);
      default:
        return format_compared_table(result, block_bars);
    }
  }
  const RunFigures figures = figures_of(result);
  switch (format) {
    case ReportFormat::kCsv:
      return format_single_csv(result, figures);
    case ReportFormat::kJson:
      return format_single_json(result, figures);
    default:
      return format_single_table(result, figures, block_bars);
  }
}

}  // namespace stickworth

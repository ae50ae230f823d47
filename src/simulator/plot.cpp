/*
 * Draws the results of a run in two forms: an SVG page, and rows of block characters for a
 * terminal. plot_svg stacks a legend, a fan chart of bankrolls, a histogram of final bankrolls and
 * a chart of the risk of ruin. For each chart it first settles the value range of a Panel, then
 * calls axes(), then draws the series through the same Panel, so the range must be final before
 * anything is drawn. A strategy's index k picks its colour, dashes, mark and name throughout,
 * which ties the charts to the legend.
 */
#include "simulator/plot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simulator/report.h"

namespace stickworth {

namespace {

// All in SVG units. The margins leave each panel a frame of 780 by 220, with room for the title
// above, the tick labels at the left and the axis label below.
constexpr int kWidth = 900;
constexpr int kPanelHeight = 330;
constexpr int kLeft = 90, kRight = 30, kTop = 50, kBottom = 60;
// Colours of different lightness, so that grey print keeps them apart too.
constexpr const char* kColours[] = {"#1f4e99", "#d9730d", "#2a8a3e", "#a8327d",
                                    "#6b4a2b", "#7f7f7f", "#000000", "#9ab7e0"};
constexpr const char* kDashes[] = {"", "8 4", "2 3", "10 3 2 3", "4 4", "1 6", "12 6", "6 2"};
// Must match the length of both tables above. Indexes are taken modulo this, so a ninth strategy
// looks like the first.
constexpr int kStyles = 8;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Makes text fit for both element content and quoted attributes. The cast in the default case
// matters: where char is signed, the bytes of UTF-8 characters would be negative and get dropped.
std::string escaped(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      default:
        // Control characters have no place in XML 1.0.
        if (static_cast<unsigned char>(c) >= 0x20 || c == '\t') out += c;
    }
  }
  return out;
}

std::string dollars_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "$%.0f", value);
  return text;
}

// Ticks of 1, 2 or 5 times a power of ten, about five over low to high.
std::vector<double> ticks(double low, double high) {
  // Keeps log10 away from zero when low and high are equal.
  const double span = std::max(high - low, 1e-9);
  const double rough = span / 5;
  const double ten = std::pow(10.0, std::floor(std::log10(rough)));
  // Used when even 5 times the power is too small. For 0 to 780 rough is 156 and the step 200; for
  // 0 to 350 rough is 70, 50 falls short and the step is 100.
  double step = 10 * ten;
  for (double m : {1.0, 2.0, 5.0}) {
    if (m * ten >= rough) {
      step = m * ten;
      break;
    }
  }
  std::vector<double> out;
  // Starts at the first multiple of step inside the range. The tiny slack keeps a tick that lands
  // on high from being lost to rounding in the repeated sum.
  for (double t = std::ceil(low / step) * step; t <= high + step * 1e-9; t += step)
    out.push_back(t);
  return out;
}

// One panel: its frame in the SVG's coordinates and its scales.
struct Panel {
  double top = 0;
  double x_low = 0, x_high = 1, y_low = 0, y_high = 1;
  // Maps x_low to 90 and x_high to 870. The two must differ, or this divides by zero; the same
  // goes for the y range.
  double x(double value) const {
    return kLeft + (value - x_low) / (x_high - x_low) * (kWidth - kLeft - kRight);
  }
  // SVG's y grows downwards, so larger values are subtracted: y_low lies at top + 270 and y_high
  // at top + 50.
  double y(double value) const {
    return top + kPanelHeight - kBottom -
           (value - y_low) / (y_high - y_low) * (kPanelHeight - kTop - kBottom);
  }
};

// x_text and y_text turn a tick's value into its label. When x_ticks is given it replaces the
// computed ticks, which lets the ruin chart label the very bankrolls that were run.
std::string axes(const Panel& p, const std::string& title, const std::string& x_label,
                 const std::string& y_label, std::string (*x_text)(double),
                 std::string (*y_text)(double), const std::vector<double>& x_ticks = {}) {
  std::string out = "<g class=\"axes\" font-family=\"sans-serif\" font-size=\"12\">\n";
  out += "<text x=\"" + number(kWidth / 2.0) + "\" y=\"" + number(p.top + 25) +
         "\" text-anchor=\"middle\" font-size=\"16\">" + escaped(title) + "</text>\n";
  const double left = p.x(p.x_low), right = p.x(p.x_high);
  const double bottom = p.y(p.y_low), top = p.y(p.y_high);
  out += "<rect x=\"" + number(left) + "\" y=\"" + number(top) + "\" width=\"" +
         number(right - left) + "\" height=\"" + number(bottom - top) +
         "\" fill=\"none\" stroke=\"#000\"/>\n";
  for (double t : x_ticks.empty() ? ticks(p.x_low, p.x_high) : x_ticks) {
    out += "<line x1=\"" + number(p.x(t)) + "\" y1=\"" + number(bottom) + "\" x2=\"" +
           number(p.x(t)) + "\" y2=\"" + number(bottom + 5) + "\" stroke=\"#000\"/>\n";
    out += "<text x=\"" + number(p.x(t)) + "\" y=\"" + number(bottom + 18) +
           "\" text-anchor=\"middle\">" + escaped(x_text(t)) + "</text>\n";
  }
  // These lines cross the whole frame as a grid. The series are written after the axes and so are
  // painted over them.
  for (double t : ticks(p.y_low, p.y_high)) {
    out += "<line x1=\"" + number(left - 5) + "\" y1=\"" + number(p.y(t)) + "\" x2=\"" +
           number(right) + "\" y2=\"" + number(p.y(t)) + "\" stroke=\"#ddd\"/>\n";
    out += "<text x=\"" + number(left - 8) + "\" y=\"" + number(p.y(t) + 4) +
           "\" text-anchor=\"end\">" + escaped(y_text(t)) + "</text>\n";
  }
  out += "<text x=\"" + number((left + right) / 2) + "\" y=\"" + number(bottom + 40) +
         "\" text-anchor=\"middle\">" + escaped(x_label) + "</text>\n";
  // Moves the origin to the label's place before turning it, so the text rotates about its own
  // middle and reads upwards.
  out += "<text transform=\"translate(" + number(22) + " " + number((top + bottom) / 2) +
         ") rotate(-90)\" text-anchor=\"middle\">" + escaped(y_label) + "</text>\n";
  return out + "</g>\n";
}

// Cuts the point and the single decimal that number() writes: 250.0 becomes 250.
std::string rolls_text(double value) { return number(value).substr(0, number(value).size() - 2); }
// Takes a fraction, not a percentage: 0.25 gives 25%.
std::string share_text(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.0f%%", 100 * value);
  return text;
}

std::string style(int k, double width) {
  std::string out = "stroke=\"" + std::string(kColours[k % kStyles]) + "\" stroke-width=\"" +
                    number(width) + "\" fill=\"none\"";
  // Without the attribute SVG draws a solid line.
  if (*kDashes[k % kStyles] != '\0')
    out += " stroke-dasharray=\"" + std::string(kDashes[k % kStyles]) + "\"";
  return out;
}

// A mark of strategy k at x, y: a circle, a square, a triangle, a diamond...
std::string mark(int k, double x, double y) {
  const std::string colour = kColours[k % kStyles];
  // Shapes repeat every four strategies but colours every eight, so 0 and 4 are both circles in
  // different colours.
  switch (k % 4) {
    case 0:
      return "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"4\" fill=\"" + colour +
             "\"/>\n";
    case 1:
      return "<rect x=\"" + number(x - 4) + "\" y=\"" + number(y - 4) +
             "\" width=\"8\" height=\"8\" fill=\"" + colour + "\"/>\n";
    case 2:
      return "<path d=\"M" + number(x) + " " + number(y - 5) + " L" + number(x + 5) + " " +
             number(y + 4) + " L" + number(x - 5) + " " + number(y + 4) + " Z\" fill=\"" + colour +
             "\"/>\n";
    default:
      return "<path d=\"M" + number(x) + " " + number(y - 5) + " L" + number(x + 5) + " " +
             number(y) + " L" + number(x) + " " + number(y + 5) + " L" + number(x - 5) + " " +
             number(y) + " Z\" fill=\"" + colour + "\"/>\n";
  }
}

std::string legend(const RunSettings& set, double top) {
  std::string out = "<g class=\"legend\" font-family=\"sans-serif\" font-size=\"12\">\n";
  double y = top;
  for (std::size_t k = 0; k < set.strategies.size(); ++k) {
    const int i = static_cast<int>(k);
    out += "<line x1=\"" + number(kLeft + 10) + "\" y1=\"" + number(y) + "\" x2=\"" +
           number(kLeft + 50) + "\" y2=\"" + number(y) + "\" " + style(i, 2.5) + "/>\n";
    out += mark(i, kLeft + 30, y);
    std::string text = strategy_name(i) + ": " + set.strategies[k].text;
    if (text.size() > 110) text = text.substr(0, 107) + "...";
    out += "<text x=\"" + number(kLeft + 60) + "\" y=\"" + number(y + 4) + "\">" + escaped(text) +
           "</text>\n";
    // The row height; plot_svg counts on the same 18 when it leaves room for the legend.
    y += 18;
  }
  return out + "</g>\n";
}

double dollars_at(const AmountCount& c) { return static_cast<double>(c.cents) / 100; }

}  // namespace

// Needs at least one bankroll, and an arm for each pair of bankroll and strategy. Arms go bankroll
// by bankroll with the strategies inside: with 3 strategies, arm 5 is the second bankroll's third
// strategy.
std::string plot_svg(const RunResult& r) {
  const RunSettings& set = r.settings;
  const auto strategies = static_cast<int>(set.strategies.size());
  const std::vector<float> bankrolls = bankrolls_of(set);
  // Two strategies give a legend of 56 and a page of 3 * 330 + 56 + 20 = 1066; the first panel
  // then starts at 66.
  const double legend_height = 18.0 * strategies + 20;
  const double height = 3 * kPanelHeight + legend_height + 20;
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(kWidth) +
         "\" height=\"" + number(height) + "\" viewBox=\"0 0 " + std::to_string(kWidth) + " " +
         number(height) + "\">\n";
  out += "<title>stickworth " + escaped(program_version()) + ": " + std::to_string(set.visits) +
         " visits, seed " + std::to_string(set.seed) + "</title>\n";
  out += "<rect width=\"100%\" height=\"100%\" fill=\"#fff\"/>\n";
  out += legend(set, 20);
  const double first_top = legend_height + 10;

  // The fan chart, from the first bankroll.
  Panel fan{first_top};
  fan.x_high = set.rules.most_rolls;
  // Every curve starts at this bankroll, so the range has to include it even when the checkpoints
  // all lie to one side.
  double low = bankrolls[0], high = bankrolls[0];
  std::vector<RunFigures> figures;
  for (int k = 0; k < strategies; ++k) {
    // The first arms, one a strategy, are those of the first bankroll.
    figures.push_back(figures_of(r.arms[static_cast<std::size_t>(k)], r.exact_edges));
    for (const auto& p : figures.back().checkpoints) {
      // Each checkpoint holds five amounts in rising order: the outer band uses 0 and 4, the inner
      // one 1 and 3, and the median is 2.
      low = std::min(low, p.front());
      high = std::max(high, p.back());
    }
  }
  // A margin of 5% on each side, but never below zero dollars. The extra dollar above keeps the
  // scale from having no height when all amounts are equal.
  fan.y_low = std::max(0.0, low - 0.05 * (high - low));
  fan.y_high = high + 0.05 * (high - low) + 1;
  out += axes(fan,
              "The bankroll through a visit, from " + dollars_text(bankrolls[0]) +
                  ": median, 25-75% and 5-95% of the visits",
              "rolls", "bankroll (dollars)", rolls_text, dollars_text);
  for (int k = 0; k < strategies; ++k) {
    const auto& points = figures[static_cast<std::size_t>(k)].checkpoints;
    if (points.empty()) continue;
    // Traces a closed shape: from the start along the upper amounts to the right, then back along
    // the lower ones to the left.
    auto band = [&](std::size_t lower, std::size_t upper, const char* opacity) {
      std::string d = "M" + number(fan.x(0)) + " " + number(fan.y(bankrolls[0]));
      for (std::size_t c = 0; c < points.size(); ++c) {
        // Checkpoint c is taken after (c + 1) * checkpoint_every rolls, so with one every 50 the
        // first stands at 50 and the start has a point of its own at 0.
        d += " L" + number(fan.x(static_cast<double>((c + 1) * set.checkpoint_every))) + " " +
             number(fan.y(points[c][upper]));
      }
      // The test comes before the decrement, so the unsigned index reaches 0 and stops without
      // wrapping.
      for (std::size_t c = points.size(); c-- > 0;) {
        d += " L" + number(fan.x(static_cast<double>((c + 1) * set.checkpoint_every))) + " " +
             number(fan.y(points[c][lower]));
      }
      return "<path d=\"" + d + " Z\" fill=\"" + kColours[k % kStyles] + "\" fill-opacity=\"" +
             opacity + "\" stroke=\"none\"/>\n";
    };
    out += "<g class=\"series\" data-strategy=\"" + strategy_name(k) + "\">\n";
    // Painted from back to front: the wide faint band, the narrower one over it, and the median
    // line last.
    out += band(0, 4, "0.12");
    out += band(1, 3, "0.25");
    std::string d = "M" + number(fan.x(0)) + " " + number(fan.y(bankrolls[0]));
    for (std::size_t c = 0; c < points.size(); ++c) {
      d += " L" + number(fan.x(static_cast<double>((c + 1) * set.checkpoint_every))) + " " +
           number(fan.y(points[c][2]));
    }
    out += "<path d=\"" + d + "\" " + style(k, 2.5) + "/>\n</g>\n";
  }

  // The histogram of final bankrolls, the same bins for every strategy.
  Panel histogram{first_top + kPanelHeight};
  double lowest = bankrolls[0], highest = bankrolls[0];
  for (int k = 0; k < strategies; ++k) {
    const AmountCounts& counts = r.arms[static_cast<std::size_t>(k)].final_bankrolls;
    if (counts.empty()) continue;
    // Relies on the counts being sorted by amount, with the smallest first.
    lowest = std::min(lowest, dollars_at(counts.front()));
    highest = std::max(highest, dollars_at(counts.back()));
  }
  constexpr int kBins = 30;
  // At least a dollar a bin, so the division below never meets zero when all visits end alike. A
  // range of 0 to 600 gives bins of 20 dollars.
  const double width = std::max((highest - lowest) / kBins, 1.0);
  std::vector<std::vector<double>> shares(static_cast<std::size_t>(strategies),
                                          std::vector<double>(kBins, 0));
  // A floor for the scale, so that y_high stays above zero even without any counts.
  double tallest = 0.01;
  for (int k = 0; k < strategies; ++k) {
    const RunTotals& totals = r.arms[static_cast<std::size_t>(k)];
    for (const AmountCount& c : totals.final_bankrolls) {
      // The highest amount would fall just past the last bin: with bins of 20 from 0, 600 gives
      // 30, and the clamp puts it in bin 29.
      const int bin = std::clamp(static_cast<int>((dollars_at(c) - lowest) / width), 0, kBins - 1);
      // Shares rather than counts. Several amounts may fall into one bin, hence the sum, and the
      // divisor is at least 1 in case no visits were made.
      shares[static_cast<std::size_t>(k)][static_cast<std::size_t>(bin)] +=
          static_cast<double>(c.visits) /
          static_cast<double>(std::max<std::int64_t>(totals.visits, 1));
    }
    for (double s : shares[static_cast<std::size_t>(k)]) tallest = std::max(tallest, s);
  }
  histogram.x_low = lowest;
  histogram.x_high = lowest + kBins * width;
  histogram.y_high = tallest * 1.05;
  out += axes(histogram, "Final bankrolls, from " + dollars_text(bankrolls[0]),
              "final bankroll (dollars)", "share of the visits", dollars_text, share_text);
  for (int k = 0; k < strategies; ++k) {
    out += "<g class=\"series\" data-strategy=\"" + strategy_name(k) + "\">\n";
    // Each strategy an outline of steps over the bins, so that none hides another.
    std::string d = "M" + number(histogram.x(lowest)) + " " + number(histogram.y(0));
    // Two points a bin, its left and right edge at the same height. Neighbouring bins share an x,
    // so the line between them is the upright side of a step.
    for (int bin = 0; bin < kBins; ++bin) {
      const double share = shares[static_cast<std::size_t>(k)][static_cast<std::size_t>(bin)];
      d += " L" + number(histogram.x(lowest + bin * width)) + " " + number(histogram.y(share)) +
           " L" + number(histogram.x(lowest + (bin + 1) * width)) + " " +
           number(histogram.y(share));
    }
    d += " L" + number(histogram.x(histogram.x_high)) + " " + number(histogram.y(0));
    out += "<path d=\"" + d + "\" " + style(k, 2) + "/>\n</g>\n";
  }

  // The risk of ruin over the bankrolls.
  Panel ruin{first_top + 2 * kPanelHeight};
  ruin.x_low = *std::min_element(bankrolls.begin(), bankrolls.end());
  ruin.x_high = *std::max_element(bankrolls.begin(), bankrolls.end());
  // With a single bankroll the range would have no width; 200 becomes 150 to 250, with its point
  // in the middle.
  if (ruin.x_high <= ruin.x_low) {
    ruin.x_low -= 50;
    ruin.x_high += 50;
  }
  // Keeps the scale above zero when no visit goes broke.
  double most = 0.01;
  std::vector<std::vector<double>> broke(static_cast<std::size_t>(strategies));
  for (std::size_t b = 0; b < bankrolls.size(); ++b) {
    for (int k = 0; k < strategies; ++k) {
      const RunFigures f =
          figures_of(r.arms[b * static_cast<std::size_t>(strategies) + static_cast<std::size_t>(k)],
                     r.exact_edges);
      broke[static_cast<std::size_t>(k)].push_back(f.broke);
      most = std::max(most, f.broke);
    }
  }
  // Some headroom, but no share can pass 1: a worst case of 0.95 would give 1.045 and is cut to 1.
  ruin.y_high = std::min(1.0, most * 1.1);
  out += axes(ruin, "Risk of ruin within " + std::to_string(set.rules.most_rolls) + " rolls",
              "starting bankroll (dollars)", "share of the visits broke", dollars_text, share_text,
              std::vector<double>(bankrolls.begin(), bankrolls.end()));
  for (int k = 0; k < strategies; ++k) {
    out += "<g class=\"series\" data-strategy=\"" + strategy_name(k) + "\">\n";
    // Bankrolls may come in any order, while the line has to run from left to right. Indexes are
    // sorted instead of the amounts, so that broke can still be looked up by b.
    std::vector<std::size_t> order(bankrolls.size());
    for (std::size_t b = 0; b < order.size(); ++b) order[b] = b;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return bankrolls[a] < bankrolls[b]; });
    std::string d;
    for (std::size_t b : order) {
      d += (d.empty() ? "M" : " L") + number(ruin.x(bankrolls[b])) + " " +
           number(ruin.y(broke[static_cast<std::size_t>(k)][b]));
    }
    out += "<path d=\"" + d + "\" " + style(k, 2) + "/>\n";
    // Drawn after the line to lie on top of it. With one bankroll the path is a bare move that
    // shows nothing, and the mark alone carries the result.
    for (std::size_t b : order) {
      out += mark(k, ruin.x(bankrolls[b]), ruin.y(broke[static_cast<std::size_t>(k)][b]));
    }
    out += "</g>\n";
  }
  return out + "</svg>\n";
}

// One row a strategy, for the first bankroll only. Gives an empty string when the run kept no
// checkpoints.
std::string median_paths(const RunResult& r, bool utf8) {
  const RunSettings& set = r.settings;
  if (set.checkpoint_every <= 0 || r.arms.empty() || r.arms[0].checkpoints.empty()) return "";
  const auto strategies = static_cast<int>(set.strategies.size());
  std::vector<std::vector<double>> medians;
  // Beyond any bankroll, so the first median replaces both. The range is shared by all strategies,
  // which makes their rows comparable.
  double low = 1e300, high = -1e300;
  for (int k = 0; k < strategies; ++k) {
    const RunFigures f = figures_of(r.arms[static_cast<std::size_t>(k)], r.exact_edges);
    medians.emplace_back();
    for (const auto& p : f.checkpoints) {
      medians.back().push_back(p[2]);
      low = std::min(low, p[2]);
      high = std::max(high, p[2]);
    }
  }
  // A column a checkpoint, at most 60: the later ones are left out.
  constexpr std::size_t kMostColumns = 60;
  // Eight steps from low to high in both tables, matching the levels 0 to 7 worked out below.
  static const char* const kBlocks[] = {"\u2581", "\u2582", "\u2583", "\u2584",
                                        "\u2585", "\u2586", "\u2587", "\u2588"};
  static const char kAscii[] = "_.-:=+*#";
  std::string out = "\nThe median bankroll through the visit, from " +
                    dollars_text(bankrolls_of(set)[0]) + " (" + dollars_text(low) + " low to " +
                    dollars_text(high) + " high, a column every " +
                    std::to_string(set.checkpoint_every) + " rolls)\n";
  for (int k = 0; k < strategies; ++k) {
    std::string line = "  " + strategy_name(k) + "  ";
    const auto& m = medians[static_cast<std::size_t>(k)];
    for (std::size_t c = 0; c < std::min(m.size(), kMostColumns); ++c) {
      // With a low of 100 and a high of 300, a median of 200 gives 0.5 * 7 = 3.5, rounded to level
      // 4. When all medians are equal there is nothing to scale, and a middle level avoids
      // dividing by zero.
      const int level =
          high > low
              ? std::clamp(static_cast<int>(std::lround((m[c] - low) / (high - low) * 7)), 0, 7)
              : 3;
      // A block is several bytes in UTF-8 and so is added as a string; the ASCII form is a single
      // character.
      line += utf8 ? std::string(kBlocks[level]) : std::string(1, kAscii[level]);
    }
    out += line + "\n";
  }
  return out;
}

}  // namespace stickworth

/*
 * Runs a drill session as a loop. The constructor deals the first question, and answer() judges
 * one item at a time and calls next_question() once the last item is in. A question with any miss
 * goes whole into waiting_, where its countdown drops with each new layout dealt. The session is
 * over when the new layouts are used up and nothing waits, which leaves current_ empty.
 */
#include "school/drill_session.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <utility>

namespace stickworth {

namespace {

// A question missed comes back after this many new layouts, so it is met
// again fresh rather than straight after its working was read.
constexpr int kLayoutsBeforeAgain = 2;

// Dollars as cents, from "35", "$35", "22.5" or "22.50"; nothing for
// anything else.
std::optional<long> cents_of(std::string_view text) {
  if (!text.empty() && text.front() == '$') text.remove_prefix(1);
  if (text.empty() || text.size() > 9) return std::nullopt;
  long whole = 0;
  std::size_t i = 0;
  // The cast matters because isdigit is undefined for a negative char, which a byte outside ASCII
  // can be.
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i) {
    whole = whole * 10 + (text[i] - '0');
  }
  if (i == 0) return std::nullopt;
  long cents = 0;
  if (i < text.size()) {
    if (text[i] != '.' || text.size() - i - 1 > 2) return std::nullopt;
    int places = 0;
    for (++i; i < text.size(); ++i, ++places) {
      if (!std::isdigit(static_cast<unsigned char>(text[i]))) return std::nullopt;
      cents = cents * 10 + (text[i] - '0');
    }
    // A single decimal is tenths: "22.5" reads 5, becomes 50 and gives 2250, the same as "22.50".
    if (places == 1) cents *= 10;
  }
  return whole * 100 + cents;
}

std::string lower(std::string_view text) {
  std::string low(text);
  for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return low;
}

std::string seconds_text(double seconds) {
  // snprintf cuts the text at 23 characters, so a huge time is shortened and cannot overrun the
  // buffer.
  char text[24];
  std::snprintf(text, sizeof text, "%.1f", seconds);
  return text;
}

bool is_fate(std::string_view expected) {
  return expected == "w" || expected == "l" || expected == "s";
}

}  // namespace

bool answer_matches(std::string_view typed, std::string_view expected) {
  while (!typed.empty() && typed.front() == ' ') typed.remove_prefix(1);
  while (!typed.empty() && typed.back() == ' ') typed.remove_suffix(1);
  if (is_fate(expected)) {
    const std::string word = lower(typed);
    static constexpr std::pair<std::string_view, std::string_view> kWords[] = {
        {"w", "win"}, {"w", "wins"}, {"l", "lose"}, {"l", "loses"}, {"s", "stay"}, {"s", "stays"}};
    if (word == expected) return true;
    return std::any_of(std::begin(kWords), std::end(kWords),
                       [&](const auto& w) { return w.first == expected && w.second == word; });
  }
  const std::optional<long> given = cents_of(typed);
  // The first test keeps unreadable input from matching, since two empty optionals compare equal.
  return given && given == cents_of(expected);
}

// Sorts a copy, because seconds keeps the order the answers were given. An even count averages the
// middle two: 2, 3, 4 and 9 give 3.5.
double KindScore::median_seconds() const {
  if (seconds.empty()) return 0;
  std::vector<double> sorted = seconds;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  return n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
}

DrillSession::DrillSession(SchoolSettings settings, RandomSource& rng)
    : settings_(std::move(settings)), rng_(rng) {
  // Only the kinds the table deals; the options refuse the others first.
  std::erase_if(settings_.kinds,
                [&](DrillKind kind) { return !drill_dealt(kind, settings_.rules); });
  // Also reached when every requested kind was erased above. next_question() takes a remainder by
  // the size of this list, so it must not be empty.
  if (settings_.kinds.empty()) settings_.kinds = drills_dealt(settings_.rules);
  next_question();
}

void DrillSession::next_question() {
  item_ = 0;
  missed_ = false;
  again_ = false;
  // A missed question whose turn has come goes first.
  const auto due =
      std::find_if(waiting_.begin(), waiting_.end(), [](const Waiting& w) { return w.after <= 0; });
  // Once no new layouts remain, the countdowns can no longer fall, so the longest waiting question
  // is taken early.
  if (due != waiting_.end() || (dealt_ >= settings_.layouts && !waiting_.empty())) {
    const auto back = due != waiting_.end() ? due : waiting_.begin();
    current_ = std::move(back->question);
    waiting_.erase(back);
    again_ = true;
    ++again_count_;
    return;
  }
  if (dealt_ >= settings_.layouts) {
    current_.reset();
    return;
  }
  // dealt_ is read before it is raised, so the first layout takes kinds[0]; with three kinds the
  // fourth layout starts over.
  const DrillKind kind = settings_.kinds[static_cast<std::size_t>(dealt_) % settings_.kinds.size()];
  ++dealt_;
  // Repeats return earlier and do not count. A question missed on layout 1 stands at 1 after
  // layout 2 and 0 after layout 3, so it returns before layout 4.
  for (Waiting& w : waiting_) --w.after;
  current_ = deal_drill(kind, settings_.level, settings_.rules, rng_);
}

Feedback DrillSession::answer(std::string_view typed, double seconds) {
  Feedback feedback;
  if (!current_) return feedback;
  // This reference points into current_, so all use of it must come before the question is moved
  // or replaced below.
  const DrillItem& asked = item();
  KindScore& score = scores_[static_cast<std::size_t>(current_->kind)];
  const bool matches = answer_matches(typed, asked.expected);
  // An answer at exactly the limit is still in time.
  feedback.late = settings_.answer_seconds > 0 && seconds > settings_.answer_seconds;
  feedback.right = matches && !feedback.late;
  ++score.answered;
  score.seconds.push_back(seconds);
  if (feedback.right) ++score.right;
  const std::string time = seconds_text(seconds) + " s";
  if (feedback.right) {
    // A fate is said by the word after the last ": " of the working, so "Place 6, $30: wins" gives
    // "wins".
    const std::string said = is_fate(asked.expected)
                                 ? asked.working.substr(asked.working.rfind(": ") + 2)
                                 : "$" + asked.expected;
    feedback.line = "Right, " + said + " (" + time + ")";
  } else if (matches) {
    feedback.line = "Right but late (" + time + "): " + asked.working;
  } else {
    feedback.line = "No: " + asked.working;
  }
  missed_ = missed_ || !feedback.right;
  if (++item_ < current_->items.size()) return feedback;
  // Queued before next_question() runs, so a miss on the last layout is found there and the
  // session does not end. A repeat missed again is queued again.
  if (missed_) waiting_.push_back({std::move(*current_), kLayoutsBeforeAgain});
  next_question();
  return feedback;
}

std::vector<DrillKind> DrillSession::slowest_kinds() const {
  std::vector<DrillKind> kinds;
  for (const DrillKindName& name : kDrillKindNames) {
    if (scores_[static_cast<std::size_t>(name.kind)].answered > 0) kinds.push_back(name.kind);
  }
  // The stable sort leaves kinds with equal medians in the order of kDrillKindNames.
  std::stable_sort(kinds.begin(), kinds.end(), [&](DrillKind a, DrillKind b) {
    return scores_[static_cast<std::size_t>(a)].median_seconds() >
           scores_[static_cast<std::size_t>(b)].median_seconds();
  });
  return kinds;
}

std::string score_line(const std::array<KindScore, kDrillKinds>& scores) {
  std::string line;
  for (const DrillKindName& name : kDrillKindNames) {
    const KindScore& score = scores[static_cast<std::size_t>(name.kind)];
    if (score.answered == 0) continue;
    if (!line.empty()) line += ' ';
    // An answer left for hours is still a line the ledger takes whole.
    const double median = std::min(score.median_seconds(), 9999.9);
    line += std::string(name.key) + ' ' + std::to_string(score.right) + '/' +
            std::to_string(score.answered) + ' ' + seconds_text(median) + 's';
  }
  return line;
}

}  // namespace stickworth

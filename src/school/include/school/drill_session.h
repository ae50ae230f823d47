// A session of the dealer's school: questions dealt one after another, each
// answer judged at once with its working, a wrong or late one dealt again
// later until it is answered right, and the score kept by kind of drill.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "school/drill.h"
#include "table/random_source.h"

namespace stickworth {

// The answer times a drill may set, in seconds; 0 is untimed.
constexpr std::array<int, 4> kAnswerTimes = {0, 10, 5, 3};

struct SchoolSettings {
  std::vector<DrillKind> kinds;        // dealt in turn; every kind the table deals when empty
  RuleSet rules = classic_rule_set();  // the table the layouts are dealt at
  std::string table_name = "classic";  // as --table named it
  StakeLevel level = StakeLevel::kFixedUnit;
  int answer_seconds = 0;  // one of kAnswerTimes
  int layouts = 12;        // new layouts dealt; those answered wrong come back besides
};

// What the dealer is told the moment an answer is in: one line.
struct Feedback {
  bool right = false;  // the right answer, in time
  bool late = false;   // given after the answer's time ran out
  std::string line;    // "Right, $35 (2.4 s)" or the working
};

struct KindScore {
  int answered = 0;
  int right = 0;
  std::vector<double> seconds;  // every answer's time, in the order given
  // The middle answer time; 0 before any answer.
  double median_seconds() const;
};

class DrillSession {
 public:
  DrillSession(SchoolSettings settings, RandomSource& rng);

  bool over() const { return !current_; }
  // The question now asked and which of its items; only while not over.
  const DrillQuestion& question() const { return *current_; }
  std::size_t item_index() const { return item_; }
  const DrillItem& item() const { return current_->items[item_]; }
  // A question dealt again because it was answered wrong before.
  bool asked_again() const { return again_; }
  const SchoolSettings& settings() const { return settings_; }

  // Judges the answer typed to the item now asked, taken seconds after it
  // was put, and moves on to the next item or question.
  Feedback answer(std::string_view typed, double seconds);

  const std::array<KindScore, kDrillKinds>& scores() const { return scores_; }
  // The kinds answered, slowest median first.
  std::vector<DrillKind> slowest_kinds() const;
  // How many new layouts have been dealt, the one now asked among them.
  int layouts_dealt() const { return dealt_; }
  // How many questions were dealt again after a miss.
  int asked_again_count() const { return again_count_; }

 private:
  void next_question();

  SchoolSettings settings_;
  RandomSource& rng_;
  std::optional<DrillQuestion> current_;
  std::size_t item_ = 0;
  bool missed_ = false;  // an item of the current question was missed
  bool again_ = false;
  int dealt_ = 0;
  int again_count_ = 0;
  // Questions missed, each with the number of new layouts to deal before
  // it comes back.
  struct Waiting {
    DrillQuestion question;
    int after;
  };
  std::vector<Waiting> waiting_;
  std::array<KindScore, kDrillKinds> scores_{};
};

// Whether typed is the expected answer: dollars with or without their sign
// and cents, or a fate by its letter or its word.
bool answer_matches(std::string_view typed, std::string_view expected);

// The score as one line of the ledger's school entry: "place 5/6 3.1s
// props 4/4 2.0s", each kind answered with its right answers and median.
std::string score_line(const std::array<KindScore, kDrillKinds>& scores);

}  // namespace stickworth

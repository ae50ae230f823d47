// A school session: answers judged at once, a miss dealt again later until
// it is answered right, and the score by kind.
#include "school/drill_session.h"

#include <gtest/gtest.h>

namespace stickworth {
namespace {

// Payouts are compared as amounts: a leading $, surrounding blanks and trailing zeros do not
// matter, so "22.5" matches "22.50", but "22" does not, and "35.001" is not rounded to 35. For w,
// l and s the first letter decides in either case, so "wins" and "stay" match. Empty input and a
// bare $ match nothing here.
TEST(DrillAnswerMatchTest, TypedAnswers) {
  struct Case {
    const char* typed;
    const char* expected;
    bool matches;
  };
  const Case cases[] = {
      {"35", "35", true},     {"$35", "35", true},     {"35.00", "35", true},
      {" 35 ", "35", true},   {"22.5", "22.50", true}, {"22.50", "22.50", true},
      {"22", "22.50", false}, {"36", "35", false},     {"", "35", false},
      {"$", "35", false},     {"3a", "35", false},     {"35.001", "35", false},
      {"w", "w", true},       {"W", "w", true},        {"wins", "w", true},
      {"stay", "s", true},    {"l", "w", false},       {"x", "s", false},
      {"", "l", false},       {"5", "l", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(answer_matches(c.typed, c.expected), c.matches) << c.typed << " / " << c.expected;
  }
}

// With the default of 0 seconds no answer is late: one of 2.4 s counts as right below.
SchoolSettings settings_of(DrillKind kind, int layouts, int seconds = 0) {
  return {.kinds = {kind},
          .level = StakeLevel::kFixedUnit,
          .answer_seconds = seconds,
          .layouts = layouts};
}

// Answers every item right until the session is over; how many items.
int answer_all_right(DrillSession& session, double seconds = 1) {
  // The seconds given must keep within the session's limit, because a late answer is dealt again
  // and the loop would go on.
  int items = 0;
  while (!session.over()) {
    EXPECT_TRUE(session.answer(session.item().expected, seconds).right);
    ++items;
  }
  return items;
}

TEST(DrillSessionTest, RightAnswersEndTheSessionAfterItsLayouts) {
  StandardRandom rng;
  rng.seed_random(3);
  DrillSession session(settings_of(DrillKind::kPlace, 4), rng);
  const Feedback first = session.answer(session.item().expected, 2.4);
  EXPECT_TRUE(first.right);
  // rfind from position 0 can match only at the start, so this is a prefix test.
  EXPECT_EQ(first.line.rfind("Right, $", 0), 0u) << first.line;
  EXPECT_NE(first.line.find("(2.4 s)"), std::string::npos) << first.line;
  answer_all_right(session);
  EXPECT_EQ(session.asked_again_count(), 0);
  const KindScore& place = session.scores()[static_cast<std::size_t>(DrillKind::kPlace)];
  EXPECT_EQ(place.answered, 4);  // a place roll pays one bet
  EXPECT_EQ(place.right, 4);
}

TEST(DrillSessionTest, AWrongAnswerComesBackUntilRight) {
  StandardRandom rng;
  rng.seed_random(5);
  DrillSession session(settings_of(DrillKind::kPlace, 5), rng);
  const Layout missed = session.question().layout;
  // Copied now, since answering moves the session on and item() then gives the next question.
  const std::string working = session.item().working;
  // No place bet in whole units wins as little as $1; the smallest win is $7, from $6 at 7 to 6 or
  // $5 at 7 to 5.
  const Feedback wrong = session.answer("1", 1.0);
  EXPECT_FALSE(wrong.right);
  EXPECT_EQ(wrong.line, "No: " + working);
  // Two new layouts, then the missed one again; missed again, it waits again.
  for (int n = 0; n < 2; ++n) {
    EXPECT_FALSE(session.asked_again());
    session.answer(session.item().expected, 1.0);
  }
  // The answers run: layout 1 missed, 2 and 3 right, 1 missed again, 4 and 5 right, 1 right. That
  // makes seven answers, five of them right and two of them repeats.
  ASSERT_TRUE(session.asked_again());
  EXPECT_EQ(session.question().layout.bets.size(), missed.bets.size());
  EXPECT_EQ(session.question().layout.total(), missed.total());
  EXPECT_FALSE(session.answer("1", 1.0).right);
  EXPECT_FALSE(session.asked_again());
  answer_all_right(session);
  EXPECT_EQ(session.asked_again_count(), 2);
  const KindScore& place = session.scores()[static_cast<std::size_t>(DrillKind::kPlace)];
  EXPECT_EQ(place.answered, 7);  // five layouts and the miss twice again
  EXPECT_EQ(place.right, 5);
}

TEST(DrillSessionTest, ALateAnswerIsNotRightAndComesBack) {
  StandardRandom rng;
  rng.seed_random(9);
  DrillSession session(settings_of(DrillKind::kHardways, 1, 5), rng);
  const std::string working = session.item().working;
  // 5.5 s is over the limit of 5, so even the right figure counts as a miss; further down, exactly
  // 5.0 s is still in time.
  const Feedback late = session.answer(session.item().expected, 5.5);
  EXPECT_FALSE(late.right);
  EXPECT_TRUE(late.late);
  EXPECT_EQ(late.line, "Right but late (5.5 s): " + working);
  // The only layout is missed, so it is asked again at once; in time, right.
  ASSERT_FALSE(session.over());
  EXPECT_TRUE(session.asked_again());
  const Feedback in_time = session.answer(session.item().expected, 5.0);
  EXPECT_TRUE(in_time.right);
  answer_all_right(session);
}

TEST(DrillSessionTest, ScoreByKindWithMediansAndSlowest) {
  StandardRandom rng;
  rng.seed_random(11);
  SchoolSettings settings{.kinds = {DrillKind::kPlace, DrillKind::kPropositions},
                          .level = StakeLevel::kFixedUnit,
                          .answer_seconds = 0,
                          .layouts = 4};
  DrillSession session(settings, rng);
  while (!session.over()) {
    const bool place = session.question().kind == DrillKind::kPlace;
    // A fixed time for each kind makes the medians known whatever is dealt.
    session.answer(session.item().expected, place ? 1.0 : 4.0);
  }
  const auto& scores = session.scores();
  EXPECT_EQ(scores[static_cast<std::size_t>(DrillKind::kPlace)].median_seconds(), 1.0);
  EXPECT_EQ(scores[static_cast<std::size_t>(DrillKind::kPropositions)].median_seconds(), 4.0);
  EXPECT_EQ(session.slowest_kinds(),
            (std::vector<DrillKind>{DrillKind::kPropositions, DrillKind::kPlace}));
  // Four layouts over two kinds give place two, hence 2/2. A propositions roll can pay several
  // bets, so its count is left open and only the start and the end of the line are compared.
  const std::string line = score_line(scores);
  EXPECT_EQ(line.rfind("place 2/2 1.0s props ", 0), 0u) << line;
  EXPECT_EQ(line.substr(line.size() - 4), "4.0s") << line;
  EXPECT_EQ(score_line({}), "");
}

TEST(DrillSessionTest, MedianOfEvenAndOddCounts) {
  // With no answers the median is 0. Of 1, 3 and 5 it is the middle one, 3; with 9 added it is the
  // mean of the middle two, (3 + 5) / 2 = 4. The times need not be in order.
  KindScore score;
  EXPECT_EQ(score.median_seconds(), 0);
  score.seconds = {5, 1, 3};
  EXPECT_EQ(score.median_seconds(), 3);
  score.seconds.push_back(9);
  EXPECT_EQ(score.median_seconds(), 4);
}

}  // namespace
}  // namespace stickworth

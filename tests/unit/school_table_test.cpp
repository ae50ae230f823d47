// The school at the felt, headless on virtual time: a layout of today's
// bets drawn on today's felt, each figure on its bet's own area, and the
// answer's seconds counted down on the bottom row until the answer comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "display/today_felt.h"
#include "game/screen_rows.h"
#include "play/school_table.h"
#include "school/drill_session.h"
#include "support/table_fixture.h"
#include "table/initial_table.h"

namespace stickworth::testing {
namespace {

class SchoolTableTest : public TableTest {
 protected:
  SchoolTableTest() : TableTest(VisitSettings{.seed = 5}) {}
  void SetUp() override {
    install_built_data_files(io);
    record_frames();
  }
  // The first question the session will ask, dealt as run_school deals it:
  // from the same seed, once the table is set up.
  static DrillQuestion first_question(const SchoolSettings& settings) {
    StandardRandom same;
    same.seed_random(5);
    TableState unused;
    set_initial_state(unused, same);
    DrillSession session(settings, same);
    return session.question();
  }
  bool some_frame_row_holds(int r, const std::string& text) const {
    for (const Page& frame : frames) {
      if (frame.row_text(r).find(text) != std::string::npos) return true;
    }
    return false;
  }
};

TEST_F(SchoolTableTest, TodaysLayoutIsOnTodaysFeltAndTheSecondsCountDown) {
  const RuleSet& vegas = *built_in_rule_set("vegas");
  const SchoolSettings settings{.kinds = {DrillKind::kBuyLay},
                                .rules = vegas,
                                .table_name = "vegas",
                                .answer_seconds = 3,
                                .layouts = 1};
  const DrillQuestion q = first_question(settings);
  ASSERT_FALSE(q.items.empty());
  // The first answer, right, typed within its 3 s; the second question's
  // time runs out, Esc ends the session and a key leaves the score page.
  Millis at{2000};
  for (char c : q.items[0].expected) io.type_at(at, Key{c});
  io.type_at(Millis{2500}, key::kEnter);
  io.type_at(Millis{20000}, key::kEsc);
  io.answer('x');

  const SchoolOutcome outcome = run_school(g, settings);

  // Every figure of the layout stood on its area of today's felt.
  const TodayFelt felt(vegas);
  const auto question_frame = [&]() -> const Page* {
    for (const Page& frame : frames) {
      if (frame.row_text(screen_row::kPrompt).starts_with(q.items[0].prompt)) return &frame;
    }
    return nullptr;
  }();
  ASSERT_NE(question_frame, nullptr);
  for (const TodayBet& b : q.layout.today) {
    const TodayArea area = felt.area_of({.bet = b.bet, .behind = b.behind});
    const FeltPlace at_area = felt.place(area.spot, area.box);
    const std::string figure =
        question_frame->row_text(at_area.row).substr(at_area.col - 1, at_area.width);
    EXPECT_NE(figure.find(std::to_string(b.bet.stake / kCentsPerDollar)), std::string::npos)
        << figure;
  }
  EXPECT_TRUE(question_frame->row_text(screen_row::kMessage)
                  .starts_with("Buy and lay, layout 1 of 1: point "));
  // The clock counted 3, 2 and 1 down, and stopped with the answer.
  for (const char* left : {"3 s left", "2 s left", "1 s left"}) {
    EXPECT_TRUE(some_frame_row_holds(screen_row::kPanel, left)) << left;
  }
  // Once answered, the clock is gone from the row.
  int answered_frames = 0;
  for (const Page& frame : frames) {
    const std::string asked = q.items[0].prompt + " " + q.items[0].asks + "?";
    if (frame.row_text(screen_row::kMessage).starts_with("Right") &&
        frame.row_text(screen_row::kPrompt).starts_with(asked)) {
      ++answered_frames;
      EXPECT_EQ(frame.row_text(screen_row::kPanel).find(" s left"), std::string::npos);
    }
  }
  EXPECT_GT(answered_frames, 0);
  EXPECT_TRUE(some_frame_row_holds(screen_row::kMessage, "Right, $" + q.items[0].expected + " ("));
  EXPECT_EQ(outcome.scores[static_cast<std::size_t>(DrillKind::kBuyLay)].right, 1);
  EXPECT_FALSE(outcome.finished);
}

// An answer past its time is told late, the clock having shown it was up.
TEST_F(SchoolTableTest, TheClockRunsOutAndTheAnswerIsLate) {
  const SchoolSettings settings{.kinds = {DrillKind::kPlace}, .answer_seconds = 3, .layouts = 1};
  const DrillQuestion q = first_question(settings);
  for (char c : q.items[0].expected) io.type_at(Millis{4000}, Key{c});
  io.type_at(Millis{4200}, key::kEnter);
  io.type_at(Millis{20000}, key::kEsc);
  io.answer('x');
  run_school(g, settings);
  EXPECT_TRUE(some_frame_row_holds(screen_row::kPanel, "time is up"));
  EXPECT_TRUE(some_frame_row_holds(screen_row::kMessage, "Right but late ("));
  EXPECT_TRUE(some_frame_row_holds(screen_row::kMessage, " s): " + q.items[0].working));
}

// The header over a question stays on its row: the longest drill names with
// two-figure layouts and an answer time passed eighty columns and ran on
// into the felt's top row.
TEST(SchoolHeaderLine, StaysInsideTheMessageRow) {
  bool shortened = false;
  for (const DrillKind kind : {DrillKind::kPropositions, DrillKind::kHorn}) {
    StandardRandom dice;
    dice.seed_random(3);
    SchoolSettings settings{.kinds = {kind}, .answer_seconds = 10, .layouts = 12};
    if (kind == DrillKind::kHorn) settings.rules = *built_in_rule_set("vegas");
    DrillSession session(settings, dice);
    EXPECT_TRUE(school_header_line(session).find(", layout 1 of 12: ") != std::string::npos);
    std::size_t longest = 0;
    while (!session.over()) {
      const std::string line = school_header_line(session);
      longest = std::max(longest, line.size());
      shortened = shortened || line.find("layout") == std::string::npos;
      EXPECT_TRUE(line.ends_with(", 10 s an answer")) << line;
      session.answer(session.item().expected, 1.0);
    }
    EXPECT_LE(longest, static_cast<std::size_t>(kScreenCols));
  }
  EXPECT_TRUE(shortened);
}

}  // namespace
}  // namespace stickworth::testing

#include "extras/waitress.h"

#include <string>
#include <vector>

#include "extras/help_file_format.h"
#include "support/help_file_bytes.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

namespace fmt = help_format;

std::string trimmed(std::string text) {
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

// The largest value random_unit can give.
constexpr float kHighest = 1.0f - 1.0f / 16777216.0f;

class WaitressTest : public TableTest {
 protected:
  std::vector<std::string> message_line;  // each new text the message line showed

  void SetUp() override {
    open_table();  // draws the first break's date: the random values below come after it
    io.on_show = [this](const Page& frame) {
      std::string line = trimmed(frame.row_text(1));
      if (message_line.empty() || message_line.back() != line) message_line.push_back(line);
    };
    // Message m reads "Message m" on one line.
    std::string index;
    std::string text;
    for (int m = 1; m <= fmt::kMessageCount; ++m) {
      const std::string line = "Message " + std::to_string(m) + "\r\n";
      index += index_record(static_cast<int>(text.size()) + 1,
                            static_cast<int>(text.size() + line.size()));
      text += shifted(line);
    }
    io.set_data_file(fmt::kMessageIndexFile, index);
    io.set_data_file(fmt::kMessageTextFile, text);
  }

  void take_break(float outcome_draw, float schedule_draw) {
    rng.push(outcome_draw);
    rng.push(schedule_draw);
    waitress_break(g);
  }
};

struct Draw {
  const char* name;
  float outcome_draw;
  float schedule_draw;
  const char* first_line;  // what the message line shows first
  int rolls_to_next_break;
};

void PrintTo(const Draw& c, std::ostream* os) { *os << c.name; }

class WaitressDrawTest : public WaitressTest, public ::testing::WithParamInterface<Draw> {};

TEST_P(WaitressDrawTest, DrawsTheOutcomeThenTheNextBreak) {
  g.s.total_rolls = 7;
  g.s.next_break_roll = 7;
  const int draws_before = rng.draws;
  take_break(GetParam().outcome_draw, GetParam().schedule_draw);
  EXPECT_EQ(rng.draws - draws_before, 2);
  ASSERT_FALSE(message_line.empty());
  // The first frame is the pause before she arrives, with the old line.
  ASSERT_GE(message_line.size(), 2u);
  EXPECT_EQ(message_line[1], GetParam().first_line);
  EXPECT_EQ(g.s.next_break_roll, 7 + GetParam().rolls_to_next_break);
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, WaitressDrawTest,
    ::testing::Values(Draw{"FirstDrinkSoonest", 0.0f, 0.0f,
                           "The waitress has just brought you a Gin and Tonic. You take a break.",
                           3},
                      Draw{"LastDrink", 9.5f / 58, 0.4f,  // 2.4 rounds to 2
                           "The waitress has just brought you a Black Russian. You take a break.",
                           5},
                      Draw{"FirstMessage", 10.5f / 58, 0.45f, "Message 1", 6},  // 2.7 rounds to 3
                      Draw{"Message20", 29.5f / 58, 0.7f, "Message 20", 7},     // 4.2 rounds to 4
                      Draw{"Message47", 56.5f / 58, 0.9f, "Message 47", 8},     // 5.4 rounds to 5
                      Draw{"LastMessageLatest", kHighest, kHighest, "Message 48", 9}),
    CaseName());

TEST_F(WaitressTest, TheScotchLineFitsTheMessageLineAndTheDrinkTakesFivePauses) {
  const Millis before = io.now();
  take_break(5.5f / 58, 0.5f);
  const std::string drink =
      "The waitress has just brought you a Scotch on the Rocks. You take a break.";
  EXPECT_EQ(drink.size(), 74u);
  const std::vector<std::string> expected{
      drink, "Mmmm... That was good!  You're beginning to feel a little light-headed..."};
  ASSERT_GE(message_line.size(), 3u);
  EXPECT_EQ(std::vector<std::string>(message_line.begin() + 1, message_line.end()), expected);
  EXPECT_TRUE(shows(1, 1, expected[1], 15, 4));
  // A pause before, three with the drink, one after the remark.
  EXPECT_EQ((io.now() - before).count(), 5 * 1640);
}

TEST_F(WaitressTest, AStoredMessageIsFramedByPauses) {
  const Millis before = io.now();
  take_break(20.5f / 58, 0.5f);  // message 11
  EXPECT_TRUE(shows(1, 1, "Message 11", 15, 4));
  // A pause, two half pauses for its one line, a pause.
  EXPECT_EQ((io.now() - before).count(), 1640 + 2 * 820 + 1640);
}

TEST_F(WaitressTest, KeysTypedDuringTheBreakAreLost) {
  io.type_at(Millis{10}, 'a');
  io.type_at(Millis{3000}, 'b');
  io.type_at(Millis{7000}, 'c');
  take_break(0.0f, 0.5f);
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(WaitressTest, AMessageThatCannotBeReadIsExplainedThenBecomesADrinkWithoutAnotherDraw) {
  io.remove_data_file(fmt::kMessageTextFile);
  const int draws_before = rng.draws;
  take_break(12.5f / 58, 0.5f);  // message 3, which cannot be read: drink 2
  EXPECT_EQ(rng.draws - draws_before, 2);
  const std::vector<std::string> expected{
      "The file stikwrth.enc is missing beside stikwrth.eix.",
      "The waitress has just brought you a Vodka Tonic. You take a break.",
      "Mmmm... That was good!  You're beginning to feel a little light-headed..."};
  ASSERT_GE(message_line.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(message_line.begin() + 1, message_line.end()), expected);
}

TEST_F(WaitressTest, TheFirstBreakComesAfterTheFifthToTenthRoll) {
  // The first value drawn at start-up sets the first break.
  for (float draw : {0.0f, 0.09f, 0.11f, 0.5f, 0.89f, kHighest}) {
    rng.push(draw);
    open_table();
    EXPECT_GE(g.s.next_break_roll, 5);
    EXPECT_LE(g.s.next_break_roll, 10);
  }
  rng.push(0.0f);
  open_table();
  EXPECT_EQ(g.s.next_break_roll, 5);
  rng.push(kHighest);
  open_table();
  EXPECT_EQ(g.s.next_break_roll, 10);
}

}  // namespace
}  // namespace stickworth::testing

/*
 * Checks the words the stickman calls for a roll, by two routes. The table-driven tests roll
 * chosen dice through the game, with or without a point set, and compare the message line with the
 * exact text. The last test calls roll_call directly over all totals and flags, to hold each fixed
 * call to the width of the line.
 */
#include <string>

#include "play/stickman_calls.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

struct CallCase {
  int point;  // 0: a come-out roll
  int first, second;
  const char* call;
};

// A point of 0 is printed as a come-out, so a failure names the situation and the dice instead of
// the raw bytes of the struct.
void PrintTo(const CallCase& c, std::ostream* os) {
  *os << (c.point == 0 ? std::string("come-out") : "point " + std::to_string(c.point)) << ", "
      << c.first << " and " << c.second;
}

class StickmanCallTest : public RollShowTest, public ::testing::WithParamInterface<CallCase> {};

TEST_P(StickmanCallTest, TheRollIsCalledOnTheMessageLine) {
  const CallCase& c = GetParam();
  // The point must be set before the roll, because it decides which set of calls applies; left
  // unset, the roll is a come-out.
  if (c.point != 0) set_point(c.point);
  roll(c.first, c.second);
  EXPECT_TRUE(calls(c.call));
}

// The fifteen rows take each total from 2 to 12 once, and 4, 6, 8 and 10 a second time as a pair,
// since a hard total has its own call even when it sets the point.
INSTANTIATE_TEST_SUITE_P(
    ComeOut, StickmanCallTest,
    ::testing::Values(
        CallCase{0, 1, 1, "Aces, craps, pay the wrongs!"},
        CallCase{0, 2, 1, "Triple aces, pay the wrongs!"},
        CallCase{0, 3, 1, "Point is 4, it came easy, bet it hard, make it come out!"},
        CallCase{0, 2, 2, "Hard 4. Point is 4, who'll bet craps, eleven?"},
        CallCase{0, 4, 1, "Point is 5, make that point shooter, make that point come out!"},
        CallCase{0, 4, 2, "Point is 6, it came easy, bet it hard, make it come out!"},
        CallCase{0, 3, 3, "Hard 6. Point is 6, bet it hard, make it come out!"},
        CallCase{0, 6, 1,
                 "7, a natural!  Winner on the pass line.  Bet those hardways, any seven!"},
        CallCase{0, 6, 2, "Point is 8, it came easy, bet it hard, make it come out!"},
        CallCase{0, 4, 4, "Hard 8. Point is 8, bet it hard, make it come out!"},
        CallCase{0, 5, 4,
                 "Point is 9, make that point shooter, get those bets down on any craps, eleven!"},
        CallCase{0, 6, 4, "10, easy 10.  Bet it hard, make it come out!"},
        CallCase{0, 5, 5, "Hard 10. Point is 10, bet it hard, make it come out!"},
        CallCase{0, 6, 5, "Yo-leven, front line! Pay 'em, boys!"},
        CallCase{0, 6, 6, "Craps 12, loser on the pass line."}),
    CaseName());

// Most rows use a point of 5, which a roll of any other total but 7 leaves standing, so the plain
// call is heard. The rows for a total of 5 need another point for that: 1 and 4 is "no field" on a
// point of 6 but a winner on a point of 5. Where the total equals the point, the winning call is
// expected.
INSTANTIATE_TEST_SUITE_P(
    PointRoll, StickmanCallTest,
    ::testing::Values(
        CallCase{5, 1, 1, "2, craps 2, bet those hardways, any craps, any seven!"},
        CallCase{5, 1, 2, "Acey-deuce, pay the field, bet those hardways, C and E!"},
        CallCase{5, 3, 1,
                 "Little Joe, 4, it came easy, bet it hard, who'll bet any craps, any seven?"},
        CallCase{5, 2, 2, "4, hard 4.  Bet it hard, make it come out!"},
        CallCase{4, 1, 3, "Little Joe, 4, pay the front line!"},
        CallCase{4, 2, 2, "Little Joe, 4, pay the front line!"},  // made beats hard
        CallCase{6, 1, 4, "Five, no field, get those bets down on craps eleven!"},
        CallCase{5, 1, 4, "Five, winner on the pass line!"},
        CallCase{5, 5, 1,
                 "Six, easy six.  It came easy, bet it hard, who'll bet any craps, eleven?"},
        CallCase{5, 3, 3, "Six, hard six.  Bet those hardways, make 'em come out!"},
        CallCase{6, 3, 3, "Six, winner on the pass line.  Pay the front line!"},
        CallCase{5, 6, 2,
                 "Eight, easy eight.  It came easy, bet it hard, bet the field, any seven!"},
        CallCase{5, 4, 4, "Hard eight, hard eight.  Bet those hardways, any craps, eleven!"},
        CallCase{8, 4, 4, "Eight, right bettors win, pay the front line!"},
        CallCase{5, 6, 3, "Nine, bet the field, bet any craps, eleven!"},
        CallCase{9, 6, 3, "Nine, winner on the pass line! Pay the right bettors!"},
        CallCase{5, 4, 6, "Ten easy, bet it hard, make it come out!"},
        CallCase{5, 5, 5, "Ten, hard ten. Who'll bet C and E?"},
        CallCase{10, 5, 5, "Ten, pay the front line!"},
        CallCase{5, 5, 6, "Yo-leven: come, field!  Yo-leven, who'll bet C and E?"},
        CallCase{5, 6, 6, "Boxcars, craps twelve.  Who'll bet any craps, eleven?"},
        // The only composed call: the point as numbers are shown, no decimal point.
        CallCase{4, 5, 2, "Seven-out, line away,  4 was.  Pay the wrongs!"},
        CallCase{10, 1, 6, "Seven-out, line away,  10 was.  Pay the wrongs!"}),
    CaseName());

// All 88 combinations are tried, among them some that dice cannot give, such as a hard 3, so the
// function must return a call that fits for those too.
TEST(StickmanCalls, EveryCallFitsTheMessageLine) {
  for (bool coming_out : {true, false}) {
    for (int total = 2; total <= 12; ++total) {
      for (bool hard : {false, true}) {
        for (bool made : {false, true}) {
          const auto call = roll_call(coming_out, total, hard, made);
          EXPECT_LE(call.size(), 78u) << call;
          const bool seven_out = total == 7 && !coming_out;
          // A seven-out is the one case with an empty result, because its call contains the point,
          // which roll_call is not given. An empty string therefore means the words must be put
          // together elsewhere, and a 7 on the come-out must not be empty.
          EXPECT_EQ(call.empty(), seven_out) << total;
        }
      }
    }
  }
}

}  // namespace
}  // namespace stickworth::testing

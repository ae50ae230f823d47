#include <string>

#include "game/console.h"
#include "game/messages.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class MessagesTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }
};

TEST_F(MessagesTest, TheMessageLineIsBlankedAcrossThenWritten) {
  show_message(g, "A much longer message that fills a good part of the line.");
  show_message(g, "Short.");
  EXPECT_TRUE(shows(1, 1, "Short." + std::string(74, ' '), 15, 4));
}

TEST_F(MessagesTest, TheNoticeClearsTheLongerQuestionBeforeItAndHoldsForAPause) {
  set_colour(g, 15, 1);
  locate(g, 23, 2);
  print_text(g, "Which number (6 or 8)? 8    How much? 10");
  const Millis before = io.now();
  show_notice(g, "You just lost $ 10.");
  EXPECT_TRUE(shows(23, 1, "You just lost $ 10.", 15, 4));
  EXPECT_TRUE(shows(23, 20, std::string(60, ' '), 7, 1));
  EXPECT_EQ(cell(23, 80).bg, 2);  // column 80 keeps the felt's green
  EXPECT_EQ((io.now() - before).count(), 1640);
}

TEST_F(MessagesTest, AWarningSoundsHoldsAndIsBlanked) {
  const Millis before = io.now();
  show_warning(g, 23, 18, "Minimum bet is $ 2");
  ASSERT_EQ(io.tones.size(), 1u);
  EXPECT_DOUBLE_EQ(io.tones[0].frequency_hz, 600);
  EXPECT_NEAR(io.tones[0].seconds, 3 / 18.2, 1e-9);
  // The text was up while the tone sounded and through the delay.
  EXPECT_EQ(io.last_shown.row_text(23).substr(17, 18), "Minimum bet is $ 2");
  // The tone's 3 / 18.2 s is 165 ms on the clock, and the delay follows it instead of overlapping.
  EXPECT_EQ((io.now() - before).count(), 165 + 1476);
  EXPECT_TRUE(shows(23, 18, std::string(18, ' '), 7, 1));
}

TEST_F(MessagesTest, TheOpeningQuestionRefusesOtherKeysAndAsksAgain) {
  set_colour(g, 7, 1);
  locate(g, 9, 80);
  print_text(g, "#");
  io.answer({'x', key::f(1), 'Y'});
  int frames_with_warning = 0;
  io.on_show = [&](const Page& frame) {
    if (frame.row_text(9).substr(46, 29) == "enter Y for 'yes', N for 'no'") ++frames_with_warning;
  };
  EXPECT_TRUE(ask_yes_no(g, 9, 7, "Would you like sound effects (y/n)?: ", colour::kQuestion));
  // Asked again after the warning, in the plain colours it leaves.
  EXPECT_TRUE(shows(9, 7, "Would you like sound effects (y/n)?: yes", 7, 1));
  EXPECT_TRUE(shows(9, 80, "#"));  // the question clears up to column 79 only
  ASSERT_EQ(io.tones.size(), 2u);  // one warning per refused key, the extended one included
  EXPECT_DOUBLE_EQ(io.tones[1].frequency_hz, 600);
  EXPECT_GT(frames_with_warning, 0);
  EXPECT_TRUE(shows(9, 47, std::string(29, ' ')));  // blanked after its delay
}

// Only a question whose yes goes on takes a click; the others wait for a
// key without a warning.
TEST_F(MessagesTest, AClickAnswersNoOpeningQuestionAndCostsNoWarning) {
  io.answer({Key::click(9, 10), 'n'});
  EXPECT_FALSE(ask_yes_no(g, 9, 7, "Would you like sound effects (y/n)?: ", colour::kPlain));
  EXPECT_TRUE(io.tones.empty());
}

TEST_F(MessagesTest, CapitalNAnswersNo) {
  io.answer('N');
  EXPECT_FALSE(ask_yes_no(g, 10, 7, "Would you like instructions (y/n)?: ", colour::kQuestion));
  EXPECT_TRUE(shows(10, 7, "Would you like instructions (y/n)?: no", 15, 1));
}

TEST_F(MessagesTest, KeysTypedDuringAPollingPauseAreLost) {
  // All three times fall inside the pause of 1640 ms.
  for (int t : {100, 200, 300}) io.type_at(Millis{t}, 'a');
  polling_pause(g);
  EXPECT_EQ(io.now().count(), 1640);
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(MessagesTest, KeysTypedDuringAnIdleDelayWaitInOrder) {
  io.type_at(Millis{100}, 'a');
  io.type_at(Millis{200}, 'b');
  io.type_at(Millis{300}, 'c');
  // As long as the polling pause above, so only the handling of keys differs.
  idle_delay(g, g.s.pause_count);
  EXPECT_EQ(io.now().count(), 1640);
  EXPECT_EQ(next_key(g), 'a');
  EXPECT_EQ(next_key(g), 'b');
  EXPECT_EQ(next_key(g), 'c');
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(MessagesTest, AHalfPauseIsHalfAPauseAndAKeyAfterItSurvives) {
  io.type_at(Millis{900}, 'L');  // typed after the pause
  half_polling_pause(g);
  EXPECT_EQ(io.now().count(), 820);
  EXPECT_EQ(wait_for_key(g), 'L');
}

TEST_F(MessagesTest, AnyKeyEndsAKeyWaitAFunctionKeyIncluded) {
  io.answer(key::f(5));
  EXPECT_EQ(wait_for_key(g), key::f(5));
}

}  // namespace
}  // namespace stickworth::testing

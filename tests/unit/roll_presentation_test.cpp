// The show of a roll worked out from the table's events alone: events
// written by hand, as no settlement wrote them, on a table left as the roll
// left it, and the felt, the pauses, the words and the tunes that follow.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "display/felt_areas.h"
#include "game/narration.h"
#include "play/roll_presentation.h"
#include "support/said_in_order.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class RollPresentationTest : public TableTest {
 protected:
  void SetUp() override {
    open_table();
    record_frames();
    g.s.next_break_roll = 100;  // no crew line
  }
  // The table as a roll of these dice left it.
  void thrown(int first, int second) {
    g.s.first_die = first;
    g.s.second_die = second;
    g.s.dice_total = first + second;
  }
  void bet(RollEventKind kind, BetSpot spot, float stake, float returned, int box = 0) {
    events.add({.kind = kind,
                .spot = spot,
                .box = static_cast<std::int8_t>(box),
                .amount = stake,
                .returned = returned});
  }
  std::string shown(const FeltPlace& place) const {
    return text_at(place.row, place.col, place.width);
  }
  RollEvents events;
};

// A seven-out: the call goes up and the layout is swept before the short
// beat, then the panel, the notice and its full pause, and the win's tune.
TEST_F(RollPresentationTest, ASevenOutIsCalledAndSweptBeforeItsBeatThenNoticed) {
  show_figure(g, BetSpot::kPassLine, 10);
  show_figure(g, BetSpot::kDontPass, 20);
  thrown(3, 4);
  g.s.coming_out = true;
  g.s.point = 10;
  bet(RollEventKind::kBetPaid, BetSpot::kDontPass, 20, 40);
  bet(RollEventKind::kBetLost, BetSpot::kPassLine, 10, 0);
  events.add({.kind = RollEventKind::kPointOff, .detail = 0, .number = 10});
  events.add({.kind = RollEventKind::kNetResult, .amount = 10});
  present_roll(g, events);

  EXPECT_EQ(io.idles, (std::vector<Millis>{Millis{90}, Millis{1640}}));
  ASSERT_EQ(frames.size(), 2u);
  const Page& beat = frames[0];
  EXPECT_EQ(beat.row_text(1).substr(0, 47), "Seven-out, line away,  10 was.  Pay the wrongs!");
  const FeltPlace line = felt_place(BetSpot::kPassLine);
  EXPECT_EQ(beat.row_text(line.row).find(" 10 "), std::string::npos);
  EXPECT_NE(frames[1].row_text(23).find("You just won $ 10."), std::string::npos);
  ASSERT_EQ(io.tunes.size(), 1u);
  EXPECT_TRUE(io.tunes[0].background);
}

// A roll that comes out even shows its call and no notice, pause or tune.
TEST_F(RollPresentationTest, AnEvenRollHasNoNotice) {
  thrown(5, 6);
  g.s.coming_out = true;
  present_roll(g, events);
  EXPECT_TRUE(io.idles.empty());
  EXPECT_TRUE(io.tunes.empty());
  EXPECT_EQ(row(1).substr(0, 36), "Yo-leven, front line! Pay 'em, boys!");
}

// The call waits for the whole settlement on a point roll, but on an 8 it
// comes before big 8; the plain mode's full report says the call first and
// the bet after it, whichever came first on the felt.
TEST(RollPresentation, TheCallOfAnEightComesBeforeBigEightAndOfASixAfterBigSix) {
  struct Case {
    int first, second;
    BetSpot big;
    std::string call, paid;
  };
  for (const Case& c : {Case{5, 3, BetSpot::kBig8,
                             "Eight, easy eight.  It came easy, bet it hard, bet the field, "
                             "any seven!",
                             "Big 8 $10 won $10."},
                        Case{5, 1, BetSpot::kBig6,
                             "Six, easy six.  It came easy, bet it hard, who'll bet any "
                             "craps, eleven?",
                             "Big 6 $10 won $10."}}) {
    ScriptedPlatform io;
    ScriptedRandom rng;
    LineRecord out;
    Narration narration(out, Verbosity::kFull);
    Game g(io, rng, {}, &narration);
    g.s.coming_out = false;
    g.s.point = 5;
    g.s.first_die = c.first;
    g.s.second_die = c.second;
    g.s.dice_total = c.first + c.second;
    g.s.next_break_roll = 100;
    RollEvents events;
    events.add({.kind = RollEventKind::kBetPaid, .spot = c.big, .amount = 10, .returned = 20});
    present_roll(g, events);
    const std::vector<std::string> lines = out.lines();
    EXPECT_TRUE(says_in_order(lines, {spoken(c.call), c.paid})) << c.paid;
  }
}

// The box of the number rolled is drawn again with the bets the table now
// holds on it, and a paid hardway comes off the felt with its bet.
TEST_F(RollPresentationTest, TheRolledBoxShowsWhatNowStandsOnIt) {
  const int box = 2;  // the 6
  show_figure(g, BetSpot::kHard6, 5);
  show_figure(g, BetSpot::kComeArea, 15);
  thrown(3, 3);
  g.s.coming_out = false;
  g.s.point = 8;
  g.s.come_bets[box] = 15;
  bet(RollEventKind::kBetPaid, BetSpot::kHard6, 5, 50);
  bet(RollEventKind::kBetMoved, BetSpot::kComeOnBox, 15, 0, box);
  present_roll(g, events);
  EXPECT_EQ(shown(felt_place(BetSpot::kComeOnBox, box)).substr(0, 4), " 15 ");
  EXPECT_EQ(shown(felt_place(BetSpot::kComeArea)), std::string(6, ' '));
  EXPECT_EQ(shown(felt_place(BetSpot::kHard6)), std::string(5, ' '));
}

}  // namespace
}  // namespace stickworth::testing

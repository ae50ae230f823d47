/*
 * Checks what the player is told about the net result of a roll: the notice on row 23, the tune,
 * the crew's remark and the totals of money won and lost. A test either names the net position
 * before and after or plays a settlement, and both ways end in booking the difference as events
 * and presenting them. The scripted platform logs the tunes and keeps its own clock, so the time a
 * message takes can be checked exactly.
 */
#include <string>

#include "game/messages.h"
#include "game/tune.h"
#include "table/booking.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

const char* const kWinTune = "mbt255mso3l4eg.e8fg..";
const char* const kLossTune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";

class AnnouncementTest : public RollShowTest {
 protected:
  void SetUp() override {
    RollShowTest::SetUp();
    g.s.total_rolls = 1;
    g.s.next_break_roll = 10;  // no crew line unless a test asks for one
  }
  // A roll's net result as the roll step books it after the settlement,
  // shown as the turn loop shows it.
  void announce_from(float net_before) {
    // Events left from the settlement would be presented along with the net result, so only what
    // book_net_result adds may remain.
    events.clear();
    book_net_result(g.s, net_before, events);
    present_roll(g, events);
  }
  // The same for a net position that went from net_before to net_after.
  void announce(float net_before, float net_after) {
    // With these two at zero the bankroll alone makes up the net position, so it can be set to
    // net_after directly.
    g.s.starting_bankroll = 0;
    g.s.bets_on_table = 0;
    g.s.bankroll = net_after;
    announce_from(net_before);
  }
  // What the roll step does around a settlement: measure, settle, announce.
  // Bets leave the net position alone, so it can be taken after they are down.
  void settle_and_announce(int first, int second) {
    const float before = net();
    roll(first, second);
    announce_from(before);
  }
};

TEST_F(AnnouncementTest, AWinIsNoticedWithItsTune) {
  const Millis before = io.now();
  announce(-5, 10);
  EXPECT_FLOAT_EQ(g.s.amount_won, 15);
  EXPECT_TRUE(shows(23, 1, "You just won $ 15.", 15, 4));
  EXPECT_EQ((io.now() - before).count(), 1640);
  ASSERT_EQ(io.tunes.size(), 1u);
  EXPECT_TRUE(io.tunes[0].background);
  // The expected string is parsed first, so the comparison is of notes and not of the spelling of
  // a tune.
  EXPECT_EQ(io.tunes[0].notes, parse_tune(kWinTune).notes);
}

TEST_F(AnnouncementTest, ALossIsNoticedAsAPositiveAmountWithItsTune) {
  announce(0, -20);
  EXPECT_FLOAT_EQ(g.s.amount_lost, 20);
  EXPECT_EQ(g.s.amount_won, 0);
  EXPECT_TRUE(shows(23, 1, "You just lost $ 20.", 15, 4));
  ASSERT_EQ(io.tunes.size(), 1u);
  EXPECT_TRUE(io.tunes[0].background);
  EXPECT_EQ(io.tunes[0].notes, parse_tune(kLossTune).notes);
}

TEST_F(AnnouncementTest, CentsAreShownWhenThereAreAny) {
  announce(0, 5.0f * 7 / 6);
  EXPECT_TRUE(shows(23, 1, "You just won $ 5.833333.", 15, 4));
}

TEST_F(AnnouncementTest, DeclinedSoundSilencesOnlyTheTunes) {
  g.ui.sound_off = true;
  // Three rolls before the break at 10, so the crew's remark is due as well and must survive the
  // muted sound.
  g.s.total_rolls = 7;
  announce(0, -10);
  EXPECT_TRUE(io.tunes.empty());
  EXPECT_TRUE(shows(23, 1, "You just lost $ 10.", 15, 4));
  EXPECT_TRUE(calls("Win a few, lose a few.  C'est la vie."));
}

struct CrewCase {
  int rolls_before_break;  // next_break_roll - total_rolls
  bool crew_speaks;
};

void PrintTo(const CrewCase& c, std::ostream* os) {
  *os << c.rolls_before_break << " rolls before the break";
}

class CrewLineTest : public AnnouncementTest, public ::testing::WithParamInterface<CrewCase> {};

TEST_P(CrewLineTest, TheCrewSpeaksTwoOrThreeRollsBeforeTheWaitress) {
  const CrewCase& c = GetParam();
  g.s.next_break_roll = 12;
  g.s.total_rolls = 12 - c.rolls_before_break;
  show_message(g, "the roll's call");
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    const Millis before = io.now();
    announce(0, win ? 5 : -5);
    const std::string line =
        win ? "How about a tip for the boys?" : "Win a few, lose a few.  C'est la vie.";
    EXPECT_EQ(calls(line), c.crew_speaks);
    // Each message takes 1640 ms, so a remark on top of the notice makes 3280.
    EXPECT_EQ((io.now() - before).count(), c.crew_speaks ? 2 * 1640 : 1640);
  }
}

INSTANTIATE_TEST_SUITE_P(Schedule, CrewLineTest,
                         ::testing::Values(CrewCase{5, false}, CrewCase{4, false},
                                           CrewCase{3, true}, CrewCase{2, true}, CrewCase{1, false},
                                           CrewCase{0, false}),
                         CaseName());

TEST_F(AnnouncementTest, KeysTypedBeforeTheCrewLineAreLost) {
  g.s.next_break_roll = 12;
  g.s.total_rolls = 9;  // three rolls before the break
  io.type_at(Millis{2000}, '5');
  announce(0, 5);
  // The key must be gone when the announcement ends, or it would answer whatever asks next.
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(AnnouncementTest, OffsettingBetsAnnounceNothing) {
  stake(g.s.pass_line_bet, 10);
  stake(g.s.field_bet(), 10);
  settle_and_announce(5, 2);  // the pass line wins, the field loses
  // 10 won and 10 lost leave the net position where it was, and a difference of zero touches
  // neither total.
  EXPECT_EQ(g.s.amount_won, 0);
  EXPECT_EQ(g.s.amount_lost, 0);
  EXPECT_TRUE(io.tunes.empty());
}

TEST_F(AnnouncementTest, ABetThatOnlyTravelsOrPushesAnnouncesNothing) {
  set_point(5);
  stake(g.s.come_area_bet, 10);
  // A 6 moves the come bet to its box without paying it; the 12 further down is a push for don't
  // pass.
  settle_and_announce(2, 4);
  g.s.coming_out = true;
  stake(g.s.dont_pass_bet, 10);
  settle_and_announce(6, 6);
  EXPECT_TRUE(io.tunes.empty());
  EXPECT_EQ(g.s.amount_won + g.s.amount_lost, 0);
}

TEST_F(AnnouncementTest, APaidPlaceBetCountsItsWinningsOnly) {
  set_point(5);
  stake(g.s.place_bets[2], 12);
  settle_and_announce(2, 4);
  EXPECT_FLOAT_EQ(g.s.bankroll, 514);
  // 12 on the 6 pays 7 to 6, which is 14; counting the stake too would announce 26.
  EXPECT_TRUE(shows(23, 1, "You just won $ 14.", 15, 4));
  EXPECT_FLOAT_EQ(g.s.amount_won - g.s.amount_lost, net());
}

}  // namespace
}  // namespace stickworth::testing

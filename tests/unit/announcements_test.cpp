#include <string>

#include "game/messages.h"
#include "game/tune.h"
#include "settlement/announcements.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

const char* const kWinTune = "mbt255mso3l4eg.e8fg..";
const char* const kLossTune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";

class AnnouncementTest : public SettlementTest {
 protected:
  void SetUp() override {
    SettlementTest::SetUp();
    g.s.total_rolls = 1;
    g.s.next_break_roll = 10;  // no crew line unless a test asks for one
  }
  // What the turn loop does around a roll: measure, settle, announce. Bets
  // leave the net position alone, so it can be taken after they are down.
  void settle_and_announce(int first, int second) {
    g.s.net_before_roll = net();
    roll(first, second);
    g.s.net_after_roll = net();
    if (g.s.net_after_roll > g.s.net_before_roll) announce_win(g);
    if (g.s.net_after_roll < g.s.net_before_roll) announce_loss(g);
  }
};

TEST_F(AnnouncementTest, AWinIsNoticedWithItsTune) {
  g.s.net_before_roll = -5;
  g.s.net_after_roll = 10;
  const Millis before = io.now();
  announce_win(g);
  EXPECT_FLOAT_EQ(g.s.amount_won, 15);
  EXPECT_TRUE(shows(23, 1, "You just won $ 15.", 15, 4));
  EXPECT_EQ((io.now() - before).count(), 1640);
  EXPECT_EQ(g.ui.win_tune, kWinTune);
  ASSERT_EQ(io.tunes.size(), 1u);
  EXPECT_TRUE(io.tunes[0].background);
  EXPECT_EQ(io.tunes[0].notes, parse_tune(kWinTune).notes);
}

TEST_F(AnnouncementTest, ALossIsNoticedAsAPositiveAmountWithItsTune) {
  g.s.net_before_roll = 0;
  g.s.net_after_roll = -20;
  announce_loss(g);
  EXPECT_FLOAT_EQ(g.s.amount_lost, 20);
  EXPECT_EQ(g.s.amount_won, 0);
  EXPECT_TRUE(shows(23, 1, "You just lost $ 20.", 15, 4));
  ASSERT_EQ(io.tunes.size(), 1u);
  EXPECT_TRUE(io.tunes[0].background);
  EXPECT_EQ(io.tunes[0].notes, parse_tune(kLossTune).notes);
}

TEST_F(AnnouncementTest, CentsAreShownWhenThereAreAny) {
  g.s.net_after_roll = 5.0f * 7 / 6;
  announce_win(g);
  EXPECT_TRUE(shows(23, 1, "You just won $ 5.833333.", 15, 4));
}

TEST_F(AnnouncementTest, DeclinedSoundSilencesOnlyTheTunes) {
  g.ui.sound_off = true;
  g.s.total_rolls = 7;
  g.s.net_after_roll = -10;
  announce_loss(g);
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
  g.ui.message_text = "the roll's call";
  show_message(g);
  for (bool win : {true, false}) {
    SCOPED_TRACE(win ? "win" : "loss");
    const Millis before = io.now();
    g.s.net_before_roll = 0;
    g.s.net_after_roll = win ? 5 : -5;
    win ? announce_win(g) : announce_loss(g);
    const std::string line =
        win ? "How about a tip for the boys?" : "Win a few, lose a few.  C'est la vie.";
    EXPECT_EQ(calls(line), c.crew_speaks);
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
  g.s.net_after_roll = 5;
  announce_win(g);
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(AnnouncementTest, OffsettingBetsAnnounceNothing) {
  stake(g.s.pass_come_bet(), 10);
  stake(g.s.field_bet(), 10);
  settle_and_announce(5, 2);  // the pass line wins, the field loses
  EXPECT_EQ(g.s.amount_won, 0);
  EXPECT_EQ(g.s.amount_lost, 0);
  EXPECT_TRUE(io.tunes.empty());
}

TEST_F(AnnouncementTest, ABetThatOnlyTravelsOrPushesAnnouncesNothing) {
  set_point(5);
  stake(g.s.pass_come_bet(), 10);
  settle_and_announce(2, 4);
  g.s.coming_out = 1;
  stake(g.s.dont_pass_come_bet(), 10);
  settle_and_announce(6, 6);
  EXPECT_TRUE(io.tunes.empty());
  EXPECT_EQ(g.s.amount_won + g.s.amount_lost, 0);
}

TEST_F(AnnouncementTest, APaidPlaceBetCountsItsWinningsOnly) {
  set_point(5);
  stake(g.s.place_bets[2], 12);
  settle_and_announce(2, 4);
  EXPECT_FLOAT_EQ(g.s.bankroll, 514);
  EXPECT_TRUE(shows(23, 1, "You just won $ 14.", 15, 4));
  EXPECT_FLOAT_EQ(g.s.amount_won - g.s.amount_lost, net());
}

}  // namespace
}  // namespace stickworth::testing

#include <algorithm>
#include <string>
#include <vector>

#include "display/status_panel.h"
#include "game/console.h"
#include "support/odds_letters.h"
#include "table/settle_roll.h"
#include "unit/settlement_fixture.h"

namespace stickworth::testing {
namespace {

const std::string kLineRow16 = "   Don't Pass Bar 12   ";  // columns 29 to 51 of the felt
const std::string kLineRow18 = "       PASS LINE       ";

struct LineCase {
  int first, second;
  float bankroll, bets_on_table;
  bool coming_out;
  int point;
  bool markers_stay;
};

void PrintTo(const LineCase& c, std::ostream* os) { *os << c.first << " and " << c.second; }

// Pass line $10 and don't pass $25 on a come-out roll: $465 left in hand.
class ComeOutLineTest : public TableRulesTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ComeOutLineTest, SettlesTheLineAndMovesThePointCycle) {
  const LineCase& c = GetParam();
  stake(s.pass_line_bet, 10);
  stake(s.dont_pass_bet, 25);
  roll(c.first, c.second);
  EXPECT_FLOAT_EQ(s.bankroll, c.bankroll);
  EXPECT_FLOAT_EQ(s.bets_on_table, c.bets_on_table);
  EXPECT_EQ(s.coming_out, c.coming_out);
  EXPECT_EQ(s.point, c.point);
  EXPECT_FLOAT_EQ(s.pass_line_bet, c.markers_stay ? 10 : 0);
  EXPECT_FLOAT_EQ(s.dont_pass_bet, c.markers_stay ? 25 : 0);
}

// The same rolls on the felt: the line's figures stay while the bets ride.
class ComeOutLineShowTest : public RollShowTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(ComeOutLineShowTest, TheLinesFiguresStayOnlyWhileItsBetsRide) {
  const LineCase& c = GetParam();
  stake_shown(g.s.pass_line_bet, 10, 18, 29);
  stake_shown(g.s.dont_pass_bet, 25, 16, 29);
  roll(c.first, c.second);
  if (c.markers_stay) {
    EXPECT_TRUE(shows(18, 29, " 10 ", 15, 4));
    EXPECT_TRUE(shows(16, 29, " 25 ", 15, 4));
  } else {
    EXPECT_TRUE(shows(16, 29, kLineRow16, 15, 2));
    EXPECT_TRUE(shows(18, 29, kLineRow18, 15, 2));
  }
}

const LineCase kComeOutRolls[] = {
    {1, 1, 515, 0, 1, 0, false},
    {1, 2, 515, 0, 1, 0, false},
    {1, 3, 465, 35, 0, 4, true},
    {2, 3, 465, 35, 0, 5, true},
    {1, 5, 465, 35, 0, 6, true},
    {3, 4, 485, 0, 1, 0, false},
    {2, 6, 465, 35, 0, 8, true},
    {3, 6, 465, 35, 0, 9, true},
    {4, 6, 465, 35, 0, 10, true},
    {5, 6, 485, 0, 1, 0, false},
    // Bar 12: the don't pass only gets its stake back.
    {6, 6, 490, 0, 1, 0, false},
};
INSTANTIATE_TEST_SUITE_P(EveryTotal, ComeOutLineTest, ::testing::ValuesIn(kComeOutRolls),
                         CaseName());
INSTANTIATE_TEST_SUITE_P(EveryTotal, ComeOutLineShowTest, ::testing::ValuesIn(kComeOutRolls),
                         CaseName());

// Point 5 with $10 on the pass line and $10 odds behind it, $15 on the don't
// pass with $30 laid: $435 left in hand.
class PointLineTest : public TableRulesTest, public ::testing::WithParamInterface<LineCase> {
 protected:
  void SetUp() override {
    set_point(5);
    stake(s.pass_line_bet, 10);
    stake(s.pass_odds_bet, 10);
    stake(s.dont_pass_bet, 15);
    stake(s.dont_pass_odds_bet, 30);
    s.odds_state[0] = OddsTaken::kSingle;
    s.odds_state[1] = OddsTaken::kDouble;
  }
};

TEST_P(PointLineTest, SettlesTheLineOnlyOnThePointOrASeven) {
  const LineCase& c = GetParam();
  roll(c.first, c.second);
  EXPECT_FLOAT_EQ(s.bankroll, c.bankroll);
  EXPECT_FLOAT_EQ(s.bets_on_table, c.bets_on_table);
  EXPECT_EQ(s.coming_out, c.coming_out);
  EXPECT_EQ(s.point, c.point);  // the point keeps its number after it is decided
  if (c.markers_stay) {
    EXPECT_EQ(s.odds_state[0], OddsTaken::kSingle);
  } else {
    for (float bet : {s.pass_line_bet, s.pass_odds_bet, s.dont_pass_bet, s.dont_pass_odds_bet}) {
      EXPECT_EQ(bet, 0);
    }
    EXPECT_EQ(s.odds_state[0], OddsTaken::kNone);
    EXPECT_EQ(s.odds_state[1], OddsTaken::kNone);
  }
}

// The same on the felt: the line's figures and their odds' stay until the
// point or a seven decides them.
class PointLineShowTest : public RollShowTest, public ::testing::WithParamInterface<LineCase> {
 protected:
  void SetUp() override {
    RollShowTest::SetUp();
    set_point(5);
    stake_shown(g.s.pass_line_bet, 10, 18, 29);
    stake_shown(g.s.pass_odds_bet, 10, 18, 45, 1);
    stake_shown(g.s.dont_pass_bet, 15, 16, 29);
    stake_shown(g.s.dont_pass_odds_bet, 30, 16, 45, 1);
  }
};

TEST_P(PointLineShowTest, TheLinesFiguresGoOnlyWithThePointOrASeven) {
  const LineCase& c = GetParam();
  roll(c.first, c.second);
  if (c.markers_stay) {
    EXPECT_TRUE(shows(18, 29, " 10 ", 15, 4));
    EXPECT_TRUE(shows(18, 45, " 10 ", 15, 1));
    EXPECT_TRUE(shows(16, 29, " 15 ", 15, 4));
    EXPECT_TRUE(shows(16, 45, " 30 ", 15, 1));
  } else {
    EXPECT_TRUE(shows(16, 29, kLineRow16, 15, 2));
    EXPECT_TRUE(shows(18, 29, kLineRow18, 15, 2));
  }
}

const LineCase kPointRolls[] = {
    {1, 1, 435, 65, 0, 5, true},
    {2, 1, 435, 65, 0, 5, true},
    {2, 2, 435, 65, 0, 5, true},
    // Made: twice the line and 2.5 times the odds; the don't side loses.
    {4, 1, 480, 0, 1, 5, false},
    {2, 4, 435, 65, 0, 5, true},
    // Seven-out: twice the don't pass and the $30 laid back with $20 won.
    {6, 1, 515, 0, 1, 5, false},
    {4, 4, 435, 65, 0, 5, true},
    {5, 4, 435, 65, 0, 5, true},
    {6, 4, 435, 65, 0, 5, true},
    {6, 5, 435, 65, 0, 5, true},
    {6, 6, 435, 65, 0, 5, true},
};
INSTANTIATE_TEST_SUITE_P(EveryTotal, PointLineTest, ::testing::ValuesIn(kPointRolls), CaseName());
INSTANTIATE_TEST_SUITE_P(EveryTotal, PointLineShowTest, ::testing::ValuesIn(kPointRolls),
                         CaseName());

struct OddsCase {
  int point;
  float odds;
  float returned;  // pass odds on the point made, or laid odds on a seven-out
};

void PrintTo(const OddsCase& c, std::ostream* os) {
  *os << "point " << c.point << " odds " << c.odds;
}

class LineOddsTest : public TableRulesTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(LineOddsTest, PassOddsPayTrueOddsWhenThePointIsMade) {
  const OddsCase& c = GetParam();
  set_point(c.point);
  stake(s.pass_line_bet, 10);
  stake(s.pass_odds_bet, c.odds);
  const float before = s.bankroll;
  roll(c.point / 2, c.point - c.point / 2);
  EXPECT_FLOAT_EQ(s.bankroll - before, 20 + c.returned);
  EXPECT_EQ(s.bets_on_table, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, LineOddsTest,
                         ::testing::Values(OddsCase{4, 10, 30}, OddsCase{5, 6, 15},
                                           OddsCase{6, 10, 22}, OddsCase{8, 25, 55},
                                           OddsCase{9, 30, 75}, OddsCase{10, 30, 90}),
                         CaseName());

class LaidLineOddsTest : public TableRulesTest, public ::testing::WithParamInterface<OddsCase> {};

TEST_P(LaidLineOddsTest, DontPassOddsWinTheLayRatioOnASevenOut) {
  const OddsCase& c = GetParam();
  set_point(c.point);
  stake(s.dont_pass_bet, 10);
  stake(s.dont_pass_odds_bet, c.odds);
  const float before = s.bankroll;
  roll(3, 4);
  EXPECT_EQ(s.bankroll - before, 20 + c.returned);
  EXPECT_EQ(s.bets_on_table, 0);
}

INSTANTIATE_TEST_SUITE_P(EveryPoint, LaidLineOddsTest,
                         ::testing::Values(OddsCase{4, 20, 30}, OddsCase{5, 30, 50},
                                           OddsCase{6, 12, 22}, OddsCase{8, 30, 55},
                                           OddsCase{9, 3, 5}, OddsCase{10, 60, 90}),
                         CaseName());

TEST_F(TableRulesTest, DontPassAndItsOddsLoseWhenThePointIsMade) {
  set_point(8);
  stake(s.dont_pass_bet, 10);
  stake(s.dont_pass_odds_bet, 12);
  roll(5, 3);
  EXPECT_FLOAT_EQ(s.bankroll, 478);
  EXPECT_EQ(s.bets_on_table, 0);
  EXPECT_TRUE(s.coming_out);
}

TEST_F(RollShowTest, TheSevenOutCallsPausesThenPays) {
  set_point(10);
  stake_shown(g.s.pass_line_bet, 10, 18, 29);
  stake_shown(g.s.dont_pass_bet, 20, 16, 29);
  stake_shown(g.s.place_bets[2], 12, 9, 32);
  stake_shown(g.s.hard8_bet(), 5, 16, 71);
  stake_shown(g.s.big6_bet, 10, 13, 57);
  stake_shown(g.s.come_bets[0], 10, 8, 3);
  stake_shown(g.s.dont_come_bets[4], 10, 6, 55);
  io.type_at(Millis{0}, 'x');  // typed during the pause, it must wait for the menu
  std::vector<Page> frames;
  io.on_show = [&](const Page& frame) { frames.push_back(frame); };
  const Millis before = io.now();
  const float in_hand = g.s.bankroll;
  roll(3, 4);

  EXPECT_EQ((io.now() - before).count(), 90);
  EXPECT_EQ(io.keys_left(), 1u);
  ASSERT_EQ(frames.size(), 1u);
  // During the pause: the call is up (the one the roll leaves on the message
  // line; the stickman's table checks its words), every number bet is off
  // the layout, and nothing has been paid yet.
  const Page& pause = frames[0];
  EXPECT_NE(row(1), std::string(80, ' '));
  EXPECT_EQ(pause.row_text(1), row(1));
  EXPECT_EQ(pause.row_text(16).substr(28, 23), kLineRow16);
  EXPECT_EQ(pause.row_text(18).substr(28, 23), kLineRow18);
  EXPECT_EQ(pause.row_text(13).substr(56, 6), std::string(6, ' '));
  EXPECT_EQ(pause.row_text(16).substr(70, 5), std::string(5, ' '));
  EXPECT_EQ(pause.row_text(9).substr(31, 14), std::string(4, char(205)) + "Place Bets");
  EXPECT_EQ(pause.row_text(8).substr(2, 11), std::string(11, ' '));
  EXPECT_EQ(pause.row_text(6).substr(54, 11), std::string(11, ' '));

  // Twice the don't pass and twice the don't come; everything else lost.
  EXPECT_FLOAT_EQ(g.s.bankroll, in_hand + 40 + 20);
  EXPECT_EQ(g.s.bets_on_table, 0);
  EXPECT_TRUE(g.s.coming_out);
  EXPECT_EQ(g.s.point, 10);
}

TEST_F(RollShowTest, PlaceBetsStayAndStayVisibleThroughAComeOutSeven) {
  set_point(6);
  stake_shown(g.s.place_bets[0], 10, 9, 6);
  stake_shown(g.s.place_bets[3], 18, 9, 45);
  roll(3, 3);  // the point is made
  roll(5, 2);  // a natural on the next come-out
  EXPECT_FLOAT_EQ(g.s.place_bets[0], 10);
  EXPECT_FLOAT_EQ(g.s.place_bets[3], 18);
  EXPECT_FLOAT_EQ(g.s.bets_on_table, 28);
  EXPECT_FLOAT_EQ(g.s.bankroll, 472);
  EXPECT_TRUE(shows(9, 6, " 10 ", 15, 4));
  EXPECT_TRUE(shows(9, 45, " 18 ", 15, 4));
  EXPECT_TRUE(shows(9, 36, "Place", 15, 2));
}

// A 2 while a point is on decides none of the standing bets, so the tally
// after it counts every one of them.
TEST_F(TableRulesTest, TheTallyCountsEveryStandingBetAndEmptiesTheSlots) {
  set_point(5);
  s.one_roll_bets.fill(100);
  s.come_area_bet = 100;
  s.dont_come_area_bet = 100;
  for (auto* box_bets : {&s.place_bets, &s.come_bets, &s.dont_come_bets, &s.come_odds_bets,
                         &s.dont_come_odds_bets}) {
    box_bets->fill(1);
  }
  s.hardway_bets.fill(1);
  for (float* bet : {&s.pass_line_bet, &s.pass_odds_bet, &s.dont_pass_bet, &s.dont_pass_odds_bet,
                     &s.big6_bet, &s.big8_bet}) {
    *bet = 1;
  }
  roll(1, 1);
  EXPECT_EQ(s.bets_on_table, 40);
  for (float bet : s.one_roll_bets) EXPECT_EQ(bet, 0);
  EXPECT_EQ(s.come_area_bet + s.dont_come_area_bet, 0);
}

TEST_F(TableRulesTest, ClosingThePointLeavesTheBoxesAlone) {
  set_point(9);
  s.pass_line_bet = 5;
  s.dont_pass_odds_bet = 6;
  s.come_bets[1] = 5;
  s.odds_state.fill(OddsTaken::kDouble);
  roll(4, 5);
  EXPECT_TRUE(s.coming_out);
  EXPECT_EQ(s.point, 9);
  EXPECT_EQ(s.pass_line_bet, 0);
  EXPECT_EQ(s.dont_pass_odds_bet, 0);
  EXPECT_EQ(s.come_bets[1], 5);
  // The line's two odds states close with the point; of the boxes', only the
  // 9's own two (slots 6 and 12) change, settled by the roll as every 9 is.
  EXPECT_EQ(odds_letters(s), "nnddddndddddnd");
}

class PointStatusTest : public RollShowTest {};

TEST_F(PointStatusTest, TheComeOutShowsNoPoint) {
  show_point_status(g);
  EXPECT_TRUE(shows(24, 65, "COMING OUT...", 14, 1));
  EXPECT_TRUE(shows(7, 7, "4", 15, 2));
  EXPECT_TRUE(shows(7, 73, "10", 15, 2));
}

TEST_F(PointStatusTest, ThePointBlinksOnItsBoxUntilItIsDecided) {
  for (auto [point, col] : {std::pair{4, 7}, {5, 21}, {6, 33}, {8, 47}, {9, 59}, {10, 73}}) {
    set_point(point);
    show_point_status(g);
    const std::string number = std::to_string(point);
    EXPECT_TRUE(shows(24, 65, " POINT is  " + number + "  ", 14, 1));
    EXPECT_TRUE(shows(7, col, number, 31, 4)) << point;
    g.s.coming_out = true;
    show_point_status(g);
    EXPECT_TRUE(shows(24, 65, "COMING OUT...", 14, 1));
    EXPECT_TRUE(shows(7, col, number, 15, 2)) << point;
  }
}

TEST_F(PointStatusTest, ASevenOutTakesTheHighlightOffAtOnce) {
  set_point(8);
  show_point_status(g);
  roll(4, 3);
  EXPECT_TRUE(shows(7, 47, "8", 15, 2));
}

// Every bet standing on the layout, counted apart from the game's own tally.
float standing_bets(const TableState& s) {
  float total = s.pass_line_bet + s.pass_odds_bet + s.dont_pass_bet + s.dont_pass_odds_bet +
                s.big6_bet + s.big8_bet;
  for (const auto* box_bets : {&s.place_bets, &s.come_bets, &s.dont_come_bets, &s.come_odds_bets,
                               &s.dont_come_odds_bets}) {
    for (float bet : *box_bets) total += bet;
  }
  for (float bet : s.hardway_bets) total += bet;
  return total;
}

// Every kind of bet put back before every roll, over a long run of seeded
// dice: the point cycle and the money on the table stay consistent.
TEST_F(TableRulesTest, APointCycleUnderAFullLayoutKeepsItsInvariants) {
  StandardRandom dice;
  dice.seed_random(77);
  auto die = [&] { return 1 + static_cast<int>(dice.random_unit() * 6); };
  for (int turn = 0; turn < 20000; ++turn) {
    s.bankroll = 100000;
    (s.coming_out ? s.pass_line_bet : s.come_area_bet) = 10;
    (s.coming_out ? s.dont_pass_bet : s.dont_come_area_bet) = 10;
    s.one_roll_bets.fill(5);
    for (int box = 0; box < 6; ++box) {
      if (s.come_bets[box] > 0) s.come_odds_bets[box] = 20;
      if (s.dont_come_bets[box] > 0) s.dont_come_odds_bets[box] = 40;
      s.place_bets[box] = 30;
    }
    if (!s.coming_out) {
      s.pass_odds_bet = 20;
      s.dont_pass_odds_bet = 40;
    }
    s.hardway_bets.fill(5);
    s.big6_bet = 10;
    s.big8_bet = 10;
    const float in_hand = s.bankroll;
    roll(die(), die());
    ASSERT_GE(s.bankroll, in_hand) << "settlement only ever pays";
    for (float bet : s.one_roll_bets) ASSERT_EQ(bet, 0);
    ASSERT_EQ(s.come_area_bet + s.dont_come_area_bet, 0);
    if (s.coming_out) {
      ASSERT_EQ(s.pass_line_bet + s.pass_odds_bet + s.dont_pass_bet + s.dont_pass_odds_bet, 0);
    } else {
      ASSERT_NE(box_of_number(s.point), -1);
    }
    for (int box = 0; box < 6; ++box) {
      const bool come_odds_alone = s.come_bets[box] == 0 && s.come_odds_bets[box] != 0;
      const bool laid_odds_alone = s.dont_come_bets[box] == 0 && s.dont_come_odds_bets[box] != 0;
      ASSERT_FALSE(come_odds_alone || laid_odds_alone)
          << "odds left without their bet, box " << box;
    }
    ASSERT_EQ(s.bets_on_table, standing_bets(s));
  }
}

// The simulator's settlement keeps the count of the bets on the table from
// the stakes booked and decided, without summing the layout: under every
// kind of bet booked before every roll, the kept count is the layout's sum
// after every roll, whatever the roll decided, paid, returned or moved.
TEST_F(TableRulesTest, AKeptCountIsTheLayoutsSumAfterEveryRoll) {
  StandardRandom dice;
  dice.seed_random(31);
  auto die = [&] { return 1 + static_cast<int>(dice.random_unit() * 6); };
  const auto book_when_empty = [&](float& bet, float amount) {
    if (bet == 0) stake(bet, amount);
  };
  s.bankroll = 1000000;
  for (int turn = 0; turn < 20000; ++turn) {
    book_when_empty(s.coming_out ? s.pass_line_bet : s.come_area_bet, 10);
    book_when_empty(s.coming_out ? s.dont_pass_bet : s.dont_come_area_bet, 10);
    for (float& bet : s.one_roll_bets) stake(bet, 5);
    for (int box = 0; box < 6; ++box) {
      if (s.come_bets[box] > 0) book_when_empty(s.come_odds_bets[box], 20);
      if (s.dont_come_bets[box] > 0) book_when_empty(s.dont_come_odds_bets[box], 40);
      book_when_empty(s.place_bets[box], 30);
    }
    if (!s.coming_out) {
      book_when_empty(s.pass_odds_bet, 20);
      book_when_empty(s.dont_pass_odds_bet, 40);
    }
    for (float& bet : s.hardway_bets) book_when_empty(bet, 5);
    book_when_empty(s.big6_bet, 10);
    book_when_empty(s.big8_bet, 10);
    s.first_die = die();
    s.second_die = die();
    s.dice_total = s.first_die + s.second_die;
    events.clear();
    settle_roll(s, events, TableCount::kKept);
    ASSERT_EQ(s.bets_on_table, money_on_layout(s)) << "turn " << turn;
  }
}

// A table told which kinds of bet it may hold settles them as a table that
// may hold every kind: the same money, odds and events after every roll,
// for each kind alone and for mixes, with the rules of the rest passed over.
struct HeldCase {
  const char* name;
  std::uint32_t held;
};

void PrintTo(const HeldCase& c, std::ostream* os) { *os << c.name; }

class HeldKindsTest : public ::testing::TestWithParam<HeldCase> {};

TEST_P(HeldKindsTest, SettleAsATableThatMayHoldEveryKind) {
  const std::uint32_t held = GetParam().held;
  TableState narrowed = starting_table();
  TableState every = starting_table();
  narrowed.bets_held = held;
  RollEvents narrowed_events;
  RollEvents every_events;
  StandardRandom dice;
  dice.seed_random(77);
  auto die = [&] { return 1 + static_cast<int>(dice.random_unit() * 6); };
  const auto lay = [&](auto field_of, float amount) {
    for (TableState* s : {&narrowed, &every}) {
      float& bet = field_of(*s);
      if (bet == 0) put(*s, bet, amount);
    }
  };
  for (int turn = 0; turn < 5000; ++turn) {
    const bool coming_out = every.coming_out;
    lay([&](TableState& s) -> float& { return coming_out ? s.pass_line_bet : s.come_area_bet; },
        (held & held::kComeBets) || coming_out ? 10 : 0);
    lay(
        [&](TableState& s) -> float& {
          return coming_out ? s.dont_pass_bet : s.dont_come_area_bet;
        },
        (held & held::kDontComeBets) || coming_out ? 15 : 0);
    for (int slot = 0; slot < 7; ++slot) {
      if (held & held::one_roll(slot))
        lay([&](TableState& s) -> float& { return s.one_roll_bets[slot]; }, 5);
    }
    for (int box = 0; box < 6; ++box) {
      if (every.come_bets[box] > 0)
        lay([&](TableState& s) -> float& { return s.come_odds_bets[box]; }, 20);
      if (every.dont_come_bets[box] > 0) {
        lay([&](TableState& s) -> float& { return s.dont_come_odds_bets[box]; }, 40);
      }
      if (held & held::kPlace) lay([&](TableState& s) -> float& { return s.place_bets[box]; }, 30);
    }
    for (int k = 0; k < 4; ++k) {
      if (held & held::kHardways)
        lay([&](TableState& s) -> float& { return s.hardway_bets[k]; }, 5);
    }
    if (held & held::kBig) {
      lay([](TableState& s) -> float& { return s.big6_bet; }, 6);
      lay([](TableState& s) -> float& { return s.big8_bet; }, 6);
    }
    const int first = die();
    const int second = die();
    settle_dice(narrowed, narrowed_events, first, second);
    settle_dice(every, every_events, first, second);
    ASSERT_EQ(narrowed.bankroll, every.bankroll) << "turn " << turn;
    ASSERT_EQ(narrowed.bets_on_table, every.bets_on_table) << "turn " << turn;
    ASSERT_EQ(narrowed.odds_state, every.odds_state) << "turn " << turn;
    std::vector<float> narrowed_money, every_money;
    for_each_money_field(narrowed, [&](float bet) { narrowed_money.push_back(bet); });
    for_each_money_field(every, [&](float bet) { every_money.push_back(bet); });
    ASSERT_EQ(narrowed_money, every_money) << "turn " << turn;
    ASSERT_EQ(narrowed_events.size(), every_events.size()) << "turn " << turn;
    for (std::size_t i = 0; i < every_events.size(); ++i) {
      const RollEvent& a = narrowed_events[i];
      const RollEvent& b = every_events[i];
      ASSERT_TRUE(a.kind == b.kind && a.spot == b.spot && a.box == b.box && a.detail == b.detail &&
                  a.number == b.number && a.amount == b.amount && a.returned == b.returned)
          << "turn " << turn << ", event " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, HeldKindsTest,
    ::testing::Values(
        HeldCase{"LineBetsAlone", 0}, HeldCase{"Field", held::one_roll(0)},
        HeldCase{"Eleven", held::one_roll(6)}, HeldCase{"EveryOneRollBet", held::kOneRoll},
        HeldCase{"Hardways", held::kHardways}, HeldCase{"BigSixAndEight", held::kBig},
        HeldCase{"PlaceBets", held::kPlace}, HeldCase{"ComeBets", held::kComeBets},
        HeldCase{"DontComeBets", held::kDontComeBets},
        HeldCase{"ComePlaceAndField", held::kComeBets | held::kPlace | held::one_roll(0)},
        HeldCase{"BothSidesAndHardways", held::kComeBets | held::kDontComeBets | held::kHardways}),
    [](const ::testing::TestParamInfo<HeldCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::testing

// The roll decided over the table alone: from a table and the dice, the
// table it leaves and the events it tells, in order. No screen, no platform.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "game/initial_state.h"
#include "support/case_names.h"
#include "support/scripted_platform.h"
#include "table/settle_roll.h"

namespace stickworth::testing {
namespace {

// The wording used in the expected event lists of the cases below; a change here must be made
// there too. Names of bets on a number stop short of it, and told adds the number.
const char* area_name(BetSpot area) {
  switch (area) {
    case BetSpot::kPassLine:
      return "pass line";
    case BetSpot::kPassLineOdds:
      return "pass odds";
    case BetSpot::kDontPass:
      return "don't pass";
    case BetSpot::kDontPassOdds:
      return "don't pass odds";
    case BetSpot::kComeArea:
      return "come";
    case BetSpot::kDontComeArea:
      return "don't come";
    case BetSpot::kField:
      return "field";
    case BetSpot::kBig6:
      return "big 6";
    case BetSpot::kBig8:
      return "big 8";
    case BetSpot::kAnySeven:
      return "any seven";
    case BetSpot::kAnyCraps:
      return "any craps";
    case BetSpot::kTwo:
      return "two";
    case BetSpot::kTwelve:
      return "twelve";
    case BetSpot::kThree:
      return "three";
    case BetSpot::kEleven:
      return "eleven";
    case BetSpot::kHard4:
      return "hard 4";
    case BetSpot::kHard6:
      return "hard 6";
    case BetSpot::kHard8:
      return "hard 8";
    case BetSpot::kHard10:
      return "hard 10";
    case BetSpot::kComeOnBox:
      return "come on";
    case BetSpot::kComeOddsOnBox:
      return "come odds on";
    case BetSpot::kDontComeOnBox:
      return "don't come on";
    case BetSpot::kDontComeOddsOnBox:
      return "don't come odds on";
    case BetSpot::kPlaceOnBox:
      return "place";
  }
  return "?";
}

// Tells which spots need their number named. For the others told leaves the event's box index out
// of the line.
bool on_a_box(BetSpot area) {
  return area == BetSpot::kComeOnBox || area == BetSpot::kComeOddsOnBox ||
         area == BetSpot::kDontComeOnBox || area == BetSpot::kDontComeOddsOnBox ||
         area == BetSpot::kPlaceOnBox;
}

// Rounds to whole cents and drops the decimals from whole dollars: 20 gives "20" and 12.5 gives
// "12.50". Adding 100 and cutting the first digit keeps a leading zero, so 5 cents over come out
// as ".05". Amounts must not be negative, which is why the net is passed without its sign.
std::string money(float dollars) {
  const long cents = std::lround(dollars * 100);
  std::string text = std::to_string(cents / 100);
  if (cents % 100 != 0) text += "." + std::to_string(cents % 100 + 100).substr(1);
  return text;
}

// The table's events of a roll in words, one a line: "paid pass line 10 back
// 20", "moved come on 6 5", "point on 4", "net +15".
std::vector<std::string> told(const RollEvents& events) {
  // Turning events into text lets one comparison cover their kind, spot, amounts and order, and a
  // failure prints both lists readably.
  std::vector<std::string> lines;
  for (const RollEvent& e : events) {
    // Built for every event, even those that concern no bet; the dice, point and net lines just
    // don't use it.
    std::string bet = area_name(e.spot);
    if (on_a_box(e.spot)) bet += " " + std::to_string(kBoxNumbers[e.box]);
    switch (e.kind) {
      case RollEventKind::kDiceRolled:
        lines.push_back("dice " + std::to_string(e.number) + " " + std::to_string(e.detail));
        break;
      case RollEventKind::kBetPaid:
        lines.push_back("paid " + bet + " " + money(e.amount) + " back " + money(e.returned));
        break;
      case RollEventKind::kBetReturned:
        lines.push_back("returned " + bet + " " + money(e.amount));
        break;
      case RollEventKind::kBetLost:
        lines.push_back("lost " + bet + " " + money(e.amount));
        break;
      case RollEventKind::kBetMoved:
        lines.push_back("moved " + bet + " " + money(e.amount));
        break;
      case RollEventKind::kPointOn:
        lines.push_back("point on " + std::to_string(e.number));
        break;
      case RollEventKind::kPointOff:
        // Both ways a point goes off share one kind, and detail tells them apart: 1 when it was
        // made, 0 on a seven-out.
        lines.push_back((e.detail == 1 ? "point made " : "seven-out ") + std::to_string(e.number));
        break;
      case RollEventKind::kNetResult:
        // An even roll would read "net -0" here, but the case with no bets expects no net line at
        // all.
        lines.push_back("net " + std::string(e.amount > 0 ? "+" : "-") +
                        money(std::fabs(e.amount)));
        break;
    }
  }
  return lines;
}

// A stake put down as a wager puts it: out of hand and onto the table.
void put(TableState& s, float& bet, float amount) {
  // All three change together, so money in hand plus money on the table stays the same and a wager
  // by itself moves no net position. The bet must be a field of the same table.
  bet += amount;
  s.bankroll -= amount;
  s.bets_on_table += amount;
}

// One roll from a known table: the point, the dice, the bets to put down, and what should be told
// and left. The money is checked for every case.
struct RollCase {
  const char* name;
  int point;  // 0: a come-out roll
  int first, second;
  std::function<void(TableState&)> bets;
  std::vector<std::string> events;  // the table's events after the dice
  float bankroll;                   // in hand after the roll, from 1000
  float bets_on_table;
  // Does nothing unless a case gives its own checks, so those with nothing more to look at can
  // leave it out.
  std::function<void(const TableState&)> after = [](const TableState&) {};
};

// Makes the test framework print a case by its name in place of its raw contents.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.name; }

class RollStepTest : public ::testing::TestWithParam<RollCase> {
 protected:
  ScriptedRandom rng;
  TableState s;
  // The table's events only, as the simulator keeps them.
  RollEvents events;

  void SetUp() override {
    // Queued before set_initial_state, which draws it; otherwise that call would find no number
    // ready.
    rng.push(0.5f);  // the waitress's first break
    set_initial_state(s, rng);
    // Both figures are replaced together, so the net position starts at zero. The starting table
    // itself holds 500.
    s.bankroll = 1000;
    s.starting_bankroll = 1000;
  }
};

// Runs the same roll twice: once with roll_step, checked against the case, and once with
// roll_and_settle on a copy, checked against the first.
TEST_P(RollStepTest, LeavesTheTableAndTellsWhatHappened) {
  const RollCase& c = GetParam();
  // The starting table is already coming out, so a come-out case needs no setting here.
  if (c.point != 0) {
    s.coming_out = false;
    s.point = c.point;
  }
  c.bets(s);
  // Pushed as the random values that give these faces, first die first.
  rng.push(ScriptedRandom::for_face(c.first));
  rng.push(ScriptedRandom::for_face(c.second));
  // Both copies are taken after the bets and before the roll. Taken later, the table would already
  // be settled and the dice used up.
  TableState settled_only = s;
  ScriptedRandom same_dice = rng;
  roll_step(s, rng, events);
  // The dice come first in every roll, so the cases list just what follows them.
  std::vector<std::string> expected{"dice " + std::to_string(c.first) + " " +
                                    std::to_string(c.second)};
  expected.insert(expected.end(), c.events.begin(), c.events.end());
  EXPECT_EQ(told(events), expected);
  EXPECT_FLOAT_EQ(s.bankroll, c.bankroll);
  EXPECT_FLOAT_EQ(s.bets_on_table, c.bets_on_table);
  // Whatever the dice, no one-roll bet may still stand afterwards, and the come areas must be
  // empty because their bets were decided or moved to a number.
  for (float bet : s.one_roll_bets) EXPECT_EQ(bet, 0);
  EXPECT_EQ(s.come_area_bet + s.dont_come_area_bet, 0);
  EXPECT_EQ(s.total_rolls, 1);
  EXPECT_EQ(s.comeout_rolls, c.point == 0 ? 1 : 0);
  // Winnings and losses are kept as separate totals, and their difference must match the change in
  // the player's money since the start.
  EXPECT_FLOAT_EQ(s.amount_won - s.amount_lost, net_position(s));
  c.after(s);
  // The simulator's roll leaves the same table and tells the same, but for
  // the net result it leaves out.
  RollEvents simulated;
  roll_and_settle(settled_only, same_dice, simulated);
  std::vector<std::string> without_net = told(events);
  // The net line is the one difference allowed between the two lists, so it is taken out before
  // they are compared.
  std::erase_if(without_net, [](const std::string& line) { return line.starts_with("net "); });
  EXPECT_EQ(told(simulated), without_net);
  EXPECT_FALSE(simulated.holds(RollEventKind::kNetResult));
  EXPECT_EQ(settled_only.bankroll, s.bankroll);
  EXPECT_EQ(settled_only.bets_on_table, s.bets_on_table);
  EXPECT_EQ(settled_only.coming_out, s.coming_out);
  EXPECT_EQ(settled_only.point, s.point);
  EXPECT_EQ(settled_only.total_rolls, s.total_rolls);
  EXPECT_EQ(settled_only.comeout_rolls, s.comeout_rolls);
  EXPECT_EQ(settled_only.odds_state, s.odds_state);
  // Collecting every money field in the same order compares the whole layout without naming each
  // bet, so a field for_each_money_field visits is checked here too.
  std::vector<float> money;
  std::vector<float> simulated_money;
  for_each_money_field(s, [&](float bet) { money.push_back(bet); });
  for_each_money_field(settled_only, [&](float bet) { simulated_money.push_back(bet); });
  EXPECT_EQ(simulated_money, money);
  // roll_and_settle leaves the won and lost amounts at zero; roll_step does that bookkeeping.
  EXPECT_EQ(settled_only.amount_won + settled_only.amount_lost, 0);
}

INSTANTIATE_TEST_SUITE_P(
    ComeOut, RollStepTest,
    ::testing::Values(
        RollCase{
            "NaturalPaysThePassLineAndTakesTheNumbers",
            0,
            3,
            4,
            [](TableState& s) {
              // The bets come to 117. The 7 brings back 90, of which 20 is the come odds returned
              // because they are off. Apart from the place bet, 105 was at stake, so the net is
              // -15.
              put(s, s.pass_line_bet, 10);
              put(s, s.dont_pass_bet, 25);
              put(s, s.field_bet(), 5);
              put(s, s.come_bets[2], 10);
              put(s, s.come_odds_bets[2], 20);
              put(s, s.dont_come_bets[0], 10);
              put(s, s.dont_come_odds_bets[0], 20);
              put(s, s.hard6_bet(), 5);
              put(s, s.place_bets[3], 12);
            },
            {"paid pass line 10 back 20", "lost don't pass 25", "paid don't come on 4 10 back 20",
             "paid don't come odds on 4 20 back 30", "lost come on 6 10",
             "returned come odds on 6 20", "lost field 5", "lost hard 6 5", "net -15"},
            // 883 in hand after the bets; the place bet is off and stays.
            883 + 20 + 20 + 30 + 20,
            12,
            [](const TableState& s) {
              EXPECT_TRUE(s.coming_out);
              EXPECT_FLOAT_EQ(s.place_bets[3], 12);
            }},
        RollCase{"HardFourPaysItsBetAndSetsThePoint",
                 0,
                 2,
                 2,
                 [](TableState& s) {
                   // The pass bet stays as the point is set, so the net counts it: 1020 in hand
                   // and 10 on the table against 1000 gives +30. The hard 4 returns eight times
                   // its 5.
                   put(s, s.hard4_bet(), 5);
                   put(s, s.pass_line_bet, 10);
                   put(s, s.any_craps_bet(), 5);
                 },
                 {"paid hard 4 5 back 40", "lost any craps 5", "point on 4", "net +30"},
                 1020,
                 10,
                 [](const TableState& s) {
                   EXPECT_FALSE(s.coming_out);
                   EXPECT_EQ(s.point, 4);
                   EXPECT_FLOAT_EQ(s.pass_line_bet, 10);
                 }},
        RollCase{
            "TwelveBarsTheDontPassAndPaysAnyCraps",
            0,
            6,
            6,
            [](TableState& s) {
              // 975 is in hand after the bets; the barred don't pass brings back 10 and any craps
              // 40, which makes 1025.
              put(s, s.pass_line_bet, 10);
              put(s, s.dont_pass_bet, 10);
              put(s, s.any_craps_bet(), 5);
            },
            {"lost pass line 10", "returned don't pass 10", "paid any craps 5 back 40", "net +25"},
            1025,
            0},
        RollCase{"ABoxNumberPaysItsComeBetAndReturnsTheOffOdds",
                 0,
                 1,
                 5,
                 [](TableState& s) {
                   // The 6 pays the come bet but not its odds, which come back unpaid. The place
                   // bet on the same 6 is off during a come-out and stays: 963 + 20 + 10 leaves
                   // 993.
                   put(s, s.come_bets[2], 10);
                   put(s, s.come_odds_bets[2], 10);
                   put(s, s.dont_come_bets[2], 5);
                   put(s, s.place_bets[2], 12);
                 },
                 {"paid come on 6 10 back 20", "returned come odds on 6 10",
                  "lost don't come on 6 5", "point on 6", "net +5"},
                 993,
                 12}),
    CaseName());

INSTANTIATE_TEST_SUITE_P(
    PointRoll, RollStepTest,
    ::testing::Values(
        RollCase{"ThePointMadeTravelsTheComeBetAndPaysTheLine",
                 6,
                 2,
                 4,
                 [](TableState& s) {
                   // The old come bet of 5 on the 6 must be paid before the 10 from the area moves
                   // onto it. The line's 25 in odds wins 30 at 6 to 5, and the moved 10 is all
                   // that remains on the table.
                   put(s, s.pass_line_bet, 10);
                   put(s, s.pass_odds_bet, 25);
                   put(s, s.dont_pass_bet, 10);
                   put(s, s.come_bets[2], 5);
                   put(s, s.come_area_bet, 10);
                   put(s, s.place_bets[2], 12);
                 },
                 {"paid place 6 12 back 26", "paid come on 6 5 back 10", "moved come on 6 10",
                  "paid pass line 10 back 20", "paid pass odds 25 back 55", "lost don't pass 10",
                  "point made 6", "net +49"},
                 928 + 26 + 10 + 20 + 55,
                 10,
                 [](const TableState& s) {
                   EXPECT_TRUE(s.coming_out);
                   EXPECT_FLOAT_EQ(s.come_bets[2], 10);
                   EXPECT_EQ(s.come_odds_bets[2], 0);
                 }},
        RollCase{"ASevenOutPaysTheWrongSideAndTakesTheRest",
                 5,
                 6,
                 1,
                 [](TableState& s) {
                   // The bet in the come area wins on the same 7 that takes the come bet already
                   // on the 10. The 30 laid against the 5 wins 20 at 2 to 3, so 50 comes back.
                   put(s, s.pass_line_bet, 10);
                   put(s, s.pass_odds_bet, 10);
                   put(s, s.dont_pass_bet, 15);
                   put(s, s.dont_pass_odds_bet, 30);
                   put(s, s.come_area_bet, 5);
                   put(s, s.dont_come_area_bet, 5);
                   put(s, s.place_bets[0], 10);
                   put(s, s.come_bets[5], 5);
                   put(s, s.big8_bet, 6);
                 },
                 {"paid come 5 back 10", "lost don't come 5", "paid don't pass 15 back 30",
                  "paid don't pass odds 30 back 50", "lost pass line 10", "lost pass odds 10",
                  "lost place 4 10", "lost come on 10 5", "lost big 8 6", "seven-out 5", "net -6"},
                 904 + 10 + 30 + 50,
                 0,
                 [](const TableState& s) { EXPECT_TRUE(s.coming_out); }},
        RollCase{"ACrapsTwelveDecidesOnlyTheTwoAreas",
                 8,
                 6,
                 6,
                 [](TableState& s) {
                   // With a point on, a 12 leaves the pass bet and the point alone. The come area
                   // loses, the don't come area gets its 5 back, and the 2 on twelve returns 62.
                   put(s, s.pass_line_bet, 10);
                   put(s, s.come_area_bet, 5);
                   put(s, s.dont_come_area_bet, 5);
                   put(s, s.twelve_bet(), 2);
                 },
                 {"lost come 5", "returned don't come 5", "paid twelve 2 back 62", "net +55"},
                 978 + 5 + 62,
                 10,
                 [](const TableState& s) { EXPECT_EQ(s.point, 8); }},
        RollCase{"AnotherNumberRidesTheLineAndMovesTheDontCome",
                 4,
                 4,
                 5,
                 [](TableState& s) {
                   // The 9 beats the don't come bet standing on it, then the new one moves into
                   // the same slot. The 10 left on the line and the 10 moved make the 20 on the
                   // table.
                   put(s, s.pass_line_bet, 10);
                   put(s, s.dont_come_area_bet, 10);
                   put(s, s.dont_come_bets[4], 5);
                   put(s, s.dont_come_odds_bets[4], 6);
                 },
                 {"lost don't come on 9 5", "lost don't come odds on 9 6",
                  "moved don't come on 9 10", "net -11"},
                 969,
                 20,
                 [](const TableState& s) {
                   EXPECT_FLOAT_EQ(s.dont_come_bets[4], 10);
                   // Slot 12 is the don't come bet on the 9. The odds state of the beaten bet must
                   // be cleared, so that the new bet starts with no odds taken.
                   EXPECT_EQ(s.odds_state[12], OddsTaken::kNone);
                 }},
        RollCase{
            "NothingOnTheTableMovesNothingButTheDice", 9, 1, 2, [](TableState&) {}, {}, 1000, 0}),
    CaseName());

// The starting table is a whole table, whatever was on it before: the
// shooter coming out after a 7, nothing on the layout, the visit's money.
TEST(StartingTable, IsAComeOutWithNothingOnTheLayout) {
  // Every part checked below is first given another value, so the test fails if set_initial_state
  // leaves one as it found it.
  ScriptedRandom rng;
  TableState s;
  s.coming_out = false;
  s.point = 6;
  s.dice_total = 6;
  for_each_money_field(s, [](float& bet) { bet = 10; });
  s.odds_state.fill(OddsTaken::kDouble);
  // A draw close to the top of its range, which must put the next break at roll 10.
  rng.push(0.99f);
  set_initial_state(s, rng);
  EXPECT_TRUE(s.coming_out);
  EXPECT_EQ(s.dice_total, 7);
  // Added up from the layout itself, while the next check reads the stored total; both must be
  // zero.
  EXPECT_EQ(money_on_layout(s), 0);
  EXPECT_EQ(s.bets_on_table, 0);
  EXPECT_EQ(s.bankroll, 500);
  EXPECT_EQ(s.starting_bankroll, 500);
  for (OddsTaken odds : s.odds_state) EXPECT_EQ(odds, OddsTaken::kNone);
  EXPECT_EQ(s.next_break_roll, 10);
}

// A seven-out tells the dice, the bets it decides, the point going off and
// the net result, and nothing of how a table shows them.
TEST(RollStepEvents, ASevenOutTellsOnlyWhatHappenedToTheTable) {
  ScriptedRandom rng;
  TableState s;
  rng.push(0.5f);
  set_initial_state(s, rng);
  s.coming_out = false;
  s.point = 10;
  // Set straight on the table without taking it from the bankroll, unlike put.
  s.dont_pass_bet = 20;
  s.bets_on_table = 20;
  rng.push(ScriptedRandom::for_face(3));
  rng.push(ScriptedRandom::for_face(4));
  RollEvents events;
  roll_step(s, rng, events);
  std::vector<RollEventKind> kinds;
  for (const RollEvent& e : events) kinds.push_back(e.kind);
  using K = RollEventKind;
  // Exact and in order: an extra event of any kind, such as one about how the roll is shown, fails
  // the test.
  EXPECT_EQ(kinds,
            (std::vector<RollEventKind>{K::kDiceRolled, K::kBetPaid, K::kPointOff, K::kNetResult}));
  EXPECT_EQ(events[1].spot, BetSpot::kDontPass);
  EXPECT_EQ(events[1].returned, 40);
  EXPECT_EQ(events[2].number, 10);
  EXPECT_EQ(events[2].detail, 0);
  // The net is that of the roll and not of the visit. The table held 500 in hand and 20 down; 540
  // in hand afterwards is 20 more.
  EXPECT_EQ(events[3].amount, 20);
}

// Two hundred rolls of one seeded table: the kinds the list says it holds
// are those it holds, none of the roll before.
TEST(RollStepEvents, TheListSaysWhichKindsItHolds) {
  ScriptedRandom rng;
  TableState s;
  rng.push(0.5f);
  set_initial_state(s, rng);
  RollEvents events;
  for (int roll = 0; roll < 200; ++roll) {
    (s.coming_out ? s.pass_line_bet : s.come_area_bet) = 10;
    // The bets are set afresh before each roll without touching the bankroll, so the table never
    // runs short of money and the loop gets its full run of rolls.
    s.field_bet() = 5;
    if (!s.coming_out) s.place_bets[2] = 12;
    // The total must follow the bets written directly above, since no wager has kept it up to
    // date.
    s.bets_on_table = money_on_layout(s);
    roll_step(s, rng, events);
    // One bit for each kind found by walking the list, as an answer independent of holds().
    std::uint32_t kinds = 0;
    for (const RollEvent& e : events) kinds |= std::uint32_t{1} << static_cast<int>(e.kind);
    // Stops at kNetResult, so a kind declared after it would go unchecked.
    for (int kind = 0; kind <= static_cast<int>(RollEventKind::kNetResult); ++kind) {
      EXPECT_EQ(events.holds(static_cast<RollEventKind>(kind)), ((kinds >> kind) & 1) != 0)
          << "roll " << roll << ", kind " << kind;
    }
  }
}

// Past the slots it starts with the list grows, keeping every event in
// order, and once cleared it grows again as far.
TEST(RollStepEvents, TheListKeepsEveryEventPastItsFirstSlots) {
  RollEvents events;
  for (int pass = 0; pass < 2; ++pass) {
    // The second pass starts from a list that has already grown, and must show none of the first
    // pass's events among its 300.
    events.clear();
    for (int n = 0; n < 300; ++n) events.add({.kind = RollEventKind::kBetLost, .number = n});
    ASSERT_EQ(events.size(), 300U);
    for (int n = 0; n < 300; ++n) EXPECT_EQ(events[static_cast<std::size_t>(n)].number, n);
  }
}

// A copy of the list is a list of its own: the same events, and what is
// added to one is not in the other, even once the copy grows.
TEST(RollStepEvents, ACopyKeepsItsOwnEvents) {
  RollEvents events;
  // The 64 events are numbered from 0, so the last one copied is number 63.
  for (int n = 0; n < 64; ++n) events.add({.kind = RollEventKind::kBetLost, .number = n});
  RollEvents copy = events;
  RollEvents assigned;
  assigned = events;
  // Covers both copy construction and assignment, which must each give a separate list.
  for (RollEvents* list : {&copy, &assigned}) {
    list->add({.kind = RollEventKind::kPointOn, .number = 99});
    ASSERT_EQ(list->size(), 65U);
    // The last copied event must survive the add that follows it, and the new one must sit at the
    // very end.
    EXPECT_EQ((*list)[63].number, 63);
    EXPECT_EQ((list->end() - 1)->number, 99);
    EXPECT_TRUE(list->holds(RollEventKind::kPointOn));
  }
  // The lists added to were copies, so the first list keeps its length and must not report the
  // kind it was never given.
  EXPECT_EQ(events.size(), 64U);
  EXPECT_FALSE(events.holds(RollEventKind::kPointOn));
}

}  // namespace
}  // namespace stickworth::testing

// The bet menu of today's felt, headless: what it holds by the rule set,
// Esc in a second menu back to the first, the refusals told in the table's
// words, the management keys and their bets, the help of a highlighted item,
// and the line mode's listing of the bets with their state; and a roll there,
// on the felt and in the line mode's report.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "betting/today_bets.h"
#include "display/today_felt.h"
#include "game/console.h"
#include "game/initial_state.h"
#include "game/narration.h"
#include "play/today_roll.h"
#include "support/said_in_order.h"
#include "support/table_fixture.h"
#include "table/rule_set.h"

namespace stickworth::testing {
namespace {

class TodayMenuTest : public TableTest {
 protected:
  void deal(const char* name) {
    open_table();
    g.today =
        std::make_unique<TodayVisit>(NamedRuleSet{name, *built_in_rule_set(name)}, in_cents(500));
    felt = std::make_unique<TodayFelt>(g.today->rules);
    felt->draw(g);
    record_frames();
  }
  Decision choose() { return choose_today_bet(g, *felt); }
  const TodayTable& table() const { return g.today->table; }
  std::unique_ptr<TodayFelt> felt;
};

TEST_F(TodayMenuTest, TheMenusHoldWhatTheTableDeals) {
  deal("vegas");
  io.answer(key::kEsc);
  EXPECT_EQ(choose(), Decision::kLeave);  // nothing on the table: no question
  EXPECT_EQ(row(22).substr(0, 70),
            " RollDice  Pass  DontPass  Odds  Field  Place  Buy  Lay  Props  More  ");
  deal("crapless");
  io.answer({'9', key::kEsc, key::kEsc});
  EXPECT_EQ(choose(), Decision::kBetOn);  // Esc in More: back to the first menu
  EXPECT_TRUE(any_frame_shows(22, 1, " Hop  Hardway  Big6/8  Put  All  Tall  Small "));
  EXPECT_EQ(choose(), Decision::kLeave);
  EXPECT_EQ(row(22).substr(0, 60), " RollDice  Pass  Odds  Field  Place  Buy  Lay  Props  More  ");
}

TEST_F(TodayMenuTest, BetsGoDownThroughTheMenusAndARefusalIsToldInTheTablesWords) {
  deal("vegas");
  // Buy 4 $20, horn high on the 12 $5, a hop 2-5 $5, place 6 $13 (refused).
  io.answer({'7', '4', '2', '0', key::kEnter});
  io.answer({'9', '8', '1', '2', '5', key::kEnter});
  io.answer({'0', '1', '5', '2', '5', key::kEnter});  // the faces in either order
  io.answer({'6', '6', '1', '3', key::kEnter});
  for (int i = 0; i < 4; ++i) EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_EQ(table().on_table(), in_cents(30));
  EXPECT_EQ(table().bankroll(), in_cents(470));
  EXPECT_TRUE(warned(23, 2, "Your place 6 bet must be a multiple of $6"));
  EXPECT_EQ(today_bets_in_words(table()),
            (std::vector<std::string>{"Buy 4 $20, off.", "Horn high 12 $5, working.",
                                      "Hop 2-5 $5, working."}));
  EXPECT_TRUE(shows(24, 2, "Reserve $470.00 Bets $30.00 Total $500.00 Gain $0.00"));
  // A second horn high number, and a fourth hop, are refused: the felt has
  // room for one and three.
  io.answer({'9', '8', '3'});
  EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_TRUE(warned(23, 2, "Horn high is on the 12 this roll"));
  for (const char* faces : {"11", "33"}) {
    io.answer({'0', '1', faces[0], faces[1], '5', key::kEnter});
    EXPECT_EQ(choose(), Decision::kBetOn);
  }
  io.answer({'0', '1', '4', '4'});
  EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_TRUE(warned(23, 2, "The felt holds 3 hops a roll"));
  EXPECT_EQ(table().bets().size(), 5u);
}

TEST_F(TodayMenuTest, ManagementKeysWorkTheBetChosenOnAMenuOfTheBets) {
  deal("vegas");
  io.answer({'6', '6', '1', '2', key::kEnter});  // place 6 $12
  io.answer({'7', '4', '4', '0', key::kEnter});  // buy 4 $40
  io.answer({'+', '1', '3', '0', key::kEnter});  // place 6 pressed to $30
  io.answer({'-', '2', '2', '0', key::kEnter});  // buy 4 regressed to $20
  io.answer({'o', '1'});                         // place 6 on for the come-out
  for (int i = 0; i < 5; ++i) EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_TRUE(any_frame_shows(22, 1, " Place6  Buy4 "));
  EXPECT_EQ(today_bets_in_words(table()),
            (std::vector<std::string>{"Place 6 $30, working.", "Buy 4 $20, off."}));
  EXPECT_TRUE(any_frame_shows(23, 1, "Place 6 is on, working on the come-out"));
  // A regress must go lower; taken down, the buy comes home.
  io.answer({'-', '1', '3', '6', key::kEnter});
  io.answer({'d', '2'});
  for (int i = 0; i < 2; ++i) EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_TRUE(warned(23, 2, "A regress takes a bet lower; + presses it"));
  EXPECT_EQ(table().bankroll(), in_cents(470));
  EXPECT_TRUE(any_frame_shows(23, 1, "Buy 4 taken down, $20 back"));
  // With nothing that can be turned off, o says so.
  io.answer({'d', '1', 'o'});
  for (int i = 0; i < 2; ++i) EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_TRUE(warned(23, 2, "No bet on the table to turn off or on"));
}

TEST_F(TodayMenuTest, LeavingWithBetsOnTheTableAsksOnce) {
  deal("vegas");
  io.answer({'5', '5', key::kEnter, key::kEsc, 'n', key::kEsc, 'y'});
  EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_EQ(choose(), Decision::kBetOn);
  EXPECT_TRUE(any_frame_shows(23, 2, "Leave the table and the $5 on it (y/n)? "));
  EXPECT_EQ(choose(), Decision::kLeave);
  // Esc on an empty amount field asks too.
  io.answer({'2', key::kEsc, 'n'});
  EXPECT_EQ(choose(), Decision::kBetOn);
}

TEST_F(TodayMenuTest, HelpOnTheHighlightedItemOpensItsTopic) {
  install_built_data_files(io, true);
  deal("vegas");
  // Buy is the seventh item: today's own topic; Field the classic one;
  // Odds today's, whose multiples the classic topic does not know.
  io.answer({key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, key::kRight, '?', 'k',
             key::kLeft, key::kLeft, '?', 'k', key::kLeft, '?', 'k', key::kEsc});
  choose();
  bool buy = false;
  bool field = false;
  bool odds = false;
  for (const Page& frame : frames) {
    buy = buy || frame.row_text(1).find("BUY  -  a box number") != std::string::npos;
    field = field || frame.row_text(1).find("FIELD") != std::string::npos;
    odds = odds || frame.row_text(1).find("ODDS  -  true odds") != std::string::npos;
  }
  EXPECT_TRUE(buy);
  EXPECT_TRUE(field);
  EXPECT_TRUE(odds);
}

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

// A roll at today's table, on the felt and in the line mode's report: the
// buy's win told with its commission, the bet left up, the money to the cent.
TEST(TodayRoll, IsShownOnTheFeltAndSaidAsItsReport) {
  for (const Verbosity verbosity : {Verbosity::kBrief, Verbosity::kFull}) {
    ScriptedPlatform io;
    ScriptedRandom rng;
    LineRecord out;
    Narration narration(out, verbosity);
    Game g(io, rng, {}, &narration);
    set_initial_state(g);
    set_pages(g, 0, 0);
    g.ui.dice_col = 34;
    g.today = std::make_unique<TodayVisit>(NamedRuleSet{"vegas", *built_in_rule_set("vegas")},
                                           in_cents(500));
    const TodayFelt felt(g.today->rules);
    felt.draw(g);
    TodayTable& table = g.today->table;
    ASSERT_EQ(table.bet({.type = BetType::kPass, .stake = in_cents(10)}), BetRefusal::kNone);
    rng.push_roll(4, 4);  // the point 8
    play_today_roll(g, felt);
    ASSERT_EQ(table.bet({.type = BetType::kBuy, .number = 4, .stake = in_cents(20)}),
              BetRefusal::kNone);
    rng.push_roll(3, 1);
    play_today_roll(g, felt);
    EXPECT_EQ(table.bankroll(), in_cents(500 - 10 - 20 + 39));
    EXPECT_EQ(g.screen.pages[0].row_text(24).substr(1, 54),
              "Reserve $509.00 Bets $30.00 Total $539.00 Gain $39.00 ");
    EXPECT_EQ(g.s.total_rolls, 2);
    std::vector<std::string> said = {"Eight, 4 and 4. Point is 8.",
                                     "Four, 3 and 1. Won $39. In hand $509, up $39.",
                                     "Buy 4 $20 wins $39 after $1 commission, and stays up."};
    if (verbosity == Verbosity::kFull) {
      said.push_back("Buy 4 pays $39 after $1 commission, and stays up");
      said.push_back("You just won $39.");
    }
    EXPECT_TRUE(says_in_order(out.lines(), said)) << out.written;
  }
}

// The summary says what the roll did as the classic table's does: a
// come-out's craps (none at crapless, where 2 is a point), a seven-out,
// and the visit's change once money moved.
TEST(TodayRoll, SaysWhatTheRollDidToTheLine) {
  struct Case {
    const char* table;
    std::vector<std::pair<int, int>> dice;
    const char* said;
  };
  const Case cases[] = {
      {"vegas", {{1, 1}}, "Two, 1 and 1. Craps. Lost $10. In hand $490, down $10."},
      {"crapless", {{1, 1}}, "Two, 1 and 1. Point is 2."},
      {"vegas", {{5, 6}}, "Eleven, 5 and 6. Natural. Won $10. In hand $510, up $10."},
      {"vegas", {{3, 3}, {2, 2}}, "Four, 2 and 2. No decision."},
      {"vegas", {{3, 3}, {4, 3}}, "Seven, 4 and 3. Seven out. Lost $10. In hand $490, down $10."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    ScriptedPlatform io;
    ScriptedRandom rng;
    LineRecord out;
    Narration narration(out, Verbosity::kBrief);
    Game g(io, rng, {}, &narration);
    set_initial_state(g);
    set_pages(g, 0, 0);
    g.ui.dice_col = 34;
    g.today = std::make_unique<TodayVisit>(NamedRuleSet{c.table, *built_in_rule_set(c.table)},
                                           in_cents(500));
    const TodayFelt felt(g.today->rules);
    felt.draw(g);
    ASSERT_EQ(g.today->table.bet({.type = BetType::kPass, .stake = in_cents(10)}),
              BetRefusal::kNone);
    for (const auto& [d1, d2] : c.dice) {
      rng.push_roll(d1, d2);
      play_today_roll(g, felt);
    }
    EXPECT_TRUE(says_in_order(out.lines(), {c.said})) << out.written;
  }
}

}  // namespace
}  // namespace stickworth::testing

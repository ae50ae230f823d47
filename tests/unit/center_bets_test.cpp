/*
 * Drives the center bets, one-roll propositions and hardways, through scripted keys and typed
 * amounts, then checks bets, money and screen. Some tests go through the main menu and a sub menu,
 * others call the betting function for an item directly. Answers must be queued before the call
 * that reads them.
 */
#include <string>
#include <vector>

#include "betting/bet_menu.h"
#include "betting/center_bets.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class CenterBetTest : public TableTest {
 protected:
  void SetUp() override { open_table(); }
  // The turn loop's showing of the main menu.
  Decision main_menu() { return choose_bet(g, kMainMenu); }
  // Items 9 to 15 map to one-roll slots 0 to 6 and items 16 to 19 to hardway slots 0 to 3, so 13
  // gives slot 4 and 17 gives hardway slot 1. An item outside 9 to 19 would index past the arrays.
  float& bet_of(int item) {
    return item <= 15 ? g.s.one_roll_bets[item - 9] : g.s.hardway_bets[item - 16];
  }
};

struct ItemCase {
  int sub_menu_key;  // F8 propositions, F9 hardways
  int item_key;
  int item;
  int row;
  int col;
};

// GoogleTest finds this by argument lookup when it prints a case. The names start at item 10, so
// item 9 has no entry here.
void PrintTo(const ItemCase& c, std::ostream* os) {
  static const char* const kItems[] = {"any seven", "any craps", "two",    "twelve", "three",
                                       "eleven",    "hard 4",    "hard 6", "hard 8", "hard 10"};
  *os << kItems[c.item - 10];
}

class CenterItemTest : public CenterBetTest, public ::testing::WithParamInterface<ItemCase> {};

TEST_P(CenterItemTest, TheAmountStandsAboveTheItemsLabel) {
  const ItemCase& c = GetParam();
  // Odd items are tried on the come-out and even ones with a point on.
  g.s.coming_out = c.item % 2 == 1;  // every item takes bets in either phase
  io.answer({key::f(c.sub_menu_key), key::f(c.item_key)});
  io.answer_text("25\r");
  main_menu();
  EXPECT_EQ(bet_of(c.item), 25);
  // A sum of exactly 25 over both arrays shows that no other slot received money.
  float others = 0;
  for (float b : g.s.one_roll_bets) others += b;
  for (float b : g.s.hardway_bets) others += b;
  EXPECT_EQ(others, 25);
  EXPECT_TRUE(shows(c.row, c.col, " 25 ", 15, 4));
  EXPECT_TRUE(shows(23, 2, "How much? 25  ", 15, 1));
  EXPECT_EQ(g.s.bankroll, 475);
  EXPECT_EQ(g.s.bets_on_table, 25);
  EXPECT_EQ(g.s.total_wagered, 25);
}

INSTANTIATE_TEST_SUITE_P(Items, CenterItemTest,
                         ::testing::Values(ItemCase{8, 1, 10, 13, 5}, ItemCase{8, 2, 11, 13, 19},
                                           ItemCase{8, 3, 12, 16, 5}, ItemCase{8, 4, 13, 16, 19},
                                           ItemCase{8, 5, 14, 19, 5}, ItemCase{8, 6, 15, 19, 19},
                                           ItemCase{9, 1, 16, 19, 57}, ItemCase{9, 2, 17, 16, 57},
                                           ItemCase{9, 3, 18, 16, 71}, ItemCase{9, 4, 19, 19, 71}),
                         CaseName());

TEST_F(CenterBetTest, TwoWagersOnAnyCrapsAddUp) {
  io.answer_text("5\r");
  bet_proposition(g, 11);
  io.answer_text("10\r");
  bet_proposition(g, 11);
  EXPECT_EQ(g.s.any_craps_bet(), 15);
  EXPECT_TRUE(shows(13, 19, " 15 ", 15, 4));
  EXPECT_EQ(g.s.bankroll, 485);
  // Reserve plus bets keeps the total at 500, since a wager only moves money.
  EXPECT_TRUE(shows(24, 2, "Reserve: $  485  Bets: $   15  Total: $  500"));
}

TEST_F(CenterBetTest, TheAmountIsAskedAgainWhenTheBankrollIsShort) {
  g.s.bankroll = 8;
  io.answer_text("9\r1\r\r");  // too much, then under the minimum, then nothing
  bet_hardway(g, 19);
  EXPECT_EQ(g.s.hard10_bet(), 0);
  EXPECT_EQ(g.s.bankroll, 8);
  // The 9 exceeds the bankroll of 8 and is refused silently; the 1 causes the single tone.
  EXPECT_EQ(io.tones.size(), 1u);  // the minimum warning only
  EXPECT_TRUE(shows(23, 12, "*** NO BET ***"));
}

TEST_F(CenterBetTest, DownOrEscOnAnEmptyAmountRollsOrLeavesFromEitherSubMenu) {
  struct Case {
    int sub_menu_key;
    int item_key;
    Key key;
    Decision decision;
  };
  for (const Case& c :
       {Case{8, 6, key::kDown, Decision::kRoll}, Case{9, 2, key::kDown, Decision::kRoll},
        Case{8, 1, key::kEsc, Decision::kLeave}, Case{9, 4, key::kEsc, Decision::kLeave}}) {
    io.answer({key::f(c.sub_menu_key), key::f(c.item_key), c.key});
    EXPECT_EQ(main_menu(), c.decision);
    // All cases share one table and key queue, so a leftover key would spill into the next case.
    EXPECT_EQ(io.keys_left(), 0u);
  }
  EXPECT_EQ(g.s.bankroll, 500);
  EXPECT_EQ(g.s.bets_on_table, 0);
}

}  // namespace
}  // namespace stickworth::testing

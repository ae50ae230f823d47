/*
 * Drives the amount question on row 23 with scripted keys, at three depths. read_field runs the
 * bare editor, which knows digits, beeps and the shout for the whole bankroll but no bet limits;
 * ask adds the minimum and maximum and repeats the question after a refusal; bet_field adds the
 * check against the bankroll and moves the money. Keys are queued before the call, so a script
 * must also hold the answers to repeated questions and end with a key that closes the field.
 */
#include <string>
#include <vector>

#include "betting/number_bets.h"
#include "betting/wager_field.h"
#include "game/console.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

class WagerFieldTest : public TableTest {
 protected:
  void SetUp() override {
    open_table();
    record_frames();
  }
  // Where the next question stands, and what its bet holds already.
  void ask_at(int col, float current_bet = 0) {
    // Only stores the position and the present bet; the question is put when read_field or ask is
    // called. read_field ignores the present bet.
    prompt_col = col;
    bet_so_far = current_bet;
  }
  WagerEntry read_field() { return read_wager_field(g, prompt_col); }
  WagerEntry ask() { return ask_wager(g, prompt_col, bet_so_far); }
  int prompt_col = 2;
  float bet_so_far = 0;
};

struct KeyCase {
  const char* name;
  std::vector<Key> keys;
  float wager;
  EntryKey entry_key;
  int beeps;
  // The field starts ten columns after the prompt, the length of "How much? ". Trailing blanks in
  // the expected text matter: they show that erased digits are gone from the screen.
  std::string field;  // what reads from the first column of the field on
};

void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

// The parameter comes in through WithParamInterface because WagerFieldTest already brings the
// GoogleTest base class, which TestWithParam would add a second time.
class WagerKeyTest : public WagerFieldTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(WagerKeyTest, EditsTheField) {
  const KeyCase& c = GetParam();
  for (const Key k : c.keys) io.answer(k);
  ask_at(2);
  const WagerEntry entry = read_field();
  EXPECT_EQ(entry.key, c.entry_key);
  EXPECT_EQ(entry.wager, c.wager);
  EXPECT_EQ(tones_of(800), c.beeps);
  // The total must equal the count of 800 tones, so a tone of another kind would fail here as
  // well.
  EXPECT_EQ(static_cast<int>(io.tones.size()), c.beeps);  // the field's own beep only
  for (const ToneCall& t : io.tones) EXPECT_NEAR(t.seconds, 5 / 18.2, 1e-9);
  EXPECT_TRUE(shows(23, 2, "How much? ", 15, 1));
  EXPECT_TRUE(shows(23, 12, c.field, 15, 1));
  EXPECT_EQ(io.keys_left(), 0u);
}

// The field holds four digits; a fifth beeps and is dropped, leaving 1234. Esc and Down end the
// entry only while the field is empty, which is also so after Backspace has removed the last
// digit. Enter on an empty field writes the no-bet text, but a typed 0 stays as it is, though both
// give a wager of 0.
INSTANTIATE_TEST_SUITE_P(
    Keys, WagerKeyTest,
    ::testing::Values(
        KeyCase{"Digits", {'1', '0', '\r'}, 10, EntryKey::kEnter, 0, "10  "},
        KeyCase{"EmptyEnter", {key::kEnter}, 0, EntryKey::kEnter, 0, "*** NO BET ***"},
        KeyCase{"ZeroIsNoBetWithoutText", {'0', '\r'}, 0, EntryKey::kEnter, 0, "0   "},
        KeyCase{"FourZeros", {'0', '0', '0', '0', '\r'}, 0, EntryKey::kEnter, 0, "0000"},
        KeyCase{"LeadingZeros", {'0', '0', '4', '2', '\r'}, 42, EntryKey::kEnter, 0, "0042"},
        KeyCase{
            "FifthDigitBeeps", {'1', '2', '3', '4', '5', '\r'}, 1234, EntryKey::kEnter, 1, "1234"},
        KeyCase{"Backspace", {'1', '2', '\b', '3', '\r'}, 13, EntryKey::kEnter, 0, "13  "},
        KeyCase{"BackspaceToEmpty", {'7', '\b', '\r'}, 0, EntryKey::kEnter, 0, "*** NO BET ***"},
        KeyCase{"BackspaceOnEmptyBeeps", {'\b', '5', '\r'}, 5, EntryKey::kEnter, 1, "5   "},
        KeyCase{"EscOnEmptyLeaves", {key::kEsc}, 0, EntryKey::kEsc, 0, "    "},
        KeyCase{"DownOnEmptyRolls", {key::kDown}, 0, EntryKey::kDown, 0, "    "},
        KeyCase{"EscAfterADigitBeeps", {'5', key::kEsc, '\r'}, 5, EntryKey::kEnter, 1, "5   "},
        KeyCase{"DownAfterADigitBeeps", {'5', key::kDown, '\r'}, 5, EntryKey::kEnter, 1, "5   "},
        KeyCase{"OtherCursorKeysBeep",
                {key::kUp, key::kLeft, key::f(1), '\r'},
                0,
                EntryKey::kEnter,
                3,
                "*** NO BET ***"},
        KeyCase{"LettersBeep", {'x', '5', 's', '?', '\r'}, 5, EntryKey::kEnter, 3, "5   "}),
    CaseName());

TEST_F(WagerFieldTest, ThePromptStandsWhereTheHandlerPutsIt) {
  io.answer({'9', '\r'});
  ask_at(30);
  read_field();
  EXPECT_TRUE(shows(23, 30, "How much? 9   ", 15, 1));
}

TEST_F(WagerFieldTest, ShootingTheWorksFollowsTheDigitsOfTheWholeBankroll) {
  struct Case {
    float bankroll;
    std::string keys;
    bool shouts;
  };
  // The value is compared, not the text, so 0250 shouts like 250. A bankroll of 1 gets no shout
  // even when all of it is typed.
  for (const Case& c : {Case{250, "250\r", true}, Case{250, "0250\r", true},
                        Case{250, "25\r", false}, Case{1, "1\r", false}}) {
    SCOPED_TRACE(c.keys);
    open_table();
    g.s.bankroll = c.bankroll;
    io.answer_text(c.keys);
    ask_at(2);
    read_field();
    // The Enter at the end of the keys takes no column: "250" and Enter give 12 + 4 - 1 = 15, the
    // column right after the last digit.
    const int after_digits = 12 + static_cast<int>(c.keys.size()) - 1;
    EXPECT_EQ(shows(23, after_digits, " *** SHOOTING THE WORKS! ***", 15, 1), c.shouts);
  }
}

TEST_F(WagerFieldTest, HelpAndStatisticsOnlyOnTheEmptyField) {
  bool statistics_seen = false;
  int help_topic = 0;
  install_named_help_topics(io);
  io.on_show = [&](const Page& p) {
    // The pages are gone again by the time read_field returns, so what they showed is caught frame
    // by frame and kept.
    statistics_seen = statistics_seen || p.row_text(2).substr(2, 16) == "Total Wagered: $";
    if (help_topic_on(p) != 0) help_topic = help_topic_on(p);
  };
  // Each x closes the page opened by the key before it. An x that reached the field instead would
  // beep, and the test expects no tones.
  io.answer({'?', 'x', 's', 'x', 'S', 'x', '7', '\r'});
  ask_at(2);
  EXPECT_EQ(read_field().wager, 7);
  EXPECT_EQ(help_topic, 20);
  EXPECT_TRUE(statistics_seen);
  EXPECT_EQ(g.screen.write_page, 0);
  EXPECT_TRUE(shows(23, 12, "7", 15, 1));  // typed at the field's first column
  EXPECT_TRUE(io.tones.empty());
}

struct LimitCase {
  const char* name;
  int prompt_col;
  float current_bet;
  std::string keys;
  float wager;          // what ask_wager hands back
  std::string warning;  // "" none
  int warning_col;
};

void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class WagerLimitTest : public WagerFieldTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(WagerLimitTest, WarnsAndAsksAgainWithAnEmptyField) {
  const LimitCase& c = GetParam();
  // After a refused amount the same script answers the repeated question, so "1", Enter, Enter is
  // a refusal followed by no bet.
  io.answer_text(c.keys);
  ask_at(c.prompt_col, c.current_bet);
  EXPECT_EQ(ask().wager, c.wager);
  if (c.warning.empty()) {
    EXPECT_EQ(tones_of(600), 0);
  } else {
    EXPECT_TRUE(warned(23, c.warning_col, c.warning));
    EXPECT_EQ(tones_of(600), 1);
  }
}

// The limits apply to the bet as it would stand: 1 is refused on an empty bet but may raise 5 to
// 6, and 101 on top of 400 makes 501 and is refused, while 100 reaches exactly 500. The warning
// stands 16 columns right of the prompt: 2 gives 18, 20 gives 36 and 30 gives 46.
INSTANTIATE_TEST_SUITE_P(
    Limits, WagerLimitTest,
    ::testing::Values(LimitCase{"OneOnAnEmptyBet", 2, 0, "1\r\r", 0, "Minimum bet is $ 2", 18},
                      LimitCase{"OneRaisesFive", 2, 5, "1\r", 1, "", 0},
                      LimitCase{"TwoIsTheMinimum", 2, 0, "2\r", 2, "", 0},
                      LimitCase{"FieldOverFiveHundred", 2, 400, "101\r100\r", 100,
                                "Maximum bet is $ 500", 18},
                      LimitCase{"PlaceColumn", 20, 0, "501\r\r", 0, "Maximum bet is $ 500", 36},
                      LimitCase{"BigSixColumn", 30, 0, "1\r9\r", 9, "Minimum bet is $ 2", 46},
                      // Nothing typed is no bet and passes both limits.
                      LimitCase{"EmptyOnAFullBet", 2, 500, "\r", 0, "", 0}),
    CaseName());

TEST_F(WagerFieldTest, NavigationKeysPassTheLimits) {
  io.answer(key::kDown);
  ask_at(2, 1);  // a bet below the minimum cannot hold the roll back
  EXPECT_EQ(ask().key, EntryKey::kDown);
  EXPECT_EQ(tones_of(600), 0);
}

// The limits come before the money in hand: an amount over the maximum is
// refused with a warning, an amount over the bankroll silently.
TEST_F(WagerFieldTest, LimitsAreTestedBeforeTheBankroll) {
  g.s.bankroll = 100;
  // 600 breaks the maximum and warns; 300 is within the limits but more than the 100 in hand, so
  // the question simply returns; the last Enter gives up without a bet.
  io.answer_text("600\r300\r\r");
  bet_field(g);
  EXPECT_TRUE(warned(23, 18, "Maximum bet is $ 500"));
  EXPECT_EQ(tones_of(600), 1);
  EXPECT_EQ(g.s.field_bet(), 0);
  EXPECT_EQ(g.s.bankroll, 100);
  EXPECT_EQ(io.keys_left(), 0u);
}

TEST_F(WagerFieldTest, SixHundredInHandShootsTheWorksThenHitsTheMaximum) {
  g.s.bankroll = 600;
  io.answer_text("600\r\r");
  bet_field(g);
  // The warning comes straight after the shout and stands over its middle.
  EXPECT_TRUE(any_frame_shows(23, 12, "600 **Maximum bet is $ 500! ***"));
  EXPECT_TRUE(warned(23, 18, "Maximum bet is $ 500"));
  EXPECT_EQ(g.s.field_bet(), 0);
  EXPECT_EQ(g.s.bankroll, 600);
  EXPECT_EQ(g.s.bets_on_table, 0);
}

TEST_F(WagerFieldTest, TheWholeBankrollIsPlacedLeavingNothingInHand) {
  g.s.bankroll = 250;
  io.answer_text("250\r");
  bet_field(g);
  EXPECT_TRUE(shows(23, 15, " *** SHOOTING THE WORKS! ***"));
  // An amount equal to the bankroll is accepted, and it moves in full: 250 on the field, 0 in hand
  // and 250 counted on the table.
  EXPECT_EQ(g.s.field_bet(), 250);
  EXPECT_EQ(g.s.bankroll, 0);
  EXPECT_EQ(g.s.bets_on_table, 250);
}

}  // namespace
}  // namespace stickworth::testing

// The plain mode's lines: what the narration says and how, a whole visit
// said in order, and the felt drawn exactly as without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "game/narration.h"
#include "game/words.h"
#include "play/game_flow.h"
#include "support/case_names.h"
#include "support/random_keys.h"
#include "support/said_in_order.h"
#include "support/scripted_platform.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

TEST(Narration, SaysEachLineOnceTrimmedAndLeavesBlankLinesOut) {
  LineRecord out;
  Narration n(out);
  n.say("  Total Wagered: $ 40   ");
  n.say(std::string(80, ' '));
  n.say("");
  n.say("Field bet $5.");
  EXPECT_EQ(out.written, "Total Wagered: $ 40\nField bet $5.\n");
}

TEST(Narration, AQuestionKeepsItsLineOpenForWhatIsTypedUntilAnotherLineComes) {
  LineRecord out;
  Narration n(out);
  n.ask("How much? ");
  n.echo("1");
  n.echo("2");
  EXPECT_TRUE(n.line_open());
  // A warning while the line is open starts a line of its own.
  n.say("The table limit is $500");
  EXPECT_FALSE(n.line_open());
  n.ask("Would you like sound effects (y/n)?: ");
  n.echo("yes");
  n.end_line();
  n.end_line();  // nothing more: the line is already ended
  EXPECT_EQ(out.written,
            "How much? 12\nThe table limit is $500\nWould you like sound effects (y/n)?: yes\n");
}

TEST(Narration, TheStandingIsSaidOnlyWhenItChangedTheMoneyFirst) {
  LineRecord out;
  Narration n(out);
  const std::string even = "In hand $500, on the table $0, total $500, net gain $0.";
  const std::string bet = "In hand $490, on the table $10, total $500, net gain $0.";
  n.status(even, "COMING OUT...");
  n.status(even, "COMING OUT...");  // the panel drawn again: nothing new
  n.status(bet, "COMING OUT...");
  n.status(bet, "POINT is 6");
  n.repeat_status();
  EXPECT_EQ(out.lines(), (std::vector<std::string>{even + " COMING OUT...", bet, "POINT is 6",
                                                   bet + " POINT is 6"}));
}

TEST(Narration, DollarsAreWholeUnlessThereAreCents) {
  EXPECT_EQ(dollars(15), "$15");
  EXPECT_EQ(dollars(7.5f), "$7.50");
  EXPECT_EQ(dollars(-5), "-$5");
  EXPECT_EQ(dollars(0), "$0");
}

// Each text routine draws on the felt just what it draws without the plain
// mode, and says its text as its kind tells.
struct SaidCase {
  const char* name;
  std::function<void(Game&)> show;
  std::string said;  // all the plain mode wrote
};

void PrintTo(const SaidCase& c, std::ostream* out) { *out << c.name; }

class ShowTextTest : public ::testing::TestWithParam<SaidCase> {};

TEST_P(ShowTextTest, DrawsAsOnTheFeltAndSaysAsItsKindTells) {
  ScriptedPlatform io;
  ScriptedRandom rng;
  LineRecord out;
  Narration narration(out);
  Game table(io, rng);
  Game plain(io, rng, {}, &narration);
  GetParam().show(table);
  GetParam().show(plain);
  EXPECT_TRUE(plain.screen.written().cells == table.screen.written().cells);
  EXPECT_EQ(out.written, GetParam().said);
}

const std::string kOddsQuestion = "Single or Double Odds: (S or D)?";

INSTANTIATE_TEST_SUITE_P(
    Kinds, ShowTextTest,
    ::testing::Values(
        SaidCase{"ALineWithoutTheBlanksAround",
                 [](Game& g) {
                   show_text(g, 1, 1, "  Yo-leven!  ", colour::kMessage, Said::kLine);
                   show_text(g, 1, 30, "   ", colour::kMessage, Said::kLine);
                 },
                 "Yo-leven!\n"},
        SaidCase{"EveryRowAPageRunsOver",
                 [](Game& g) {
                   show_text(g, 1, 1, "Topic 7\n\n  the second line", colour::kPlain, Said::kRows);
                 },
                 "Topic 7\nthe second line\n"},
        SaidCase{"AQuestionTypedAtTakenBackAndAnswered",
                 [](Game& g) {
                   show_text(g, 23, 2, "How much?     ", colour::kQuestion, Said::kQuestion);
                   show_text(g, 23, 12, "1", colour::kQuestion, Said::kTyped);
                   show_text(g, 23, 13, "2", colour::kQuestion, Said::kTyped);
                   take_back_typed(g, 23, 13, colour::kQuestion, "How much? ", "1");
                   show_text(g, 23, 13, "5", colour::kQuestion, Said::kAnswer);
                 },
                 "How much? 12\nHow much? 15\n"},
        SaidCase{"AQuestionThatEndsWithoutABlank",
                 [](Game& g) {
                   show_text(g, 23, 2, kOddsQuestion, colour::kQuestion, Said::kQuestion);
                   show_text(g, 23, 34, "Single Odds.", colour::kQuestion, Said::kAnswer);
                 },
                 kOddsQuestion + " Single Odds.\n"},
        SaidCase{"AFieldLeftWithNothingTyped",
                 [](Game& g) {
                   show_text(g, 23, 2, "How much? ", colour::kQuestion, Said::kQuestion);
                   end_answer(g);
                   end_answer(g);
                 },
                 "How much? \n"},
        SaidCase{
            "NothingForWhatIsUnsaid",
            [](Game& g) { show_text(g, 23, 2, "Select bet", colour::kQuestion, Said::kUnsaid); },
            ""},
        SaidCase{"OtherWords",
                 [](Game& g) {
                   show_text_said_as(g, 22, 7, "RollDice", colour::kHighlight,
                                     "Bet menu: RollDice 1");
                 },
                 "Bet menu: RollDice 1\n"},
        SaidCase{"TheStandingOnlyWhenItChanged",
                 [](Game& g) {
                   const Standing even{"In hand $500.", "COMING OUT..."};
                   show_standing(g, 24, 2, "Reserve: $  500", colour::kPanelGain, even);
                   show_standing(g, 24, 65, "COMING OUT...", colour::kPointStatus, even);
                   show_standing(g, 24, 65, " POINT is  6  ", colour::kPointStatus,
                                 {"In hand $500.", "POINT is 6"});
                 },
                 "In hand $500. COMING OUT...\nPOINT is 6\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same visit twice, on the felt alone and in the plain mode.
struct Visit {
  explicit Visit(bool plain) : g(io, rng, {}, plain ? &narration : nullptr) {
    install_named_help_topics(io);
    io.on_show = [this](const Page& page) { frames.push_back(page); };
  }
  ScriptedPlatform io;
  ScriptedRandom rng;
  LineRecord out;
  Narration narration{out};
  Game g;
  std::vector<Page> frames;
};

// Bets of every kind of question, a point made, a seven-out, help, the
// statistics, the menu's own keys for the plain mode, the waitress, Esc.
// with_plain_keys: the menu's keys of the plain mode are pressed too, which
// beep on the felt.
void play_the_visit(Visit& v, bool with_plain_keys) {
  ScriptedPlatform& io = v.io;
  ScriptedRandom& rng = v.rng;
  rng.push(0.5f);  // the waitress comes after roll 8
  io.answer({'n', 'n'});
  io.answer_text("210\r55\r825\r1");  // pass, field, any craps; a 3
  rng.push_roll(1, 2);
  io.answer_text("210\r1");  // pass; point 9
  rng.push_roll(4, 5);
  io.answer_text("4ys");               // single odds behind the pass line
  io.answer_text("6612\r210\r925\r");  // place 6, come, hard 6
  if (with_plain_keys) io.answer({'l', 'b', 'm'});
  io.answer({key::kRight, key::kLeft, key::kLeft});
  io.answer_text("x1");  // x beeps; a 4 moves the come bet to its box
  rng.push_roll(1, 3);
  io.answer_text("?xsx1");  // help, statistics; the 9 is made
  rng.push_roll(5, 4);
  io.answer_text("2125");                          // a pass bet of 125 typed, then the 5 taken back
  io.answer({key::kBackspace, key::kEnter, '1'});  // point 5
  rng.push_roll(2, 3);
  io.answer('1');  // hard 6
  rng.push_roll(3, 3);
  io.answer('1');  // seven-out
  rng.push_roll(3, 4);
  io.answer_text("111");  // three rolls more; the waitress comes after the first
  rng.push_roll(6, 6);
  rng.push(0.0f);  // she brings the first drink
  rng.push(0.5f);
  rng.push_roll(5, 6);
  rng.push_roll(1, 1);
  io.answer({key::kEsc, 'q'});
  start_up(v.g);
}

TEST(PlainVisit, SaysTheVisitInOrder) {
  Visit v(true);
  play_the_visit(v, true);
  const std::vector<std::string> lines = v.out.lines();
  EXPECT_TRUE(says_in_order(
      lines,
      {"STICKWORTH", "Casino Craps Table", "Would you like sound effects (y/n)?: no",
       "Would you like instructions (y/n)?: no",
       "New shooter coming out now, bet those hardways, bet the field, any craps!",
       "In hand $500, on the table $0, total $500, net gain $0. COMING OUT...",
       "Bet menu: RollDice 1", "Pass", "How much? 10", "Pass line bet $10.",
       "In hand $490, on the table $10, total $500, net gain $0.", "Field", "How much? 5",
       "Field bet $5.", "Proposition", "Proposition menu: ANY_SEVEN 1", "ANY_CRAPS",
       "Any craps bet $5.", "Dice: 1 and 2, three.", "Triple aces, pay the wrongs!",
       "Pass line $10 lost.", "Field $5 won $5.", "Any craps $5 won $35.",
       "In hand $530, on the table $0, total $530, net gain $30.", "You just won $ 30.",
       // Point 9, the odds, the place bet, the come bet and a hardway.
       "Dice: 4 and 5, nine.", "POINT is 9", "Odds", "PASS line odds: (y/n)? yes",
       "Single or Double Odds: (S or D)? Single Odds.", "Pass line odds bet $10.", "Place",
       "4,5,6,8,9,10? 6", "How much? 12", "Place 6 bet $12.", "Come", "Come bet $10.",
       "Hardways menu: 2+2 1", "3+3", "Hard 6 bet $5.",
       // The menu's own keys: the items, the bets, the money, the highlight.
       "RollDice 1", "Come 2", "DontCome 3", "Hardways 9", "Place 6 $12", "Come $10",
       "Pass line $10", "Pass line odds $10", "Hard 6 $5",
       "In hand $483, on the table $47, total $530, net gain $30. POINT is 9", "Come 2",
       "RollDice 1", "Hardways 9",
       // A 4, the come bet goes to its box; then help and the statistics.
       "Dice: 1 and 3, four.", "Come $10 moved to the 4.", "Topic 1", "Hit any key to continue ...",
       "Total Wagered: $ 67", "Hit any key to continue ...", "Dice: 5 and 4, nine.",
       "Pass line $10 won $10.", "Pass line odds $10 won $15.",
       "Nine, winner on the pass line! Pay the right bettors!", "You just won $ 25.",
       // Backspace: the field said again as it now stands.
       "How much? 125", "How much? 12", "Pass line bet $12.", "Dice: 2 and 3, five.", "POINT is 5",
       "Dice: 3 and 3, six.", "Hard 6 $5 won $45.", "Place 6 $12 won $14.", "You just won $ 59.",
       "How about a tip for the boys?", "Dice: 3 and 4, seven.",
       "Seven-out, line away,  5 was.  Pay the wrongs!", "Pass line $12 lost.",
       "Come on 4 $10 lost.", "You just lost $ 22.", "Dice: 6 and 6, twelve.",
       "The waitress has just brought you a Gin and Tonic. You take a break.",
       "*** PLAYER LEAVES THE TABLE ***", "Come back to the table, player!  These dice are hot!",
       "Total Rolls  :  10", "Hit any key to continue..."}));
  // Each line whole and short; nothing written but text and line ends.
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
  EXPECT_EQ(std::count_if(v.out.written.begin(), v.out.written.end(),
                          [](char c) { return c < ' ' && c != '\n'; }),
            0);
  // The menu is said when it appears, not again when a page hands back.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bet menu: RollDice 1"), 20);
  // The dice say that RollDice was chosen; every other item is named.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "RollDice"), 0);
}

TEST(PlainVisit, DrawsTheFeltFrameForFrameAsTheTableDoes) {
  Visit table(false);
  Visit plain(true);
  play_the_visit(table, false);
  play_the_visit(plain, false);
  ASSERT_EQ(plain.frames.size(), table.frames.size());
  for (std::size_t i = 0; i < table.frames.size(); ++i) {
    ASSERT_TRUE(plain.frames[i].cells == table.frames[i].cells) << "frame " << i;
  }
  EXPECT_EQ(plain.io.idles, table.io.idles);
  ASSERT_EQ(plain.io.tones.size(), table.io.tones.size());
  for (std::size_t i = 0; i < table.io.tones.size(); ++i) {
    EXPECT_EQ(plain.io.tones[i].frequency_hz, table.io.tones[i].frequency_hz);
    EXPECT_EQ(plain.io.tones[i].at, table.io.tones[i].at);
  }
  EXPECT_EQ(plain.io.tunes.size(), table.io.tunes.size());
  EXPECT_TRUE(table.out.written.empty());
}

// The texts of a row: the runs of characters that two blanks or more keep
// apart, as a question and a warning after it, or two questions, stand.
std::vector<std::string> texts_of(const std::string& row) {
  std::vector<std::string> texts;
  std::size_t at = row.find_first_not_of(' ');
  while (at != std::string::npos) {
    std::size_t end = row.find("  ", at);
    if (end == std::string::npos) end = row.size();
    const std::string text = row.substr(at, end - at);
    texts.push_back(text.substr(0, text.find_last_not_of(' ') + 1));
    at = row.find_first_not_of(' ', end);
  }
  return texts;
}

// Over visits of random keys, the words shown have been said by the time
// they are shown: the message line and every row of the second page (the
// title and its questions, help, instructions, statistics) in every frame,
// and the prompt row and the foot of the table whenever the player is
// asked for a key (a warning written over a question's end stands there
// only in between). The felt, the menu row and the panel are said in words
// of their own, and "Select bet" is the menu's, said by its name.
TEST(PlainVisit, SaysEveryTextBeforeItIsShown) {
  std::mt19937 gen(20270104u);
  long texts_checked = 0;
  std::string unsaid;  // the first text shown and not said, and where
  for (int visit = 0; visit < 40; ++visit) {
    Visit v(true);
    install_built_data_files(v.io);
    for (int i = 0; i < 600; ++i) v.io.answer(gen() % 300 == 0 ? key::kEsc : random_key(gen));
    const auto check = [&](const Page& page, std::initializer_list<int> rows) {
      for (const int row : rows) {
        for (const std::string& text : texts_of(page.row_text(row))) {
          if (text == "Select bet (? for help)") continue;
          ++texts_checked;
          if (unsaid.empty() && v.out.written.find(text) == std::string::npos) {
            unsaid =
                "visit " + std::to_string(visit) + ", row " + std::to_string(row) + ": " + text;
          }
        }
      }
    };
    v.io.on_show = [&](const Page& page) {
      if (v.g.screen.shown_page == 0) {
        check(page, {1});
      } else {
        for (int row = 1; row <= kScreenRows; ++row) check(page, {row});
      }
    };
    v.io.on_key_wait = [&] {
      if (v.g.screen.shown_page == 0) check(v.io.last_shown, {23, 25});
    };
    try {
      start_up(v.g);
    } catch (const ScriptExhausted&) {
    }
  }
  EXPECT_EQ(unsaid, "");
  EXPECT_GT(texts_checked, 10000);
}

// One roll with one bet on the table, from the dice to the end of the roll:
// the lines it says, at most five.
struct OneBetRoll {
  const char* name;
  std::string keys;  // after the opening questions: the bets and the rolls
  std::vector<std::pair<int, int>> dice;
  std::vector<std::string> said;  // by the last roll
};

void PrintTo(const OneBetRoll& c, std::ostream* out) { *out << c.name; }

class OneBetRollTest : public ::testing::TestWithParam<OneBetRoll> {};

TEST_P(OneBetRollTest, SaysTheDiceTheCallTheBetTheMoneyAndTheNotice) {
  Visit v(true);
  v.rng.push(0.99f);  // the waitress and the crew keep away
  v.io.answer({'n', 'n'});
  v.io.answer_text(GetParam().keys);
  for (const auto& [first, second] : GetParam().dice) v.rng.push_roll(first, second);
  v.io.answer({key::kEsc, 'q'});
  start_up(v.g);

  const std::vector<std::string> lines = v.out.lines();
  const auto last_dice =
      std::find_if(lines.rbegin(), lines.rend(),
                   [](const std::string& line) { return line.starts_with("Dice: "); })
          .base() -
      1;
  // The roll ends where the next turn begins: its come-out line or its menu.
  const auto next_turn = std::find_if(last_dice, lines.end(), [](const std::string& line) {
    return line.starts_with("Bet menu") || line.starts_with("New shooter") ||
           line.starts_with("Coming out now");
  });
  EXPECT_EQ(std::vector<std::string>(last_dice, next_turn), GetParam().said);
  EXPECT_LE(next_turn - last_dice, 5);
}

INSTANTIATE_TEST_SUITE_P(
    PlainMode, OneBetRollTest,
    ::testing::Values(
        OneBetRoll{
            "PassOnANatural",
            "210\r1",
            {{3, 4}},
            {"Dice: 3 and 4, seven.",
             "7, a natural!  Winner on the pass line.  Bet those hardways, any seven!",
             "Pass line $10 won $10.", "In hand $510, on the table $0, total $510, net gain $10.",
             "You just won $ 10."}},
        OneBetRoll{
            "PassOnCraps12",
            "210\r1",
            {{6, 6}},
            {"Dice: 6 and 6, twelve.", "Craps 12, loser on the pass line.", "Pass line $10 lost.",
             "In hand $490, on the table $0, total $490, net loss $10.", "You just lost $ 10."}},
        OneBetRoll{"PassOnAPointSet",
                   "210\r1",
                   {{2, 4}},
                   {"Dice: 2 and 4, six.",
                    "Point is 6, it came easy, bet it hard, make it come out!", "POINT is 6"}},
        OneBetRoll{"PassOnThePointMade",
                   "210\r11",
                   {{2, 4}, {3, 3}},
                   {"Dice: 3 and 3, six.", "Pass line $10 won $10.",
                    "Six, winner on the pass line.  Pay the front line!",
                    "In hand $510, on the table $0, total $510, net gain $10. COMING OUT...",
                    "You just won $ 10."}},
        OneBetRoll{"PassOnASevenOut",
                   "210\r11",
                   {{2, 4}, {3, 4}},
                   {"Dice: 3 and 4, seven.", "Seven-out, line away,  6 was.  Pay the wrongs!",
                    "Pass line $10 lost.",
                    "In hand $490, on the table $0, total $490, net loss $10. COMING OUT...",
                    "You just lost $ 10."}},
        OneBetRoll{"DontPassOnASevenOut",
                   "310\r11",
                   {{2, 4}, {3, 4}},
                   {"Dice: 3 and 4, seven.", "Seven-out, line away,  6 was.  Pay the wrongs!",
                    "Don't pass $10 won $10.",
                    "In hand $510, on the table $0, total $510, net gain $10. COMING OUT...",
                    "You just won $ 10."}},
        OneBetRoll{"DontPassPushedOnTwelve",
                   "310\r1",
                   {{6, 6}},
                   {"Dice: 6 and 6, twelve.", "Craps 12, loser on the pass line.",
                    "Don't pass $10 returned.",
                    "In hand $500, on the table $0, total $500, net gain $0."}},
        OneBetRoll{
            "FieldOnTwelve",
            "55\r1",
            {{6, 6}},
            {"Dice: 6 and 6, twelve.", "Craps 12, loser on the pass line.", "Field $5 won $10.",
             "In hand $510, on the table $0, total $510, net gain $10.", "You just won $ 10."}},
        OneBetRoll{
            "PlaceSixHit",
            "16612\r1",
            {{4, 4}, {2, 4}},
            {"Dice: 2 and 4, six.", "Place 6 $12 won $14.",
             "Six, easy six.  It came easy, bet it hard, who'll bet any craps, eleven?",
             "In hand $514, on the table $0, total $514, net gain $14.", "You just won $ 14."}},
        OneBetRoll{"ComeMovedToItsBox",
                   "1210\r1",
                   {{4, 4}, {1, 3}},
                   {"Dice: 1 and 3, four.", "Come $10 moved to the 4.",
                    "Little Joe, 4, it came easy, bet it hard, who'll bet any craps, any seven?"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::testing

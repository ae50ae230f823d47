// The plain mode's lines: what the narration says and how, a whole visit
// said in order, and the felt drawn exactly as without it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "game/console.h"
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
  EXPECT_EQ(out.written, "Total Wagered: $40\nField bet $5.\n");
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
  n.ask("How much? ");
  n.echo("*** NO BET ***");
  n.end_line();
  EXPECT_EQ(out.written,
            "How much? 12\nThe table limit is $500\nWould you like sound effects (y or n)?: yes\n"
            "How much? No bet.\n");
}

// The rules of the spoken form, text by text; the felt shows the texts as
// they were.
struct SpokenCase {
  const char* name;
  std::string_view shown;
  std::string_view said;
};

constexpr SpokenCase kSpokenCases[] = {
    {"DollarAgainstItsFigure", "You just won $ 15.", "You just won $15."},
    {"DollarOfAPanelFigure", "Reserve: $  500", "Reserve: $500"},
    {"NegativeAfterTheDollar", "Net Won/Lost : $ -259", "Net Won or Lost: down $259"},
    {"NegativeBeforeTheDollar", "leaving with $435 (net -$65)", "leaving with $435 (net down $65)"},
    {"AMinusBetweenWordsStays", "Seven-out, line away", "Seven-out, line away"},
    {"StarsAndCapitals", "*** NO BET ***", "No bet."},
    {"StarsAroundASentence", " *** SHOOTING THE WORKS! ***", "Shooting the works!"},
    {"UnderscoreInAName", "ANY_SEVEN", "Any seven"},
    {"SlashInAName", "Big6/8", "Big 6 or 8"},
    {"SlashBetweenWords", "Net Won/Lost", "Net Won or Lost"},
    {"ALabelInAText", "Choose RollDice when", "Choose Roll dice when"},
    {"PlusBetweenDice", "a come-out 2+2 pays", "a come-out 2 and 2 pays"},
    {"ALabelInCapitals", "ROLLDICE  -  throw the dice", "Roll dice - throw the dice"},
    {"SlashInAQuestion", "PASS line odds: (y/n)? ", "Pass line odds: (y or n)?"},
    {"CapitalsAtTheStart", "STICKWORTH", "Stickworth"},
    {"CapitalsAfterASentence", "Hello. POINT is 9", "Hello. Point is 9"},
    {"CapitalsInASentence", "the PLAYER LEAVES", "the player leaves"},
    {"OneCapitalLetterStays", "Single or Double Odds: (S or D)?",
     "Single or Double Odds: (S or D)?"},
    {"BlanksBetweenWords", "line away,  5 was.  Pay the wrongs!",
     "line away, 5 was. Pay the wrongs!"},
    {"BlanksBeforeAStop", "Total Rolls  :  10", "Total Rolls: 10"},
    {"CentsStay", "Field $7.50 won $7.50.", "Field $7.50 won $7.50."},
};

void PrintTo(const SpokenCase& c, std::ostream* out) { *out << c.name; }

class SpokenForm : public ::testing::TestWithParam<SpokenCase> {};

TEST_P(SpokenForm, SaysTheTextCleanly) { EXPECT_EQ(spoken(GetParam().shown), GetParam().said); }

INSTANTIATE_TEST_SUITE_P(Narration, SpokenForm, ::testing::ValuesIn(kSpokenCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Narration, MenuLabelsAreSaidAsWords) {
  const std::pair<std::string_view, std::string_view> labels[] = {
      {"RollDice", "Roll dice"}, {"DontPass", "Don't pass"}, {"DontCome", "Don't come"},
      {"Big6/8", "Big 6 or 8"},  {"ANY_CRAPS", "Any craps"}, {"TWELVE", "Twelve"},
      {"2+2", "Hard 4"},         {"5+5", "Hard 10"},         {"Proposition", "Proposition"}};
  for (const auto& [label, said] : labels) EXPECT_EQ(spoken_label(label), said) << label;
}

TEST(Narration, ALongLineGoesOnAfterASentenceOrAWord) {
  LineRecord out;
  Narration n(out);
  const std::string first =
      "Seven, 5 and 2. Seven out. Lost $2000.50. In hand $99999.50, down $99999.50.";
  n.say(first + " Coming out.");
  n.say(std::string(30, 'a') + " " + std::string(60, 'b'));
  n.say(std::string(90, 'c'));
  EXPECT_EQ(out.lines(), (std::vector<std::string>{first, "Coming out.", std::string(30, 'a'),
                                                   std::string(60, 'b'), std::string(80, 'c'),
                                                   std::string(10, 'c')}));
}

TEST(Narration, TheStandingIsSaidWhenItChangedAndABetWithTheMoneyInHand) {
  LineRecord out;
  Narration n(out);
  TableState s;
  s.starting_bankroll = 500;
  s.bankroll = 500;
  s.coming_out = true;
  const auto standing = [&] { n.status(money_words(s), point_words(s), s.bankroll); };
  standing();
  standing();  // the panel drawn again: nothing new
  n.bet_placed("Field $5.");
  s.bankroll = 495;
  s.bets_on_table = 5;
  standing();  // the bet's line carries the money
  s.coming_out = false;
  s.point = 6;
  standing();
  s.bankroll = 520;
  s.bets_on_table = 0;
  standing();
  n.repeat_status();
  EXPECT_EQ(
      out.lines(),
      (std::vector<std::string>{
          "In hand $500, on the table $0, total $500, even. Coming out.", "Field $5. In hand $495.",
          "The point is 6.", "In hand $520, on the table $0, total $520, up $20.",
          "In hand $520, on the table $0, total $520, up $20. The point is 6."}));
}

TEST(Narration, PatterIsSaidOnlyInFull) {
  for (const Verbosity verbosity : {Verbosity::kBrief, Verbosity::kFull}) {
    LineRecord out;
    Narration n(out, verbosity);
    n.begin_patter();
    n.say("Coming out now, coming out!");
    n.end_patter();
    n.say("Player leaves the table.");
    EXPECT_EQ(out.written, verbosity == Verbosity::kFull
                               ? "Coming out now, coming out!\nPlayer leaves the table.\n"
                               : "Player leaves the table.\n");
  }
}

TEST(Narration, DollarsAreWholeUnlessThereAreCents) {
  EXPECT_EQ(dollars(15), "$15");
  EXPECT_EQ(dollars(7.5f), "$7.50");
  EXPECT_EQ(dollars(-5), "-$5");
  EXPECT_EQ(dollars(0), "$0");
  EXPECT_EQ(change_words(-70), "down $70");
  EXPECT_EQ(change_words(0), "even");
  EXPECT_EQ(change_words(12.5f), "up $12.50");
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
                 "Bet menu: Roll dice 1\n"},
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
  explicit Visit(bool plain, Verbosity verbosity = Verbosity::kBrief)
      : narration(out, verbosity), g(io, rng, {}, plain ? &narration : nullptr) {
    install_named_help_topics(io);
    io.on_show = [this](const Page& page) { frames.push_back(page); };
  }
  ScriptedPlatform io;
  ScriptedRandom rng;
  LineRecord out;
  Narration narration;
  Game g;
  std::vector<Page> frames;
};

// Help is running text: its rows said as paragraphs, a table's row alone,
// and no sentence about the picture.
TEST(Narration, APageOfProseIsSaidInParagraphsForTheEar) {
  Visit v(true);
  const char* rows[] = {"  HARD 4  -  pays 7 to 1",
                        "  Wins when a 4 rolls as 2 and 2.  The amount stands above",
                        "  \"2+2  7:1\" on the table.  It stays up",
                        "  until it is decided.",
                        "",
                        "     Left and Right arrows   move the blinking highlight",
                        "     Enter                   choose the item"};
  for (int row = 1; row <= 7; ++row) {
    locate(v.g, row, 1);
    print_text(v.g, rows[row - 1]);
  }
  narrate_prose(v.g, 1, 8);
  EXPECT_EQ(v.out.lines(), (std::vector<std::string>{
                               "Hard 4 - pays 7 to 1",
                               "Wins when a 4 rolls as 2 and 2. It stays up until it is decided.",
                               "Enter choose the item"}));
}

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

// The lines from the first menu on, as said in brief: every line of the
// visit.
const std::vector<std::string> kBriefVisit = {
    "Bet menu: Roll dice 1",
    "Keys: l items, b bets, m money, r last roll, v brief or full, k all keys.",
    "Pass",
    "How much on Pass line, $2 to $500? 10",
    "Pass line $10. In hand $490.",
    "Field",
    "How much on Field, $2 to $490? 5",
    "Field $5. In hand $485.",
    "Proposition",
    "Proposition menu: Any seven 1",
    "Any craps",
    "How much on Any craps, $2 to $485? 5",
    "Any craps $5. In hand $480.",
    "Bet menu: Roll dice 1",
    "Three, 1 and 2. Craps. Won 30. In hand 530, up 30.",
    "Won field 5, any craps 35. Lost pass.",
    "Pass",
    "How much on Pass line, $2 to $500? 10",
    "Pass line $10. In hand $520.",
    "Nine, 4 and 5. Point is 9.",
    "Odds",
    "Pass line odds: (y or n)? yes",
    "Single $10 or double $20 (S or D)? Single Odds.",
    "Pass line odds $10. In hand $510.",
    "Place",
    "Which number: 4, 5, 6, 8, 9 or 10 (1 for 10)? 6",
    "How much on Place 6, $6 to $498 in steps of $6? 12",
    "Place 6 $12. In hand $498.",
    "Come",
    "How much on Come, $2 to $498? 10",
    "Come $10. In hand $488.",
    "Hardways",
    "Hardways menu: Hard 4 1",
    "Hard 6",
    "How much on Hard 6, $2 to $488? 5",
    "Hard 6 $5. In hand $483.",
    "Bet menu: Roll dice 1",
    "Roll dice 1",
    "Come 2",
    "Don't come 3",
    "Odds 4",
    "Field 5",
    "Place 6",
    "Big 6 or 8 7",
    "Proposition 8",
    "Hardways 9",
    "Place 6 $12.",
    "Come $10.",
    "Pass line $10 on the 9, odds $10 pay 3 to 2.",
    "Hard 6 $5.",
    "In hand $483, on the table $47, total $530, up $30. The point is 9.",
    "Come 2",
    "Roll dice 1",
    "Hardways 9",
    "Four, 1 and 3.",
    "Come to the 4.",
    "Topic 1",
    "Hit any key to continue...",
    "Bet menu: Roll dice 1",
    "Total Wagered: $67",
    "Amount Won: $30",
    "Amount Lost: $0",
    "Net Won or Lost: $30",
    "Bankroll: $483",
    "Bets on Table: $47",
    "Comeout Rolls: 2",
    "Total Rolls: 3",
    "Approx Casino Time: 1 mins",
    "Hit any key to continue...",
    "Bet menu: Roll dice 1",
    "Nine, 5 and 4. Point made. Won 25: pass 10, pass odds 15. In hand 528, up 55.",
    "Pass",
    "How much on Pass line, $2 to $500? 125",
    "How much on Pass line, $2 to $500? 12",
    "Pass line $12. In hand $516.",
    "Five, 2 and 3. Point is 5.",
    "Six, 3 and 3. Won 59: hard 6 45, place 6 14. In hand 592, up 114.",
    "Seven, 3 and 4. Seven out. Lost 22, every bet. In hand 592, up 92.",
    "Twelve, 6 and 6. Craps.",
    "Eleven, 5 and 6. Natural.",
    "Two, 1 and 1. Craps.",
    "Player leaves the table.",
    "Come back to the table, player! These dice are hot!",
    "Total Wagered: $79",
    "Amount Won: $114",
    "Amount Lost: $22",
    "Net Won or Lost: $92",
    "Bankroll: $592",
    "Bets on Table: $0",
    "Comeout Rolls: 6",
    "Total Rolls: 10",
    "Approx Casino Time: 3 mins",
    "Hit any key to continue..."};

// Each roll's words: its summary and the line of the bets it decided.
std::vector<std::size_t> words_per_roll(const std::vector<std::string>& lines) {
  const auto words_in = [](const std::string& line) {
    std::istringstream words(line);
    std::size_t count = 0;
    for (std::string word; words >> word;) ++count;
    return count;
  };
  std::vector<std::size_t> rolls;
  for (auto line = lines.begin(); line != lines.end(); ++line) {
    if (!is_summary(*line)) continue;
    rolls.push_back(words_in(*line));
    const auto next = std::next(line);
    if (next != lines.end() && is_bets_line(*next)) rolls.back() += words_in(*next);
  }
  return rolls;
}

TEST(PlainVisit, SaysTheVisitInBriefLineByLine) {
  Visit v(true);
  play_the_visit(v, true);
  const std::vector<std::string> lines = v.out.lines();
  ASSERT_TRUE(
      says_in_order(lines, {"Stickworth", "Would you like sound effects (y or n)?: no",
                            "Would you like instructions (y or n)?: no",
                            "In hand $500, on the table $0, total $500, even. Coming out."}));
  const auto menu = std::find(lines.begin(), lines.end(), "Bet menu: Roll dice 1");
  EXPECT_EQ(std::vector<std::string>(menu, lines.end()), kBriefVisit);
  // Brief is short: ten rolls, none of them past a bound in words.
  const std::vector<std::size_t> words = words_per_roll(lines);
  ASSERT_EQ(words.size(), 10u);
  for (const std::size_t count : words) EXPECT_LE(count, 20u);
}

TEST(PlainVisit, SaysEveryCallNoticeAndBetInFullInAFixedOrder) {
  Visit v(true, Verbosity::kFull);
  play_the_visit(v, true);
  const std::vector<std::string> lines = v.out.lines();
  EXPECT_TRUE(says_in_order(
      lines,
      {"New shooter coming out now, bet those hardways, bet the field, any craps!",
       "In hand $500, on the table $0, total $500, even. Coming out.", "Bet menu: Roll dice 1",
       // Each roll: the summary, the call, the bets, the point, the money,
       // the notice and the crew's word.
       "Three, 1 and 2. Craps. Won $30. In hand $530, up $30.", "Triple aces, pay the wrongs!",
       "Pass line $10 lost.", "Field $5 won $5.", "Any craps $5 won $35.",
       "In hand $530, on the table $0, total $530, up $30.", "You just won $30.",
       "Coming out now, coming out, get those bets down on any craps, any seven!",
       "Bet menu: Roll dice 1", "Nine, 4 and 5. Point is 9.",
       "Point is 9, make that point shooter, get those bets down on any craps, eleven!",
       "The point is 9.", "In hand $520, on the table $10, total $530, up $30.",
       "Four, 1 and 3. No decision.",
       "Little Joe, 4, it came easy, bet it hard, who'll bet any craps, any seven?",
       "Come $10 moved to the 4.", "In hand $483, on the table $47, total $530, up $30.",
       "Nine, 5 and 4. Point made. Won $25. In hand $528, up $55. Coming out.",
       "Nine, winner on the pass line! Pay the right bettors!", "Pass line $10 won $10.",
       "Pass line odds $10 won $15.", "Coming out.",
       "In hand $528, on the table $27, total $555, up $55.", "You just won $25.",
       "Six, 3 and 3. No decision. Won $59. In hand $592, up $114.",
       "Six, hard six. Bet those hardways, make 'em come out!", "Hard 6 $5 won $45.",
       "Place 6 $12 won $14.", "In hand $592, on the table $22, total $614, up $114.",
       "You just won $59.", "How about a tip for the boys?",
       "Seven, 3 and 4. Seven out. Lost $22. In hand $592, up $92. Coming out.",
       "Seven-out, line away, 5 was. Pay the wrongs!", "Pass line $12 lost.", "Come on 4 $10 lost.",
       "Coming out.", "In hand $592, on the table $0, total $592, up $92.", "You just lost $22.",
       "Twelve, 6 and 6. Craps.", "Craps 12, loser on the pass line.",
       "The waitress has just brought you a Gin and Tonic. You take a break.",
       "Player leaves the table.", "Come back to the table, player! These dice are hot!",
       "Total Rolls: 10", "Hit any key to continue..."}));
  // Each line whole and short; nothing written but text and line ends; no
  // shouting, no symbol a synthesizer names.
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 80u) << line;
    EXPECT_EQ(line.find_first_of("*_+"), std::string::npos) << line;
    EXPECT_EQ(line.find("$ "), std::string::npos) << line;
    EXPECT_EQ(line.find("-$"), std::string::npos) << line;
  }
  EXPECT_EQ(std::count_if(v.out.written.begin(), v.out.written.end(),
                          [](char c) { return c < ' ' && c != '\n'; }),
            0);
  // The menu is said once a roll, and again after help and the statistics.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Bet menu: Roll dice 1"), 15);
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
  // The same tones and tunes; the plain mode waits only for a tone to be
  // heard, never for a pause of the table.
  ASSERT_EQ(plain.io.tones.size(), table.io.tones.size());
  std::vector<Millis> tone_lengths;
  for (std::size_t i = 0; i < table.io.tones.size(); ++i) {
    EXPECT_EQ(plain.io.tones[i].frequency_hz, table.io.tones[i].frequency_hz);
    tone_lengths.push_back(Millis{std::lround(plain.io.tones[i].seconds * 1000)});
  }
  EXPECT_EQ(plain.io.idles, tone_lengths);
  EXPECT_GT(table.io.idles.size(), table.io.tones.size());
  EXPECT_EQ(plain.io.tunes.size(), table.io.tunes.size());
  EXPECT_TRUE(table.out.written.empty());
}

// Keys typed while a roll is shown, at several moments (the throw, the
// settlement, the notice, the come-out lines after it): each is answered,
// in order, as the roll is over.
TEST(PlainVisit, KeysTypedWhileARollIsShownAreAllAnsweredInOrder) {
  for (const bool sound : {true, false}) {
    Visit v(true);
    v.rng.push(0.99f);  // the waitress keeps away
    v.rng.push_roll(3, 4);
    const auto type = [&](long at, std::string_view keys) {
      for (const char c : keys) v.io.type_at(Millis{at}, c);
    };
    type(1, sound ? "yn210\r" : "nn210\r");  // after the title's flush
    type(1000, "1");
    type(1001, "l");
    type(1100, "b");
    type(1700, "m");
    type(3000, "5");
    type(6000, "5\r");
    type(9000, "\x1byq");  // leaving, the field bet still down
    start_up(v.g);
    const std::vector<std::string> lines = v.out.lines();
    const auto roll = std::find(lines.begin(), lines.end(),
                                "Seven, 3 and 4. Natural. Pass won 10. In hand 510, up 10.");
    ASSERT_NE(roll, lines.end()) << "sound " << sound;
    EXPECT_EQ(std::vector<std::string>(roll + 1, roll + 16),
              (std::vector<std::string>{
                  "Roll dice 1", "Pass 2", "Don't pass 3", "Odds 4", "Field 5", "Place 6",
                  "Big 6 or 8 7", "Proposition 8", "Hardways 9", "No bets on the table.",
                  "In hand $510, on the table $0, total $510, up $10. Coming out.", "Field",
                  "How much on Field, $2 to $500? 5", "Field $5. In hand $505.",
                  "Leave the table and the $5 on it (y or n)? yes"}))
        << "sound " << sound;
  }
}

// The keys only the line mode has: the last roll again, brief and full,
// its own help, odds asked for with no bet to take them, and Esc with bets
// on the table, which asks once.
TEST(PlainVisit, TheLineModesOwnKeysAnswerAtTheMenu) {
  Visit v(true);
  v.rng.push(0.99f);  // the waitress and the crew keep away
  v.io.answer({'n', 'n', 'r', '4', 'k'});
  v.io.answer_text("55\r1");
  v.rng.push_roll(6, 6);  // the field wins double
  v.io.answer({'r', 'v', '1'});
  v.rng.push_roll(1, 3);  // point 4, said in full
  v.io.answer_text("55\r");
  v.io.answer({key::kEsc, 'n', key::kEsc, 'y', 'q'});
  start_up(v.g);
  const std::vector<std::string> lines = v.out.lines();
  EXPECT_TRUE(says_in_order(
      lines, {"Bet menu: Roll dice 1", "No roll yet.", "Odds", "No bet can take odds now.",
              "Keys at the bet menu:",
              "At How much, type the amount and Enter; Enter alone places nothing.",
              "Twelve, 6 and 6. Craps. Field won 10. In hand 510, up 10.",
              "Twelve, 6 and 6. Craps. Field won 10. In hand 510, up 10.",
              "Full: every call, notice and bet.", "Four, 1 and 3. Point is 4.",
              "Point is 4, it came easy, bet it hard, make it come out!", "The point is 4.",
              "In hand $510, on the table $0, total $510, up $10.",
              "Leave the table and the $5 on it (y or n)? no", "Bet menu: Roll dice 1",
              "Leave the table and the $5 on it (y or n)? yes", "Player leaves the table."}));
  for (const std::string& line : lines) EXPECT_LE(line.size(), 80u) << line;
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

// A text as the lines have it: its spoken form, its blanks and line ends
// one blank.
std::string as_heard(const std::string& text) {
  std::string heard;
  for (const char c : text) {
    const char blank = c == '\n' ? ' ' : c;
    if (blank == ' ' && (heard.empty() || heard.back() == ' ')) continue;
    heard += blank;
  }
  return heard;
}

// Over visits of random keys in full, the words shown have been said, in
// their spoken form, by the time the player is asked for a key: the message
// line, the prompt row and the foot of the table (a warning written over a
// question's end stands there only in between), the title and the
// statistics on the second page. The felt, the menu row and the panel are
// said in words of their own, "Select bet" is the menu's, said by its name,
// and help is said as running text, without what it says of the picture.

TEST(PlainVisit, SaysEveryTextBeforeItIsShown) {
  std::mt19937 gen(20270104u);
  long texts_checked = 0;
  std::string unsaid;  // the first text shown and not said, and where
  for (int visit = 0; visit < 40; ++visit) {
    Visit v(true, Verbosity::kFull);
    install_built_data_files(v.io);
    for (int i = 0; i < 600; ++i) v.io.answer(gen() % 300 == 0 ? key::kEsc : random_key(gen));
    const auto check = [&](const Page& page, std::initializer_list<int> rows) {
      for (const int row : rows) {
        for (const std::string& text : texts_of(page.row_text(row))) {
          // The menu's prompt is said by its name; the questions in words of
          // their own, which name what they ask.
          if (text == "Select bet (? for help)" || text.starts_with("How much?") ||
              text.starts_with("4,5,6,8,9,10?") || text.starts_with("Single or Double Odds")) {
            continue;
          }
          ++texts_checked;
          if (unsaid.empty() &&
              as_heard(v.out.written).find(as_heard(spoken(text))) == std::string::npos) {
            unsaid =
                "visit " + std::to_string(visit) + ", row " + std::to_string(row) + ": " + text;
          }
        }
      }
    };
    v.io.on_key_wait = [&] {
      const Page& page = v.io.last_shown;
      if (v.g.screen.shown_page == 0) {
        check(page, {1, 23, 25});
      } else if (page.row_text(4).find("STICKWORTH") != std::string::npos ||
                 page.row_text(10).find("Total Rolls") != std::string::npos) {
        for (int row = 1; row <= kScreenRows; ++row) check(page, {row});
      }
    };
    try {
      start_up(v.g);
    } catch (const ScriptExhausted&) {
    }
  }
  EXPECT_EQ(unsaid, "");
  EXPECT_GT(texts_checked, 10000);
}

// One roll, from its summary to the next menu, with the bets the keys put
// on the table: what brief says of it, nothing more.
struct OneBetRoll {
  const char* name;
  std::string keys;  // after the opening questions: the bets and the rolls
  std::vector<std::pair<int, int>> dice;
  std::vector<std::string> said;  // by the last roll
};

void PrintTo(const OneBetRoll& c, std::ostream* out) { *out << c.name; }

class OneBetRollTest : public ::testing::TestWithParam<OneBetRoll> {};

TEST_P(OneBetRollTest, SaysTheSummaryAndTheBet) {
  Visit v(true);
  v.rng.push(0.99f);  // the waitress and the crew keep away
  v.io.answer({'n', 'n'});
  v.io.answer_text(GetParam().keys);
  for (const auto& [first, second] : GetParam().dice) v.rng.push_roll(first, second);
  v.io.answer({key::kEsc, 'y', 'q'});  // y: leave the bets still on the table
  start_up(v.g);

  const std::vector<std::string> lines = v.out.lines();
  // The last roll's lines run from its summary to the farewell.
  const auto summary = std::find_if(lines.rbegin(), lines.rend(),
                                    [](const std::string& line) { return is_summary(line); });
  ASSERT_NE(summary, lines.rend());
  const auto menu_after = std::find_if(summary.base(), lines.end(), [](const std::string& line) {
    return line.starts_with("Leave the table") || line.starts_with("Player leaves");
  });
  EXPECT_EQ(std::vector<std::string>(std::prev(summary.base()), menu_after), GetParam().said);
}

INSTANTIATE_TEST_SUITE_P(
    PlainMode, OneBetRollTest,
    ::testing::Values(
        OneBetRoll{"PassOnANatural",
                   "210\r1",
                   {{3, 4}},
                   {"Seven, 3 and 4. Natural. Pass won 10. In hand 510, up 10."}},
        OneBetRoll{"PassOnCraps12",
                   "210\r1",
                   {{6, 6}},
                   {"Twelve, 6 and 6. Craps. Pass lost 10. In hand 490, down 10."}},
        OneBetRoll{"PassOnAPointSet", "210\r1", {{2, 4}}, {"Six, 2 and 4. Point is 6."}},
        OneBetRoll{"PassOnThePointMade",
                   "210\r11",
                   {{2, 4}, {3, 3}},
                   {"Six, 3 and 3. Point made. Pass won 10. In hand 510, up 10."}},
        OneBetRoll{"PassOnASevenOut",
                   "210\r11",
                   {{2, 4}, {3, 4}},
                   {"Seven, 3 and 4. Seven out. Pass lost 10. In hand 490, down 10."}},
        OneBetRoll{"DontPassOnASevenOut",
                   "310\r11",
                   {{2, 4}, {3, 4}},
                   {"Seven, 3 and 4. Seven out. Don't pass won 10. In hand 510, up 10."}},
        OneBetRoll{"DontPassPushedOnTwelve",
                   "310\r1",
                   {{6, 6}},
                   {"Twelve, 6 and 6. Craps. Don't pass back. In hand 500, even."}},
        OneBetRoll{"FieldOnTwelve",
                   "55\r1",
                   {{6, 6}},
                   {"Twelve, 6 and 6. Craps. Field won 10. In hand 510, up 10."}},
        OneBetRoll{"PlaceSixHit",
                   "16612\r1",
                   {{4, 4}, {2, 4}},
                   {"Six, 2 and 4. Place 6 won 14. In hand 514, up 14."}},
        OneBetRoll{"NothingDecided", "16612\r1", {{4, 4}, {5, 5}}, {"Ten, 5 and 5. No decision."}},
        OneBetRoll{
            "ComeMovedToItsBox", "1210\r1", {{4, 4}, {1, 3}}, {"Four, 1 and 3.", "Come to the 4."}},
        // Bets that all lost, with the pass line still up: named with the
        // net, without their stakes.
        OneBetRoll{"SeveralLostOthersStay",
                   "210\r1935\r815\r1",
                   {{2, 4}, {6, 2}},
                   {"Eight, 6 and 2. Lost 10: hard 8, any seven. In hand 480, down 10."}},
        // Won and lost: the net, then one line; the come bets on their
        // numbers said as one run.
        OneBetRoll{"WonAndLostWithARunOfComeBets",
                   "210\r1210\r1210\r1210\r1",
                   {{2, 2}, {3, 3}, {1, 3}, {3, 4}},
                   {"Seven, 3 and 4. Natural. Lost 10. In hand 500, even.",
                    "Won pass 10. Lost come on 4, 6."}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::testing

// Every text the table shows is drawn and, in the plain mode, said by one of
// these calls: the message line, the notices, the warnings, the questions
// and what is typed at them, the menu, the panel row, the pages of help and
// statistics, the instructions and the title. Each call names how its text
// is said, so no text reaches the felt without the line mode hearing of it.
// print_text is left to what the plain mode does not say: the felt itself
// and its labels, the figures the roll moves, the dice, and the blanks that
// clear a place.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/colours.h"
#include "game/game.h"

namespace stickworth {

// How the plain mode says a text drawn.
enum class Said {
  kLine,      // a line of its own, the blanks at either end left out
  kRows,      // every row the text ran over, as it then reads: the statistics
  kProse,     // the rows the text ran over as running text: a page of help
  kQuestion,  // a question, its line left open for the answer after one blank
  kTyped,     // typed at the open question, whose line stays open
  kAnswer,    // the answer that ends the question's line
  kUnsaid,    // nothing: a label said in other words elsewhere, or no news
};

// text at row, col in colours, which stay set for what follows.
void show_text(Game& g, int row, int col, std::string_view text, Colours colours, Said said);
// The same, said as a line of other words: a menu's label as its item and
// the key that chooses it, a bet's figure as the bet it stands for.
void show_text_said_as(Game& g, int row, int col, std::string_view text, Colours colours,
                       std::string_view words);

// A bet's figure drawn as it is placed; the line mode says the bet with the
// money left in hand, once the panel has counted it.
void show_bet_placed(Game& g, int row, int col, std::string_view text, Colours colours,
                     std::string_view words);
// A question drawn as the felt has it and asked in the line mode in other
// words, that say what it asks: "Which number: 4, 5, 6, 8, 9 or 10 (1 for
// 10)?" for "4,5,6,8,9,10? ".
void show_question_said_as(Game& g, int row, int col, std::string_view text, Colours colours,
                           std::string_view words);

// The question's line ends with nothing more drawn: a field left by a key
// that goes elsewhere.
void end_answer(Game& g);
// The character typed at row, col taken back, blanked in colours. A line
// cannot be taken back, so the plain mode says the question again with
// what now stands typed.
void take_back_typed(Game& g, int row, int col, Colours colours, std::string_view question,
                     std::string_view typed);

// What the panel row tells: the money as the panel rounds it, and the point
// or the come-out.
struct Standing {
  std::string money;
  std::string point;
  float in_hand = 0;  // dollars, said with a bet just placed
};
// A part of the panel row; the plain mode says the standing only when it
// has changed since it was last said.
void show_standing(Game& g, int row, int col, std::string_view text, Colours colours,
                   const Standing& standing);

// The plain mode's answers to the keys only it has: lines the table has no
// text for, said where the felt shows nothing.
bool plain_mode(const Game& g);
// An amount of money as the lines say it: $15, $7.50, -$5.
std::string dollars(float amount);
void say_aside(Game& g, std::string_view line);
void say_standing_again(Game& g);
// The rows first to last of the page just drawn, said as running text: a
// page of help drawn a row at a time and said whole.
void say_page_as_prose(Game& g, int first, int last);
// A menu's line with its highlighted item: said when the menu comes up, and
// in full only once a roll.
void say_menu(Game& g, std::string_view line);
// A question only the line mode asks, its line left open for the answer;
// the answer then ends the line.
void ask_aside(Game& g, std::string_view question);
void answer_aside(Game& g, std::string_view answer);
// The last roll's summary and the bets it decided, again.
void say_last_roll_again(Game& g);
// Brief becomes full and full brief; true when the reports are now full.
bool switch_verbosity(Game& g);
// When the last roll's dice were thrown, handed over once: the first menu
// after a roll answers the keys typed while the roll was said.
std::optional<Millis> take_roll_moment(Game& g);

// The panel row in words: the money and the point as the lines say them.
Standing standing_of(const TableState& s);
// A menu item's label as it is said: "Roll dice", "Big 6 or 8", "Hard 4".
std::string spoken_label(std::string_view label);

// What is said while one lives is the crew's and the casino's patter, said
// only in full; nothing on the felt.
class Patter {
 public:
  explicit Patter(Game& g);
  ~Patter();
  Patter(const Patter&) = delete;
  Patter& operator=(const Patter&) = delete;

 private:
  Game& g_;
};

}  // namespace stickworth

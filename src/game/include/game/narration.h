// The visit told as a stream of whole lines, for a player who listens to a
// screen reader or reads a braille display: each text the table shows, the
// dice, the bets and the money, said once, in the order it happens, and
// never a line taken back. The felt needs none of it: a game without a
// Narration draws its pages as it always has, and a game with one draws
// them too, unseen, and says what they show.
//
// A roll is said when it is over, as a report that starts with one line
// carrying all a player needs; how much follows it is the verbosity: brief
// leaves the crew's patter and the casino's notices out, full says them.
//
// Included only by: game/words.cpp
// Included only by: play/roll_presentation.cpp play/include/play/roll_report.h
// Included only by: play/today_roll.cpp
// Included only by: main.cpp
// The text routines (game/words.h) say every text the table shows and the
// line mode's own lines, its questions, its menu, its prose and its patter;
// the roll's presentation says its events, at the classic table and at
// today's. Anything else that spoke here
// could show a text that is not said, or say one that is not shown. The
// program only hands the narration to the game. The layer check holds this
// list.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/game.h"
#include "game/line_output.h"

namespace stickworth {

enum class Verbosity {
  kBrief,  // a roll's summary, the bets it decided and the point; no patter
  kFull,   // every call, notice and bet as well, in a fixed order
};

// One line of a roll's report; `again` lines are the ones the repeat key
// says again (the summary and the bets decided).
struct ReportLine {
  std::string text;
  bool again = false;
};

// The longest line said: a screen reader's line, and a braille display's
// two rows of 40.
inline constexpr std::size_t kLongestSpokenLine = 80;

class Narration {
 public:
  explicit Narration(LineOutput& out, Verbosity verbosity = Verbosity::kBrief)
      : out_(out), verbosity_(verbosity) {}

  Verbosity verbosity() const { return verbosity_; }
  void set_verbosity(Verbosity verbosity) { verbosity_ = verbosity; }

  // A line of its own, in its spoken form; blanks at either end are left
  // out, and a blank line is not said at all. A line longer than a line
  // goes on on the next, broken after a sentence, or else after a word.
  // While a roll is told it is held for the roll's report; amid patter it
  // is said only in full.
  void say(std::string_view line);
  // A question, its line left open for the answer typed after it.
  void ask(std::string_view question);
  // What the player typed, on the question's line, as it was typed.
  void echo(std::string_view typed);
  // Ends the question's line; nothing when none is open.
  void end_line();
  bool line_open() const { return open_; }

  // Where the money and the point stand, as the panel row shows them: said
  // when either has changed since it was last said, the money first and
  // the point's change after it on the same line. Right after a bet was
  // placed, the bet's line is said instead, with the money in hand.
  void status(const std::string& money, const std::string& point, float in_hand);
  // Both again, whether or not they changed.
  void repeat_status();
  // A bet placed or raised: said with the money in hand at the next status.
  void bet_placed(std::string line);

  // The menu's line: said when a menu comes up, and in full once a roll
  // as well; a sub-menu, or the menu come back to after one, is said again.
  void menu(std::string_view line);
  // The next menu line is said even if it was said this roll (after help).
  void forget_menu() { menu_said_.clear(); }

  // From here to end_roll the lines said are held, not said; the dice were
  // thrown at `at`.
  void begin_roll(Millis at);
  // When the last roll's dice were thrown, once: the first menu after a
  // roll answers the keys typed while the roll was shown and said.
  std::optional<Millis> take_roll_moment() { return std::exchange(rolled_at_, std::nullopt); }
  std::size_t held_count() const { return held_.size(); }
  // The lines held since begin_roll, in order; holding ends.
  std::vector<std::string> end_roll();
  // The roll's report, said in order; the standing it carries counts as
  // said, so the panel drawn after it adds nothing.
  void tell_roll(const std::vector<ReportLine>& report, const TableState& s);
  // The last roll's summary and results again; a line saying there is none
  // before the first roll.
  void repeat_roll();

  // Lines said from begin_patter to end_patter are the crew's and the
  // casino's: said only in full.
  void begin_patter() { patter_ = true; }
  void end_patter() { patter_ = false; }

 private:
  void write_line(const std::string& text);
  void say_pending_bet(const TableState& s);

  LineOutput& out_;
  Verbosity verbosity_;
  bool open_ = false;     // a question waits on its line
  bool holding_ = false;  // a roll is being told
  bool patter_ = false;
  std::vector<std::string> held_;
  std::vector<std::string> last_roll_;  // what the repeat key says
  std::string pending_bet_;
  std::string menu_said_;
  bool hint_said_ = false;
  std::optional<Millis> rolled_at_;  // the menu's keys, named at the first menu
  std::string money_said_;
  std::string point_said_;
};

// A text as it is said: figures written against their dollar sign, a
// negative amount said as "down", no stars or underscores, "or" for a
// slash between words, no word in capitals, one blank between words.
std::string spoken(std::string_view text);
// The money and the point as the lines say them.
std::string money_words(const TableState& s);  // "In hand $490, on the table $10, ..."
std::string point_words(const TableState& s);  // "Coming out." or "The point is 6."
// The visit's change: "up $10", "down $70" or "even".
std::string change_words(float net);

// For the roll's report and the text routines; every text the table shows
// is said through game/words.h.
inline bool plain(const Game& g) { return g.narration != nullptr; }
void narrate(Game& g, std::string_view line);
// Rows first to last of the page being written as running text, such as
// help: its rows joined into paragraphs so that no sentence is broken where
// the page broke it, a row laid out as a table or a heading said alone, and
// the sentences about the picture (the screen's rows, the highlight,
// clicks) left out.
void narrate_prose(Game& g, int first, int last);

}  // namespace stickworth

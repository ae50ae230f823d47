// The visit told as a stream of whole lines, for a player who listens to a
// screen reader or reads a braille display: each text the table shows, the
// dice, the bets and the money, said once, in the order it happens, and
// never a line taken back. The felt needs none of it: a game without a
// Narration draws its pages as it always has, and a game with one draws
// them too, unseen, and says what they show.
//
// Included only by: game/words.cpp play/roll_presentation.cpp main.cpp
// The text routines say every text the table shows and the roll's
// presentation says its events; anything else that spoke here could show a
// text that is not said, or say one that is not shown. The program only
// hands the narration to the game. The layer check holds this list.
#pragma once

#include <string>
#include <string_view>

#include "game/game.h"
#include "game/line_output.h"

namespace stickworth {

class Narration {
 public:
  explicit Narration(LineOutput& out) : out_(out) {}

  // A line of its own; blanks at either end are left out, and a blank
  // line is not said at all.
  void say(std::string_view line);
  // A question, its line left open for the answer typed after it, one
  // blank between them however many end the question.
  void ask(std::string_view question);
  // What the player typed, on the question's line, as it was typed.
  void echo(std::string_view typed);
  // Ends the question's line; nothing when none is open.
  void end_line();
  bool line_open() const { return open_; }

  // Where the money and the point stand, as the panel row shows them: said
  // when either has changed since it was last said, the money first and
  // the point's change after it on the same line.
  void status(const std::string& money, const std::string& point);
  // Both again, whether or not they changed.
  void repeat_status();

 private:
  LineOutput& out_;
  bool open_ = false;  // a question waits on its line
  std::string money_said_;
  std::string point_said_;
};

// For the roll's presentation, which tells in words what the felt shows
// without them; every text the table shows is said through game/words.h.
inline bool plain(const Game& g) { return g.narration != nullptr; }
void narrate(Game& g, std::string_view line);

}  // namespace stickworth

/*
 * Puts text on the game's page and, when g.narration is set, passes matching words to the
 * narration. A null narration means the screen alone is served, so each function that speaks tests
 * the pointer first. The functions that draw do so before they speak, and some narration is read
 * back from the page just written. The aside functions speak without drawing anything.
 */
#include "game/words.h"

#include <cmath>
#include <cstdio>

#include "game/console.h"
#include "game/narration.h"

namespace stickworth {

namespace {

// Colour and position are set before printing, because print_text is given neither.
void draw(Game& g, int row, int col, std::string_view text, Colours colours) {
  set_colour(g, colours);
  locate(g, row, col);
  print_text(g, text);
}

}  // namespace

// The said value picks only the narration; the text is drawn in every case, and kUnsaid leaves it
// at that.
void show_text(Game& g, int row, int col, std::string_view text, Colours colours, Said said) {
  draw(g, row, col, text, colours);
  Narration* const n = g.narration;
  if (n == nullptr) return;
  switch (said) {
    case Said::kLine:
      n->say(text);
      break;
    case Said::kRows: {
      // Reads back the rows from the starting row to where printing left the cursor, so text that
      // spans several rows is spoken row by row. This relies on draw having run first.
      const Page& page = g.screen.written();
      for (int r = row; r <= page.cursor_row; ++r) n->say(page.row_text(r));
      break;
    }
    case Said::kProse:
      narrate_prose(g, row, g.screen.written().cursor_row);
      break;
    case Said::kQuestion:
      n->ask(text);
      break;
    case Said::kTyped:
      n->echo(text);
      break;
    case Said::kAnswer:
      n->echo(text);
      n->end_line();
      break;
    case Said::kUnsaid:
      break;
  }
}

// The screen gets text while the narration gets words, so the two may differ.
void show_text_said_as(Game& g, int row, int col, std::string_view text, Colours colours,
                       std::string_view words) {
  draw(g, row, col, text, colours);
  if (g.narration) g.narration->say(words);
}

void show_bet_placed(Game& g, int row, int col, std::string_view text, Colours colours,
                     std::string_view words) {
  draw(g, row, col, text, colours);
  if (g.narration) g.narration->bet_placed(std::string(words));
}

void show_question_said_as(Game& g, int row, int col, std::string_view text, Colours colours,
                           std::string_view words) {
  draw(g, row, col, text, colours);
  if (g.narration) g.narration->ask(words);
}

// Ends the line that kTyped echoes leave open; kAnswer does both at once.
void end_answer(Game& g) {
  if (g.narration) g.narration->end_line();
}

// Blanks a single cell on the screen, whereas the narration gets the whole question again,
// followed by typed.
void take_back_typed(Game& g, int row, int col, Colours colours, std::string_view question,
                     std::string_view typed) {
  draw(g, row, col, " ", colours);
  if (!g.narration) return;
  g.narration->ask(question);
  g.narration->echo(typed);
}

void show_standing(Game& g, int row, int col, std::string_view text, Colours colours,
                   const Standing& standing) {
  draw(g, row, col, text, colours);
  if (g.narration) g.narration->status(standing.money, standing.point, standing.in_hand);
}

bool plain_mode(const Game& g) { return g.narration != nullptr; }

std::string dollars(float amount) {
  const double size = std::fabs(static_cast<double>(amount));
  char text[32];
  if (size == std::floor(size)) {
    std::snprintf(text, sizeof text, "$%.0f", size);
  } else {
    std::snprintf(text, sizeof text, "$%.2f", size);
  }
  return (amount < 0 ? "-" : "") + std::string(text);
}

void say_aside(Game& g, std::string_view line) {
  if (g.narration) g.narration->say(line);
}

void say_standing_again(Game& g) {
  if (g.narration) g.narration->repeat_status();
}

void say_page_as_prose(Game& g, int first, int last) { narrate_prose(g, first, last); }

void say_menu(Game& g, std::string_view line) {
  if (g.narration) g.narration->menu(line);
}

void ask_aside(Game& g, std::string_view question) {
  if (g.narration) g.narration->ask(question);
}

void answer_aside(Game& g, std::string_view answer) {
  if (!g.narration) return;
  g.narration->echo(answer);
  g.narration->end_line();
}

void say_last_roll_again(Game& g) {
  if (g.narration) g.narration->repeat_roll();
}

// Returns true when the narration is now full. False means either that it is now brief or that
// there is no narration, so a caller that must tell these apart needs plain_mode.
bool switch_verbosity(Game& g) {
  if (!g.narration) return false;
  const bool full = g.narration->verbosity() == Verbosity::kBrief;
  g.narration->set_verbosity(full ? Verbosity::kFull : Verbosity::kBrief);
  return full;
}

std::optional<Millis> take_roll_moment(Game& g) {
  if (!g.narration) return std::nullopt;
  return g.narration->take_roll_moment();
}

Standing standing_of(const TableState& s) { return {money_words(s), point_words(s), s.bankroll}; }

Patter::Patter(Game& g) : g_(g) {
  if (g_.narration) g_.narration->begin_patter();
}

Patter::~Patter() {
  if (g_.narration) g_.narration->end_patter();
}

}  // namespace stickworth

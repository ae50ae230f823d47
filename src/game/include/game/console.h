// Console, keyboard, sound, clock and random services as the game uses them.
// Text is in the PC character set, one byte a character; rows and columns are
// 1-based.
#pragma once

#include <string>
#include <string_view>

#include "game/colours.h"
#include "game/game.h"
#include "game/key.h"
#include "game/screen_rows.h"
#include "table/numbers.h"

namespace stickworth {

// How long this many counts of the pauses last at the visit's pace, to the
// nearest millisecond.
Millis count_time(const Game& g, int counts);

void set_pages(Game& g, int write_page, int shown_page);
// Inline: every figure on the felt moves the cursor and sets colours first.
inline void set_colour(Game& g, int fg, int bg) {
  g.screen.fg = fg;
  g.screen.bg = bg;
}
inline void set_colour(Game& g, Colours colours) { set_colour(g, colours.fg, colours.bg); }
void clear_page(Game& g);
inline void locate(Game& g, int row, int col) {
  Page& page = g.screen.written();
  page.cursor_row = row;
  page.cursor_col = col;
}

void print_text(Game& g, std::string_view text);
void print_repeated(Game& g, char character, int count);
void print_line(Game& g, std::string_view text);
void print_number(Game& g, float value);
// The pattern with its "#####" field filled by the value rounded, right
// aligned; "%" before a figure too wide for the field.
std::string formatted_text(std::string_view pattern, float value);

// Shows the page on display; every wait below does this first.
void present(Game& g);
// Polls until a key comes; clicks are passed over.
Key next_key(Game& g);
// Polls until a key or a click comes.
Key next_key_or_click(Game& g);
// Waits for a key at most timeout; an empty Key when none came. Clicks are
// passed over.
Key next_key_within(Game& g, Millis timeout);
void flush_keyboard(Game& g);
// Lets time pass with the keyboard left alone.
void idle_for(Game& g, Millis duration);

// Both are heard in full before the game goes on, except a tune marked to
// play in the background. A tone lasts ticks of the PC timer.
void tone(Game& g, double frequency_hz, double ticks);
void play_tune(Game& g, std::string_view tune);

void seed_random(Game& g, int seed);
float random_unit(Game& g);

}  // namespace stickworth

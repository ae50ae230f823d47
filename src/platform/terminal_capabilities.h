// What a terminal can do, read from its terminfo description once, so the
// renderer can work out the shortest bytes for each update without
// touching curses; and whether it shows blinking text at all.
#pragma once

#include <array>
#include <functional>
#include <optional>
#include <string>

namespace stickworth {

struct TerminalCapabilities {
  int colours = 8;
  bool back_colour_erase = false;   // erasing fills with the current background
  bool auto_margins = false;        // writing the last column wraps to the next row
  bool eat_newline_glitch = false;  // ... only when the next character comes
  bool move_in_attributes = false;  // the cursor may move with blink or bold on
  std::string attributes_off;       // every attribute and colour back to the default
  std::string blink;                // empty: the terminal has none
  std::string bold;
  std::string clear_screen;  // also puts the cursor home
  std::string clear_to_end_of_line;
  std::string cursor_left;  // one column
  // By ANSI colour number (0 black, 1 red, ..., 8-15 bright); empty where
  // the terminal has no such colour.
  std::array<std::string, 16> foreground;
  std::array<std::string, 16> background;
  // Rows and columns from 0. move_to is always there; the others may not be.
  std::function<std::string(int row, int col)> move_to;
  std::function<std::string(int col)> column_to;
  std::function<std::string(int count)> forward;
  std::function<std::string(int count)> erase_characters;
};

// The terminal curses (or setupterm) has loaded as the current one.
TerminalCapabilities capabilities_of_current_terminal();
// A terminal type by its terminfo name, leaving the current one in place;
// nothing when terminfo has no such type.
std::optional<TerminalCapabilities> capabilities_of_terminal_type(const std::string& type);

enum class BlinkMode { kAuto, kOn, kOff };

// What tells one terminal from another, from the environment and terminfo.
struct TerminalIdentity {
  std::string term;            // TERM
  std::string term_program;    // TERM_PROGRAM, set by several terminals
  std::string lc_terminal;     // LC_TERMINAL: iTerm2 sets it so that ssh passes it on
  bool kitty_window = false;   // KITTY_WINDOW_ID is set: kitty, whatever TERM says
  bool terminfo_blink = true;  // the description has the blink capability
};

TerminalIdentity identity_from_environment(bool terminfo_blink);

// Whether blinking cells are sent with the blink attribute (true) or shown
// in the bright form of their background, as a PC with blinking turned off
// shows them (false). auto blinks unless the terminal is known to draw
// blinking text as plain text.
bool renders_blink(BlinkMode mode, const TerminalIdentity& terminal);

}  // namespace stickworth

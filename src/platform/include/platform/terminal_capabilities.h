// What a terminal can do, read from its terminfo description once: whether
// the game can be shown on it at all, the bytes that take it over and give
// it back, what the renderer needs to work out the shortest bytes for each
// update, and whether it shows blinking text. The only file that reads
// terminfo; nothing here writes to a terminal.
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

  // Taking the terminal over as a full-screen program does, and giving it
  // back; each empty where the terminal has no such thing.
  std::string enter_screen;  // the alternate screen, so the shell's own comes back after
  std::string leave_screen;
  std::function<std::string(int top, int bottom)> scroll_region;  // rows from 0
  std::string insert_off;
  std::string margins_as_described;  // auto margins on or off, as auto_margins says
  std::string keypad_off;            // keys send their plain forms
  std::string cursor_hidden;
  std::string cursor_shown;
  std::string default_colours;  // the colours alone back to the terminal's own
  std::string bell;             // audible where it can be, else a flash of the screen
  bool reports_mouse = false;   // the description has a key for mouse reports
};

// A terminal type by its terminfo name, leaving the current one in place;
// nothing when terminfo has no such type.
std::optional<TerminalCapabilities> capabilities_of_terminal_type(const std::string& type);

// A terminal type as the game would be shown on it: its capabilities, or
// what keeps the game off it (unknown type, no colours, no cursor
// addressing), one line a player can read. fd is the terminal it is for.
struct TerminalDescription {
  TerminalCapabilities capabilities;
  std::string problem;  // empty when the game can be shown
};
TerminalDescription describe_terminal(const std::string& type, int fd);

enum class BlinkMode { kAuto, kOn, kOff };

// What tells one terminal from another, from the environment and terminfo.
struct TerminalIdentity {
  std::string term;           // TERM
  std::string term_program;   // TERM_PROGRAM, set by several terminals
  std::string lc_terminal;    // LC_TERMINAL: iTerm2 sets it so that ssh passes it on
  bool kitty_window = false;  // KITTY_WINDOW_ID is set: kitty, whatever TERM says
  // XTERM_VERSION or KONSOLE_VERSION is set: xterm or Konsole, or something
  // run inside one, which blink text only while their window has the focus.
  bool blinks_only_focused = false;
  bool terminfo_blink = true;  // the description has the blink capability
};

// variable: the value of an environment variable, or nothing when unset.
using EnvironmentLookup = std::function<std::optional<std::string>(const std::string& name)>;
TerminalIdentity identity_from_environment(const EnvironmentLookup& variable, bool terminfo_blink);

// Whether blinking cells are sent with the blink attribute (true) or shown
// in the bright form of their background, as a PC with blinking turned off
// shows them (false). auto blinks unless the terminal is known to draw
// blinking text as plain text.
bool renders_blink(BlinkMode mode, const TerminalIdentity& terminal);

}  // namespace stickworth

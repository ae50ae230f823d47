#include "platform/terminal_capabilities.h"

// curses.h declares the terminfo look-ups; term.h is left out, since it
// defines a macro for every capability name (blink, bold, ...).
#include <curses.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <string_view>
#include <type_traits>

namespace stickworth {

namespace {

bool present(const char* text) { return text != nullptr && text != reinterpret_cast<char*>(-1); }

// Padding ($<5>) is for the hardware terminals of another age; a terminal
// emulator has no use for it, and it is no part of what is sent.
std::string without_padding(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '$' && i + 1 < text.size() && text[i + 1] == '<') {
      const std::size_t end = text.find('>', i);
      if (end != std::string_view::npos) {
        i = end;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

std::string capability(const char* name) {
  char* text = tigetstr(name);
  return present(text) ? without_padding(text) : std::string();
}

std::string with_parameters(const std::string& format, int a, int b = 0) {
  char* text = tiparm(format.c_str(), a, b);
  return text ? without_padding(text) : std::string();
}

// A capability that takes numbers, or none when the terminal lacks it.
template <typename Function>
Function parameterised(const char* name) {
  const std::string format = capability(name);
  if (format.empty()) return nullptr;
  if constexpr (std::is_same_v<Function, std::function<std::string(int, int)>>) {
    return [format](int a, int b) { return with_parameters(format, a, b); };
  } else {
    return [format](int a) { return with_parameters(format, a); };
  }
}

// The terminal setupterm has loaded as the current one.
TerminalCapabilities capabilities_of_current_terminal() {
  TerminalCapabilities caps;
  caps.colours = std::max(0, tigetnum("colors"));
  caps.back_colour_erase = tigetflag("bce") > 0;
  caps.auto_margins = tigetflag("am") > 0;
  caps.eat_newline_glitch = tigetflag("xenl") > 0;
  caps.move_in_attributes = tigetflag("msgr") > 0;
  caps.attributes_off = capability("sgr0");
  caps.blink = capability("blink");
  caps.bold = capability("bold");
  caps.clear_screen = capability("clear");
  caps.clear_to_end_of_line = capability("el");
  caps.cursor_left = capability("cub1");
  const std::string setaf = capability("setaf");
  const std::string setab = capability("setab");
  for (int c = 0; c < 16 && c < caps.colours; ++c) {
    if (!setaf.empty()) caps.foreground[c] = with_parameters(setaf, c);
    if (!setab.empty()) caps.background[c] = with_parameters(setab, c);
  }
  caps.move_to = parameterised<std::function<std::string(int, int)>>("cup");
  caps.column_to = parameterised<std::function<std::string(int)>>("hpa");
  caps.forward = parameterised<std::function<std::string(int)>>("cuf");
  caps.erase_characters = parameterised<std::function<std::string(int)>>("ech");

  caps.enter_screen = capability("smcup");
  caps.leave_screen = capability("rmcup");
  caps.scroll_region = parameterised<std::function<std::string(int, int)>>("csr");
  caps.insert_off = capability("rmir");
  const std::string margins_on = capability("smam");
  const std::string margins_off = capability("rmam");
  // Only a terminal that can do both can be set to what its description says.
  if (!margins_on.empty() && !margins_off.empty()) {
    caps.margins_as_described = caps.auto_margins ? margins_on : margins_off;
  }
  caps.keypad_off = capability("rmkx");
  caps.cursor_hidden = capability("civis");
  caps.cursor_shown = capability("cnorm");
  caps.default_colours = capability("op");
  caps.bell = capability("bel");
  if (caps.bell.empty()) caps.bell = capability("flash");
  caps.reports_mouse = present(tigetstr("kmous"));
  return caps;
}

}  // namespace

TerminalIdentity identity_from_environment(const EnvironmentLookup& lookup, bool terminfo_blink) {
  auto variable = [&](const char* name) { return lookup(name).value_or(std::string()); };
  TerminalIdentity identity;
  identity.term = variable("TERM");
  identity.term_program = variable("TERM_PROGRAM");
  identity.lc_terminal = variable("LC_TERMINAL");
  identity.kitty_window = !variable("KITTY_WINDOW_ID").empty();
  identity.blinks_only_focused =
      !variable("XTERM_VERSION").empty() || !variable("KONSOLE_VERSION").empty();
  identity.terminfo_blink = terminfo_blink;
  return identity;
}

bool renders_blink(BlinkMode mode, const TerminalIdentity& terminal) {
  if (mode != BlinkMode::kAuto) return mode == BlinkMode::kOn;
  // xterm and Konsole blink text only while their window has the focus,
  // and leave a blinking cell as the moment found it otherwise (xterm
  // perhaps with its text hidden), so a player who looks at the table with
  // the focus elsewhere sees the highlight drawn as its neighbours are; the
  // bright background shows it always. Whatever runs inside one (tmux,
  // screen) is shown by it in the end.
  if (!terminal.terminfo_blink || terminal.kitty_window || terminal.blinks_only_focused) {
    return false;
  }
  // Terminals that take the blink attribute and draw the text steady:
  // kitty; Alacritty, and Zed's terminal built on it; the ones built on
  // xterm.js (VS Code, Hyper, Tabby); iTerm2 as it comes, with blinking
  // text off in its settings, also over ssh, which passes on the
  // LC_TERMINAL it sets but not its TERM_PROGRAM.
  for (const char* term : {"xterm-kitty", "alacritty"}) {
    if (terminal.term == term) return false;
  }
  if (terminal.lc_terminal == "iTerm2") return false;
  for (const char* program : {"vscode", "iTerm.app", "Hyper", "Tabby", "zed"}) {
    if (terminal.term_program == program) return false;
  }
  return true;
}

// term.h defines a macro for every capability name, so it comes after
// every use of those names.
}  // namespace stickworth

#include <term.h>

namespace stickworth {

std::optional<TerminalCapabilities> capabilities_of_terminal_type(const std::string& type) {
  TERMINAL* const in_use = cur_term;
  int error = 0;
  if (setupterm(type.c_str(), -1, &error) != OK) {
    set_curterm(in_use);
    return std::nullopt;
  }
  TerminalCapabilities caps = capabilities_of_current_terminal();
  del_curterm(set_curterm(in_use));
  return caps;
}

namespace {

// A terminal's name as a message can show it: printable, and short enough
// for one line.
std::string shown_name(const std::string& type) {
  constexpr std::size_t kLongest = 40;
  std::string shown;
  for (const char c : type.substr(0, kLongest))
    shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  if (type.size() > kLongest) shown += "...";
  return shown;
}

}  // namespace

TerminalDescription describe_terminal(const std::string& type, int fd) {
  TERMINAL* const in_use = cur_term;
  TerminalDescription description;
  int error = 0;
  if (setupterm(type.c_str(), fd, &error) != OK) {
    // Whether the type is unknown or there is no database at all, terminfo
    // may say either way: a name no file can have (too long, say) reads as
    // a missing database, and the database's directories there but empty
    // read as an unknown type. The terminals every database holds tell.
    bool any_database = false;
    for (const char* common : {"dumb", "vt100", "ansi", "xterm", "linux"}) {
      if (setupterm(common, fd, &error) == OK) {
        any_database = true;
        break;
      }
    }
    if (cur_term != in_use) del_curterm(cur_term);
    description.problem = any_database
                              ? "unknown terminal type '" + shown_name(type) + "' (check TERM)"
                              : "no terminal description (terminfo) database was found";
    set_curterm(in_use);
    return description;
  }
  const int pair_count = tigetnum("pairs");
  description.capabilities = capabilities_of_current_terminal();
  del_curterm(set_curterm(in_use));
  const TerminalCapabilities& caps = description.capabilities;
  if (!caps.move_to) {
    description.problem = "terminal type '" + type + "' cannot move its cursor";
  } else if (caps.colours < 8) {
    description.problem = "terminal type '" + type + "' has no colours";
  } else if (pair_count < 64) {
    description.problem = "terminal type '" + type + "' has too few colour pairs";
  }
  return description;
}

}  // namespace stickworth

// A terminal emulated by libvterm, fed the bytes a program sent, to read
// back what a player would see: for tests of the renderer on a fake
// terminal and for the measurement of what each update costs.
#pragma once

#include <string_view>
#include <vector>

#include <string>

struct VTerm;
struct VTermScreen;

namespace stickworth {

struct TerminalCell {
  char32_t ch = U' ';
  int fg = -1;  // palette index the terminal was told; -1 its default colour
  int bg = -1;
  bool bold = false;
  bool blink = false;
  bool reverse = false;

  // Nothing is drawn in it: its foreground and attributes cannot be seen.
  bool blank() const { return ch == U' ' && !reverse; }
  // Looks the same to a player: blanks of one background are all alike.
  bool looks_like(const TerminalCell& other) const;
  // The colour in the game's numbers (PC order, 8-15 bright, bold counting
  // as bright as on an eight-colour terminal, 16-31 blinking), -1 default.
  int game_fg() const;
  int game_bg() const;  // 8-15 for a bright background
};

// One cell of a libvterm screen (1-based).
TerminalCell read_terminal_cell(VTermScreen* screen, int row, int col);

class TerminalReplay {
 public:
  // coloured_erase: erasing fills with the current background, as on a
  // terminal with terminfo's bce; without it, with the default background.
  TerminalReplay(int rows, int cols, bool coloured_erase = true);
  ~TerminalReplay();
  TerminalReplay(const TerminalReplay&) = delete;
  TerminalReplay& operator=(const TerminalReplay&) = delete;

  void feed(std::string_view bytes);
  // 1-based, as the game counts.
  TerminalCell cell(int row, int col) const;
  // Every cell, row after row.
  std::vector<TerminalCell> cells() const;
  int rows() const { return rows_; }
  int cols() const { return cols_; }

 private:
  void write(std::string_view bytes);
  void erase_in_default_colours(std::string_view sequence);

  int rows_;
  int cols_;
  bool coloured_erase_;
  std::string unfinished_;  // an escape sequence cut off by the end of a feed
  VTerm* vterm_ = nullptr;
  VTermScreen* screen_ = nullptr;
};

}  // namespace stickworth

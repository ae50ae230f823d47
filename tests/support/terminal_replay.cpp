/*
 * Feeds a program's output to a libvterm screen and reads cells back in the game's own terms.
 * Bytes pass straight through when erasing keeps the current background; otherwise feed picks out
 * the erase sequences and sends them with the default background. Cells are then read with 1-based
 * positions, and their colours can be turned into PC numbers.
 */
#include "support/terminal_replay.h"

#include <vterm.h>

namespace stickworth {

namespace {
// The PC's colour for each ANSI colour: ANSI 1 is red, PC 4.
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

bool TerminalCell::looks_like(const TerminalCell& o) const {
  // A blank under reverse video does not count as blank, since its foreground fills the cell, so
  // it goes through the full comparison.
  if (blank() && o.blank()) return bg == o.bg;
  return ch == o.ch && fg == o.fg && bg == o.bg && bold == o.bold && blink == o.blink &&
         reverse == o.reverse;
}

int TerminalCell::game_fg() const {
  int colour = -1;
  // Bold ANSI red is 1, which becomes PC 4 and then 12; blinking makes it 28. Palette entries from
  // 16 up have no game number and stay -1, blinking or not.
  if (fg >= 0 && fg < 8) colour = kPcOfAnsi[fg] + (bold ? 8 : 0);
  if (fg >= 8 && fg < 16) colour = kPcOfAnsi[fg - 8] + 8;
  if (colour >= 0 && blink) colour += 16;
  return colour;
}

int TerminalCell::game_bg() const {
  if (bg >= 0 && bg < 8) return kPcOfAnsi[bg];
  if (bg >= 8 && bg < 16) return kPcOfAnsi[bg - 8] + 8;
  return -1;
}

TerminalReplay::TerminalReplay(int rows, int cols, bool coloured_erase)
    : rows_(rows), cols_(cols), coloured_erase_(coloured_erase) {
  vterm_ = vterm_new(rows, cols);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

// The screen belongs to the terminal and is freed with it.
TerminalReplay::~TerminalReplay() { vterm_free(vterm_); }

void TerminalReplay::feed(std::string_view bytes) {
  if (coloured_erase_) {
    write(bytes);
    return;
  }
  // libvterm always erases in the current background; each erase (ED, EL,
  // ECH) is sent with the default background instead, the pen's put back
  // after it.
  const std::string all = unfinished_ + std::string(bytes);
  unfinished_.clear();
  std::size_t written = 0;
  // Text from written up to i has been scanned but not yet sent. An escape sequence that the feed
  // cuts short is held back and joined to the next feed, so an erase split in two is still
  // recognised.
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (all[i] != '\x1b') continue;
    std::size_t end = i + 1;
    // Skips the parameters so that end rests on the final byte, the J of an erase such as ESC [ 2
    // J.
    if (end < all.size() && all[end] == '[') {
      ++end;
      while (end < all.size() && all[end] >= 0x20 && all[end] <= 0x3f) ++end;
    }
    if (end >= all.size()) {
      unfinished_ = all.substr(i);
      write(std::string_view(all).substr(written, i - written));
      return;
    }
    if (all[i + 1] == '[' && (all[end] == 'J' || all[end] == 'K' || all[end] == 'X')) {
      // What precedes the erase goes first, because it may move the cursor or change the
      // background to be put back.
      write(std::string_view(all).substr(written, i - written));
      erase_in_default_colours(std::string_view(all).substr(i, end + 1 - i));
      written = end + 1;
    }
    i = end;
  }
  write(std::string_view(all).substr(written));
}

void TerminalReplay::write(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

void TerminalReplay::erase_in_default_colours(std::string_view sequence) {
  VTermValue pen{};
  vterm_state_get_penattr(vterm_obtain_state(vterm_), VTERM_ATTR_BACKGROUND, &pen);
  // Resets the background alone; the other pen attributes stay as the program set them.
  write("\x1b[49m");
  write(sequence);
  if (VTERM_COLOR_IS_INDEXED(&pen.color) && !VTERM_COLOR_IS_DEFAULT_BG(&pen.color)) {
    // The 256-colour form takes the index as it is, so bright backgrounds 8 to 15 need no sequence
    // of their own.
    write("\x1b[48;5;" + std::to_string(pen.color.indexed.idx) + "m");
  }
}

TerminalCell read_terminal_cell(VTermScreen* screen, int row, int col) {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, col - 1}, &raw);
  TerminalCell out;
  // A cell never written holds 0 and is read as a space, so it compares equal to a written one.
  out.ch = raw.chars[0] == 0 ? U' ' : static_cast<char32_t>(raw.chars[0]);
  if (VTERM_COLOR_IS_INDEXED(&raw.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&raw.fg)) {
    out.fg = raw.fg.indexed.idx;
  }
  if (VTERM_COLOR_IS_INDEXED(&raw.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&raw.bg)) {
    out.bg = raw.bg.indexed.idx;
  }
  out.bold = raw.attrs.bold;
  out.blink = raw.attrs.blink;
  out.reverse = raw.attrs.reverse;
  return out;
}

TerminalCell TerminalReplay::cell(int row, int col) const {
  return read_terminal_cell(screen_, row, col);
}

// The cell at (row, col) stands at index (row - 1) * cols + col - 1.
std::vector<TerminalCell> TerminalReplay::cells() const {
  std::vector<TerminalCell> out;
  out.reserve(static_cast<std::size_t>(rows_ * cols_));
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) out.push_back(cell(r, c));
  }
  return out;
}

}  // namespace stickworth

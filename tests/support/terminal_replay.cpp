#include "support/terminal_replay.h"

#include <vterm.h>

namespace stickworth {

namespace {
// The PC's colour for each ANSI colour: ANSI 1 is red, PC 4.
constexpr int kPcOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
}  // namespace

bool TerminalCell::looks_like(const TerminalCell& o) const {
  if (blank() && o.blank()) return bg == o.bg;
  return ch == o.ch && fg == o.fg && bg == o.bg && bold == o.bold && blink == o.blink &&
         reverse == o.reverse;
}

int TerminalCell::game_fg() const {
  int colour = -1;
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

TerminalReplay::TerminalReplay(int rows, int cols) : rows_(rows), cols_(cols) {
  vterm_ = vterm_new(rows, cols);
  vterm_set_utf8(vterm_, 1);
  screen_ = vterm_obtain_screen(vterm_);
  vterm_screen_enable_altscreen(screen_, 1);
  vterm_screen_reset(screen_, 1);
}

TerminalReplay::~TerminalReplay() { vterm_free(vterm_); }

void TerminalReplay::feed(std::string_view bytes) {
  vterm_input_write(vterm_, bytes.data(), bytes.size());
  vterm_screen_flush_damage(screen_);
}

TerminalCell read_terminal_cell(VTermScreen* screen, int row, int col) {
  VTermScreenCell raw{};
  vterm_screen_get_cell(screen, VTermPos{row - 1, col - 1}, &raw);
  TerminalCell out;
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

std::vector<TerminalCell> TerminalReplay::cells() const {
  std::vector<TerminalCell> out;
  out.reserve(static_cast<std::size_t>(rows_ * cols_));
  for (int r = 1; r <= rows_; ++r) {
    for (int c = 1; c <= cols_; ++c) out.push_back(cell(r, c));
  }
  return out;
}

}  // namespace stickworth

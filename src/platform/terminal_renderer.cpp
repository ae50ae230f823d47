#include "platform/terminal_renderer.h"

#include <curses.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace stickworth {

namespace {

// The PC's colour numbers in the order of the ANSI colours curses uses:
// PC 1 is blue where ANSI 1 is red.
constexpr short kAnsiOfPc[8] = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

TerminalRenderer::TerminalRenderer(const std::array<wchar_t, 256>& glyph) : glyph_(glyph) {
  start_color();
  sixteen_colours_ = COLORS >= 16 && COLOR_PAIRS >= 128;
  // Pair 0 is black on black like every other pair: fg * 8 + bg, so eight
  // colour terminals need exactly their 64 pairs.
  assume_default_colors(COLOR_BLACK, COLOR_BLACK);
  const int foregrounds = sixteen_colours_ ? 16 : 8;
  for (int fg = 0; fg < foregrounds; ++fg) {
    for (int bg = 0; bg < 8; ++bg) {
      if (fg == 0 && bg == 0) continue;
      const short fg_colour = static_cast<short>(kAnsiOfPc[fg & 7] + (fg >= 8 ? 8 : 0));
      init_pair(static_cast<short>(fg * 8 + bg), fg_colour, kAnsiOfPc[bg]);
    }
  }
}

void TerminalRenderer::resize(int rows, int cols) {
  terminal_rows_ = rows;
  terminal_cols_ = cols;
  fits_ = terminal_rows_ >= kScreenRows && terminal_cols_ >= kScreenCols;
  top_ = fits_ ? (terminal_rows_ - kScreenRows) / 2 : 0;
  left_ = fits_ ? (terminal_cols_ - kScreenCols) / 2 : 0;
  repaint();
}

void TerminalRenderer::show(const Page& page) {
  wanted_ = page;
  have_page_ = true;
  if (fits_) draw_changed_cells();
}

void TerminalRenderer::repaint() {
  if (!fits_) {
    draw_size_notice();
    return;
  }
  werase(stdscr);
  clearok(curscr, TRUE);
  drawn_valid_ = false;
  if (have_page_) {
    draw_changed_cells();
  } else {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

int TerminalRenderer::page_row_for_screen_row(int screen_row) const {
  const int row = screen_row - top_;
  return row >= 1 && row <= kScreenRows ? row : 0;
}

int TerminalRenderer::page_col_for_screen_col(int screen_col) const {
  const int col = screen_col - left_;
  return col >= 1 && col <= kScreenCols ? col : 0;
}

void TerminalRenderer::put_cell(int row, int col, const Cell& cell) {
  int fg = cell.fg & 15;
  attr_t attributes = (cell.fg & 16) ? A_BLINK : A_NORMAL;
  if (!sixteen_colours_ && fg >= 8) {
    attributes |= A_BOLD;
    fg -= 8;
  }
  const short pair = static_cast<short>(fg * 8 + (cell.bg & 7));
  const wchar_t text[2] = {glyph_[cell.ch], L'\0'};
  cchar_t shown{};
  setcchar(&shown, text, attributes, pair, nullptr);
  mvwadd_wch(stdscr, top_ + row, left_ + col, &shown);
}

void TerminalRenderer::draw_changed_cells() {
  bool changed = false;
  for (int row = 0; row < kScreenRows; ++row) {
    for (int col = 0; col < kScreenCols; ++col) {
      const std::size_t i = static_cast<std::size_t>(row * kScreenCols + col);
      if (drawn_valid_ && wanted_.cells[i] == drawn_.cells[i]) continue;
      put_cell(row, col, wanted_.cells[i]);
      changed = true;
    }
  }
  drawn_ = wanted_;
  drawn_valid_ = true;
  if (changed) {
    wnoutrefresh(stdscr);
    doupdate();
  }
}

void TerminalRenderer::draw_size_notice() {
  char lines_of_text[3][64];
  std::snprintf(lines_of_text[0], sizeof lines_of_text[0],
                "STICKWORTH needs a terminal of %d x %d.", kScreenCols, kScreenRows);
  std::snprintf(lines_of_text[1], sizeof lines_of_text[1], "This one is %d x %d.", terminal_cols_,
                terminal_rows_);
  std::snprintf(lines_of_text[2], sizeof lines_of_text[2], "Please make it larger.");
  werase(stdscr);
  const int first_row = std::max(0, terminal_rows_ / 2 - 1);
  for (int i = 0; i < 3; ++i) {
    const int width = static_cast<int>(std::strlen(lines_of_text[i]));
    const int col = std::max(0, (terminal_cols_ - width) / 2);
    if (first_row + i >= terminal_rows_) break;
    wattr_set(stdscr, A_BOLD, static_cast<short>(7 * 8), nullptr);
    mvwaddnstr(stdscr, first_row + i, col, lines_of_text[i], std::max(0, terminal_cols_ - col));
  }
  wattr_set(stdscr, A_NORMAL, 0, nullptr);
  clearok(curscr, TRUE);
  wnoutrefresh(stdscr);
  doupdate();
  drawn_valid_ = false;
}

}  // namespace stickworth

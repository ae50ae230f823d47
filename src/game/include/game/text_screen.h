// The game's own model of the colour text display: two 80x25 pages of
// cells, a cursor per page and the current colours. The platform only ever
// sees whole pages; everything the game draws goes through this model.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace stickworth {

constexpr int kScreenRows = 25;
constexpr int kScreenCols = 80;

struct Cell {
  std::uint8_t ch = ' ';  // character code of the PC character set (code page 437)
  std::uint8_t fg = 7;    // 0-15 text colour, 16-31 the same colour blinking
  std::uint8_t bg = 0;    // 0-7 background colour
  bool operator==(const Cell&) const = default;
};

struct Page {
  std::array<Cell, kScreenRows * kScreenCols> cells{};
  int cursor_row = 1;  // 1-based
  int cursor_col = 1;  // 1-based

  // Rows and columns are 1-based, as everywhere in the game.
  Cell& at(int row, int col) { return cells[(row - 1) * kScreenCols + (col - 1)]; }
  const Cell& at(int row, int col) const { return cells[(row - 1) * kScreenCols + (col - 1)]; }
  // The characters of one row as text (code page 437 codes, one byte each).
  std::string row_text(int row) const;
};

struct TextScreen {
  std::array<Page, 2> pages{};
  int write_page = 0;  // page that receives all output
  int shown_page = 0;  // page on display
  int fg = 7;          // colours for text written from now on
  int bg = 0;

  Page& written() { return pages[write_page]; }
  const Page& shown() const { return pages[shown_page]; }
};

}  // namespace stickworth

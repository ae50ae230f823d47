// Puts the page the game shows on the terminal: decides where each row of
// the page lands, how its colours look there, and what to send so the
// terminal shows it. Keeps its own picture of what the terminal shows, so
// each update sends only what changed.
#pragma once

#include <array>

#include "game/text_screen.h"

namespace stickworth {

class TerminalRenderer {
 public:
  // glyph gives the character the terminal shows for each PC character.
  explicit TerminalRenderer(const std::array<wchar_t, 256>& glyph);

  // The terminal's size changed (or is known for the first time).
  void resize(int rows, int cols);
  // Whether the page can be shown at the terminal's present size; while it
  // cannot, a message asks for a larger window.
  bool fits() const { return fits_; }
  void show(const Page& page);
  // Draws everything anew: the terminal may have been written over.
  void repaint();

  // Where a position of the terminal (1-based, as mouse reports count)
  // lies on the page shown: the page's row and column, or 0 when it lies
  // outside the page. The identity while the page fills the terminal from
  // its top left corner and no row is left out.
  int page_row_for_screen_row(int screen_row) const;
  int page_col_for_screen_col(int screen_col) const;

 private:
  void draw_changed_cells();
  void draw_size_notice();
  void put_cell(int row, int col, const Cell& cell);

  std::array<wchar_t, 256> glyph_;
  bool sixteen_colours_ = false;  // else bright colours come from bold

  Page wanted_{};  // the last page the game asked to show
  bool have_page_ = false;
  Page drawn_{};  // what curses has been told the terminal shows
  bool drawn_valid_ = false;

  int terminal_rows_ = 0;
  int terminal_cols_ = 0;
  bool fits_ = false;  // at least 80x25
  int top_ = 0;        // where row 1, column 1 of the page lands (0-based)
  int left_ = 0;
};

}  // namespace stickworth

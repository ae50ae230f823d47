// Every byte the game sends its terminal: the page it shows (where each
// row of the page lands, how its colours look there, what to send so the
// terminal shows it), and the bytes that take the terminal over, give it
// back, switch mouse reports and ring the bell. Keeps its own picture of
// what the terminal shows, so each update sends only the cells a player
// would see change, in the fewest bytes it finds. Touches nothing itself:
// the bytes go to a sink.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "game/text_screen.h"
#include "platform/terminal_capabilities.h"

namespace stickworth {

// The page row a terminal of `terminal_rows` rows leaves out, so the rest
// fits: 0 when it has room for all 25, row 25 when it is blank, else row
// 24 when it is blank, -1 when the page cannot be shown there.
int page_row_left_out(const Page& page, int terminal_rows);

class TerminalRenderer {
 public:
  using Sink = std::function<void(std::string_view bytes)>;

  // glyph holds the bytes the terminal shows for each PC character.
  // render_blink: blinking cells blink; otherwise they show on the bright
  // form of their background.
  TerminalRenderer(TerminalCapabilities capabilities, const std::array<std::string, 256>& glyph,
                   bool render_blink, Sink sink);

  // The terminal's size changed (or is known for the first time); what it
  // shows is no longer known, so everything is drawn anew.
  void resize(int rows, int cols);
  // Whether the page can be shown at the terminal's present size; while it
  // cannot, a message asks for a larger window.
  bool fits() const { return fits_; }
  // Whether the game waits for a larger window. A window of 80x24 shows
  // every page with a blank row 24 or 25; for a page without one (a long
  // help topic) it asks for one more row but lets a key through, which
  // answers the page's own key wait and so brings a page that fits.
  bool window_too_small() const {
    return !fits_ && (terminal_rows_ < kScreenRows - 1 || terminal_cols_ < kScreenCols);
  }
  void show(const Page& page);
  // Draws everything anew: the terminal may have been written over.
  void repaint();

  // Takes the terminal over for the game: its alternate screen, a scroll
  // region of all `rows`, no insert mode, margins as described, the keypad
  // sending plain keys, the attributes plain, the cursor hidden. What the
  // terminal shows is not known: the next update draws it whole.
  void take_over(int rows);
  // Undoes take_over: the attributes back to the terminal's own, the
  // cursor at the bottom left and shown again, the shell's own screen back.
  void give_back();
  // Clicks reported as xterm does, or no longer.
  void report_clicks(bool on);
  void ring_bell();
  // Asks a terminal that can resize itself to be this large.
  void ask_for_size(int rows, int cols);
  // The bytes that give the terminal back at once, for a signal handler to
  // send when the program cannot go on: made beforehand, since a handler
  // may not build them.
  std::string emergency_give_back(bool clicks_reported) const;

  // Where a position of the terminal (1-based, as mouse reports count)
  // lies on the page shown: the page's row and column, or 0 when it lies
  // outside the page. The identity while the page fills the terminal from
  // its top left corner and no row is left out.
  int page_row_for_screen_row(int screen_row) const;
  int page_col_for_screen_col(int screen_col) const;

  // How a cell looks on this terminal: colours by ANSI number (-1 the
  // terminal's default), bright foregrounds by bold where there are only
  // eight colours. A blank's foreground and attributes cannot be seen, so
  // every blank of one background is the same look.
  struct Look {
    std::uint8_t ch = ' ';  // PC character
    std::int8_t fg = -1;
    std::int8_t bg = -1;  // -2: not known
    bool blink = false;
    bool bold = false;
    bool operator==(const Look&) const = default;
  };
  Look look_of(const Cell& cell) const;

 private:
  void lay_out();
  void draw();
  void clear_to(const std::vector<Look>& want);
  void put_cells(const std::vector<Look>& want);
  bool blank_run_erased(const std::vector<Look>& want, int index);
  void move_to(int row, int col);
  void set_pen(const Look& look);
  void send_pieces(const std::vector<std::string>& pieces);
  void emit(std::string_view bytes) { out_.append(bytes); }
  void flush();
  std::vector<Look> wanted_screen() const;
  std::vector<Look> size_notice_screen() const;

  TerminalCapabilities caps_;
  std::array<std::string, 256> glyph_;
  std::array<bool, 256> blank_{};
  bool render_blink_;
  Sink sink_;
  std::string out_;

  Page wanted_{};  // the last page the game asked to show
  bool have_page_ = false;

  int terminal_rows_ = 0;
  int terminal_cols_ = 0;
  int rows_taken_over_ = 0;  // the height take_over was told, until a resize says more
  bool fits_ = false;
  int left_out_ = 0;  // page row not shown, 0 for none
  int top_ = 0;       // where row 1, column 1 of the page lands (0-based)
  int left_ = 0;

  // What the terminal shows, row after row; not known after a resize.
  std::vector<Look> screen_;
  bool screen_known_ = false;
  Look pen_{};
  bool pen_known_ = false;
  int cursor_row_ = -1;  // -1: not known
  int cursor_col_ = -1;
};

}  // namespace stickworth

#include "platform/terminal_renderer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <utility>

#include "platform/code_page_437.h"

namespace stickworth {

namespace {

// The ANSI colour of each PC colour: PC 1 is blue where ANSI 1 is red.
constexpr std::int8_t kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// A blank's foreground: whatever the pen has.
constexpr std::int8_t kAnyColour = -3;
constexpr std::int8_t kNotKnown = -2;

using Look = TerminalRenderer::Look;

bool is_blank(const Look& look) { return look.fg == kAnyColour; }

// Button presses and releases, in the SGR form where the terminal knows
// it, else the old one.
constexpr const char* kClicksOn = "\x1b[?1000h\x1b[?1006h";
constexpr const char* kClicksOff = "\x1b[?1006l\x1b[?1000l";

// The parameters of a trailing "ESC [ ... m", so that several of them can
// go out as one sequence; none when the piece does not end in one.
bool split_sgr(const std::string& piece, std::string& prefix, std::string& parameters) {
  if (piece.empty() || piece.back() != 'm') return false;
  const std::size_t start = piece.rfind("\x1b[");
  if (start == std::string::npos) return false;
  const std::string inside = piece.substr(start + 2, piece.size() - start - 3);
  if (inside.find_first_not_of("0123456789;") != std::string::npos) return false;
  prefix = piece.substr(0, start);
  parameters = inside.empty() ? "0" : inside;
  return true;
}

}  // namespace

int page_row_left_out(const Page& page, int terminal_rows) {
  if (terminal_rows >= kScreenRows) return 0;
  if (terminal_rows < kScreenRows - 1) return -1;
  const auto blank_row = [&](int row) {
    for (int col = 1; col <= kScreenCols; ++col) {
      if (cp437_to_unicode(page.at(row, col).ch) != U' ') return false;
    }
    return true;
  };
  if (blank_row(kScreenRows)) return kScreenRows;
  if (blank_row(kScreenRows - 1)) return kScreenRows - 1;
  return -1;
}

TerminalRenderer::TerminalRenderer(TerminalCapabilities capabilities,
                                   const std::array<std::string, 256>& glyph, bool render_blink,
                                   Sink sink)
    : caps_(std::move(capabilities)),
      glyph_(glyph),
      render_blink_(render_blink && !caps_.blink.empty()),
      sink_(std::move(sink)) {
  for (std::size_t c = 0; c < glyph_.size(); ++c) blank_[c] = glyph_[c] == " ";
}

Look TerminalRenderer::look_of(const Cell& cell) const {
  int fg = cell.fg & 15;
  int bg = cell.bg & 7;
  bool blinking = (cell.fg & 16) != 0;
  bool bright_background = false;
  if (blinking && !render_blink_) {
    // As a PC with blinking turned off: the background in its bright form.
    // Eight colours have none, so there the cell is shown the other way
    // round, which still tells it from its neighbours.
    blinking = false;
    if (caps_.colours >= 16) {
      bright_background = true;
    } else {
      std::swap(fg, bg);
      bg &= 7;
    }
  }
  Look look;
  if (blank_[cell.ch]) {
    look.fg = kAnyColour;
  } else {
    look.ch = cell.ch;
    int ansi = kAnsiOfPc[fg & 7] + (fg >= 8 ? 8 : 0);
    if (caps_.colours < 16 && ansi >= 8) {
      look.bold = true;
      ansi -= 8;
    }
    look.fg = static_cast<std::int8_t>(ansi);
    look.blink = blinking;
  }
  look.bg = static_cast<std::int8_t>(kAnsiOfPc[bg] + (bright_background ? 8 : 0));
  return look;
}

void TerminalRenderer::lay_out() {
  if (!have_page_) {
    fits_ = terminal_rows_ >= kScreenRows - 1 && terminal_cols_ >= kScreenCols;
    left_out_ = 0;
    top_ = left_ = 0;
    return;
  }
  const int left_out =
      terminal_cols_ >= kScreenCols ? page_row_left_out(wanted_, terminal_rows_) : -1;
  fits_ = left_out >= 0;
  left_out_ = std::max(0, left_out);
  const int rows_shown = left_out_ ? kScreenRows - 1 : kScreenRows;
  top_ = fits_ ? (terminal_rows_ - rows_shown) / 2 : 0;
  left_ = fits_ ? (terminal_cols_ - kScreenCols) / 2 : 0;
}

void TerminalRenderer::resize(int rows, int cols) {
  terminal_rows_ = rows;
  terminal_cols_ = cols;
  lay_out();
  repaint();
}

void TerminalRenderer::show(const Page& page) {
  wanted_ = page;
  have_page_ = true;
  lay_out();
  draw();
}

void TerminalRenderer::repaint() {
  screen_known_ = false;
  pen_known_ = false;
  cursor_row_ = cursor_col_ = -1;
  draw();
}

void TerminalRenderer::take_over(int rows) {
  rows_taken_over_ = rows;
  emit(caps_.enter_screen);
  // A program that ended without giving the terminal back may have left a
  // scroll region, insert mode or the margins changed.
  if (caps_.scroll_region) emit(caps_.scroll_region(0, rows - 1));
  emit(caps_.attributes_off);
  emit(caps_.insert_off);
  emit(caps_.margins_as_described);
  emit(caps_.keypad_off);
  emit(caps_.cursor_hidden);
  flush();
  pen_ = Look{' ', -1, -1};
  pen_known_ = true;
  screen_known_ = false;
  cursor_row_ = cursor_col_ = -1;
}

void TerminalRenderer::give_back() {
  if (!pen_known_ || !(pen_ == Look{' ', -1, -1})) {
    emit(caps_.attributes_off);
    pen_ = Look{' ', -1, -1};
    pen_known_ = true;
  }
  // Where the shell goes on when the terminal has no alternate screen.
  move_to(std::max(terminal_rows_ > 0 ? terminal_rows_ : rows_taken_over_, 1) - 1, 0);
  if (!caps_.cursor_hidden.empty()) emit(caps_.cursor_shown);
  emit(caps_.leave_screen);
  // The terminal counts tab stops from the start of the line.
  emit("\r");
  emit(caps_.keypad_off);
  flush();
  pen_known_ = false;
  screen_known_ = false;
  cursor_row_ = cursor_col_ = -1;
}

void TerminalRenderer::report_clicks(bool on) {
  emit(on ? kClicksOn : kClicksOff);
  flush();
}

void TerminalRenderer::ring_bell() {
  emit(caps_.bell);
  flush();
}

void TerminalRenderer::ask_for_size(int rows, int cols) {
  char request[32];
  std::snprintf(request, sizeof request, "\x1b[8;%d;%dt", rows, cols);
  emit(request);
  flush();
}

std::string TerminalRenderer::emergency_give_back(bool clicks_reported) const {
  std::string bytes =
      caps_.attributes_off + caps_.default_colours + caps_.cursor_shown + caps_.leave_screen;
  if (clicks_reported) bytes += kClicksOff;
  return bytes;
}

int TerminalRenderer::page_row_for_screen_row(int screen_row) const {
  const int shown = screen_row - top_;
  const int rows_shown = left_out_ ? kScreenRows - 1 : kScreenRows;
  if (shown < 1 || shown > rows_shown) return 0;
  return left_out_ && shown >= left_out_ ? shown + 1 : shown;
}

int TerminalRenderer::page_col_for_screen_col(int screen_col) const {
  const int col = screen_col - left_;
  return col >= 1 && col <= kScreenCols ? col : 0;
}

std::vector<Look> TerminalRenderer::wanted_screen() const {
  std::vector<Look> want(static_cast<std::size_t>(terminal_rows_ * terminal_cols_),
                         Look{' ', kAnyColour, -1});
  for (int row = 1; row <= kScreenRows; ++row) {
    if (row == left_out_) continue;
    const int screen_row = top_ + row - 1 - (left_out_ && row > left_out_ ? 1 : 0);
    for (int col = 1; col <= kScreenCols; ++col) {
      want[static_cast<std::size_t>(screen_row * terminal_cols_ + left_ + col - 1)] =
          look_of(wanted_.at(row, col));
    }
  }
  return want;
}

std::vector<Look> TerminalRenderer::size_notice_screen() const {
  const Look ground = look_of(Cell{' ', 7, 0});
  std::vector<Look> want(static_cast<std::size_t>(terminal_rows_ * terminal_cols_), ground);
  // A page with a blank row 24 or 25 can do with one row less.
  const int rows_needed =
      have_page_ && page_row_left_out(wanted_, kScreenRows - 1) > 0 ? kScreenRows - 1 : kScreenRows;
  char lines[3][64];
  std::snprintf(lines[0], sizeof lines[0], "STICKWORTH needs a terminal of %d x %d.", kScreenCols,
                rows_needed);
  std::snprintf(lines[1], sizeof lines[1], "This one is %d x %d.", terminal_cols_, terminal_rows_);
  // In 80x24 only this page is too tall, and a key leaves it.
  std::snprintf(lines[2], sizeof lines[2], "%s",
                window_too_small() ? "Please make it larger."
                                   : "Please make it larger, or press a key to go on.");
  const int first_row = std::max(0, terminal_rows_ / 2 - 1);
  for (int i = 0; i < 3 && first_row + i < terminal_rows_; ++i) {
    const int width = static_cast<int>(std::strlen(lines[i]));
    const int col = std::max(0, (terminal_cols_ - width) / 2);
    for (int k = 0; k < width && col + k < terminal_cols_; ++k) {
      want[static_cast<std::size_t>((first_row + i) * terminal_cols_ + col + k)] =
          look_of(Cell{static_cast<std::uint8_t>(lines[i][k]), 15, 0});
    }
  }
  return want;
}

void TerminalRenderer::draw() {
  if (fits_ && !have_page_) return;
  const std::vector<Look> want = fits_ ? wanted_screen() : size_notice_screen();
  if (!screen_known_) clear_to(want);
  put_cells(want);
  flush();
}

// Clears the terminal to the blank most of the screen wants, so only the
// rest needs sending.
void TerminalRenderer::clear_to(const std::vector<Look>& want) {
  std::array<int, 18> count{};
  for (const Look& look : want) {
    if (is_blank(look)) ++count[static_cast<std::size_t>(look.bg + 2)];
  }
  Look blank{' ', kAnyColour, -1};
  const int commonest =
      static_cast<int>(std::max_element(count.begin(), count.end()) - count.begin()) - 2;
  // Without back colour erase, clearing leaves the default background.
  if (caps_.back_colour_erase && count[static_cast<std::size_t>(commonest + 2)] > 0) {
    blank.bg = static_cast<std::int8_t>(commonest);
  }
  set_pen(blank);
  screen_.assign(want.size(), Look{' ', kAnyColour, kNotKnown});
  if (!caps_.clear_screen.empty()) {
    emit(caps_.clear_screen);
    screen_.assign(want.size(), blank);
    cursor_row_ = cursor_col_ = 0;
  }
  screen_known_ = true;
}

void TerminalRenderer::put_cells(const std::vector<Look>& want) {
  const int cells = static_cast<int>(want.size());
  for (int i = 0; i < cells; ++i) {
    if (want[i] == screen_[i]) continue;
    const int row = i / terminal_cols_;
    const int col = i % terminal_cols_;
    if (caps_.auto_margins && !caps_.eat_newline_glitch && row == terminal_rows_ - 1 &&
        col == terminal_cols_ - 1) {
      screen_[i] = want[i];  // writing there would scroll the whole screen up
      continue;
    }
    if (is_blank(want[i]) && blank_run_erased(want, i)) continue;
    move_to(row, col);
    set_pen(want[i]);
    emit(glyph_[want[i].ch]);
    screen_[i] = want[i];
    if (++cursor_col_ >= terminal_cols_) cursor_row_ = cursor_col_ = -1;  // wrap pending
  }
}

// Erases a run of blanks starting at index when that is shorter than
// writing them.
bool TerminalRenderer::blank_run_erased(const std::vector<Look>& want, int index) {
  const Look& blank = want[index];
  if (!caps_.back_colour_erase && blank.bg != -1) return false;
  const int row = index / terminal_cols_;
  const int row_end = (row + 1) * terminal_cols_;
  int end = index;
  int last_changed = index;
  while (end < row_end && want[end] == blank) {
    if (!(screen_[end] == blank)) last_changed = end;
    ++end;
  }
  const int length = last_changed - index + 1;
  std::string erase;
  std::size_t cost = 0;
  if (end == row_end && !caps_.clear_to_end_of_line.empty()) {
    erase = caps_.clear_to_end_of_line;
    last_changed = row_end - 1;
    cost = erase.size();
  } else if (caps_.erase_characters) {
    erase = caps_.erase_characters(length);
    cost = erase.size();
    // The cursor stays at the start of the run, so reaching anything that
    // changes later on the row costs a move that writing would not.
    for (int j = end; j < row_end; ++j) {
      if (!(screen_[j] == want[j])) {
        cost += 4;
        break;
      }
    }
  }
  if (erase.empty() || cost >= static_cast<std::size_t>(length)) return false;
  move_to(row, index % terminal_cols_);
  set_pen(blank);
  emit(erase);
  for (int k = index; k <= last_changed; ++k) screen_[k] = blank;
  return true;
}

void TerminalRenderer::move_to(int row, int col) {
  if (cursor_row_ == row && cursor_col_ == col) return;
  if (!caps_.move_in_attributes && pen_known_ && (pen_.blink || pen_.bold)) {
    send_pieces({caps_.attributes_off});
    pen_ = Look{' ', -1, -1};
  }
  std::string best = caps_.move_to(row, col);
  const auto consider = [&best](std::string other) {
    if (!other.empty() && other.size() < best.size()) best = std::move(other);
  };
  if (cursor_row_ == row && cursor_col_ >= 0) {
    if (col == 0) consider("\r");
    if (caps_.column_to) consider(caps_.column_to(col));
    if (col > cursor_col_) {
      if (caps_.forward) consider(caps_.forward(col - cursor_col_));
      // Or write again what stands in between, when the pen shows it as it is.
      std::string again;
      bool same = pen_known_;
      for (int k = cursor_col_; k < col && same && again.size() < best.size(); ++k) {
        const Look& shown = screen_[static_cast<std::size_t>(row * terminal_cols_ + k)];
        same = shown.bg == pen_.bg &&
               (is_blank(shown) ||
                (shown.fg == pen_.fg && shown.blink == pen_.blink && shown.bold == pen_.bold));
        again += glyph_[shown.ch];
      }
      if (same) consider(std::move(again));
    } else if (col == cursor_col_ - 1) {
      consider(caps_.cursor_left);
    }
  }
  emit(best);
  cursor_row_ = row;
  cursor_col_ = col;
}

void TerminalRenderer::set_pen(const Look& look) {
  const bool blank = is_blank(look);
  std::vector<std::string> pieces;
  const bool reset = !pen_known_ || (look.bg == -1 && pen_.bg != -1) ||
                     (!blank && ((look.fg == -1 && pen_.fg != -1) || (pen_.blink && !look.blink) ||
                                 (pen_.bold && !look.bold)));
  if (reset) {
    pieces.push_back(caps_.attributes_off);
    pen_ = Look{' ', -1, -1};
    pen_known_ = true;
  }
  if (!blank) {
    if (look.blink && !pen_.blink) pieces.push_back(caps_.blink);
    if (look.bold && !pen_.bold) pieces.push_back(caps_.bold);
    if (look.fg != pen_.fg && look.fg >= 0) pieces.push_back(caps_.foreground[look.fg]);
    pen_.fg = look.fg;
    pen_.blink = look.blink;
    pen_.bold = look.bold;
  }
  if (look.bg != pen_.bg && look.bg >= 0) pieces.push_back(caps_.background[look.bg]);
  pen_.bg = look.bg;
  send_pieces(pieces);
}

// Sends the pieces in order, joining runs of SGR sequences into one.
void TerminalRenderer::send_pieces(const std::vector<std::string>& pieces) {
  std::string joined;
  const auto close = [&] {
    if (joined.empty()) return;
    emit("\x1b[");
    emit(joined);
    emit("m");
    joined.clear();
  };
  for (const std::string& piece : pieces) {
    std::string prefix;
    std::string parameters;
    if (!split_sgr(piece, prefix, parameters)) {
      close();
      emit(piece);
      continue;
    }
    if (!prefix.empty()) {
      close();
      emit(prefix);
    }
    if (!joined.empty()) joined += ';';
    joined += parameters;
  }
  close();
}

void TerminalRenderer::flush() {
  if (out_.empty()) return;
  sink_(out_);
  out_.clear();
}

}  // namespace stickworth

// The renderer on fake terminals: real terminfo descriptions, the bytes
// replayed through libvterm, and what the emulated screen shows compared
// with the page, cell by cell.
#include "platform/terminal_renderer.h"

#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "betting/bet_menu.h"
#include "display/status_panel.h"
#include "display/today_felt.h"
#include "extras/help_file_format.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "game/console.h"
#include "platform/code_page_437.h"
#include "support/case_names.h"
#include "support/help_file_bytes.h"
#include "support/table_fixture.h"
#include "support/terminal_replay.h"

namespace stickworth {
namespace {

using testing::name_from_words;

// Built on the first call and kept for the life of the process, so one glyph table serves all the
// fake terminals and the reference stays valid between tests. The character locale is set before
// the glyphs are built, and it stays set for the whole process afterwards.
const std::array<std::string, 256>& utf8_glyphs() {
  static const std::array<std::string, 256> glyphs = [] {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return terminal_glyphs(true);
  }();
  return glyphs;
}

// Throws when the machine has no terminfo entry of that name, so the test fails with the missing
// type in its message rather than running on empty capabilities.
TerminalCapabilities capabilities(const std::string& type) {
  const std::optional<TerminalCapabilities> caps = capabilities_of_terminal_type(type);
  if (!caps) throw std::runtime_error("no terminfo entry for " + type);
  return *caps;
}

// A renderer whose bytes go to an emulated terminal, and are kept.
struct FakeTerminal {
  // The renderer's output goes to a lambda that holds this, so the object must stay at one address
  // once it is made. back_colour_erase is read from caps for the replay before caps is moved into
  // the renderer; that order comes from the order of the members below, not from this list.
  FakeTerminal(TerminalCapabilities caps, bool blink, int rows = kScreenRows,
               int cols = kScreenCols)
      : replay(rows, cols, caps.back_colour_erase),
        renderer(std::move(caps), utf8_glyphs(), blink, [this](std::string_view bytes) {
          sent.append(bytes);
          replay.feed(bytes);
        }) {
    // The renderer learns the window size before any page is shown. Whatever this sends also lands
    // in sent, which show() empties before its own update.
    renderer.resize(rows, cols);
  }
  // The bytes of one update.
  std::string show(const Page& page) {
    // Only the kept bytes are dropped. The replay and the renderer carry on from the page before,
    // so what comes back is the difference between two pages and not a fresh painting.
    sent.clear();
    renderer.show(page);
    return sent;
  }
  // The order of these three members matters: the renderer writes into replay and sent, so both
  // must be built before it and destroyed after it.
  TerminalReplay replay;
  std::string sent;
  TerminalRenderer renderer;
};

// How the page's cell must look: the game's colours, blinking ones either
// blinking or on their bright background.
::testing::AssertionResult shows_cell(const TerminalCell& shown, const Cell& cell,
                                      bool blink_rendered, bool eight_colours) {
  // Works out the colours the player should see. A foreground of 16 or more means blinking: 23 on
  // 1 is colour 7, blinking, on 1. With blinking rendered the pair is expected unchanged. Without
  // it, the 16 is taken off and the background is raised by 8, which gives 7 on 9.
  int fg = cell.fg;
  int bg = cell.bg;
  if (fg >= 16 && !blink_rendered) {
    fg -= 16;
    // Eight colours have no bright background, so the cell is expected in reverse: 23 on 1 becomes
    // 7 on 1 and then 1 on 7. The mask drops the brightness that the old foreground brings along,
    // so 31 on 4 becomes 4 on 7 and not 4 on 15.
    if (eight_colours) {
      std::swap(fg, bg);
      bg &= 7;
    } else {
      bg += 8;
    }
  }
  const char32_t ch = cp437_to_unicode(cell.ch);
  // A blank is judged by its background alone, since its foreground cannot be seen. This leaves
  // the renderer free to skip a blank whose foreground alone changed, or to erase it in place of
  // writing it.
  const bool blank = ch == U' ';
  if ((blank ? !shown.blank() : shown.ch != ch) || shown.game_bg() != bg ||
      (!blank && shown.game_fg() != fg)) {
    return ::testing::AssertionFailure()
           << "shows U+" << std::hex << static_cast<unsigned>(shown.ch) << std::dec << " in "
           << shown.game_fg() << " on " << shown.game_bg() << ", not U+" << std::hex
           << static_cast<unsigned>(ch) << std::dec << " in " << fg << " on " << bg;
  }
  return ::testing::AssertionSuccess();
}

// Compares the page with the top left 25 rows of the replay, so it suits only a terminal that
// shows the whole page unshifted; the 24-row test below does its own row mapping.
void expect_page_shown(const TerminalReplay& replay, const Page& page, bool blink_rendered,
                       bool eight_colours) {
  int wrong = 0;
  for (int r = 1; r <= kScreenRows; ++r) {
    // After five wrong cells the inner loop no longer runs, in this row or the later ones, so a
    // page that is wrong all over gives five failures instead of one for each cell.
    for (int c = 1; c <= kScreenCols && wrong < 5; ++c) {
      const auto result =
          shows_cell(replay.cell(r, c), page.at(r, c), blink_rendered, eight_colours);
      if (!result) ++wrong;
      EXPECT_TRUE(result) << "row " << r << ", column " << c;
    }
  }
}

// --- Every cell reaches the terminal, update after update ---

Page filled(Cell cell) {
  Page page;
  page.cells.fill(cell);
  return page;
}

// Sequences of pages, each shown after the one before.
std::vector<Page> blanks_of_mixed_foregrounds() {
  // The second page moves each foreground on by 5, modulo 16, so nearly all the changes are blanks
  // that look the same as before. Among them an 'A' turns blank and its neighbour turns into a
  // bright glyph on red: skipping the invisible changes must not lose these or draw them in stale
  // colours.
  Page a;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      a.at(r, c) = Cell{' ', static_cast<std::uint8_t>((r * 7 + c) % 16),
                        static_cast<std::uint8_t>(c / 20 + 1)};
    }
  }
  a.at(3, 10) = Cell{'A', 14, 2};
  Page b = a;
  for (Cell& cell : b.cells) cell.fg = static_cast<std::uint8_t>((cell.fg + 5) % 16);
  b.at(3, 10) = Cell{' ', 3, 2};
  b.at(3, 11) = Cell{236, 15, 4};
  return {a, b};
}

// Blanks whose foreground does matter: 23 on 1 is a blinking blank, and where blinking is not
// rendered it has to show background 9.
std::vector<Page> blink_blanks() {
  Page a = filled(Cell{' ', 23, 1});
  for (int c = 1; c <= 20; ++c) a.at(22, c) = Cell{static_cast<std::uint8_t>('a' + c), 23, 1};
  a.at(7, 33) = Cell{'6', 31, 4};
  Page b = a;
  // The letters stop blinking with no change of character or background number, so on a terminal
  // without blinking their background must fall from 9 back to 1.
  for (int c = 1; c <= 20; ++c) b.at(22, c).fg = 7;
  // A run of blinking blanks from column 30 to the row end. Without blinking it must come out on
  // background 12, even if the renderer erases the run instead of writing it.
  for (int c = 30; c <= 80; ++c) b.at(12, c) = Cell{' ', 16 + 7, 4};
  b.at(7, 33).fg = 15;
  return {a, b};
}

// Column 80 has other colours than the rest of its row, and the next row starts in yet another
// background: row 1 is on 4 and ends on 1, and row 2 starts on 5. Writing the last column commonly
// leaves a terminal's cursor waiting to wrap, so a wrong guess about its place or its colours
// shows up here.
std::vector<Page> colour_changes_at_row_ends() {
  Page a;
  for (int r = 1; r <= kScreenRows; ++r) {
    for (int c = 1; c <= kScreenCols; ++c) {
      const bool last = c == kScreenCols;
      a.at(r, c) = Cell{static_cast<std::uint8_t>(last    ? 196
                                                  : c % 3 ? ' '
                                                          : '-'),
                        static_cast<std::uint8_t>(last ? (r + 8) % 16 : 15),
                        static_cast<std::uint8_t>(last ? r % 8 : (r + 3) % 8)};
    }
  }
  Page b = a;
  // The second page changes both ends of each row: a bar in column 1 in colours that vary by row,
  // and 21 blanks on one background up to column 80, a run the renderer may erase where the
  // terminal erases in colour.
  for (int r = 1; r <= kScreenRows; ++r) {
    b.at(r, 1) = Cell{'|', static_cast<std::uint8_t>(r % 16), static_cast<std::uint8_t>(r % 8)};
    for (int c = 60; c <= kScreenCols; ++c) b.at(r, c) = Cell{' ', 15, 5};
  }
  return {a, b};
}

// Every colour pair and every bright foreground, as an eight-colour
// terminal has to make them with bold.
std::vector<Page> every_colour_pair() {
  // The foreground runs through 0 to 31 while the background moves on every 32 cells, so 256 cells
  // in a row hold all the pairs, blinking ones included. Odd cells are full blocks and even ones
  // letters.
  Page a;
  for (std::size_t i = 0; i < a.cells.size(); ++i) {
    a.cells[i] = Cell{static_cast<std::uint8_t>(i % 2 ? 219 : 'A' + i % 26),
                      static_cast<std::uint8_t>(i % 32), static_cast<std::uint8_t>(i / 32 % 8)};
  }
  Page b = a;
  // Flipping bit 8 changes the brightness and leaves the blink bit alone: 7 becomes 15, and 31
  // becomes 23. On eight colours this means turning bold on and off between neighbours. The plain
  // page that follows checks that no attribute is left behind.
  for (std::size_t i = 0; i < b.cells.size(); i += 3) b.cells[i].fg ^= 8;
  return {a, b, filled(Cell{' ', 15, 2})};
}

struct TerminalCase {
  const char* words;
  const char* term;
};

// GoogleTest finds this through the parameter's namespace. Without it, a failing case would be
// printed as the raw bytes of the struct.
void PrintTo(const TerminalCase& c, std::ostream* os) { *os << c.words; }

// Holds a function rather than the pages, so they are built when the test runs and not when the
// cases are listed.
struct PagesCase {
  const char* words;
  std::vector<Page> (*pages)();
};

void PrintTo(const PagesCase& c, std::ostream* os) { *os << c.words; }

class EveryCellReachesTheTerminal
    : public ::testing::TestWithParam<std::tuple<TerminalCase, PagesCase, bool>> {};

// One terminal goes through all the pages of a case, so each page after the first is drawn as
// changes over the one before. The whole screen is compared after each, so a cell that was wrongly
// skipped shows up at the update that skipped it.
TEST_P(EveryCellReachesTheTerminal, AfterEachUpdate) {
  const auto& [terminal, pages, blink] = GetParam();
  TerminalCapabilities caps = capabilities(terminal.term);
  // Has to be read before caps is moved into the fake terminal.
  const bool eight_colours = caps.colours < 16;
  FakeTerminal fake(std::move(caps), blink);
  int update = 0;
  for (const Page& page : pages.pages()) {
    SCOPED_TRACE("update " + std::to_string(++update));
    fake.show(page);
    expect_page_shown(fake.replay, page, blink, eight_colours);
  }
}

// Five terminals, four page sequences and two ways of blinking make 40 tests.
INSTANTIATE_TEST_SUITE_P(
    Pages, EveryCellReachesTheTerminal,
    ::testing::Combine(
        ::testing::Values(TerminalCase{"xterm 256 colours", "xterm-256color"},
                          TerminalCase{"xterm 8 colours", "xterm"},
                          TerminalCase{"screen without erase in colour", "screen"},
                          TerminalCase{"rxvt without erasing characters", "rxvt"},
                          TerminalCase{"linux console", "linux"}),
        ::testing::Values(PagesCase{"blanks of mixed foregrounds", blanks_of_mixed_foregrounds},
                          PagesCase{"blink blanks", blink_blanks},
                          PagesCase{"colour changes at row ends", colour_changes_at_row_ends},
                          PagesCase{"every colour pair", every_colour_pair}),
        ::testing::Values(true, false)),
    [](const auto& info) {
      // GoogleTest requires unique names made of letters, digits and underscores. The ending tells
      // apart the two runs that share a terminal and a page sequence.
      return name_from_words(std::string(std::get<0>(info.param).words) + " " +
                             std::get<1>(info.param).words +
                             (std::get<2>(info.param) ? " blinking" : " bright background"));
    });

// --- What one update sends ---

struct BytesCase {
  // The expected bytes depend on the first page as well as the second, because drawing the first
  // decides where the cursor stands and which colours are in force.
  const char* words;
  Page before;
  Page after;
  std::string bytes;  // on xterm-256color
};

// Takes the page by value and returns the changed copy, so calls can be nested and kFelt stays as
// it is. The count cells run to the right from col, and col + count - 1 must not pass 80.
Page with(Page page, int row, int col, Cell cell, int count = 1) {
  for (int c = col; c < col + count; ++c) page.at(row, c) = cell;
  return page;
}

const Page kFelt = filled(Cell{' ', 15, 2});

void PrintTo(const BytesCase& c, std::ostream* out) { *out << c.words; }

class UpdateBytes : public ::testing::TestWithParam<BytesCase> {};

// Only the second update is compared byte for byte; the first sets the scene. The replay is
// checked too, so a short sequence that draws the wrong thing cannot pass.
TEST_P(UpdateBytes, AreTheFewestThatShowTheChange) {
  FakeTerminal fake(capabilities("xterm-256color"), true);
  fake.show(GetParam().before);
  EXPECT_EQ(fake.show(GetParam().after), GetParam().bytes);
  expect_page_shown(fake.replay, GetParam().after, true, false);
}

// The page numbers colours as the PC does and the terminal in its own order, so red 4 is sent as
// 41, blue 1 as 44 and bright white 15 as 97. Several cases rest on the cursor the first page
// leaves: the pip needs no move because column 41 comes right after the red block, and a bare \r
// or a column move is enough only within row 23 or row 9. A one-column gap costs one byte as a
// space but four as a jump, so it is jumped only when its background differs.
INSTANTIATE_TEST_SUITE_P(
    Changes, UpdateBytes,
    ::testing::Values(
        BytesCase{"a blank of another foreground sends nothing", kFelt,
                  with(kFelt, 3, 40, Cell{' ', 4, 2}), ""},
        BytesCase{"one red block is a move, a colour and a blank", kFelt,
                  with(kFelt, 3, 40, Cell{' ', 15, 4}), "\x1b[3;40H\x1b[41m "},
        BytesCase{"a pip keeps the current foreground", with(kFelt, 3, 40, Cell{' ', 15, 4}),
                  with(with(kFelt, 3, 40, Cell{' ', 15, 4}), 3, 41, Cell{236, 15, 4}),
                  "\x1b[97m\xe2\x88\x9e"},
        BytesCase{"colours change in one sequence", kFelt, with(kFelt, 5, 1, Cell{'x', 14, 1}),
                  "\x1b[5;1H\x1b[93;44mx"},
        BytesCase{"a run of blanks to the row end is erased",
                  with(kFelt, 23, 1, Cell{'w', 15, 4}, 80), with(kFelt, 23, 1, Cell{' ', 7, 1}, 80),
                  "\x1b[23;1H\x1b[44m\x1b[K"},
        BytesCase{"a long run inside a row is erased by count",
                  with(kFelt, 23, 1, Cell{'w', 15, 4}, 40), with(kFelt, 23, 1, Cell{' ', 7, 1}, 40),
                  "\r\x1b[44m\x1b[40X"},
        BytesCase{"a short gap is written over rather than jumped", kFelt,
                  with(with(kFelt, 9, 10, Cell{'a', 15, 2}), 9, 12, Cell{'b', 15, 2}),
                  "\x1b[9;10H\x1b[97ma b"},
        BytesCase{"a gap of another background is jumped rather than written over",
                  with(kFelt, 9, 11, Cell{' ', 15, 1}),
                  with(with(with(kFelt, 9, 11, Cell{' ', 15, 1}), 9, 10, Cell{'a', 15, 2}), 9, 12,
                       Cell{'b', 15, 2}),
                  "\x1b[10G\x1b[97;42ma\x1b[1Cb"}),
    [](const auto& info) { return name_from_words(info.param.words); });

// The first update ends with the letter itself, leaving blink and colours in force. The second
// page keeps the R, so only the 'o' is sent, and the reset that ends the blink also clears the
// colours: both 97 and 42 must follow it, though neither would be needed for the blink alone.
TEST(UpdateBytes, NoResetFollowsAnUpdate) {
  FakeTerminal fake(capabilities("xterm-256color"), true);
  fake.show(kFelt);
  const std::string sent = fake.show(with(kFelt, 22, 5, Cell{'R', 23, 1}));
  EXPECT_EQ(sent, "\x1b[22;5H\x1b[5;37;44mR");
  // Moving on from a blinking cell needs no reset on a terminal that keeps
  // its attributes while the cursor moves; switching the blink off does.
  EXPECT_EQ(fake.show(with(with(kFelt, 22, 5, Cell{'R', 23, 1}), 3, 3, Cell{'o', 15, 2})),
            "\x1b[3;3H\x1b(B\x1b[0;97;42mo");
}

// --- Blink: on, off, and what auto decides ---

// A terminal as the environment tells it, and how its blinking cells show.
struct BlinkCase {
  const char* words;
  BlinkMode mode;
  // Variables that are not listed count as unset.
  std::vector<std::pair<std::string, std::string>> environment;
  bool terminfo_blink;
  // The outcome on the screen, after both the mode and the terminfo capability have had their say.
  bool blinks;
};

void PrintTo(const BlinkCase& c, std::ostream* out) { *out << c.words; }

class BlinkCells : public ::testing::TestWithParam<BlinkCase> {};

// Follows one decision from end to end: environment and mode to renders_blink, its answer to the
// renderer, and the renderer's bytes to the emulated cells.
TEST_P(BlinkCells, BlinkOrShowTheirBrightBackground) {
  const BlinkCase& c = GetParam();
  // Looks only at the case's own list and not at the process environment, so the terminal the
  // tests are run from cannot change the result.
  const auto environment = [&](const std::string& name) -> std::optional<std::string> {
    for (const auto& [variable, value] : c.environment) {
      if (variable == name) return value;
    }
    return std::nullopt;
  };
  const bool blinks =
      renders_blink(c.mode, identity_from_environment(environment, c.terminfo_blink));
  // A terminal without the capability cannot blink, whatever was asked.
  ASSERT_EQ(blinks && c.terminfo_blink, c.blinks);

  TerminalCapabilities caps = capabilities("xterm-256color");
  // The capabilities must agree with the identity given above. The renderer then gets the answer
  // of renders_blink together with an empty blink string, and must still fall back to the bright
  // background.
  if (!c.terminfo_blink) caps.blink.clear();
  FakeTerminal fake(std::move(caps), blinks);
  Page page = filled(Cell{' ', 7, 1});
  page = with(page, 22, 2, Cell{'P', 23, 1});  // the highlighted menu item
  // Bright but not blinking: its background must stay 1 in both modes, which shows that only
  // foregrounds of 16 and over raise the background.
  page = with(page, 22, 7, Cell{'C', 15, 1});  // the chosen one
  page = with(page, 7, 33, Cell{'6', 31, 4});  // the point
  fake.show(page);

  const TerminalCell highlight = fake.replay.cell(22, 2);
  const TerminalCell point = fake.replay.cell(7, 33);
  EXPECT_EQ(highlight.blink, c.blinks);
  EXPECT_EQ(point.blink, c.blinks);
  // Without blinking the background goes up by 8: 1 becomes 9 for the menu item, and 4 becomes 12
  // for the point.
  EXPECT_EQ(highlight.game_bg(), c.blinks ? 1 : 9);
  EXPECT_EQ(point.game_bg(), c.blinks ? 4 : 12);
  // A cell that blinks reports its foreground with 16 added, so the mask makes 23 and 7 both read
  // as 7.
  EXPECT_EQ(highlight.game_fg() & 15, 7);
  EXPECT_EQ(fake.replay.cell(22, 7).game_fg(), 15);
  EXPECT_EQ(fake.replay.cell(22, 7).game_bg(), 1);
}

// What each terminal sets, as it sets it.
const std::pair<std::string, std::string> kXterm{"XTERM_VERSION", "XTerm(379)"};
// Used under kOff and under kAuto with the same TERM, so those two cases differ in the mode alone.
const std::pair<std::string, std::string> kVte{"VTE_VERSION", "7006"};

// Under kAuto the variables that name the outer terminal outweigh TERM: TERM=screen alone blinks,
// but with XTERM_VERSION also set it is bright, since xterm does the drawing. kOn and kOff
// override what the environment says, yet kOn cannot bring blinking to a terminal whose terminfo
// lacks it. A new case must give the final result, with the capability taken into account.
INSTANTIATE_TEST_SUITE_P(
    Terminals, BlinkCells,
    ::testing::Values(
        BlinkCase{
            "auto in xterm is bright", BlinkMode::kAuto, {{"TERM", "xterm"}, kXterm}, true, false},
        BlinkCase{"auto in xterm whatever term says",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, kXterm},
                  true,
                  false},
        BlinkCase{"auto in tmux inside xterm is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "tmux-256color"}, {"TERM_PROGRAM", "tmux"}, kXterm},
                  true,
                  false},
        BlinkCase{"auto in screen inside xterm is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "screen"}, kXterm},
                  true,
                  false},
        BlinkCase{
            "on forces blinking in xterm", BlinkMode::kOn, {{"TERM", "xterm"}, kXterm}, true, true},
        BlinkCase{"off forces the bright background in gnome terminal",
                  BlinkMode::kOff,
                  {{"TERM", "xterm-256color"}, kVte},
                  true,
                  false},
        BlinkCase{"auto in gnome terminal and other vte terminals blinks",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, kVte},
                  true,
                  true},
        BlinkCase{"auto in konsole is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"KONSOLE_VERSION", "221203"}},
                  true,
                  false},
        BlinkCase{"on forces blinking in konsole",
                  BlinkMode::kOn,
                  {{"TERM", "xterm-256color"}, {"KONSOLE_VERSION", "221203"}},
                  true,
                  true},
        BlinkCase{"auto on tmux blinks",
                  BlinkMode::kAuto,
                  {{"TERM", "tmux-256color"}, {"TERM_PROGRAM", "tmux"}},
                  true,
                  true},
        BlinkCase{"auto on screen blinks", BlinkMode::kAuto, {{"TERM", "screen"}}, true, true},
        BlinkCase{
            "auto on the linux console blinks", BlinkMode::kAuto, {{"TERM", "linux"}}, true, true},
        BlinkCase{"auto on apple terminal blinks",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "Apple_Terminal"}},
                  true,
                  true},
        BlinkCase{
            "auto on kitty is bright", BlinkMode::kAuto, {{"TERM", "xterm-kitty"}}, true, false},
        BlinkCase{"auto in a kitty window whatever term says",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"KITTY_WINDOW_ID", "1"}},
                  true,
                  false},
        BlinkCase{"auto in vs code is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "vscode"}},
                  true,
                  false},
        BlinkCase{"auto in iterm is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "iTerm.app"}},
                  true,
                  false},
        BlinkCase{"auto over ssh from iterm is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"LC_TERMINAL", "iTerm2"}},
                  true,
                  false},
        BlinkCase{
            "auto on alacritty is bright", BlinkMode::kAuto, {{"TERM", "alacritty"}}, true, false},
        BlinkCase{"auto in zed is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "zed"}},
                  true,
                  false},
        BlinkCase{"auto without blink in terminfo is bright",
                  BlinkMode::kAuto,
                  {{"TERM", "xterm-256color"}},
                  false,
                  false},
        BlinkCase{"on forces blinking in vs code",
                  BlinkMode::kOn,
                  {{"TERM", "xterm-256color"}, {"TERM_PROGRAM", "vscode"}},
                  true,
                  true},
        BlinkCase{"on without blink in terminfo stays bright",
                  BlinkMode::kOn,
                  {{"TERM", "xterm-256color"}},
                  false,
                  false}),
    [](const auto& info) { return name_from_words(info.param.words); });

// --- The 24-row window ---

// Pages as the game leaves them at a key wait.
class GamePages : public testing::TableTest {
 public:
  // GoogleTest leaves TestBody pure virtual. The empty body lets the fixture be made as a plain
  // object that supplies pages to other tests, in which case GoogleTest does not call SetUp or
  // TearDown on it.
  void TestBody() override {}

  // The page is the one on show while choose_bet waits for its key, not what is left after the key
  // is taken.
  Page table() {
    open_table();
    show_status_panel(g);
    // The main menu, as a turn opens it.
    return at_key_wait(key::kEsc, [&] { choose_bet(g, kMainMenu); });
  }
  // Today's felt of a built-in table in place of the classic one, under
  // the panel and the menu as a turn shows them.
  Page vegas_table() { return today_table("vegas"); }
  Page crapless_table() { return today_table("crapless"); }
  Page statistics() {
    open_table();
    return at_key_wait('k', [&] { view_statistics(g); });
  }
  Page instructions() {
    open_table();
    set_pages(g, 1, 1);
    const std::string text = numbered_lines(30) + "~\r\n";
    // Byte positions count from 1. The 30 lines take 261 bytes and "~\r\n" three more, so the last
    // position is 264 - 2 = 262, the tilde itself, without its line end.
    install_help_text(text, 1, static_cast<int>(text.size()) - 2);
    return at_key_wait('n', [&] { show_instructions(g); });
  }
  Page help_topic_filling_rows_24_and_25() {
    open_table();
    // The instructions, at once ended, then the topic, whose last line end
    // is left out so that row 24 keeps its line.
    const std::string text = "~\r\n" + numbered_lines(30);
    install_help_text(text, 4, static_cast<int>(text.size()) - 2);
    return at_key_wait('k', [&] { show_help_topic(g, 5); });
  }

 private:
  // The rules must name a built-in set, because the result is dereferenced at once. The felt is
  // drawn over the opened table, and the panel and menu come after it so that they lie on top.
  Page today_table(const char* rules) {
    open_table();
    TodayFelt(*built_in_rule_set(rules)).draw(g);
    show_status_panel(g);
    return at_key_wait(key::kEsc, [&] { choose_bet(g, kMainMenu); });
  }
  // Runs a screen that stops for a key and returns the page it was showing at that moment. If it
  // waits more than once, the page of the last wait is kept; if it does not wait at all, a default
  // page comes back.
  Page at_key_wait(Key key, const std::function<void()>& run) {
    Page seen;
    io.on_key_wait = [&] { seen = io.last_shown; };
    // The answer is put in before run() starts, so that it is there when the screen asks for its
    // key.
    io.answer(key);
    run();
    return seen;
  }
  // Every topic runs from byte `first` to byte `last`.
  void install_help_text(const std::string& text, int first, int last) {
    std::string index;
    // All 21 index records point at the same bytes, so the text shown does not depend on which
    // topic is asked for.
    for (int r = 1; r <= 21; ++r) index += testing::index_record(first, last);
    io.set_data_file(help_format::kHelpIndexFile, index);
    io.set_data_file(help_format::kHelpTextFile, text);
  }
  // Thirty lines are more than a 25-row page can hold, which is how the help pages get filled to
  // their lower rows.
  static std::string numbered_lines(int count) {
    std::string text;
    for (int n = 1; n <= count; ++n) text += "Line " + std::to_string(n) + "\r\n";
    return text;
  }
};

Page table_page() { return GamePages().table(); }

struct WindowCase {
  const char* words;
  // A pointer to the member that makes the page, called on a fresh GamePages inside the test.
  Page (GamePages::*page)();
  int row_left_out;  // -1: the page cannot be shown in 24 rows
};

void PrintTo(const WindowCase& c, std::ostream* out) { *out << c.words; }

class TwentyFourRows : public ::testing::TestWithParam<WindowCase> {};

// Checks the choice of row first and then the renderer that acts on it. A page with a row to spare
// must appear with that row taken out; one without must give way to a notice, and come back once
// there is room.
TEST_P(TwentyFourRows, LeaveOutABlankRowOrAskForMore) {
  GamePages game;
  const Page page = (game.*GetParam().page)();
  // A message about a file in row 1 means the page's data was not found. Stopping here keeps the
  // test from passing or failing on that message instead of the page meant.
  ASSERT_EQ(page.row_text(1).find("The file"), std::string::npos)
      << "no data: " << page.row_text(1);
  ASSERT_EQ(page_row_left_out(page, 24), GetParam().row_left_out);
  FakeTerminal fake(capabilities("xterm-256color"), true, 24);
  fake.show(page);
  EXPECT_EQ(fake.renderer.fits(), GetParam().row_left_out > 0);
  if (GetParam().row_left_out < 0) {
    std::string shown;
    for (int r = 1; r <= 24; ++r) {
      // The cast keeps only the low byte of each character, which is enough for the plain ASCII
      // notice searched for. The rows are joined without a separator.
      for (int c = 1; c <= kScreenCols; ++c) shown += static_cast<char>(fake.replay.cell(r, c).ch);
    }
    EXPECT_NE(shown.find("STICKWORTH needs a terminal of 80 x 25."), std::string::npos) << shown;
    // The window is large enough for the game to go on, so a key leaves
    // the page rather than waiting for a larger window.
    EXPECT_NE(shown.find("or press a key to go on."), std::string::npos) << shown;
    EXPECT_FALSE(fake.renderer.window_too_small());
    // Play goes on as soon as a page that fits comes, or the window grows.
    const Page table = table_page();
    fake.show(table);
    EXPECT_TRUE(fake.renderer.fits());
    // Row 22 lies above the row that is left out, 25, so it is found at the same place on the
    // screen as on the page.
    EXPECT_EQ(static_cast<char>(fake.replay.cell(22, 7).ch), 'R');
    fake.show(page);
    EXPECT_FALSE(fake.renderer.fits());
    // Emptied so that sent holds only what the resize itself sends.
    fake.sent.clear();
    fake.renderer.resize(25, 80);  // a repaint from a cleared screen, whole by itself
    EXPECT_TRUE(fake.renderer.fits());
    // The emulated terminal in fake still has 24 rows, so the repaint is fed to a new one of 25.
    // That one starts empty, so the repaint can pass only if it draws the whole page without
    // relying on anything shown before.
    TerminalReplay full(25, 80);
    full.feed(fake.sent);
    expect_page_shown(full, page, true, false);
    return;
  }
  // Every row but the one left out, the rows below it one higher.
  for (int screen_row = 1; screen_row <= 24; ++screen_row) {
    // With row 24 left out, screen row 23 shows page row 23 and screen row 24 shows page row 25.
    // With row 25 left out the two numbers are equal all the way down.
    const int page_row = screen_row < GetParam().row_left_out ? screen_row : screen_row + 1;
    EXPECT_EQ(fake.renderer.page_row_for_screen_row(screen_row), page_row);
    for (int c = 1; c <= kScreenCols; ++c) {
      EXPECT_TRUE(shows_cell(fake.replay.cell(screen_row, c), page.at(page_row, c), true, false))
          << "screen row " << screen_row << ", column " << c;
    }
  }
}

// Where 24 is expected, the page's row 25 has to move up to the last screen row; where 25 is
// expected, nothing moves. The last case has text on both rows, so neither can go.
INSTANTIATE_TEST_SUITE_P(
    Pages, TwentyFourRows,
    ::testing::Values(WindowCase{"the table page", &GamePages::table, 25},
                      WindowCase{"today's vegas table", &GamePages::vegas_table, 25},
                      WindowCase{"today's crapless table", &GamePages::crapless_table, 25},
                      WindowCase{"the statistics page", &GamePages::statistics, 24},
                      WindowCase{"an instructions page", &GamePages::instructions, 24},
                      WindowCase{"a help topic filling rows 24 and 25",
                                 &GamePages::help_topic_filling_rows_24_and_25, -1}),
    [](const auto& info) { return name_from_words(info.param.words); });

// The spare space is split evenly: (31 - 25) / 2 = 3 rows above and (100 - 80) / 2 = 10 columns to
// the left. Screen row 4 is therefore page row 1, and column 90 is page column 80. Positions in
// the margin give 0, which is no valid row or column because the page counts from 1.
TEST(TerminalPositions, MapToThePageCentredInALargerWindow) {
  FakeTerminal fake(capabilities("xterm-256color"), true, 31, 100);
  fake.show(table_page());
  EXPECT_EQ(fake.renderer.page_row_for_screen_row(3), 0);
  EXPECT_EQ(fake.renderer.page_row_for_screen_row(4), 1);
  EXPECT_EQ(fake.renderer.page_row_for_screen_row(28), 25);
  EXPECT_EQ(fake.renderer.page_row_for_screen_row(29), 0);
  EXPECT_EQ(fake.renderer.page_col_for_screen_col(10), 0);
  EXPECT_EQ(fake.renderer.page_col_for_screen_col(11), 1);
  EXPECT_EQ(fake.renderer.page_col_for_screen_col(90), 80);
}

}  // namespace
}  // namespace stickworth

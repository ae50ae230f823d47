#include "betting/bet_menu.h"

#include <string>

#include "betting/center_bets.h"
#include "betting/line_bets.h"
#include "betting/number_bets.h"
#include "betting/odds_bets.h"
#include "display/status_panel.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "game/console.h"

namespace stickworth {

namespace {

constexpr int kMenuRow = 22;
constexpr int kPromptRow = 23;
constexpr int kPlainFg = colour::kMenuLabel.fg;
constexpr int kChosenFg = colour::kChosenLabel.fg;
constexpr int kMenuBg = colour::kMenuLabel.bg;
// The highlight is the plain label made to blink (draw_menu_label adds 16).
static_assert(colour::kHighlight == Colours{kPlainFg + 16, kMenuBg});

void draw_menu_label(Game& g);
void place_selected_bet(Game& g);

// A key that means nothing in the menu: 523 Hz, 8 ticks.
void menu_refusal_beep(Game& g) { tone(g, 523, 8); }

void draw_label(Game& g, int item, int blink, int fg) {
  g.s.label_item = item;
  g.s.label_blink = blink;
  g.s.label_fg = fg;
  g.s.label_bg = kMenuBg;
  draw_menu_label(g);
}

// Moves the highlight from the current item to another one.
void move_highlight(Game& g, int item) {
  draw_label(g, g.s.selection, 0, kPlainFg);
  g.s.selection = item;
  draw_label(g, g.s.selection, 1, kPlainFg);
}

void write_prompt(Game& g) {
  locate(g, kPromptRow, 2);
  set_colour(g, colour::kQuestion);
  print_text(g, "Select bet");
  set_colour(g, colour::kPlain);
  print_text(g, " (? for help)");
  set_colour(g, colour::kQuestion);
}

// The digits 1 to 9 stand for F1 to F9, which many terminals keep for
// themselves.
bool is_menu_digit(Key key) { return key.character() >= '1' && key.character() <= '9'; }

std::string label_of(const TableState& s, int item) {
  if (item == 2) return s.coming_out ? "Pass" : "Come";
  if (item == 3) return s.coming_out ? "DontPass" : "DontCome";
  return s.menu_label[item];
}

// The item of the menu shown whose label lies under the click; 0 for none.
int item_clicked(const TableState& s, Key click) {
  for (int item = s.menu_first; item <= s.menu_last; ++item) {
    const int col = s.menu_col[item] + s.menu_col_offset;
    if (click.click_row() == s.menu_row[item] && click.click_col() >= col &&
        click.click_col() < col + static_cast<int>(label_of(s, item).size()))
      return item;
  }
  return 0;
}

// Waits at the prompt until an item is chosen (true) or Esc is pressed
// (false). Help and statistics are shown on the other page, so the menu
// row is still as it was when they hand back.
bool wait_for_choice(Game& g) {
  TableState& s = g.s;
  for (;;) {
    write_prompt(g);
    s.last_key = next_key_or_click(g);
    if (s.last_key.is_click()) {
      // A click on an item chooses it as Enter would with the highlight
      // there; a click anywhere else means nothing, and costs no beep.
      if (const int item = item_clicked(s, s.last_key); item != 0) {
        move_highlight(g, item);
        return true;
      }
      continue;
    }
    if (s.last_key.is_extended() || is_menu_digit(s.last_key)) {
      const int code = is_menu_digit(s.last_key) ? scan::kF1 + (s.last_key.character() - '1')
                                                 : s.last_key.scan_code();
      if (code >= scan::kF1 && code <= scan::kF10) {
        s.odds_multiple = s.menu_first + (code - scan::kF1);
        if (s.odds_multiple > s.menu_last) {
          menu_refusal_beep(g);
          continue;
        }
        draw_label(g, s.selection, 0, kPlainFg);
        s.selection = s.odds_multiple;
        return true;
      }
      if (s.last_key == key::kRight) {
        move_highlight(g, s.selection == s.menu_last ? s.menu_first : s.selection + 1);
      } else if (s.last_key == key::kLeft) {
        move_highlight(g, s.selection <= s.menu_first ? s.menu_last : s.selection - 1);
      } else {
        menu_refusal_beep(g);
      }
      continue;
    }
    if (s.last_key == key::kEnter) return true;
    if (s.last_key == key::kEsc) {
      s.selection = 0;
      return false;
    }
    if (s.last_key == '?') {
      s.help_topic = s.selection;
      show_help_topic(g);
    } else if (s.last_key == 's' || s.last_key == 'S') {
      view_statistics(g);
    } else {
      menu_refusal_beep(g);
    }
  }
}

void blank_row(Game& g, int row) {
  locate(g, row, 1);
  print_text(g, std::string(79, ' '));
}

}  // namespace

void choose_bet(Game& g) {
  TableState& s = g.s;
  set_colour(g, colour::kPlain);
  blank_row(g, kMenuRow);
  s.menu_loop_last = s.menu_last;
  for (s.loop_index = s.menu_first; s.loop_index <= s.menu_loop_last; ++s.loop_index) {
    draw_label(g, s.loop_index, 0, kPlainFg);
  }
  blank_row(g, kPromptRow);
  s.selection = s.menu_first;
  draw_label(g, s.selection, 1, kPlainFg);

  if (!wait_for_choice(g)) return;

  // The chosen label stays bright while its handler asks its questions.
  draw_label(g, s.selection, 0, kChosenFg);
  set_colour(g, colour::kQuestion);
  blank_row(g, kPromptRow);
  place_selected_bet(g);
  show_status_panel(g);
}

namespace {

void draw_menu_label(Game& g) {
  const TableState& s = g.s;
  const int item = s.label_item;
  const std::string label = label_of(s, item);
  set_colour(g, s.label_fg + (s.label_blink == 1 ? 16 : 0), s.label_bg);
  locate(g, s.menu_row[item], s.menu_col[item] + s.menu_col_offset);
  print_text(g, label);
}

void place_selected_bet(Game& g) {
  TableState& s = g.s;
  switch (s.selection) {
    case 2:
      bet_pass_or_come(g);
      break;
    case 3:
      bet_dont_pass_or_dont_come(g);
      break;
    case 4:
      bet_odds(g);
      break;
    case 5:
      bet_field(g);
      break;
    case 6:
      bet_place(g);
      break;
    case 7:
      bet_big_6_8(g);
      break;
    case 8:
      s.menu_first = 10;
      s.menu_last = 15;
      choose_bet(g);
      break;
    case 9:
      s.menu_first = 16;
      s.menu_last = 19;
      choose_bet(g);
      break;
    default:
      if (s.selection >= 10 && s.selection <= 15) {
        bet_proposition(g);
      } else if (s.selection >= 16 && s.selection <= 19) {
        bet_hardway(g);
      }
      break;  // item 1, the roll, has nothing to place
  }
}

}  // namespace

}  // namespace stickworth

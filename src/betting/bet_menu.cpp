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

// The highlight is the plain label made to blink.
static_assert(colour::kHighlight == Colours{colour::kMenuLabel.fg + 16, colour::kMenuLabel.bg});

Decision place_selected_bet(Game& g, int item);

// A key that means nothing in the menu: 523 Hz, 8 ticks.
void menu_refusal_beep(Game& g) { tone(g, 523, 8); }

std::string label_of(const TableState& s, int item) {
  if (item == 2) return s.coming_out == 1 ? "Pass" : "Come";
  if (item == 3) return s.coming_out == 1 ? "DontPass" : "DontCome";
  return s.menu_label[item];
}

// The label only; the columns beside it are left as they are.
void draw_menu_label(Game& g, int item, Colours colours) {
  const TableState& s = g.s;
  set_colour(g, colours);
  locate(g, s.menu_row[item], s.menu_col[item] + s.menu_col_offset);
  print_text(g, label_of(s, item));
}

// Moves the highlight from the current item to another one.
void move_highlight(Game& g, int item) {
  draw_menu_label(g, g.s.selection, colour::kMenuLabel);
  g.s.selection = item;
  draw_menu_label(g, g.s.selection, colour::kHighlight);
}

void write_prompt(Game& g) {
  locate(g, screen_row::kPrompt, 2);
  set_colour(g, colour::kQuestion);
  print_text(g, "Select bet");
  set_colour(g, colour::kPlain);
  print_text(g, " (? for help)");
  set_colour(g, colour::kQuestion);
}

// The digits 1 to 9 stand for F1 to F9, which many terminals keep for
// themselves.
bool is_menu_digit(Key key) { return key.character() >= '1' && key.character() <= '9'; }

// The item of the menu shown whose label lies under the click; 0 for none.
int item_clicked(const TableState& s, MenuItems menu, Key click) {
  for (int item = menu.first; item <= menu.last; ++item) {
    const int col = s.menu_col[item] + s.menu_col_offset;
    if (click.click_row() == s.menu_row[item] && click.click_col() >= col &&
        click.click_col() < col + static_cast<int>(label_of(s, item).size()))
      return item;
  }
  return 0;
}

// Waits at the prompt until an item is chosen, left in selection (true), or
// Esc is pressed (false). Help and statistics are shown on the other page,
// so the menu row is still as it was when they hand back.
bool wait_for_choice(Game& g, MenuItems menu) {
  TableState& s = g.s;
  for (;;) {
    write_prompt(g);
    s.last_key = next_key_or_click(g);
    if (s.last_key.is_click()) {
      // A click on an item chooses it as Enter would with the highlight
      // there; a click anywhere else means nothing, and costs no beep.
      if (const int item = item_clicked(s, menu, s.last_key); item != 0) {
        move_highlight(g, item);
        return true;
      }
      continue;
    }
    if (s.last_key.is_extended() || is_menu_digit(s.last_key)) {
      const int code = is_menu_digit(s.last_key) ? scan::kF1 + (s.last_key.character() - '1')
                                                 : s.last_key.scan_code();
      if (code >= scan::kF1 && code <= scan::kF10) {
        const int item = menu.first + (code - scan::kF1);
        if (item > menu.last) {
          menu_refusal_beep(g);
          continue;
        }
        draw_menu_label(g, s.selection, colour::kMenuLabel);
        s.selection = item;
        return true;
      }
      if (s.last_key == key::kRight) {
        move_highlight(g, s.selection == menu.last ? menu.first : s.selection + 1);
      } else if (s.last_key == key::kLeft) {
        move_highlight(g, s.selection <= menu.first ? menu.last : s.selection - 1);
      } else {
        menu_refusal_beep(g);
      }
      continue;
    }
    if (s.last_key == key::kEnter) return true;
    if (s.last_key == key::kEsc) return false;
    if (s.last_key == '?') {
      show_help_topic(g, s.selection);  // the highlighted item's, not a chosen one's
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

Decision choose_bet(Game& g, MenuItems menu) {
  TableState& s = g.s;
  set_colour(g, colour::kPlain);
  blank_row(g, screen_row::kMenu);
  for (int item = menu.first; item <= menu.last; ++item) {
    draw_menu_label(g, item, colour::kMenuLabel);
  }
  blank_row(g, screen_row::kPrompt);
  s.selection = menu.first;
  draw_menu_label(g, s.selection, colour::kHighlight);

  if (!wait_for_choice(g, menu)) return Decision::kLeave;

  // The chosen label stays bright while its handler asks its questions.
  draw_menu_label(g, s.selection, colour::kChosenLabel);
  set_colour(g, colour::kQuestion);
  blank_row(g, screen_row::kPrompt);
  const Decision decision = place_selected_bet(g, s.selection);
  show_status_panel(g);
  return decision;
}

namespace {

Decision place_selected_bet(Game& g, int item) {
  switch (item) {
    case 1:
      return Decision::kRoll;
    case 2:
      return bet_pass_or_come(g);
    case 3:
      return bet_dont_pass_or_dont_come(g);
    case 4:
      bet_odds(g);  // asks only yes/no questions, which cannot leave or roll
      return Decision::kBetOn;
    case 5:
      return bet_field(g);
    case 6:
      return bet_place(g);
    case 7:
      return bet_big_6_8(g);
    case 8:
      return choose_bet(g, kPropositionMenu);
    case 9:
      return choose_bet(g, kHardwaysMenu);
    default:
      if (item >= kPropositionMenu.first && item <= kPropositionMenu.last) {
        return bet_proposition(g, item);
      }
      if (item >= kHardwaysMenu.first && item <= kHardwaysMenu.last) return bet_hardway(g, item);
      return Decision::kBetOn;
  }
}

}  // namespace

}  // namespace stickworth

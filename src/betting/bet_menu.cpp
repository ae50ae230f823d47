#include "betting/bet_menu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "betting/bet_listing.h"
#include "betting/center_bets.h"
#include "betting/line_bets.h"
#include "betting/number_bets.h"
#include "betting/odds_bets.h"
#include "display/bet_names.h"
#include "display/status_panel.h"
#include "extras/help_files.h"
#include "extras/statistics.h"
#include "game/console.h"
#include "game/words.h"

namespace stickworth {

namespace {

// The highlight is the plain label made to blink.
static_assert(colour::kHighlight == Colours{colour::kMenuLabel.fg + 16, colour::kMenuLabel.bg});

Decision place_selected_bet(Game& g, int item);

// Where the labels of items 1 to 19 start on the menu row, and what they
// read; those of items 2 and 3 follow the phase of the roll (label_of).
constexpr int kLabelCols[20] = {0, 7,  16, 21, 30, 35, 41, 47, 54, 66,
                                8, 18, 28, 32, 39, 45, 8,  12, 16, 20};
constexpr const char* kLabels[20] = {
    "",       "RollDice",    "",         "",          "Odds",      "Field", "Place",
    "Big6/8", "Proposition", "Hardways", "ANY_SEVEN", "ANY_CRAPS", "TWO",   "TWELVE",
    "THREE",  "ELEVEN",      "2+2",      "3+3",       "4+4",       "5+5"};

// A key that means nothing in the menu: 523 Hz, 8 ticks.
void menu_refusal_beep(Game& g) { tone(g, 523, 8); }

// Items 2 and 3 are named after the phase of the roll each time they are
// drawn.
std::string label_of(const Game& g, int item) {
  if (item == 2) return g.s.coming_out ? "Pass" : "Come";
  if (item == 3) return g.s.coming_out ? "DontPass" : "DontCome";
  return kLabels[item];
}

// An item as the plain lines name it: its label and the digit that
// chooses it.
std::string item_words(const Game& g, MenuItems menu, int item) {
  return spoken_label(label_of(g, item)) + " " + std::to_string(item - menu.first + 1);
}

std::string menu_name(MenuItems menu) {
  if (menu.first == kPropositionMenu.first) return "Proposition menu";
  if (menu.first == kHardwaysMenu.first) return "Hardways menu";
  return "Bet menu";
}

// The menu and its highlighted item, as the plain lines name them.
std::string menu_words(const Game& g, MenuItems menu, int selection) {
  return menu_name(menu) + ": " + item_words(g, menu, selection);
}

// The label only; the columns beside it are left as they are.
void draw_menu_label(Game& g, int item, Colours colours, Said said) {
  show_text(g, screen_row::kMenu, kLabelCols[item], label_of(g, item), colours, said);
}

// The highlighted label, said in the plain mode as its item.
void draw_highlight(Game& g, int item, std::string_view words) {
  show_text_said_as(g, screen_row::kMenu, kLabelCols[item], label_of(g, item), colour::kHighlight,
                    words);
}

void write_prompt(Game& g) {
  show_text(g, screen_row::kPrompt, 2, "Select bet", colour::kQuestion, Said::kUnsaid);
  show_text(g, screen_row::kPrompt, 12, " (? for help)", colour::kPlain, Said::kUnsaid);
  set_colour(g, colour::kQuestion);
}

// The line mode's own help: its keys and its verbosity.
constexpr std::string_view kLineModeKeys[] = {
    "Keys at the bet menu:",
    "Left and Right step through the items, Enter chooses one, 1 to 9 choose at once.",
    "l says the items, b your bets with their odds, m your money.",
    "r says the last roll again, h or ? the help for the item you are on.",
    "v switches brief and full. Brief says each roll in one line, then the bets it",
    "decided; full adds every call, notice and bet.",
    "s says the statistics, k these keys, Esc leaves the table.",
    "At How much, type the amount and Enter; Enter alone places nothing.",
};

// The line mode's own keys, answered from this menu's items.
bool answer_plain_question(Game& g, MenuItems menu, Key key) {
  return answer_line_mode_key(g, key,
                              {.items =
                                   [&] {
                                     std::vector<std::string> items;
                                     for (int item = menu.first; item <= menu.last; ++item) {
                                       items.push_back(item_words(g, menu, item));
                                     }
                                     return items;
                                   },
                               .bets = [&] { return bets_in_words(g.s); },
                               .keys = kLineModeKeys});
}

// A player who hears the table cannot glance at the bets left lying on it:
// Esc with bets on the table asks once. Any key but y stays.
bool confirm_leaving(Game& g) {
  ask_aside(g, "Leave the table and the " + dollars(g.s.bets_on_table) + " on it (y or n)?");
  const Key key = next_key(g);
  const bool leave = key == 'y' || key == 'Y';
  answer_aside(g, leave ? "yes" : "no");
  return leave;
}

// The digits 1 to 9 stand for F1 to F9, which many terminals keep for
// themselves.
bool is_menu_digit(Key key) { return key.character() >= '1' && key.character() <= '9'; }

// The item of the menu shown whose label lies under the click; 0 for none.
int item_clicked(const Game& g, MenuItems menu, Key click) {
  for (int item = menu.first; item <= menu.last; ++item) {
    const int col = kLabelCols[item];
    if (click.click_row() == screen_row::kMenu && click.click_col() >= col &&
        click.click_col() < col + static_cast<int>(label_of(g, item).size()))
      return item;
  }
  return 0;
}

// Waits at the prompt, the highlight on the menu's first item, until an
// item is chosen, which it hands back, or Esc is pressed (nothing). Help and
// statistics are shown on the other page, so the menu row is still as it
// was when they hand back.
//
// A digit chooses only once this menu is up. One typed before it, during a
// warning, a notice or a pause, was meant for the question or the amount
// before (Place refused on the come-out, then "6 1 2 Enter" typed on): it
// is dropped without a beep, and so is the rest typed with it before the
// menu came, or its Enter would roll the dice. Keys typed ahead with no
// such digit, a function key or Enter, choose as they always have.
std::optional<int> wait_for_choice(Game& g, MenuItems menu) {
  int selection = menu.first;  // the item highlighted
  // Moves the highlight to another item, said in the plain mode when the
  // player moved it there.
  const auto move_highlight = [&](int item, bool said) {
    draw_menu_label(g, selection, colour::kMenuLabel, Said::kUnsaid);
    selection = item;
    draw_highlight(g, selection, said ? item_words(g, menu, selection) : "");
  };
  Millis shown_at = g.io.now();  // the first wait below puts the menu up
  // In the line mode every key typed since the dice were thrown is the
  // next menu's: the roll was still being said when it came.
  if (const std::optional<Millis> rolled = take_roll_moment(g)) {
    shown_at = std::min(shown_at, *rolled);
  }
  bool dropping_type_ahead = false;
  for (;;) {
    write_prompt(g);
    const Key key = next_key_or_click(g);
    if (g.io.key_arrived() < shown_at && (dropping_type_ahead || is_menu_digit(key))) {
      dropping_type_ahead = true;
      continue;
    }
    if (key.is_click()) {
      // A click on an item chooses it as Enter would with the highlight
      // there; a click anywhere else means nothing, and costs no beep.
      if (const int item = item_clicked(g, menu, key); item != 0) {
        move_highlight(item, false);
        return item;
      }
      continue;
    }
    if (key.is_extended() || is_menu_digit(key)) {
      const int code = is_menu_digit(key) ? scan::kF1 + (key.character() - '1') : key.scan_code();
      if (code >= scan::kF1 && code <= scan::kF10) {
        const int item = menu.first + (code - scan::kF1);
        if (item > menu.last) {
          menu_refusal_beep(g);
          continue;
        }
        draw_menu_label(g, selection, colour::kMenuLabel, Said::kUnsaid);
        return item;
      }
      if (key == key::kRight) {
        move_highlight(selection == menu.last ? menu.first : selection + 1, true);
      } else if (key == key::kLeft) {
        move_highlight(selection <= menu.first ? menu.last : selection - 1, true);
      } else {
        menu_refusal_beep(g);
      }
      continue;
    }
    if (key == key::kEnter) return selection;
    if (key == key::kEsc) {
      if (!plain_mode(g) || g.s.bets_on_table == 0 || confirm_leaving(g)) return std::nullopt;
      say_aside(g, menu_words(g, menu, selection));
      continue;
    }
    // h is help too in the plain mode, where no key is hard to find; the
    // menu is said again when a page hands back.
    if (key == '?' || (plain_mode(g) && (key == 'h' || key == 'H'))) {
      show_help_topic(g, selection);  // the highlighted item's, not a chosen one's
      say_aside(g, menu_words(g, menu, selection));
    } else if (key == 's' || key == 'S') {
      view_statistics(g);
      say_aside(g, menu_words(g, menu, selection));
    } else if (!answer_plain_question(g, menu, key)) {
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
  set_colour(g, colour::kPlain);
  blank_row(g, screen_row::kMenu);
  for (int item = menu.first; item <= menu.last; ++item) {
    draw_menu_label(g, item, colour::kMenuLabel, Said::kUnsaid);
  }
  blank_row(g, screen_row::kPrompt);
  // The menu is said once it comes up, and not again for each bet.
  draw_highlight(g, menu.first, "");
  if (plain_mode(g)) say_menu(g, menu_words(g, menu, menu.first));

  const std::optional<int> chosen = wait_for_choice(g, menu);
  if (!chosen) return Decision::kLeave;
  // The chosen label stays bright while its handler asks its questions. It
  // is named as it turns bright; the dice that follow RollDice say it for
  // themselves.
  if (*chosen == 1) {
    draw_menu_label(g, *chosen, colour::kChosenLabel, Said::kUnsaid);
  } else {
    show_text_said_as(g, screen_row::kMenu, kLabelCols[*chosen], label_of(g, *chosen),
                      colour::kChosenLabel, spoken_label(label_of(g, *chosen)));
  }
  set_colour(g, colour::kQuestion);
  blank_row(g, screen_row::kPrompt);
  const Decision decision = place_selected_bet(g, *chosen);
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

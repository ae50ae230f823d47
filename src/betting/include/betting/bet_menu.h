// The one-line bet menu on its row and its two sub-menus.
#pragma once

#include "betting/decision.h"
#include "game/game.h"

namespace stickworth {

// The items one menu shows: a contiguous range of item numbers.
struct MenuItems {
  int first;  // menu_first
  int last;   // menu_last
};
constexpr MenuItems kMainMenu{1, 9};
constexpr MenuItems kPropositionMenu{10, 15};
constexpr MenuItems kHardwaysMenu{16, 19};

// Shows the menu, waits for the player and runs the handler of the item
// chosen; a sub-menu item shows its menu in turn. Says what the turn does
// next.
Decision choose_bet(Game& g, MenuItems menu);

}  // namespace stickworth

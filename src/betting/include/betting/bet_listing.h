// The bets on the table as the line mode lists them for the `b` key: one
// line a bet, its odds with it, what the odds pay, and whether it works on
// the next roll.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/game.h"
#include "game/key.h"
#include "table/table_state.h"

namespace stickworth {

// "Pass line $10 on the 6, odds $20 pay 6 to 5."; "No bets on the table."
// when there are none.
std::vector<std::string> bets_in_words(TableState& s);

// What a bet menu answers the line mode's own keys with: l its items, b the
// bets on the table, k its keys; m, r and v are the table's.
struct LineModeAnswers {
  std::function<std::vector<std::string>()> items;
  std::function<std::vector<std::string>()> bets;
  std::span<const std::string_view> keys;
};
// The keys a player who cannot see the menu row asks with: l the items,
// b the bets lying on the table, m the money, r the last roll again, v
// brief or full reports, k the keys. True when the key was one; only the
// line mode has them.
bool answer_line_mode_key(Game& g, Key key, const LineModeAnswers& answers);

}  // namespace stickworth

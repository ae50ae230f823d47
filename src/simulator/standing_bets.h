// Puts a strategy's bets on the table the way the player would with the
// keys: each wager through the table's own acceptance rules, each booked as
// the wager field books it.
#pragma once

#include <array>

#include "game/table_state.h"
#include "simulator/bet_kinds.h"
#include "simulator/strategy.h"

namespace stickworth {

// Dollars put down on each ledger line.
using Wagered = std::array<double, kLedgerLines>;

// Before a roll: every bet of the strategy that is wanted now and that the
// table takes, in the order written. One-roll bets are wanted every roll;
// standing bets when they are off the table; the line on the come-out;
// come bets while a point is on, up to their limit; odds behind every bet
// they are meant for, in the order the odds question visits the bets.
void place_standing_bets(TableState& s, const Strategy& strategy, Wagered& wagered);

}  // namespace stickworth

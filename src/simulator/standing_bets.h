// Puts a strategy's bets on the table the way the player would with the
// keys: each wager through the table's own acceptance rules, each booked as
// the wager field books it.
#pragma once

#include <array>

#include "betting/bet_acceptance.h"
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

// The field a wager on a flat bet of kind goes into: the line and come
// bets into the two areas the settlement reads (the pass line on a
// come-out roll, the COME area while a point is on). Not for the odds.
float& flat_bet_field(TableState& s, BetKind kind);

// One wager of amount on a flat bet of kind (number: a place bet's number),
// added to field as the amount question would, or the table's refusal with
// nothing changed. The checks run in that question's order: the place
// question first, then the limits, the money in hand, the units.
Refusal wager_flat(TableState& s, BetKind kind, int number, float amount, float& field,
                   Wagered& wagered);

// The odds question answered yes with multiple (1 single, 2 double) for
// the odds slot, or the table's refusal with nothing changed. The slot must
// be offered odds (odds_offered).
Refusal wager_odds(TableState& s, int slot, int multiple, Wagered& wagered);

}  // namespace stickworth

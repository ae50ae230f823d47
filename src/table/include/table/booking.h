// The booking of wagers and of each roll's net result: the running totals
// the statistics show.
#pragma once

#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

// A wager leaves the hand for the table the moment it is placed, and is
// counted in what the visit has wagered. Money is the table's state, or a
// copy of those three sums that a caller keeps in hand while it books
// several wagers, and puts back.
template <typename Money>
inline void book_wager(Money& s, float wager) {
  s.bankroll -= wager;
  s.bets_on_table += wager;
  s.total_wagered += wager;
}

// After the settlement: a roll that moved the net position from net_before
// is booked as won or lost, and its net result told.
void book_net_result(TableState& s, float net_before, RollEvents& events);

}  // namespace stickworth

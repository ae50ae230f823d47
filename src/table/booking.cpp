/*
 * Compares the net position with its value before the roll, adds the difference to the won or lost
 * total and records it, signed, as an event.
 */
#include "table/booking.h"

namespace stickworth {

void book_net_result(TableState& s, float net_before, RollEvents& events) {
  const float net_after = net_position(s);
  if (net_after == net_before) return;
  const bool won = net_after > net_before;
  if (won) {
    s.amount_won += net_after - net_before;
  } else {
    s.amount_lost += net_before - net_after;
  }
  events.add({.kind = RollEventKind::kNetResult, .amount = net_after - net_before});
}

}  // namespace stickworth

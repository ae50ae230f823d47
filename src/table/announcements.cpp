/*
 * Compares the player's net position with what it was before, adds the difference to the running
 * won or lost total, and emits the events that report it.
 */
#include "table/announcements.h"

namespace stickworth {

namespace {

// The crew puts in a word two or three rolls before the waitress comes.
bool crew_line_due(const TableState& s) {
  // With the break due at roll 20, this holds at rolls 17 and 18.
  return s.total_rolls > s.next_break_roll - 4 && s.total_rolls < s.next_break_roll - 1;
}

}  // namespace

void announce_net_result(TableState& s, float net_before, RollEvents& events) {
  const float net_after = net_position(s);
  // An unchanged position announces nothing, not even the pause.
  if (net_after == net_before) return;
  const bool won = net_after > net_before;
  if (won) {
    s.amount_won += net_after - net_before;
  } else {
    // Losses add up as a positive sum, while the events below carry the signed result.
    s.amount_lost += net_before - net_after;
  }
  const float result = net_after - net_before;
  const auto detail = static_cast<std::uint8_t>(won ? 1 : 0);
  events.add({.kind = RollEventKind::kNetResult, .amount = result});
  events.show({.kind = RollEventKind::kNotice, .amount = result});
  events.show({.kind = RollEventKind::kIdlePause, .number = s.pause_count});
  events.show({.kind = RollEventKind::kTune, .detail = detail});
  if (crew_line_due(s)) {
    events.show({.kind = RollEventKind::kPollingPause, .number = s.pause_count});
    events.show({.kind = RollEventKind::kCrewLine, .detail = detail});
  }
}

}  // namespace stickworth

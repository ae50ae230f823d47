// A roll as the line mode says it, once the roll is over: one line that
// carries what a player needs (the dice, what the roll did, its net, the
// money in hand and the visit's change, the point when it moved), then the
// bets it decided; in full, the stickman's call, each bet on its own line,
// the point, the money, the notice and the crew's word as well.
#pragma once

#include <string>
#include <vector>

#include "game/game.h"
#include "game/narration.h"
#include "table/roll_events.h"

namespace stickworth {

// A line the table said while the roll was shown: the call, the notice,
// the crew's word.
struct HeldLine {
  std::string text;
  bool call = false;  // the stickman's
};

// "Seven, 5 and 2.": the total in words, then the dice, as every summary
// of a roll begins, at the classic table and at today's.
std::string dice_said(int first_die, int second_die);
// "Seven, 5 and 2. Seven out. Lost $92. In hand $430, down $70. Coming out."
std::string roll_summary(const TableState& s, const RollEvents& events);
// The report of the roll just settled on s, at the verbosity asked for.
std::vector<ReportLine> roll_report(const TableState& s, const RollEvents& events,
                                    const std::vector<HeldLine>& held, Verbosity verbosity);

}  // namespace stickworth

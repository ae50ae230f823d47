// A visit at one of today's tables: a text strategy's bets put down as the
// rule set takes them and settled by the rules' own settlement, in cents,
// with every dollar booked on the ledger line of its kind as the classic
// table's visits book theirs.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "simulator/simulation.h"
#include "table/rule_set.h"

namespace stickworth {

// The visit as run_visit plays one, from the same dice, with the same ends:
// broke, a stop, out of rolls; the bets still riding are played off to
// their decision (a paid bet comes down then) and those left are counted.
// after_roll, when given, is told the bankroll with the bets on the table
// at their face after every roll of the visit.
VisitSummary run_rule_visit(VisitRandom& dice, const RuleSet& rules, const Strategy& strategy,
                            const VisitRules& visit_rules, VisitLedger& ledger,
                            const std::function<void(float bankroll)>& after_roll = {});

// The exact edge of every ledger line under the rule set, from the rules,
// over the generator's own dice: each bet of the strategy at its own stake
// (a commission's rounding depends on it; the first strategy's that makes
// the bet), any other at its quoted stake.
std::array<double, kLedgerLines> rule_exact_edges(const RuleSet& rules,
                                                  const std::vector<Strategy>& strategies);

}  // namespace stickworth

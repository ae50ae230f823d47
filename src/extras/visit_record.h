// The account of a finished visit: the lines it leaves on the terminal, the
// line it adds to the ledger of visits, and the ledger read back as a table.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "game/game.h"

namespace stickworth {

struct VisitRecord {
  std::string when;  // local date and time the visit ended, "2026-12-18 17:29:30"
  int seed = 0;
  int rolls = 0;
  float wagered = 0;
  float won = 0;
  float lost = 0;
  float net = 0;            // what the player leaves with, less what they came with
  float taken_home = 0;     // the bankroll the player leaves with
  float left_on_table = 0;  // bets still lying there when the player walked away
  long minutes = 0;         // whole minutes at the table
  bool broke = false;       // the money ran out; otherwise the player walked away
};

// The record of the visit that has just ended in g (`when` left empty).
VisitRecord record_of_visit(const Game& g);

// One or two lines for the terminal once the visit is over; the second says
// why the ledger could not be written, when that was tried and failed.
std::string visit_summary(const VisitRecord& visit,
                          const std::optional<std::string>& ledger_problem = std::nullopt);

// The ledger keeps one visit a line, its fields separated by tabs: when,
// seed, rolls, wagered, won, lost, net, and how it ended.
std::string ledger_line(const VisitRecord& visit);  // ends with a line end
// Nothing for a line that is not one the game could have written.
std::optional<VisitRecord> parse_ledger_line(std::string_view line);

// Lifetime totals and the last ten visits of the ledger's text, and how many
// damaged lines were passed over.
std::string history_table(std::string_view ledger_text);

}  // namespace stickworth

// The dealer's school at the felt: each layout dealt on the classic felt,
// the dice thrown as at the table, every answer typed on the prompt row and
// judged on the message line, and the score page at the end. The plain
// mode says all of it as lines, as it says a visit.
#pragma once

#include <array>

#include "game/game.h"
#include "school/drill_session.h"

namespace stickworth {

// What a session left for the ledger and the lines after it.
struct SchoolOutcome {
  std::array<KindScore, kDrillKinds> scores{};
  int seed = 0;           // the seed the layouts were dealt from
  bool finished = false;  // every layout answered right, not left with Esc
};

// Runs the whole session and returns once its score page has been read.
SchoolOutcome run_school(Game& g, const SchoolSettings& settings);

// The message row's line over a question: the drill, which layout, its point
// and dice, and the answer time, kept inside the row.
std::string school_header_line(const DrillSession& session);

// The score page's lines: each kind answered, its right answers and median
// time, then the slowest kinds.
std::vector<std::string> score_page_lines(const DrillSession& session);

}  // namespace stickworth

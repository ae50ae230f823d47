// What the stickman calls after every roll.
#pragma once

#include <string>
#include <string_view>

#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

// The fixed call for a total: the easy call, replaced by the hard call when
// the number came hard and by the point-made call when it made the point.
// The seven-out has no fixed call (empty); it names the point it lost.
std::string_view roll_call(bool coming_out, int total, bool hard, bool point_made);

// The words of a call, for whoever shows or says it.
std::string call_text(const RollEvent& call);

}  // namespace stickworth

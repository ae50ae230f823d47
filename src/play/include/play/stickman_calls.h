// What the stickman calls after every roll.
#pragma once

#include <string>
#include <string_view>

namespace stickworth {

// The fixed call for a total: the easy call, replaced by the hard call when
// the number came hard and by the point-made call when it made the point.
// The seven-out has no fixed call (empty); it names the point it lost.
std::string_view roll_call(bool coming_out, int total, bool hard, bool point_made);

// The words of the call for a roll of these dice, thrown while the point
// cycle stood as given (coming out, or the point that was on).
std::string call_text(bool coming_out, int point, int first_die, int second_die);

}  // namespace stickworth

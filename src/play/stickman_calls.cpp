/*
 * Picks the words called for a roll of two dice. call_text adds the dice, composes the seven-out
 * itself because that line names the point being lost, and leaves every other roll to roll_call.
 * That looks the total up in one of two constant tables, one for come-out rolls and one for point
 * rolls, and chooses among the row's wordings. Nothing is stored between calls, so the caller
 * passes in the phase and the point.
 */
#include "play/stickman_calls.h"

#include <string>

#include "table/numbers.h"

namespace stickworth {

namespace {

// The wordings for one total. A null hard or point_made makes roll_call fall back to easy.
struct Call {
  const char* easy;
  const char* hard;        // only 4, 6, 8 and 10 can come hard
  const char* point_made;  // only on a point roll of a point number
};

// By total, 2 to 12.
constexpr Call kComeOutCalls[13] = {
    {},
    {},
    {"Aces, craps, pay the wrongs!", nullptr, nullptr},
    {"Triple aces, pay the wrongs!", nullptr, nullptr},
    {"Point is 4, it came easy, bet it hard, make it come out!",
     "Hard 4. Point is 4, who'll bet craps, eleven?", nullptr},
    {"Point is 5, make that point shooter, make that point come out!", nullptr, nullptr},
    {"Point is 6, it came easy, bet it hard, make it come out!",
     "Hard 6. Point is 6, bet it hard, make it come out!", nullptr},
    {"7, a natural!  Winner on the pass line.  Bet those hardways, any seven!", nullptr, nullptr},
    {"Point is 8, it came easy, bet it hard, make it come out!",
     "Hard 8. Point is 8, bet it hard, make it come out!", nullptr},
    {"Point is 9, make that point shooter, get those bets down on any craps, eleven!", nullptr,
     nullptr},
    {"10, easy 10.  Bet it hard, make it come out!",
     "Hard 10. Point is 10, bet it hard, make it come out!", nullptr},
    {"Yo-leven, front line! Pay 'em, boys!", nullptr, nullptr},
    {"Craps 12, loser on the pass line.", nullptr, nullptr},
};

// Indexed by the total itself, so the two empty rows in front must stay: a total of 4 reads the
// fifth row.
constexpr Call kPointCalls[13] = {
    {},
    {},
    {"2, craps 2, bet those hardways, any craps, any seven!", nullptr, nullptr},
    {"Acey-deuce, pay the field, bet those hardways, C and E!", nullptr, nullptr},
    {"Little Joe, 4, it came easy, bet it hard, who'll bet any craps, any seven?",
     "4, hard 4.  Bet it hard, make it come out!", "Little Joe, 4, pay the front line!"},
    {"Five, no field, get those bets down on craps eleven!", nullptr,
     "Five, winner on the pass line!"},
    {"Six, easy six.  It came easy, bet it hard, who'll bet any craps, eleven?",
     "Six, hard six.  Bet those hardways, make 'em come out!",
     "Six, winner on the pass line.  Pay the front line!"},
    {nullptr, nullptr, nullptr},  // the seven-out is composed
    {"Eight, easy eight.  It came easy, bet it hard, bet the field, any seven!",
     "Hard eight, hard eight.  Bet those hardways, any craps, eleven!",
     "Eight, right bettors win, pay the front line!"},
    {"Nine, bet the field, bet any craps, eleven!", nullptr,
     "Nine, winner on the pass line! Pay the right bettors!"},
    {"Ten easy, bet it hard, make it come out!", "Ten, hard ten. Who'll bet C and E?",
     "Ten, pay the front line!"},
    {"Yo-leven: come, field!  Yo-leven, who'll bet C and E?", nullptr, nullptr},
    {"Boxcars, craps twelve.  Who'll bet any craps, eleven?", nullptr, nullptr},
};

}  // namespace

// The view points at a string literal, so it stays valid after the return. It is empty for a total
// outside 2 to 12, and for a 7 on a point roll.
std::string_view roll_call(bool coming_out, int total, bool hard, bool point_made) {
  if (total < 2 || total > 12) return {};
  const Call& call = coming_out ? kComeOutCalls[total] : kPointCalls[total];
  const char* text = call.easy;
  if (hard && call.hard != nullptr) text = call.hard;
  // Tested last so that a made point outranks the hard way: 3 and 3 on a point of 6 gives "Six,
  // winner on the pass line", not "Six, hard six".
  if (point_made && call.point_made != nullptr) text = call.point_made;
  // A string_view must not be built from a null pointer, hence the test.
  return text == nullptr ? std::string_view{} : std::string_view{text};
}

std::string call_text(bool coming_out, int point, int first_die, int second_die) {
  const int total = first_die + second_die;
  if (!coming_out && total == 7) {
    return "Seven-out, line away, " + number_text(static_cast<float>(point)) +
           " was.  Pay the wrongs!";
  }
  // Also true for 1 and 1 or 6 and 6, whose rows have no hard wording and so keep the easy one.
  const bool hard = first_die == second_die;
  return std::string(roll_call(coming_out, total, hard, !coming_out && total == point));
}

}  // namespace stickworth

#include "extras/waitress.h"

#include <string>

#include "extras/help_files.h"
#include "game/console.h"
#include "game/messages.h"

namespace stickworth {
namespace {

constexpr int kDrinkCount = 10;

void bring_drink(Game& g, int drink) {
  show_message(g, "The waitress has just brought you a " +
                      g.s.drink_names[static_cast<std::size_t>(drink)] + ". You take a break.");
  polling_pause(g);
  polling_pause(g);
  polling_pause(g);
  show_message(g, "Mmmm... That was good!  You're beginning to feel a little light-headed...");
  polling_pause(g);
}

}  // namespace

void waitress_break(Game& g) {
  polling_pause(g);
  // The small margin makes the last outcome, message 48, very slightly rarer
  // than the others; that is the house's rule for the draw.
  const float outcomes = static_cast<float>(g.s.break_outcomes) - 0.0001f;
  const int outcome = static_cast<int>(random_unit(g) * outcomes);
  // Drawn after the outcome, whatever the outcome turns out to be.
  g.s.next_break_roll = g.s.total_rolls + 3 + cint(6.0f * random_unit(g));

  if (outcome < kDrinkCount) {
    bring_drink(g, outcome);
    return;
  }
  const std::string problem = show_stored_message(g, outcome - (kDrinkCount - 1));
  if (problem.empty()) {
    polling_pause(g);
    return;
  }
  // A message that cannot be read: the line that says why stands as long as
  // a message line would, then she brings a drink instead, chosen from the
  // outcome so that the random sequence is the same as with the file.
  show_message(g, problem);
  half_polling_pause(g);
  half_polling_pause(g);
  bring_drink(g, (outcome - kDrinkCount) % kDrinkCount);
}

}  // namespace stickworth

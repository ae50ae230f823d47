// Stand-in until settlement lands: the roll only moves the point cycle.
#include "settlement/settle_roll.h"

namespace stickworth {

void settle_roll(Game& g) {
  (void)g;
}
void tally_bets_on_table(Game&) {}
void close_point(Game&) {}
void show_point_status(Game&) {}

}  // namespace stickworth

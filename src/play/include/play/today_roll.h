// A roll at one of today's tables: the dice thrown from the game's source
// of chance and the table's roll step (TodayTable::roll), then its events
// shown and heard: the throw, the stickman's call, the felt's figures, a
// notice for each of today's bets the roll paid (and a paid bet that stays
// up), the money panel and the roll's net.
#pragma once

#include <string>

#include "display/today_felt.h"
#include "game/game.h"

namespace stickworth {

void play_today_roll(Game& g, const TodayFelt& felt);

// The stickman's call for a roll of d1 and d2 thrown in phase: the classic
// calls, and on a crapless table the calls of its own points.
std::string today_call(const RuleSet& rules, const Phase& phase, int d1, int d2);

}  // namespace stickworth

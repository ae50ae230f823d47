// The money panel on the panel row: the reserve, the bets on the table,
// their total and the net gain or loss.
#pragma once

#include <string>

#include "display/today_felt.h"
#include "game/game.h"

namespace stickworth {

void show_status_panel(Game& g);  // the money panel on the panel row
// "COMING OUT..." or the point on the panel row, and the point's number
// highlighted on its box. Both are said, in the plain mode, as the money and
// the point in words, whenever either has changed.
void show_point_status(Game& g);

// The same at one of today's tables, in cents: "Reserve $487.50 Bets $12.00
// Total $499.50 Loss $0.50", and the point on today's felt.
void show_today_panel(Game& g);
void show_today_point(Game& g, const TodayFelt& felt);
// "$487.50": the panel's figures, always to the cent.
std::string panel_cents(Cents amount);

}  // namespace stickworth

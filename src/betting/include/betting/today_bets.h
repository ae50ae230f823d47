// The bet menu at one of today's tables: the line and come bets, odds up to
// the rule set's multiple, field, place, buy and lay, and the propositions
// and the rest in second menus, with the classic menu's keys; and the keys
// that work a bet already down: + presses it, - regresses it, d takes it
// down, o turns it off or on. Every move is the table's (TodayTable), asked
// of its acceptance rules; a refusal is told in the table's words.
#pragma once

#include <string>
#include <vector>

#include "betting/decision.h"
#include "display/today_felt.h"
#include "game/game.h"

namespace stickworth {

// Shows the main menu, waits for the player and makes the bet or move
// chosen. Says what the turn does next.
Decision choose_today_bet(Game& g, const TodayFelt& felt);

// Every figure of the felt from the bets on the table.
void show_today_bets(Game& g, const TodayFelt& felt);

// A bet as the table names it: "Buy 4", "Odds on the 6", "Horn high 12".
std::string today_bet_name(const TodayTable& table, const TodayTable::Lying& lying);
// The bets on the table as the line mode's b lists them: each with its
// amount, its odds, and whether it works on the next roll.
std::vector<std::string> today_bets_in_words(const TodayTable& table);

}  // namespace stickworth

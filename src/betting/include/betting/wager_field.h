// The shared "How much? " field on the prompt row and the table limits.
#pragma once

#include <string_view>

#include "betting/decision.h"
#include "display/felt_areas.h"
#include "game/game.h"

namespace stickworth {

// How the wager field ended (entry_key).
enum class EntryKey {
  kEnter,  // Enter: the amount typed, or 0 for none
  kEsc,    // Esc on the empty field: the player leaves the table
  kDown,   // Down on the empty field: the dice are rolled now
};

// What the wager field gave back.
struct WagerEntry {
  EntryKey key = EntryKey::kEnter;
  float wager = 0;  // dollars typed before Enter; 0 for none, and after Esc or Down
};

// "How much? " and its four-digit field on the prompt row from column
// prompt_col, edited until Enter or a way out. The line mode asks it as
// said_question, which names the bet and its limits.
WagerEntry read_wager_field(Game& g, int prompt_col, std::string_view said_question = "How much? ");
// read_wager_field again until the bet's total, current_bet + wager, keeps
// to the table limits; the bet (area and box) is named in the line mode.
WagerEntry ask_wager(Game& g, int prompt_col, float current_bet, BetSpot area = BetSpot::kField,
                     int box = 0);

// What a bet handler does once ask_wager has returned.
enum class WagerStep {
  kLeave,     // Esc on the empty field
  kRoll,      // Down on the empty field
  kNoBet,     // nothing to place: an empty or zero amount
  kAskAgain,  // more than the player has in hand: put the question again
  kPlace,     // add wager to the bet and book it
};
WagerStep take_wager_step(const Game& g, const WagerEntry& entry);
// Where the turn goes after a handler's last step: leave, roll or bet on.
Decision decision_after(WagerStep step);

// Books wager, just added to its bet's field, and redraws the money panel.
void record_wager(Game& g, float wager);
// Adds wager to bet, shows the bet's new total on its area, says it in the
// plain mode, and books the wager.
void place_wager(Game& g, float& bet, float wager, BetSpot area, int box = 0);

// The whole amount question of a bet asked at the prompt row, column 2: the
// old answer blanked from blank_col, the field, the limits, the money in
// hand. Adds the wager to bet, books it and shows the bet's new total on
// its area.
Decision wager_on(Game& g, float& bet, int blank_col, BetSpot area);

}  // namespace stickworth

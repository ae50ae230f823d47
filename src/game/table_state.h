// The one record of the game. Every routine reads its inputs from these
// fields and leaves its results here. Money is single precision, as are the
// formulas that compute it; screen positions, colours, item numbers and
// counts are whole numbers where that cannot change a result.
#pragma once

#include <array>
#include <string>

#include "game/key.h"

namespace stickworth {

struct TableState {
  // --- Money and limits (dollars) ---
  float bankroll = 0;           // the player's money not on the table
  float starting_bankroll = 0;  // bankroll at the start of the visit; reference of the net position
  float bets_on_table = 0;      // sum of all bets lying on the layout
  float table_minimum = 0;      // smallest total a bet may have after a non-zero wager
  float table_maximum = 0;      // largest total a single bet may reach
  float wager = 0;              // amount of the bet being placed
  float current_bet = 0;        // amount already on the bet being raised
  float net_before_roll = 0;    // net position before the betting of a turn
  float net_after_roll = 0;     // net position after the settlement of a turn
  float net_result = 0;  // net position for the status panel, or won minus lost for the statistics

  // --- Statistics ---
  int total_rolls = 0;      // rolls so far
  int comeout_rolls = 0;    // come-out rolls so far
  float total_wagered = 0;  // sum of all wagers, dollars
  float amount_won = 0;     // sum of the net gains of winning rolls, dollars
  float amount_lost = 0;    // sum of the net losses of losing rolls, dollars

  // --- Roll and point ---
  int first_die = 0;   // face of the first die of the last roll, 1-6
  int second_die = 0;  // face of the second die, 1-6
  int dice_total = 0;  // sum of the two dice, 2-12
  int coming_out = 0;  // 1 while the next roll is a come-out roll, 0 while a point is on
  int point = 0;       // the point, 4, 5, 6, 8, 9 or 10, while coming_out is 0

  // --- Bets (dollars) ---
  // The nine single-roll slots, in this order; all zeroed after every roll.
  std::array<float, 9> entry_bets{};
  float& pass_come_bet() {
    return entry_bets[0];
  }  // pass line on a come-out, COME area while a point is on
  float& dont_pass_come_bet() {
    return entry_bets[1];
  }  // don't pass on a come-out, DON'T COME area while a point is on
  float& field_bet() { return entry_bets[2]; }
  float& any_seven_bet() { return entry_bets[3]; }
  float& any_craps_bet() { return entry_bets[4]; }
  float& two_bet() { return entry_bets[5]; }
  float& twelve_bet() { return entry_bets[6]; }
  float& three_bet() { return entry_bets[7]; }
  float& eleven_bet() { return entry_bets[8]; }

  // Hard 4, 6, 8, 10 (2+2, 3+3, 4+4, 5+5).
  std::array<float, 4> hardway_bets{};
  float& hard4_bet() { return hardway_bets[0]; }
  float& hard6_bet() { return hardway_bets[1]; }
  float& hard8_bet() { return hardway_bets[2]; }
  float& hard10_bet() { return hardway_bets[3]; }

  std::array<float, 6> place_bets{};           // by box 0-5 (numbers 4, 5, 6, 8, 9, 10)
  float pass_line_bet = 0;                     // the pass line riding on the point
  float dont_pass_bet = 0;                     // the don't pass riding on the point
  float pass_odds_bet = 0;                     // odds taken behind the pass line
  float dont_pass_odds_bet = 0;                // odds laid behind the don't pass
  std::array<float, 6> come_bets{};            // come bets standing on the boxes
  std::array<float, 6> dont_come_bets{};       // don't come bets standing against the boxes
  std::array<float, 6> come_odds_bets{};       // odds taken on the come bets
  std::array<float, 6> dont_come_odds_bets{};  // odds laid on the don't come bets
  float big6_bet = 0;
  float big8_bet = 0;
  // 'n' no odds, 's' single, 'd' double; 0 pass line, 1 don't pass,
  // 2-7 come bets on boxes 0-5, 8-13 don't come bets on boxes 0-5.
  std::array<char, 14> odds_state{};

  // --- Fixed tables, set at start-up ---
  std::array<int, 6> box_numbers{};  // 4, 5, 6, 8, 9, 10
  std::array<float, 11>
      true_odds{};  // by point number 4-10 (no entry for 7): winnings per dollar of odds taken
  std::array<float, 11> lay_odds_ratio{};     // by point number: winnings per dollar of odds laid
  std::array<int, 21> menu_row{};             // screen row of each menu item, 0-20
  std::array<int, 20> menu_col{};             // column of items 1-19 before the offset
  std::array<std::string, 20> menu_label{};   // labels of items 1-19; 2 and 3 follow coming_out
  int menu_col_offset = 0;                    // added to menu_col for the screen column
  int menu_item_count = 0;                    // 19
  std::array<std::string, 10> drink_names{};  // what the waitress brings
  int break_outcomes = 0;       // outcomes of a waitress break: 10 drinks and 48 messages
  int pause_count = 0;          // counts in one pause
  int warning_pause_count = 0;  // counts a warning stays up

  // --- Menu, wager entry and keys ---
  int selection = 0;   // item highlighted or chosen: 0 leave, 1 roll, 2-19 a bet item
  int menu_first = 0;  // item range of the menu being shown
  int menu_last = 0;
  int menu_loop_last = 0;  // working values of the menu drawing
  int label_item = 0;
  int label_blink = 0;
  int label_fg = 0;
  int label_bg = 0;
  int help_topic = 0;  // help topic to show, 1-20
  int prompt_row = 0;  // place and text of the wager prompt
  int prompt_col = 0;
  std::string prompt_text;
  std::string entry_key;     // result key of the wager field: "", "Q" or "D"
  std::string entry_text;    // digits typed so far in the wager field
  int entry_digits = 0;      // number of digits typed
  int entry_cursor_col = 0;  // screen column of the next digit
  int key_code = 0;          // code of the key being examined
  int entry_max_digits = 0;  // most digits of a wager
  Key last_key;              // last key read
  int odds_slot = 0;         // odds_state entry of the bet being handled
  int odds_multiple = 0;     // 1 single odds, 2 double; also the menu's function-key item
  int bet_number = 0;        // number typed at the place or big 6/8 question, or the odds' number

  // --- Messages and questions ---
  std::string message_text;  // text of the message line (row 1) or of the notice (row 23)
  int warning_row = 0;       // place and text of a positioned warning
  int warning_col = 0;
  std::string warning_text;
  int question_row = 0;  // place and text of a yes/no question
  int question_col = 0;
  std::string question_text;
  std::string answer;    // "y" or "n"
  std::string win_tune;  // tunes of the announcements
  std::string loss_tune;

  // --- Display ---
  int draw_row = 0;  // arguments of draw_line and draw_die
  int draw_col = 0;
  int draw_value = 0;       // length for draw_line, face for draw_die
  int draw_char = 0;        // character code drawn by draw_line
  int dice_col = 0;         // left column of the first die of the last throw
  int throw_direction = 0;  // 0 out to the right and back, 1 out to the left and back
  int tumble_phase = 0;     // which of the two tumbling pictures the flying dice show

  // --- Casino extras and options ---
  int sound_off = 0;        // 1 when the player declined sound effects
  int next_break_roll = 0;  // total_rolls at which the waitress comes next
  int help_line = 0;        // row of the next line of the opening instructions
  int topic_last_byte = 0;  // last byte number of the help topic or stored message being read
  int message_last_byte = 0;

  // Counted loops share this counter.
  int loop_index = 0;
};

}  // namespace stickworth

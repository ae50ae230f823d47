// Every bet of today's tables decided by a rule set, one roll at a time, in
// whole cents: what the bet does on a roll (stays, wins, loses, is given
// back), what comes back and the commission taken. The exact edges are
// worked out through these same routines, so a rule is written once.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "table/rule_set.h"

namespace stickworth {

enum class BetType : std::uint8_t {
  kPass,
  kDontPass,
  kCome,
  kDontCome,
  kPut,       // number: the number it is put on
  kOdds,      // taken behind pass, come or put; number: their number
  kLaidOdds,  // laid behind don't pass or don't come; number: their number
  kField,
  kAnySeven,
  kAnyCraps,
  kTwo,
  kThree,
  kEleven,
  kTwelve,
  kHardway,  // number: 4, 6, 8 or 10
  kBig6,
  kBig8,
  kPlace,     // number: a point number
  kBuy,       // number: a point number
  kLay,       // number: a point number
  kHorn,      // one unit on each of 2, 3, 11 and 12
  kHornHigh,  // number: 2, 3, 11 or 12, which holds two of its five units
  kCe,        // one unit on any craps, one on eleven
  kWorld,     // the horn and a unit on any seven
  kHop,       // number, second: the two faces, number <= second
  kFire,      // the points the shooter makes, different ones counted
  kAll,       // 2-6 and 8-12 before a 7
  kTall,      // 8-12 before a 7
  kSmall,     // 2-6 before a 7
};
constexpr int kBetTypes = static_cast<int>(BetType::kSmall) + 1;

// What the player said of a bet that may be turned off: nothing (the rule
// set decides), off for the next roll, or working on the come-out too.
enum class Word : std::uint8_t { kByRule, kOffNextRoll, kOnComeOut };

// One bet on the table.
struct Bet {
  BetType type = BetType::kPass;
  // The bet's number: the point a line or come bet stands on (0 before it
  // has one), the number of a place, buy, lay, put, odds or hardway bet,
  // horn high's number, a hop's first face.
  int number = 0;
  int second = 0;  // a hop's second face
  Cents stake = 0;
  // The commission paid up front on a buy or lay bet, kept with the bet.
  Cents commission_paid = 0;
  Word word = Word::kByRule;
  // What the bet has seen: the fire bet's points made and all/tall/small's
  // totals rolled, one bit a total.
  std::uint16_t progress = 0;
};

// The table when the roll is thrown.
struct Phase {
  bool coming_out = true;
  int point = 0;  // while not coming_out
  // No roll yet since the last seven-out (or the table opened): the fire
  // bet and all/tall/small are taken only then.
  bool new_hand = true;
};

enum class Fate : std::uint8_t { kStays, kWon, kLost, kReturned };
struct BetOutcome {
  Fate fate = Fate::kStays;
  // What comes back to the hand, the stake included; the commission taken
  // on a win is already off it.
  Cents returned = 0;
  Cents commission = 0;  // taken on this win
};

// The bet settled on one roll of d1 and d2 in the phase. A bet that is off
// for this roll (the player's word or the come-out's rule) stays; a line or
// come bet that finds its number, and the fire bet and all/tall/small as
// they go, carry it in the bet.
BetOutcome settle_bet(const RuleSet& rules, Bet& bet, const Phase& phase, int d1, int d2,
                      bool working = true);

// Whether a bet works on a roll of this phase by the rule set, unless the
// player said otherwise: place, buy and lay bets and come odds by the
// come-out's rules, the rest always.
bool works_by_rule(const RuleSet& rules, const Bet& bet, const Phase& phase);
// Whether it works on this roll, the player's word first: off for the next
// roll, or on for a come-out; a word for the next roll is spent by the
// roll (after_roll).
bool works(const RuleSet& rules, const Bet& bet, const Phase& phase);
void after_roll(Bet& bet);

// The bets that stand on the layout from decision to decision at the
// player's word: place, buy, lay, the hardways, big 6 and 8. Paid, they
// come down or stay up by the rule set; they may be turned off.
bool is_standing(BetType type);

// Whether the rule set deals the bet at all (a buy on a table without buy
// bets, a don't on a crapless table, a place on 2 off a crapless table).
bool dealt(const RuleSet& rules, const Bet& bet);

// The up-front commission on a buy or lay of stake, 0 when charged on the win.
Cents commission_up_front(const RuleSet& rules, BetType type, int number, Cents stake);

// The phase after a roll of total from this one.
Phase next_phase(const RuleSet& rules, const Phase& phase, int total);

// A bet kind as a strategy or a report names it: "buy 4", "hop 1 2", "fire".
std::string bet_name(const Bet& bet);

}  // namespace stickworth

// A visit's table under one of today's rule sets: the bets lying, the hand,
// the phase (the fire bet's and all/tall/small's progress ride in their
// bets), the player's moves and the roll. Each move is asked of the
// acceptance routines and refused with nothing changed; the roll settles
// every bet through settle_bet. What happened is told as TodayEvents, so
// the game shows a visit and the simulator books one by the same routines.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "table/rule_acceptance.h"
#include "table/rule_bets.h"
#include "table/rule_set.h"

namespace stickworth {

// One thing that happened to the table on a move or a roll, in order.
struct TodayEvent {
  enum class Kind : std::uint8_t {
    kWagered,     // a bet made (odds too): amount, its stake and any commission up front
    kPressed,     // a bet pressed or cut: amount, what went on (less than 0: what came off)
    kTakenDown,   // a bet taken down: amount, what came off the table undecided
    kWon,         // amount: what came back, the stake among it, the commission off
    kLost,        // amount: 0
    kReturned,    // given back undecided (a come bet's odds off on a come-out 7): amount
    kStaysUp,     // a paid bet made again at its stake: amount, as kWagered
    kMoved,       // a come or don't come bet onto its number (bet.number)
    kCommission,  // charged on the win just told: amount
    kPointSet,    // number: the point
    kPointMade,   // number: the point
    kSevenOut,    // number: the point that was on
  };
  Kind kind = Kind::kWagered;
  // The bet as it stands after the event (a lost bet as it stood); empty
  // for the point's events.
  Bet bet;
  int id = -1;     // the bet's id on the table; -1 for the point's events
  int line = 0;    // the bet's line (TodayTable::Lying::line)
  int number = 0;  // the point's events: the point
  Cents amount = 0;
};

class TodayTable {
 public:
  struct Lying {
    Bet bet;
    // What the front end keeps with the bet and gets back in its events
    // (the simulator: the ledger line it is booked on). The table never
    // reads it.
    int line;
    int id;
    int behind;  // odds: the id of the flat bet they stand behind; -1 for a flat bet
  };

  TodayTable(const RuleSet& rules, Cents bankroll);

  Cents on_table() const;
  Cents bankroll() const { return bankroll_; }
  bool empty() const { return bets_.empty(); }
  const Phase& phase() const { return phase_; }
  const RuleSet& rules() const { return rules_; }
  const std::vector<Lying>& bets() const { return bets_; }
  // What the last move or roll told, until the next one.
  const std::vector<TodayEvent>& events() const { return events_; }

  // A new flat bet of bet.stake (its type and numbers as named).
  BetRefusal bet(const Bet& bet, int line = 0);
  // Odds of stake behind the flat bet at index at of bets().
  BetRefusal odds(std::size_t at, Cents stake, int line = 0);
  // The bet at index at pressed or cut to stake (0 takes it down).
  BetRefusal press(std::size_t at, Cents stake);
  // The bet at index at taken down, and the odds behind it with it.
  BetRefusal take_down(std::size_t at);
  // The player's word on the bet at index at: off for the next roll, or on
  // for the come-out.
  BetRefusal give_word(std::size_t at, Word word);
  // The index in bets() of the flat bet of like's type and numbers, or of
  // the odds behind the flat bet at index flat, or of the flat bet the odds
  // at index odds stand behind.
  std::optional<std::size_t> find(const Bet& like) const;
  std::optional<std::size_t> odds_behind(std::size_t flat) const;
  std::optional<std::size_t> flat_of(std::size_t odds) const;
  // The flat bets odds may go behind (line, come and put bets on a number),
  // and the kind of odds they take.
  static bool takes_odds(BetType flat);
  static BetType odds_type(BetType flat);

  // The dice d1 and d2 thrown: every bet settled, the point moved. While
  // playing off (the visit is over), a paid bet comes down whatever the rule.
  void roll(int d1, int d2, bool playing_off = false);

 private:
  bool book(Bet& bet);
  void tell(TodayEvent::Kind kind, const Lying& lying, Cents amount);
  void tell_point(TodayEvent::Kind kind, int number);

  const RuleSet& rules_;
  Cents bankroll_;
  Phase phase_;
  std::vector<Lying> bets_;
  std::vector<TodayEvent> events_;
  int next_id_ = 0;
};

}  // namespace stickworth

// Puts a strategy's bets on the table the way the player would with the
// keys: each wager through the table's own acceptance rules, each booked as
// the wager field books it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "simulator/bet_kinds.h"
#include "simulator/strategy.h"
#include "table/bet_acceptance.h"
#include "table/booking.h"
#include "table/table_state.h"

namespace stickworth {

// Dollars put down on each ledger line.
using Wagered = std::array<double, kLedgerLines>;

// A strategy's bets as they lie on one table: the field each goes into and
// when it is wanted, worked out once for a visit, so that putting them down
// before every roll looks nothing up again.
class StandingBets {
 public:
  StandingBets(TableState& s, const Strategy& strategy);

  // Before a roll: every bet of the strategy that is wanted now and that
  // the table takes, in the order written. One-roll bets are wanted every
  // roll; standing bets when they are off the table; the line on the
  // come-out; come bets while a point is on, up to their limit; odds behind
  // every bet they are meant for, in the order the odds question visits
  // the bets. last_roll: what the roll before did (nothing before the
  // first), which says whether a bet odds can go behind has come up.
  void place(Wagered& wagered, const RollEvents& last_roll);
  // Whether the last place asked for a flat bet larger than the money in
  // hand: with nothing on the table, the player is broke.
  bool short_of_money() const { return short_of_money_; }
  // The kinds of bet (held bits) the strategy ever puts down, for the
  // settlement to pass over the others.
  std::uint32_t bets_held() const { return bets_held_; }

 private:
  // When a bet of the plan is put down: every roll; once it is off the
  // table; odds, where they may be wanted; a come bet while fewer than its
  // limit stand on the boxes.
  enum class Wanted : std::uint8_t { kAlways, kWhenDown, kOdds, kUpToLimit };
  struct Planned {
    const StandingBet* bet;
    float amount;                       // flat bets: the bet's
    float* field;                       // flat bets: where the wager goes
    const std::array<float, 6>* boxes;  // come bets with a limit: the boxes that count to it
    int most;                           // and the limit
    int line;                           // flat bets: the ledger line it is booked on
    // Flat bets: the table's answer to the wager on an empty field, which
    // depends on nothing but the bet and its amount, so it is asked once.
    Refusal on_empty_field;
    Wanted wanted;
    // Odds: the place in odds_slots_ of the first of the 14 offered in
    // turn, and which of them the odds are meant for (a bit each, in turn).
    std::uint8_t first_slot = 0;
    std::uint16_t slots_meant = 0;
  };
  // The odds question visits the bets in turn: the pass line, the don't
  // pass, then box by box the come bet and the don't come bet.
  static int turn_of(int slot) {
    return slot <= 1 ? slot : slot <= 7 ? 2 * slot - 2 : 2 * slot - 13;
  }
  // Which turns may want odds after the roll last_roll told.
  void note_odds_wanted(const RollEvents& last_roll);
  // An odds slot a strategy's odds are meant for, the flat bet it stands
  // behind, and what a wager on it needs that does not change in a visit:
  // the line bets' number and line go with the point.
  struct OddsSlot {
    int slot;
    int number;  // 0: the point
    bool laid;
    const float* flat;
    float* odds;
    int line;  // the point's box is added for the line bets
  };
  // The table's money while the plan goes down, kept apart from the table
  // so that the compiler need not write it back after every bet's field.
  struct Purse {
    float bankroll;
    float bets_on_table;
    float total_wagered;
  };
  Purse purse() const { return {s_.bankroll, s_.bets_on_table, s_.total_wagered}; }
  void put_back(const Purse& purse) {
    s_.bankroll = purse.bankroll;
    s_.bets_on_table = purse.bets_on_table;
    s_.total_wagered = purse.total_wagered;
  }
  void put_down(const Planned& planned, Purse& purse, Wagered& wagered);
  std::uint16_t offer_odds(const Planned& planned, Wagered& wagered);
  TableState& s_;
  // The plan in the order written, once for the come-out and once for a
  // point roll, each without the bets the table could not take then.
  std::array<std::vector<Planned>, 2> plan_;
  std::vector<OddsSlot> odds_slots_;
  // The turns (a bit each) where odds may be wanted: a bet they go behind
  // has come up since odds were last offered, or an offer there was
  // refused. Every other slot was offered and left as it is.
  std::uint16_t odds_wanted_ = kEveryTurn;
  static constexpr std::uint16_t kEveryTurn = (1u << 14) - 1;
  bool short_of_money_ = false;
  std::uint32_t bets_held_ = 0;
};

// The field a wager on a flat bet of kind goes into: the line and come
// bets into the two areas the settlement reads (the pass line on a
// come-out roll, the COME area while a point is on). Not for the odds.
float& flat_bet_field(TableState& s, BetKind kind);

// A flat wager the table has taken: added to its field, booked as the wager
// field books it, and counted on its ledger line. Money as book_wager
// takes it.
template <typename Money>
inline void book_flat_wager(Money& s, float& field, float amount, int line, Wagered& wagered) {
  field += amount;
  book_wager(s, amount);
  wagered[line] += amount;
}

// One wager of amount on a flat bet of kind (number: a place bet's number),
// added to field as the amount question would, or the table's refusal with
// nothing changed. The checks run in that question's order: the place
// question first, then the limits, the money in hand, the units.
// Inline: a strategy puts down several every roll.
inline Refusal wager_flat(TableState& s, BetKind kind, int number, float amount, float& field,
                          Wagered& wagered) {
  const bool place = kind >= BetKind::kPlace4;
  Refusal refusal = Refusal::kNone;
  if (place) {
    refusal = place_phase_refusal(s);
    if (refusal != Refusal::kNone) return refusal;
  }
  refusal = table_limits_refusal(field, amount);
  if (refusal == Refusal::kNone) refusal = money_in_hand_refusal(s, amount);
  if (refusal == Refusal::kNone && place) refusal = place_units_refusal(number, amount);
  if (refusal != Refusal::kNone) return refusal;
  book_flat_wager(s, field, amount, ledger_line(kind), wagered);
  return Refusal::kNone;
}

// An odds slot as a wager on it needs it: its number, the bet the odds
// stand behind, where they go and the ledger line they are booked on.
struct OddsAt {
  int slot;
  int number;  // the point or the box's number
  bool laid;   // laid against the number, not taken
  float flat;
  float* odds;
  int line;
};
OddsAt odds_at(TableState& s, int slot);

// The odds question answered yes with multiple (1 single, 2 double) for
// the odds slot, or the table's refusal with nothing changed. The slot must
// be offered odds (odds_offered). wager_odds_at is the same for a caller
// that knows the slot's OddsAt already.
inline Refusal wager_odds_at(TableState& s, const OddsAt& at, int multiple, Wagered& wagered) {
  float wager = size_odds_behind(at.flat, multiple, at.number, at.laid);
  Refusal refusal = odds_money_refusal(s, wager);
  if (refusal == Refusal::kNone) refusal = odds_choice_refusal(s, at.slot, multiple);
  if (refusal != Refusal::kNone) return refusal;
  wager = apply_odds_choice(s, at.slot, multiple, wager);
  *at.odds += wager;
  book_wager(s, wager);
  wagered[at.line] += wager;
  return Refusal::kNone;
}
inline Refusal wager_odds(TableState& s, int slot, int multiple, Wagered& wagered) {
  return wager_odds_at(s, odds_at(s, slot), multiple, wagered);
}

}  // namespace stickworth

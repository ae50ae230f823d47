// The sums a run's figures are made from, kept exactly: money in whole
// cents and counts as integers, so that sums over any split of the visits,
// added in any order (threads, shards), are the same to the last digit.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "simulator/bet_kinds.h"

namespace stickworth {

// How a visit ended; kLeft: a script took its player away from the table.
enum class VisitEnd { kBroke, kStopWin, kStopLoss, kOutOfRolls, kLeft };
constexpr int kVisitEnds = 5;

// Products of two amounts of cents summed over many visits pass 64 bits.
__extension__ using Wide = __int128;

// Sums over visits of one ledger line or one kind of bet, in cents.
struct LineTotals {
  std::int64_t wagered = 0;
  std::int64_t returned = 0;
  std::int64_t left_on_table = 0;  // still riding after the playing off
  std::int64_t decided() const { return wagered - left_on_table; }
  std::int64_t net() const { return returned - decided(); }
};

// A kind's sums, with what the interval of its measured edge needs: per
// visit, x = cents decided and y = cents lost.
struct KindTotals : LineTotals {
  Wide xx = 0, xy = 0, yy = 0;
};

// Per visit, what the strategy as a whole did: r rolls, d cents decided
// (every bet followed to its decision) and l cents lost on them; and n, the
// visit's net at the end with the bets still riding at their face.
struct StrategyTotals {
  Wide rr = 0, rl = 0, dd = 0, dl = 0, ll = 0;
  std::int64_t net = 0;
  Wide net_squared = 0;
};

// How many visits had each amount (a final bankroll, a drawdown...), in
// cents, ascending and each amount once.
struct AmountCount {
  std::int64_t cents = 0;
  std::int64_t visits = 0;
  bool operator==(const AmountCount&) const = default;
};
using AmountCounts = std::vector<AmountCount>;
using FinalBankrolls = AmountCounts;

// Trips of visits in a row, the bankroll carried from each to the next:
// their net against the bankroll they started from, in cents.
struct TripTotals {
  std::int64_t trips = 0;
  std::int64_t ahead = 0;  // trips that ended with more than they started with
  std::int64_t broke = 0;  // trips whose last visit ended broke
  std::int64_t net = 0;
  Wide net_squared = 0;
  AmountCounts final_bankrolls;
};

// Two strategies played on the same dice from the same bankroll, visit by
// visit: the first's figures less the second's. Per visit, n is the net, d
// the cents decided and l the cents lost (as in StrategyTotals), and dn, dd
// and dl the first's less the second's. The products of the differences
// with each other and with the second's own d and l are what the interval
// of the difference of two losses per dollar needs; two strategies alike
// make every difference 0 and so every sum of them.
struct PairTotals {
  std::int64_t net = 0;  // of dn
  Wide net_squared = 0;
  std::int64_t first_ahead = 0;   // visits the first ended with more than the second
  std::int64_t second_ahead = 0;  // and with less
  Wide dl_dl = 0, dl_dd = 0, dd_dd = 0;
  Wide dl_l = 0, dl_d = 0, dd_l = 0, dd_d = 0;
};

// A visit's money as its pair figures take it, in cents.
struct VisitMoney {
  std::int64_t net = 0;
  std::int64_t decided = 0;
  std::int64_t lost = 0;
};

void add_pair_visit(PairTotals& into, const VisitMoney& first, const VisitMoney& second);
void add_pair_totals(PairTotals& into, const PairTotals& from);

struct RunTotals {
  std::array<LineTotals, kLedgerLines> lines{};
  std::array<KindTotals, kBetKinds> kinds{};
  StrategyTotals strategy;
  std::int64_t visits = 0;
  std::int64_t rolls = 0;
  std::array<std::int64_t, kVisitEnds> ends{};  // visits by VisitEnd
  std::int64_t ahead = 0;  // visits that ended with more than they started with
  FinalBankrolls final_bankrolls;
  AmountCounts drawdowns;  // each visit's largest drawdown
  AmountCounts coin_in;    // each visit's wagers, all added
  // The bankroll at each checkpoint of the visits (RunSettings).
  std::vector<AmountCounts> checkpoints;
  TripTotals trips;
};

void add_totals(RunTotals& into, const RunTotals& from);

// Both ascending: the counts of each amount added.
AmountCounts merged_counts(const AmountCounts& a, const AmountCounts& b);

}  // namespace stickworth

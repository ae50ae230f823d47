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

// How many visits ended with each final bankroll, in cents, ascending and
// each amount once.
struct AmountCount {
  std::int64_t cents = 0;
  std::int64_t visits = 0;
  bool operator==(const AmountCount&) const = default;
};
using FinalBankrolls = std::vector<AmountCount>;

struct RunTotals {
  std::array<LineTotals, kLedgerLines> lines{};
  std::array<KindTotals, kBetKinds> kinds{};
  StrategyTotals strategy;
  std::int64_t visits = 0;
  std::int64_t rolls = 0;
  std::array<std::int64_t, kVisitEnds> ends{};  // visits by VisitEnd
  std::int64_t ahead = 0;  // visits that ended with more than they started with
  FinalBankrolls final_bankrolls;
};

void add_totals(RunTotals& into, const RunTotals& from);

// Both ascending: the counts of each amount added.
FinalBankrolls merged_counts(const FinalBankrolls& a, const FinalBankrolls& b);

}  // namespace stickworth

/*
 * Adds up what visits and pairs of visits produced. A thread calls add_pair_visit after each visit
 * for each pair of strategies; when its visits are done, add_totals and add_pair_totals fold its
 * sums into the run's shared result. These functions take no lock, so run_simulation holds its
 * mutex around that fold. Tallies by amount are joined by merged_counts, which needs both lists in
 * ascending order of cents.
 */
#include "simulator/run_totals.h"

namespace stickworth {

namespace {

void add_sums(LineTotals& into, const LineTotals& from) {
  into.wagered += from.wagered;
  into.returned += from.returned;
  into.left_on_table += from.left_on_table;
}

}  // namespace

void add_totals(RunTotals& into, const RunTotals& from) {
  for (int line = 0; line < kLedgerLines; ++line) add_sums(into.lines[line], from.lines[line]);
  for (int kind = 0; kind < kBetKinds; ++kind) {
    KindTotals& a = into.kinds[kind];
    const KindTotals& b = from.kinds[kind];
    // The wagered, returned and left-on-table part goes through add_sums, leaving the three
    // products to add here.
    add_sums(a, b);
    a.xx += b.xx;
    a.xy += b.xy;
    a.yy += b.yy;
  }
  StrategyTotals& a = into.strategy;
  const StrategyTotals& b = from.strategy;
  a.rr += b.rr;
  a.rl += b.rl;
  a.dd += b.dd;
  a.dl += b.dl;
  a.ll += b.ll;
  a.net += b.net;
  a.net_squared += b.net_squared;
  into.visits += from.visits;
  into.rolls += from.rolls;
  for (std::size_t e = 0; e < into.ends.size(); ++e) into.ends[e] += from.ends[e];
  into.ahead += from.ahead;
  into.final_bankrolls = merged_counts(into.final_bankrolls, from.final_bankrolls);
  into.drawdowns = merged_counts(into.drawdowns, from.drawdowns);
  into.coin_in = merged_counts(into.coin_in, from.coin_in);
  // A fresh total has no checkpoints yet: it gets empty lists, and merging into an empty list
  // gives the other list.
  if (into.checkpoints.size() < from.checkpoints.size()) {
    into.checkpoints.resize(from.checkpoints.size());
  }
  for (std::size_t c = 0; c < from.checkpoints.size(); ++c) {
    into.checkpoints[c] = merged_counts(into.checkpoints[c], from.checkpoints[c]);
  }
  TripTotals& trips = into.trips;
  trips.trips += from.trips.trips;
  trips.ahead += from.trips.ahead;
  trips.broke += from.trips.broke;
  trips.net += from.trips.net;
  trips.net_squared += from.trips.net_squared;
  trips.final_bankrolls = merged_counts(trips.final_bankrolls, from.trips.final_bankrolls);
}

// Differences are first minus second, so swapping the two flips the sign of net. With nets of 500
// and -200, net grows by 700, net_squared by 490000 and first_ahead by 1; equal nets raise neither
// count.
void add_pair_visit(PairTotals& into, const VisitMoney& first, const VisitMoney& second) {
  const Wide dn = first.net - second.net;
  const Wide dd = first.decided - second.decided;
  const Wide dl = first.lost - second.lost;
  into.net += first.net - second.net;
  into.net_squared += dn * dn;
  if (dn > 0) ++into.first_ahead;
  if (dn < 0) ++into.second_ahead;
  into.dl_dl += dl * dl;
  into.dl_dd += dl * dd;
  into.dd_dd += dd * dd;
  // Differences times the second's own amounts: since first.lost is second.lost + dl, products of
  // the first's amounts can be expanded from these.
  into.dl_l += dl * second.lost;
  into.dl_d += dl * second.decided;
  into.dd_l += dd * second.lost;
  into.dd_d += dd * second.decided;
}

void add_pair_totals(PairTotals& into, const PairTotals& from) {
  into.net += from.net;
  into.net_squared += from.net_squared;
  into.first_ahead += from.first_ahead;
  into.second_ahead += from.second_ahead;
  into.dl_dl += from.dl_dl;
  into.dl_dd += from.dl_dd;
  into.dd_dd += from.dd_dd;
  into.dl_l += from.dl_l;
  into.dl_d += from.dl_d;
  into.dd_l += from.dd_l;
  into.dd_d += from.dd_d;
}

// Neither list may repeat an amount; the result then keeps that rule and the order. {100: 2, 300:
// 1} with {100: 1, 200: 4} gives {100: 3, 200: 4, 300: 1}.
AmountCounts merged_counts(const AmountCounts& a, const AmountCounts& b) {
  // Built apart from both inputs, so callers can assign the result over one of them.
  AmountCounts out;
  out.reserve(a.size() + b.size());
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    // The end checks come first so that neither list is read past its last entry.
    if (j == b.size() || (i < a.size() && a[i].cents < b[j].cents)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].cents < a[i].cents) {
      out.push_back(b[j++]);
    } else {
      out.push_back({a[i].cents, a[i].visits + b[j].visits});
      ++i;
      ++j;
    }
  }
  return out;
}

}  // namespace stickworth

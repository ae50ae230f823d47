/*
 * Adds one set of run sums into another: plain integer additions for money, products and counts,
 * then a single merge pass over the two sorted lists of final bankrolls.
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
    // Reaches only the LineTotals base of each, so the products are added separately below.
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
}

FinalBankrolls merged_counts(const FinalBankrolls& a, const FinalBankrolls& b) {
  FinalBankrolls out;
  out.reserve(a.size() + b.size());
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < a.size() || j < b.size()) {
    // The end tests come first, so neither list is read past its last entry; once one runs out,
    // the rest of the other is copied.
    if (j == b.size() || (i < a.size() && a[i].cents < b[j].cents)) {
      out.push_back(a[i++]);
    } else if (i == a.size() || b[j].cents < a[i].cents) {
      out.push_back(b[j++]);
    } else {
      // Equal amounts become one entry, {500, 2} and {500, 3} giving {500, 5}, which keeps the
      // result ascending without repeats for the next merge.
      out.push_back({a[i].cents, a[i].visits + b[j].visits});
      ++i;
      ++j;
    }
  }
  return out;
}

}  // namespace stickworth

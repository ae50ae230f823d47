/*
 * Folds what happened at a table into the running float figures of TableState, and turns an amount
 * in cents into display text. count_today walks the table's events for the wagers and, after a
 * roll, walks them again for the net, then copies phase, bankroll and bets from the table. Sums
 * stay in whole cents until they are stored as dollars.
 */
#include "game/today_visit.h"

#include <cstdlib>

namespace stickworth {

namespace {

float dollars_of(Cents cents) { return static_cast<float>(cents) / kCentsPerDollar; }

}  // namespace

void count_today(TableState& s, const TodayVisit& today, bool rolled) {
  using Kind = TodayEvent::Kind;
  const TodayTable& table = today.table;
  Cents wagered = 0;
  for (const TodayEvent& e : table.events()) {
    switch (e.kind) {
      case Kind::kWagered:
      case Kind::kStaysUp:
        wagered += e.amount;
        break;
      case Kind::kPressed:
        wagered += e.amount;
        break;
      // A bet taken down cancels its wager, so this sum can go negative and lower total_wagered.
      case Kind::kTakenDown:
        wagered -= e.amount;
        break;
      default:
        break;
    }
  }
  s.total_wagered += dollars_of(wagered);
  if (rolled) {
    // A roll's net: what came back less what was at stake on the bets it
    // decided, and a paid bet made again counts as at stake anew.
    Cents roll_net = 0;
    // With stakes of 500 and 300 cents and no commission, a win paying back 1000 and a loss give
    // 500 - 300 = 200, so amount_won grows by $2.
    for (const TodayEvent& e : table.events()) {
      if (e.kind == Kind::kWon) roll_net += e.amount - e.bet.stake - e.bet.commission_paid;
      if (e.kind == Kind::kLost) roll_net -= e.bet.stake + e.bet.commission_paid;
    }
    if (roll_net > 0) s.amount_won += dollars_of(roll_net);
    if (roll_net < 0) s.amount_lost += dollars_of(-roll_net);
    ++s.total_rolls;
    // Must come before the next line: coming_out still describes the roll just made.
    if (s.coming_out) ++s.comeout_rolls;
    s.coming_out = table.phase().coming_out;
    s.point = table.phase().point;
  }
  s.bankroll = dollars_of(table.bankroll());
  s.bets_on_table = dollars_of(table.on_table());
}

std::string cents_text(Cents amount) {
  // Kept apart because -50 cents has zero whole dollars, which would lose the sign.
  const bool negative = amount < 0;
  const Cents whole = std::llabs(amount) / kCentsPerDollar;
  const Cents cents = std::llabs(amount) % kCentsPerDollar;
  std::string digits = std::to_string(whole);
  // Working from the right keeps the remaining positions valid: 1234567 becomes 1234,567, then
  // 1,234,567.
  for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) {
    digits.insert(static_cast<std::size_t>(at), ",");
  }
  std::string text = (negative ? "-$" : "$") + digits;
  if (cents != 0) text += (cents < 10 ? ".0" : ".") + std::to_string(cents);
  return text;
}

}  // namespace stickworth

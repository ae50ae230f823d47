/*
 * Settles a bet for one roll and moves the table's phase. works() says whether the bet counts on
 * this roll, settle_bet hands it to the helper for its type, and the helper returns a BetOutcome
 * while writing a found number or new progress into the bet itself. next_phase is separate and
 * must follow the settling, since settle_bet needs the phase the dice were thrown in. Money is
 * whole cents, and what a bet returns counts its stake.
 */
#include "table/rule_bets.h"

#include <bit>

namespace stickworth {

namespace {

// Progress is a set with one bit for each total, so a 2 is bit 2 and a 12 is bit 12, which fits
// sixteen bits. A total thrown twice sets the same bit again and is counted once.
constexpr std::uint16_t bit(int total) { return static_cast<std::uint16_t>(1u << total); }
constexpr std::uint16_t kSmallTotals = bit(2) | bit(3) | bit(4) | bit(5) | bit(6);
constexpr std::uint16_t kTallTotals = bit(8) | bit(9) | bit(10) | bit(11) | bit(12);

BetOutcome lost() { return {.fate = Fate::kLost}; }
BetOutcome stays() { return {}; }
// returned holds the stake too: 1000 at even money comes back as 2000. Exactly the stake is
// kReturned, not a win; a world bet of 500 on a 7 at 4 to 1 has 100 riding and gets 500 back. Any
// other amount above 0 is kWon, even one below the stake.
BetOutcome paid(Cents stake, Cents returned, Cents commission = 0) {
  if (returned <= 0) return lost();
  return {.fate = returned == stake ? Fate::kReturned : Fate::kWon,
          .returned = returned,
          .commission = commission};
}
BetOutcome given_back(Cents stake) { return {.fate = Fate::kReturned, .returned = stake}; }
BetOutcome paid_at(Pay pay, Cents stake) { return paid(stake, returned_for(pay, stake)); }

// What the win of a buy or a lay owes the house when it is charged then.
Cents commission_on_win(const RuleSet& rules, Cents basis) {
  // The other half of commission_up_front: charged has one value, so a bet pays its commission in
  // one of the two places and not in both.
  return rules.commission.charged == Charged::kOnWin ? commission_on(rules.commission, basis) : 0;
}

// A pass, come or put bet: decided by the come-out roll, or standing on its
// number until the number or a 7.
BetOutcome settle_do(const RuleSet& rules, Bet& bet, int total) {
  // A put bet arrives with its number set and so skips the come-out branch. Under crapless rules
  // the 11 does not win here but goes on to the is_point test.
  if (bet.number == 0) {
    if (total == 7 || (!rules.crapless && total == 11)) return paid_at(to(1), bet.stake);
    if (!is_point(rules, total)) return lost();
    // The number is kept in the caller's bet; from the next roll on the bet is decided by it and
    // the 7.
    bet.number = total;
    return stays();
  }
  if (total == bet.number) return paid_at(to(1), bet.stake);
  return total == 7 ? lost() : stays();
}

// A don't pass or don't come bet; a 12 on its come-out is barred.
BetOutcome settle_dont(const RuleSet& rules, Bet& bet, int total) {
  if (bet.number == 0) {
    if (total == 7 || total == 11) return lost();
    // Tested before is_point, so a 12 neither wins nor becomes the number. The other totals that
    // are not points, such as 2 and 3, win even money below.
    if (total == 12) return given_back(bet.stake);
    if (!is_point(rules, total)) return paid_at(to(1), bet.stake);
    bet.number = total;
    return stays();
  }
  if (total == 7) return paid_at(to(1), bet.stake);
  return total == bet.number ? lost() : stays();
}

// A bet on its number against the 7: paid at pay on the number.
BetOutcome settle_number(const Bet& bet, int total, Cents returned) {
  // The caller works out returned beforehand, stake included, so that a buy can take its
  // commission off first. settle_against takes its amount the same way.
  if (total == bet.number) return paid(bet.stake, returned);
  return total == 7 ? lost() : stays();
}

// A bet against its number: paid on the 7.
BetOutcome settle_against(const Bet& bet, int total, Cents returned) {
  if (total == 7) return paid(bet.stake, returned);
  return total == bet.number ? lost() : stays();
}

// The horn's family: units of the stake on single totals, each paid at its
// own proposition's pay. share(total) is how many of units lie on it.
template <typename Share>
BetOutcome settle_units(const RuleSet& rules, const Bet& bet, int total, int units, Share&& share) {
  // A horn of 400 on a 3 has 400 * 1 / 4 = 100 riding; at 15 to 1 that returns 1600, and the other
  // three units are gone. The division is exact as long as the stake is a multiple of bet_unit.
  const int on_total = share(total);
  if (on_total == 0) return lost();
  Pay pay;
  switch (total) {
    case 2:
      pay = rules.two;
      break;
    case 3:
      pay = rules.three;
      break;
    case 11:
      pay = rules.eleven;
      break;
    case 12:
      pay = rules.twelve;
      break;
    default:
      // Reached by the 7 alone: the world bet is the one share that puts a unit on a total outside
      // 2, 3, 11 and 12.
      pay = rules.any_seven;
      break;
  }
  return paid(bet.stake, returned_for(pay, bet.stake * on_total / units));
}

bool is_horn_number(int total) { return total == 2 || total == 3 || total == 11 || total == 12; }

// The fire bet: a point made is counted once; on the seven-out the bet is
// paid by how many different points were made, and at once when all are.
// More points than its pay table goes to are paid at the table's last pay.
BetOutcome settle_fire(const RuleSet& rules, Bet& bet, const Phase& phase, int total) {
  // A come-out roll neither makes a point nor ends the hand, so the bet waits whatever the total.
  if (phase.coming_out) return stays();
  // The point is marked before the count, so that the roll making the last one pays at once. phase
  // must still be the one before this roll, or the point just made would be missed.
  if (total == phase.point) bet.progress |= bit(total);
  const int made = std::popcount(bet.progress);
  const int all_points = static_cast<int>(points_of(rules).size());
  if (total != 7 && made < all_points) return stays();
  int paid_on = made;
  // Tells a gap at the low end of the pay table from its far end. With pays for 4, 5 and 6 points,
  // 2 made stays at 2, since more would pay, and loses; 8 made steps down to 7 and then to 6. The
  // table needs an entry for each count up to the number of points.
  const auto pays_beyond = [&](int count) {
    for (int more = count + 1; more < static_cast<int>(rules.fire.size()); ++more) {
      if (rules.fire[more].paid()) return true;
    }
    return false;
  };
  while (paid_on > 0 && !rules.fire[paid_on].paid() && !pays_beyond(paid_on)) --paid_on;
  return paid_at(rules.fire[paid_on], bet.stake);
}

// Totals outside wanted are masked off, otherwise the comparison could fail for good: a 9 adds
// nothing to a small bet. That bet wins when bits 2 to 6 are all set, 4 + 8 + 16 + 32 + 64 = 124.
// A 7 loses before anything is marked.
BetOutcome settle_totals(Pay pay, Bet& bet, int total, std::uint16_t wanted) {
  if (total == 7) return lost();
  bet.progress |= static_cast<std::uint16_t>(bit(total) & wanted);
  return bet.progress == wanted ? paid_at(pay, bet.stake) : stays();
}

}  // namespace

// With a point on, every bet works. Odds still lying on a come-out stand behind a bet whose number
// outlived the point, so the rule for come odds governs them; laid odds fall to the default and
// work.
bool works_by_rule(const RuleSet& rules, const Bet& bet, const Phase& phase) {
  if (!phase.coming_out) return true;
  switch (bet.type) {
    case BetType::kPlace:
      return rules.place_on_come_out == ComeOutPlace::kWorking;
    case BetType::kBuy:
    case BetType::kLay:
      return rules.buy_lay_work_on_come_out;
    case BetType::kOdds:
      return rules.come_odds_work_on_come_out;
    default:
      return true;
  }
}

// The player's word goes before the house rule. kOnComeOut gives true in any phase, which changes
// nothing once a point is on, as the rule says the same then.
bool works(const RuleSet& rules, const Bet& bet, const Phase& phase) {
  switch (bet.word) {
    case Word::kOffNextRoll:
      return false;
    case Word::kOnComeOut:
      return true;
    case Word::kByRule:
      break;
  }
  return works_by_rule(rules, bet, phase);
}

// To be called once the roll is settled: the off word covers a single roll and then lapses, while
// kOnComeOut stays until another word is given.
void after_roll(Bet& bet) {
  if (bet.word == Word::kOffNextRoll) bet.word = Word::kByRule;
}

// working is the caller's answer, normally from works(), and is not checked again here. The bet
// may come back with a new number or more progress even when its fate is that it stays, so the
// caller must keep the changed bet.
BetOutcome settle_bet(const RuleSet& rules, Bet& bet, const Phase& phase, int d1, int d2,
                      bool working) {
  const int total = d1 + d2;
  const int n = bet.number;
  // A bet that is off lets the roll pass: a place bet off on a come-out 7 is neither paid nor
  // lost.
  if (!working) {
    // Odds that are off come back when the bet they stand behind is decided.
    if (bet.type == BetType::kOdds && (total == n || total == 7)) return given_back(bet.stake);
    return stays();
  }
  switch (bet.type) {
    case BetType::kPass:
    case BetType::kCome:
    case BetType::kPut:
      return settle_do(rules, bet, total);
    case BetType::kDontPass:
    case BetType::kDontCome:
      return settle_dont(rules, bet, total);
    case BetType::kOdds:
      return settle_number(bet, total, returned_for(true_odds_of(n), bet.stake));
    case BetType::kLaidOdds:
      return settle_against(bet, total, returned_for(lay_odds_of(n), bet.stake));
    case BetType::kField:
      return paid_at(rules.field[total], bet.stake);
    case BetType::kAnySeven:
      return total == 7 ? paid_at(rules.any_seven, bet.stake) : lost();
    case BetType::kAnyCraps:
      return total == 2 || total == 3 || total == 12 ? paid_at(rules.any_craps, bet.stake) : lost();
    case BetType::kTwo:
      return total == 2 ? paid_at(rules.two, bet.stake) : lost();
    case BetType::kThree:
      return total == 3 ? paid_at(rules.three, bet.stake) : lost();
    case BetType::kEleven:
      return total == 11 ? paid_at(rules.eleven, bet.stake) : lost();
    case BetType::kTwelve:
      return total == 12 ? paid_at(rules.twelve, bet.stake) : lost();
    case BetType::kHardway:
      // A 6 thrown as 3 and 3 wins a hard 6, and 5 and 1 loses it; a total other than 6 or 7
      // leaves it up.
      if (total == n) return d1 == d2 ? paid_at(rules.hardway[n], bet.stake) : lost();
      return total == 7 ? lost() : stays();
    case BetType::kBig6:
    case BetType::kBig8: {
      // These two carry their number in the type, so a temporary bet with the number filled in
      // lets settle_number decide them.
      const Bet on{.number = bet.type == BetType::kBig6 ? 6 : 8, .stake = bet.stake};
      return settle_number(on, total, returned_for(rules.big_six_eight, bet.stake));
    }
    case BetType::kPlace:
      return settle_number(bet, total, returned_for(rules.place[n], bet.stake));
    case BetType::kBuy: {
      // The basis is the stake: 2000 on the 4 at 2 to 1 returns 6000, less 100 at a 5% commission,
      // so 5900.
      const Cents commission = commission_on_win(rules, bet.stake);
      const BetOutcome o =
          settle_number(bet, total, returned_for(true_odds_of(n), bet.stake) - commission);
      // settle_number knows nothing of the commission, so it is put into the outcome here, and on
      // a win alone; a loss or an undecided roll owes none.
      return o.fate == Fate::kWon ? BetOutcome{o.fate, o.returned, commission} : o;
    }
    case BetType::kLay: {
      // The basis is the win, not the stake: 4000 laid on the 4 wins 2000, 5% of that is 100, and
      // 5900 comes back.
      const Cents win = returned_for(lay_odds_of(n), bet.stake) - bet.stake;
      const Cents commission = commission_on_win(rules, win);
      const BetOutcome o = settle_against(bet, total, bet.stake + win - commission);
      return o.fate == Fate::kWon ? BetOutcome{o.fate, o.returned, commission} : o;
    }
    case BetType::kHorn:
      return settle_units(rules, bet, total, 4, [](int t) { return is_horn_number(t) ? 1 : 0; });
    case BetType::kHornHigh:
      return settle_units(rules, bet, total, 5,
                          [n](int t) { return is_horn_number(t) ? (t == n ? 2 : 1) : 0; });
    case BetType::kWorld:
      return settle_units(rules, bet, total, 5,
                          [](int t) { return is_horn_number(t) || t == 7 ? 1 : 0; });
    case BetType::kCe:
      // Half the stake lies on any craps and half on the eleven: of 200, a 3 at 7 to 1 returns 800
      // for its 100, and the other half is lost.
      if (total == 2 || total == 3 || total == 12) {
        return paid(bet.stake, returned_for(rules.any_craps, bet.stake / 2));
      }
      return total == 11 ? paid(bet.stake, returned_for(rules.eleven, bet.stake / 2)) : lost();
    case BetType::kHop: {
      // The dice may fall in either order, so a hop of 1 and 2 is hit by 2 and 1 as well.
      const bool hit = (d1 == n && d2 == bet.second) || (d2 == n && d1 == bet.second);
      if (!hit) return lost();
      return paid_at(n == bet.second ? rules.hop_hard : rules.hop_easy, bet.stake);
    }
    case BetType::kFire:
      return settle_fire(rules, bet, phase, total);
    case BetType::kAll:
      return settle_totals(rules.all, bet, total, kSmallTotals | kTallTotals);
    case BetType::kTall:
      return settle_totals(rules.tall, bet, total, kTallTotals);
    case BetType::kSmall:
      return settle_totals(rules.small, bet, total, kSmallTotals);
  }
  return stays();
}

// off_refusal asks this to learn whether the player may call the bet off. Odds are not in the
// list; that routine adds them itself.
bool is_standing(BetType type) {
  switch (type) {
    case BetType::kPlace:
    case BetType::kBuy:
    case BetType::kLay:
    case BetType::kHardway:
    case BetType::kBig6:
    case BetType::kBig8:
      return true;
    default:
      return false;
  }
}

// Besides whether the rules offer the bet, this checks its number, on which later lookups by
// number rely. The stake is not looked at.
bool dealt(const RuleSet& rules, const Bet& bet) {
  const int n = bet.number;
  switch (bet.type) {
    case BetType::kPass:
    case BetType::kCome:
      return true;
    case BetType::kDontPass:
    case BetType::kDontCome:
      return rules.dont_bets;
    case BetType::kPut:
      return rules.put_bets && is_point(rules, n);
    case BetType::kOdds:
      return is_point(rules, n) && rules.odds_multiple[n] > 0;
    case BetType::kLaidOdds:
      return rules.dont_bets && is_point(rules, n) && rules.odds_multiple[n] > 0;
    case BetType::kField:
      for (const Pay pay : rules.field) {
        if (pay.paid()) return true;
      }
      return false;
    case BetType::kAnySeven:
      return rules.any_seven.paid();
    case BetType::kAnyCraps:
      return rules.any_craps.paid();
    case BetType::kTwo:
      return rules.two.paid();
    case BetType::kThree:
      return rules.three.paid();
    case BetType::kEleven:
      return rules.eleven.paid();
    case BetType::kTwelve:
      return rules.twelve.paid();
    case BetType::kHardway:
      return (n == 4 || n == 6 || n == 8 || n == 10) && rules.hardway[n].paid();
    case BetType::kBig6:
    case BetType::kBig8:
      return rules.big_six_eight.paid();
    case BetType::kPlace:
      return is_point(rules, n) && rules.place[n].paid();
    case BetType::kBuy:
    case BetType::kLay:
      return rules.buy_lay && is_point(rules, n);
    case BetType::kHorn:
    case BetType::kCe:
    case BetType::kWorld:
      return rules.horn_bets;
    case BetType::kHornHigh:
      return rules.horn_bets && is_horn_number(n);
    case BetType::kHop:
      // The lower die must be named first, so 1 and 2 is a hop and 2 and 1 is not; each pair has
      // one spelling.
      return n >= 1 && n <= bet.second && bet.second <= 6 &&
             (n == bet.second ? rules.hop_hard : rules.hop_easy).paid();
    case BetType::kFire:
      for (const Pay pay : rules.fire) {
        if (pay.paid()) return true;
      }
      return false;
    case BetType::kAll:
      return rules.all.paid();
    case BetType::kTall:
      return rules.tall.paid();
    case BetType::kSmall:
      return rules.small.paid();
  }
  return false;
}

Cents commission_up_front(const RuleSet& rules, BetType type, int number, Cents stake) {
  if (rules.commission.charged != Charged::kUpFront) return 0;
  if (type == BetType::kBuy) return commission_on(rules.commission, stake);
  if (type == BetType::kLay) {
    // A lay is charged on its win, so 4000 on the 4 is charged on 2000. With any other time of
    // charging the routine has already returned 0.
    return commission_on(rules.commission, returned_for(lay_odds_of(number), stake) - stake);
  }
  return 0;
}

// A come-out roll clears new_hand even when it sets no point, so a come-out 7 does not start a new
// hand. A 7 with a point on does, through the default Phase, while making the point leads to a
// come-out within the same hand.
Phase next_phase(const RuleSet& rules, const Phase& phase, int total) {
  if (phase.coming_out) {
    return is_point(rules, total) ? Phase{false, total, false} : Phase{true, 0, false};
  }
  if (total == 7) return Phase{};
  return total == phase.point ? Phase{true, 0, false} : phase;
}

// The text goes into refusal messages and edge listings alike, so a new wording shows up in both.
std::string bet_name(const Bet& bet) {
  const std::string n = std::to_string(bet.number);
  switch (bet.type) {
    case BetType::kPass:
      return "pass";
    case BetType::kDontPass:
      return "dontpass";
    case BetType::kCome:
      return "come";
    case BetType::kDontCome:
      return "dontcome";
    case BetType::kPut:
      return "put " + n;
    case BetType::kOdds:
      return "odds " + n;
    case BetType::kLaidOdds:
      return "laid odds " + n;
    case BetType::kField:
      return "field";
    case BetType::kAnySeven:
      return "any7";
    case BetType::kAnyCraps:
      return "anycraps";
    case BetType::kTwo:
      return "two";
    case BetType::kThree:
      return "three";
    case BetType::kEleven:
      return "eleven";
    case BetType::kTwelve:
      return "twelve";
    case BetType::kHardway:
      return "hard " + n;
    case BetType::kBig6:
      return "big6";
    case BetType::kBig8:
      return "big8";
    case BetType::kPlace:
      return "place " + n;
    case BetType::kBuy:
      return "buy " + n;
    case BetType::kLay:
      return "lay " + n;
    case BetType::kHorn:
      return "horn";
    case BetType::kHornHigh:
      return "hornhigh " + n;
    case BetType::kCe:
      return "ce";
    case BetType::kWorld:
      return "world";
    case BetType::kHop:
      return "hop " + n + " " + std::to_string(bet.second);
    case BetType::kFire:
      return "fire";
    case BetType::kAll:
      return "all";
    case BetType::kTall:
      return "tall";
    case BetType::kSmall:
      return "small";
  }
  return "";
}

}  // namespace stickworth

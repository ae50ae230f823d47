/*
 * Plays one visit at a rule-driven table and books its money per ledger line, and works out exact
 * edges for the same lines. run_rule_visit drives a RuleVisit in a loop: bets go out from the
 * strategy's list or from its script, the dice roll, and the stops are tested. Bets and rolls go
 * to the table, whose events booked then turns into wagered and returned dollars. Bets still up at
 * the end are rolled out, and what remains after that is counted apart. rule_exact_edges stands
 * alone: it turns each ledger line back into a bet and computes its edge.
 */
#include "simulator/rule_visit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "simulator/script_strategy.h"
#include "table/dice_roll.h"
#include "table/rule_acceptance.h"
#include "table/rule_edges.h"

namespace stickworth {

namespace {

// A bet still riding after this many rolls of playing off is left out of
// the measured edges, as at the classic table.
constexpr int kMostPlayOffRolls = 10000;

// The order is the horn-high box order: flat_line turns a number into its index here, and
// rule_exact_edges turns the index back into the number.
constexpr int kHornNumbers[4] = {2, 3, 11, 12};

// A number that is not in the list gives 0, the same answer as the first entry, so callers have to
// pass a listed number.
int index_in(const int* numbers, int count, int number) {
  const int* at = std::find(numbers, numbers + count, number);
  return at == numbers + count ? 0 : static_cast<int>(at - numbers);
}

// Works only while the kinds of a family stand next to each other in BetKind, in the order of the
// number list that indexes them.
BetKind offset(BetKind first, int by) { return static_cast<BetKind>(static_cast<int>(first) + by); }

// The ledger line of a flat bet; odds are booked by the bet they stand behind.
int flat_line(const Bet& bet) {
  constexpr int kHardNumbers[4] = {4, 6, 8, 10};
  const int box = line_box_of(bet.number);
  switch (bet.type) {
    case BetType::kPass:
      return ledger_line(BetKind::kPass);
    case BetType::kDontPass:
      return ledger_line(BetKind::kDontPass);
    case BetType::kCome:
      return ledger_line(BetKind::kCome);
    case BetType::kDontCome:
      return ledger_line(BetKind::kDontCome);
    case BetType::kField:
      return ledger_line(BetKind::kField);
    case BetType::kAnySeven:
      return ledger_line(BetKind::kAnySeven);
    case BetType::kAnyCraps:
      return ledger_line(BetKind::kAnyCraps);
    case BetType::kTwo:
      return ledger_line(BetKind::kTwo);
    case BetType::kThree:
      return ledger_line(BetKind::kThree);
    case BetType::kEleven:
      return ledger_line(BetKind::kEleven);
    case BetType::kTwelve:
      return ledger_line(BetKind::kTwelve);
    case BetType::kHardway:
      return ledger_line(offset(BetKind::kHard4, index_in(kHardNumbers, 4, bet.number)));
    case BetType::kBig6:
      return ledger_line(BetKind::kBig6);
    case BetType::kBig8:
      return ledger_line(BetKind::kBig8);
    case BetType::kPlace:
      // The classic place kinds first, then a crapless table's.
      return ledger_line(box < 6 ? offset(BetKind::kPlace4, box)
                                 : offset(BetKind::kPlace2, box - 6));
    case BetType::kBuy:
      return ledger_line(BetKind::kBuy, box);
    case BetType::kLay:
      return ledger_line(BetKind::kLay, box);
    case BetType::kPut:
      return ledger_line(BetKind::kPut, box);
    case BetType::kHorn:
      return ledger_line(BetKind::kHorn);
    case BetType::kHornHigh:
      return ledger_line(BetKind::kHornHigh, index_in(kHornNumbers, 4, bet.number));
    case BetType::kCe:
      return ledger_line(BetKind::kCe);
    case BetType::kWorld:
      return ledger_line(BetKind::kWorld);
    case BetType::kHop:
      // Hops share two boxes: 1 for a pair such as 3-3, 0 for two different faces such as 1-2.
      return ledger_line(BetKind::kHop, bet.number == bet.second ? 1 : 0);
    case BetType::kFire:
      return ledger_line(BetKind::kFire);
    case BetType::kAll:
      return ledger_line(BetKind::kAll);
    case BetType::kTall:
      return ledger_line(BetKind::kTall);
    case BetType::kSmall:
      return ledger_line(BetKind::kSmall);
    case BetType::kOdds:
    case BetType::kLaidOdds:
      break;
  }
  // Reached only by the two odds types. Odds placed through RuleVisit get their line from
  // behind_of instead, which knows the flat bet.
  return ledger_line(BetKind::kPassOdds, box);
}

// The odds behind a flat bet: which of the strategy's odds words name it,
// and the ledger kind they are booked on.
struct Behind {
  OddsBehind which;
  BetKind line_kind;
  bool laid;
};
std::optional<Behind> behind_of(BetType flat) {
  switch (flat) {
    case BetType::kPass:
      return Behind{OddsBehind::kPass, BetKind::kPassOdds, false};
    case BetType::kDontPass:
      return Behind{OddsBehind::kDontPass, BetKind::kDontPassOdds, true};
    case BetType::kCome:
      return Behind{OddsBehind::kCome, BetKind::kComeOdds, false};
    case BetType::kDontCome:
      return Behind{OddsBehind::kDontCome, BetKind::kDontComeOdds, true};
    // Odds behind a put bet share the come odds' ledger kind, though the strategy names them
    // separately.
    case BetType::kPut:
      return Behind{OddsBehind::kPut, BetKind::kComeOdds, false};
    default:
      // No value means that the bet takes no odds; place_odds passes over it.
      return std::nullopt;
  }
}

double dollars_of(Cents cents) { return static_cast<double>(cents) / kCentsPerDollar; }

// The odds of multiple times the flat bet (laid: what the same odds taken
// would win), down to an amount they pay in whole cents.
Cents odds_for(const Bet& flat, int multiple) {
  const bool laid = flat.type == BetType::kDontPass || flat.type == BetType::kDontCome;
  const int n = flat.number;
  // A number without ways, such as the 0 of a come bet not yet on a box, would divide by zero
  // below.
  if (ways(n) == 0) return 0;
  Cents stake = flat.stake * multiple;
  // Multiplied before dividing, so that whole-number division does not spoil the ratio. With 3
  // ways, a 10 dollar bet at multiple 3 goes from 3000 to 6000 cents; with 4 ways the factor is
  // 1.5, which 6 / 4 alone would cut to 1.
  if (laid) stake = stake * 6 / ways(n);
  // The loop below drops the stake a cent at a time until the pay comes out whole. At 6 to 5, 501
  // cents would pay 3006 / 5, so the stake becomes 500, which pays 600. It can end at 0, which
  // place_odds takes as no odds.
  const Pay pay = laid ? lay_odds_of(n) : true_odds_of(n);
  while (stake > 0 && stake * pay.num % pay.den != 0) --stake;
  return stake;
}

}  // namespace

// The cast leaves visit_dice_ null for any other random source, and roll picks its way of drawing
// by that. The bankroll is rounded to the nearest cent, and table_ is built from start_, so start_
// has to be declared before table_ in the class.
RuleVisit::RuleVisit(RandomSource& dice, const RuleSet& rules, const Strategy& strategy,
                     const VisitRules& visit_rules, VisitLedger& ledger)
    : dice_(dice),
      visit_dice_(dynamic_cast<VisitRandom*>(&dice)),
      strategy_(strategy),
      ledger_(ledger),
      start_(std::llround(static_cast<double>(visit_rules.bankroll) * kCentsPerDollar)),
      table_(rules, start_) {}

// Books the events the table holds now and hands the refusal back untouched. The table call is
// usually the argument, so it has finished before the events are read. Call this once after each
// table call that moves money, and before the next: a second pass over the same events would count
// them twice.
BetRefusal RuleVisit::booked(BetRefusal refusal) {
  using Kind = TodayEvent::Kind;
  for (const TodayEvent& e : table_.events()) {
    const auto line = static_cast<std::size_t>(e.line);
    switch (e.kind) {
      case Kind::kWagered:
      // A bet that stays up counts as wagered again, so one stake can add to the line's action
      // more than once.
      case Kind::kStaysUp:
        ledger_.wagered[line] += dollars_of(e.amount);
        break;
      case Kind::kPressed:
        if (e.amount < 0) {
          ledger_.wagered[line] -= dollars_of(-e.amount);
        } else {
          ledger_.wagered[line] += dollars_of(e.amount);
        }
        break;
      case Kind::kTakenDown:
        // Taking a bet down undoes its wager, commission included, instead of adding to returned,
        // so the line shows no action for it.
        ledger_.wagered[line] -= dollars_of(e.bet.stake + e.bet.commission_paid);
        break;
      case Kind::kWon:
      case Kind::kLost:
      case Kind::kReturned:
        ledger_.returned[line] += dollars_of(e.amount);
        break;
      case Kind::kMoved:
      case Kind::kCommission:
      case Kind::kPointSet:
      case Kind::kPointMade:
      case Kind::kSevenOut:
        break;
    }
  }
  return refusal;
}

// Bets go out in the strategy's order. Refusals are dropped here; whether a bet is wanted is asked
// afresh at the next call.
void RuleVisit::place() {
  for (const StandingBet& standing : strategy_.bets) {
    if (standing.is_odds()) {
      place_odds(standing);
      continue;
    }
    const Bet bet = rule_bet_of(standing);
    if (wanted(standing, bet)) booked(table_.bet(bet, flat_line(bet)));
  }
}

BetRefusal RuleVisit::bet(const Bet& bet) { return booked(table_.bet(bet, flat_line(bet))); }

BetRefusal RuleVisit::odds(std::size_t at, Cents stake) {
  const Lying& flat = table_.bets().at(at);
  // A negative behind marks a flat bet; odds carry the id of their flat bet there. Without a match
  // the line is 0, and the table still gets the call and gives the answer.
  const std::optional<Behind> behind = flat.behind < 0 ? behind_of(flat.bet.type) : std::nullopt;
  const int line = behind ? ledger_line(behind->line_kind, line_box_of(flat.bet.number)) : 0;
  return booked(table_.odds(at, stake, line));
}

BetRefusal RuleVisit::press(std::size_t at, Cents stake) { return booked(table_.press(at, stake)); }

BetRefusal RuleVisit::take_down(std::size_t at) { return booked(table_.take_down(at)); }

// Passed straight to the table: unlike the calls above, nothing is booked for it.
BetRefusal RuleVisit::give_word(std::size_t at, Word word) { return table_.give_word(at, word); }

// The multiple is not held to the table's limit here, as place_odds does.
Cents RuleVisit::odds_of_multiple(std::size_t flat, int multiple) const {
  return odds_for(table_.bets().at(flat).bet, multiple);
}

void RuleVisit::roll(bool playing_off) {
  // The dice are drawn in separate statements, so the first number is the first die's. As two
  // arguments of one call their order would be unspecified, and a seeded run might not repeat.
  int d1 = 0;
  int d2 = 0;
  if (visit_dice_ != nullptr) {
    // The simulator's own dice: called directly, read on their grid.
    d1 = die_on_grid(visit_dice_->unit_grid());
    d2 = die_on_grid(visit_dice_->unit_grid());
  } else {
    d1 = die_from(dice_.random_unit());
    d2 = die_from(dice_.random_unit());
  }
  die1_ = d1;
  die2_ = d2;
  // Only a script asks what the roll decided: a text strategy's roll copies
  // nothing and keeps nothing for it.
  if (keep_decisions_) rolled_ = table_.bets();
  table_.roll(d1, d2, playing_off);
  // A roll has no refusal to pass on; the call is only for booking. keep_decided reads the same
  // events next, so no other table call may come between.
  booked(BetRefusal::kNone);
  if (keep_decisions_) keep_decided();
}

// Each decision is one of the roll's events (a win, a loss, a bet given
// back, a come bet moved), told in the order the bets lay; the bet itself,
// and the flat bet odds stood behind, as the roll found them.
void RuleVisit::keep_decided() {
  using Kind = TodayEvent::Kind;
  decisions_.clear();
  // The search resumes at the last match, which needs events in the order of rolled_ and each id
  // to be in it, since the result is read unchecked. It does not step past the match, so two
  // events of one bet both find it.
  auto was = rolled_.begin();
  for (const TodayEvent& e : table_.events()) {
    Fate fate = Fate::kStays;
    switch (e.kind) {
      case Kind::kWon:
        fate = Fate::kWon;
        break;
      case Kind::kLost:
        fate = Fate::kLost;
        break;
      case Kind::kReturned:
        fate = Fate::kReturned;
        break;
      case Kind::kMoved:
        // A move leaves the fate at kStays; the new number goes into the decision below.
        break;
      default:
        continue;
    }
    was = std::find_if(was, rolled_.end(), [&](const Lying& l) { return l.id == e.id; });
    // Searched from the start, as the flat bet may lie before the odds. For a bet that is not odds
    // nothing is found, and kPass is only a filler.
    const auto flat = std::find_if(rolled_.begin(), rolled_.end(),
                                   [&](const Lying& f) { return f.id == was->behind; });
    decisions_.push_back({*was, flat == rolled_.end() ? BetType::kPass : flat->bet.type, fate,
                          fate == Fate::kStays ? 0 : e.amount,
                          e.kind == Kind::kMoved ? e.bet.number : 0});
  }
}

// Meant for after the playing off: it adds the stakes of whatever still lies on the table, odds
// included, to each line.
void RuleVisit::count_left() {
  for (const Lying& l : bets()) {
    ledger_.left_on_table[static_cast<std::size_t>(l.line)] += dollars_of(l.bet.stake);
  }
}

bool RuleVisit::wanted(const StandingBet& standing, const Bet& bet) const {
  const std::vector<Lying>& lying = bets();
  const auto count = [&](auto&& match) {
    return std::count_if(lying.begin(), lying.end(),
                         [&](const Lying& l) { return l.behind < 0 && match(l.bet); });
  };
  const auto same_type = [&](const Bet& b) { return b.type == bet.type; };
  switch (bet.type) {
    case BetType::kPass:
    case BetType::kDontPass:
      return phase().coming_out && count(same_type) == 0;
    case BetType::kCome:
    case BetType::kDontCome: {
      if (phase().coming_out) return false;
      const auto in_area = [&](const Bet& b) { return b.type == bet.type && b.number == 0; };
      const auto on_box = [&](const Bet& b) { return b.type == bet.type && b.number != 0; };
      // One bet at most waits without a number, and most limits those on a box, 0 meaning no
      // limit. With most at 2 and come bets on 6 and 8, 2 < 2 fails and no third goes out until
      // one of them is gone.
      return count(in_area) == 0 && (standing.most == 0 || count(on_box) < standing.most);
    }
    case BetType::kFire:
    case BetType::kAll:
    case BetType::kTall:
    case BetType::kSmall:
      return phase().new_hand && count(same_type) == 0;
    default:
      // Other bets may lie side by side in one type as long as their numbers differ, such as
      // places on 6 and 8.
      return count([&](const Bet& b) {
               return b.type == bet.type && b.number == bet.number && b.second == bet.second;
             }) == 0;
  }
}

void RuleVisit::place_odds(const StandingBet& standing) {
  if (phase().coming_out) return;
  const RuleSet& rules = table_.rules();
  // Taken before the loop, so the odds added on the way do not lengthen it.
  const std::size_t flats = bets().size();
  for (std::size_t i = 0; i < flats; ++i) {
    const Lying flat = bets()[i];
    const std::optional<Behind> behind = behind_of(flat.bet.type);
    // A number of 0 means that the flat bet has no box yet, so there is nothing to set odds
    // against.
    if (!behind || flat.bet.number == 0 || !standing.behind[static_cast<int>(behind->which)]) {
      continue;
    }
    if (table_.odds_behind(i)) continue;
    const int n = flat.bet.number;
    const int most = rules.odds_multiple[n];
    const int multiple = standing.odds_multiple == kFullOdds ? most : standing.odds_multiple;
    // The table's limit for this number caps the wish: 10 times asked where 3 is allowed gives 3,
    // and full odds give the limit itself.
    const Cents stake = odds_for(flat.bet, std::min(multiple, most));
    if (stake == 0) continue;
    booked(table_.odds(i, stake, ledger_line(behind->line_kind, line_box_of(n))));
  }
}

VisitSummary run_rule_visit(RandomSource& dice, const RuleSet& rules, const Strategy& strategy,
                            const VisitRules& visit_rules, VisitLedger& ledger,
                            const std::function<void(float bankroll)>& after_roll,
                            const VisitNumber& number, std::string_view table_name) {
  RuleVisit visit(dice, rules, strategy, visit_rules, ledger);
  std::optional<ScriptVisit> script;
  if (strategy.script) {
    script.emplace(*strategy.script, number.visit, number.run_seed, nullptr, table_name);
    // Turned on before the first roll, because the bets are copied just ahead of each roll.
    visit.keep_decisions(true);
  }
  // Broke as at the classic table: nothing on the table, and less in hand
  // than the strategy's smallest bet; for a script, than the table's
  // minimum or, once it has played before a roll, than a bet it asked for.
  const Cents smallest =
      script ? rules.minimum : in_cents(static_cast<std::int64_t>(strategy.smallest_amount));
  const auto broke = [&](bool after_play) {
    // A bet still lying can win, so an empty hand alone does not end the visit.
    if (!visit.empty()) return false;
    return visit.bankroll() < smallest || (after_play && script && script->short_of_money());
  };
  // Adding a half before the cast rounds a positive amount to the nearest cent, so the stops
  // compare whole cents.
  const auto as_cents = [](float dollars) { return static_cast<Cents>(dollars * 100 + 0.5f); };
  VisitSummary outcome;
  // Starting from 0 makes a loss from the outset count as drawdown. Nets of +50 and then -20 give
  // 70; a first net of -20 gives 20.
  Cents highest = 0;  // the net's, from the visit's start
  for (;;) {
    // Tested before betting, so no new bets go out for a roll that will not come. With a limit of
    // 0 the visit ends at once.
    if (outcome.rolls == visit_rules.most_rolls) {
      outcome.end = VisitEnd::kOutOfRolls;
      break;
    }
    if (!script) {
      visit.place();
    } else if (!script->before_roll(visit, outcome.rolls)) {
      outcome.end = VisitEnd::kLeft;
      break;
    }
    // Comes after the betting: money just put on the table leaves the visit alive, and a script's
    // unaffordable request is known by now.
    if (broke(true)) {
      outcome.end = VisitEnd::kBroke;
      break;
    }
    visit.roll(false);
    ++outcome.rolls;
    if (script) script->after_roll(visit);
    const Cents net = visit.net();
    highest = std::max(highest, net);
    outcome.largest_drawdown =
        std::max(outcome.largest_drawdown, static_cast<float>(dollars_of(highest - net)));
    if (after_roll) after_roll(static_cast<float>(dollars_of(visit.bankroll() + visit.on_table())));
    if (visit_rules.stop_win && net >= as_cents(*visit_rules.stop_win)) {
      outcome.end = VisitEnd::kStopWin;
      break;
    }
    if (visit_rules.stop_loss && net <= -as_cents(*visit_rules.stop_loss)) {
      // A loss stop that also leaves the table empty and too little in hand is reported as broke.
      // The script's shortage is left out, as it belongs to the betting before the roll.
      outcome.end = broke(false) ? VisitEnd::kBroke : VisitEnd::kStopLoss;
      break;
    }
  }
  // Fixed before the playing off, with riding bets at their stake. The extra rolls still reach the
  // ledger, but not this sum, the roll count or after_roll.
  outcome.final_bankroll = static_cast<float>(dollars_of(visit.bankroll() + visit.on_table()));
  for (int extra = 0; !visit.empty() && extra < kMostPlayOffRolls; ++extra) visit.roll(true);
  visit.count_left();
  return outcome;
}

std::array<double, kLedgerLines> rule_exact_edges(const RuleSet& rules,
                                                  const std::vector<Strategy>& strategies) {
  // Starts at zero, and lines skipped below keep it: a 0 can mean odds, an unused box or a bet
  // this table does not deal.
  std::array<double, kLedgerLines> edges{};
  const FaceChances faces = face_chances();
  for (int line = 0; line < kLedgerLines; ++line) {
    const BetKind kind = line_kind(line);
    const int box = line_box(line);
    if (is_odds(kind)) continue;  // true odds: no edge
    StandingBet standing{.kind = kind};
    if (box >= boxes_of(kind)) continue;
    if (boxes_of(kind) == kLineBoxes) standing.number = kLineNumbers[box];
    if (kind == BetKind::kHornHigh) standing.number = kHornNumbers[box];
    if (kind == BetKind::kHop) {
      standing.number = 1;
      // The inverse of flat_line: box 1 is priced as the pair 1-1, and box 0 as 1-2, which stands
      // for all hops of two different faces.
      standing.second = box == 1 ? 1 : 2;
    }
    if (kind >= BetKind::kPlace4 && kind <= BetKind::kPlace10) {
      standing.number = kLineNumbers[static_cast<int>(kind) - static_cast<int>(BetKind::kPlace4)];
    }
    // There is no upper bound here, so the kinds from kPlace2 on must be the last in BetKind.
    // Their numbers start at index 6 of kLineNumbers, matching box - 6 in flat_line.
    if (kind >= BetKind::kPlace2) {
      standing.number =
          kLineNumbers[6 + static_cast<int>(kind) - static_cast<int>(BetKind::kPlace2)];
    }
    if (kind >= BetKind::kHard4 && kind <= BetKind::kHard10) {
      // The second hardway kind, one past kHard4, gives 4 + 2 * 1 = 6.
      standing.number = 4 + 2 * (static_cast<int>(kind) - static_cast<int>(BetKind::kHard4));
    }
    Bet bet = rule_bet_of(standing);
    if (!dealt(rules, bet)) continue;
    bet.stake = quoted_stake(rules, bet);
    bool staked = false;
    for (const Strategy& strategy : strategies) {
      for (const StandingBet& own : strategy.bets) {
        // The first matching bet across the strategies sets the stake, and later ones are passed
        // over. Without a match the quoted stake stands.
        if (staked || own.is_odds() || own.kind != kind || own.number != standing.number) continue;
        bet.stake = in_cents(static_cast<std::int64_t>(own.amount));
        staked = true;
      }
    }
    edges[static_cast<std::size_t>(line)] =
        exact_bet(rules, bet, phase_to_quote(bet), faces).edge();
  }
  return edges;
}

}  // namespace stickworth

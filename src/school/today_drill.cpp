// The school at today's tables: a layout of the rule set's bets, each asked
// of its acceptance rules as a player's wager would be, and the dice thrown
// through settle_bet. What a bet pays, its commission and its fate are read
// from the outcomes; the working's prices come from settling the same bet
// alone.
#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "school/drill.h"
#include "school/drill_working.h"
#include "table/bet_name.h"
#include "table/rule_acceptance.h"

namespace stickworth {

namespace {

using drill_working::pick;
using drill_working::Price;

// The school's player never runs short: a layout is refused for its bets,
// not for the money in hand.
constexpr Cents kInHand = in_cents(10'000'000);

Phase point_phase(int point) {
  return Phase{.coming_out = false, .point = point, .new_hand = false};
}

bool is_odds(BetType type) { return type == BetType::kOdds || type == BetType::kLaidOdds; }

// The flat bet odds stand behind: the line bet on the point, or the come,
// put or don't come bet on their number.
const TodayBet* flat_of(const Layout& layout, const TodayBet& odds) {
  for (const TodayBet& b : layout.today) {
    if (b.bet.type == odds.behind && !is_odds(b.bet.type) && b.bet.number == odds.bet.number) {
      return &b;
    }
  }
  return nullptr;
}

// Whether the table takes every bet of the layout: each flat bet as it was
// made (a line bet on the come-out, a come bet before it travelled), odds by
// the table's multiple of the bet they stand behind.
bool takes_layout(const RuleSet& rules, const Layout& layout) {
  if (!is_point(rules, layout.point)) return false;
  for (const TodayBet& b : layout.today) {
    BetRefusal refusal = BetRefusal::kNone;
    if (b.bet.stake <= 0) return false;
    if (is_odds(b.bet.type)) {
      const TodayBet* flat = flat_of(layout, b);
      if (!flat) return false;
      refusal = odds_refusal(rules, b.bet, flat->bet.stake, kInHand);
    } else {
      Bet made = b.bet;
      Phase when = point_phase(layout.point);
      switch (made.type) {
        case BetType::kPass:
        case BetType::kDontPass:
          if (made.number != layout.point) return false;
          made.number = 0;
          when = Phase{};
          break;
        case BetType::kCome:
        case BetType::kDontCome:
          if (!is_point(rules, made.number)) return false;
          made.number = 0;
          break;
        default:
          break;
      }
      refusal = bet_refusal(rules, made, when, kInHand);
    }
    if (refusal != BetRefusal::kNone) return false;
  }
  return true;
}

// The order a dealer works the layout in, as the classic table settles:
// the hardways, the numbers' place, buy and lay bets, the centre's
// one-roll bets, big 6 and 8, the bets on the boxes, the line.
int dealer_rank(const TodayBet& b) {
  switch (b.bet.type) {
    case BetType::kHardway:
      return 0;
    case BetType::kPlace:
    case BetType::kBuy:
    case BetType::kLay:
      return 1;
    case BetType::kBig6:
    case BetType::kBig8:
      return 3;
    case BetType::kCome:
    case BetType::kDontCome:
    case BetType::kPut:
      return 4;
    case BetType::kOdds:
    case BetType::kLaidOdds:
      return b.behind == BetType::kPass || b.behind == BetType::kDontPass ? 5 : 4;
    case BetType::kPass:
    case BetType::kDontPass:
      return 5;
    default:
      return 2;
  }
}

struct Settled {
  const TodayBet* dealt;
  BetOutcome outcome;
};

// Every bet of the layout on its roll, in the dealer's order.
std::vector<Settled> settle_layout(const RuleSet& rules, const Layout& layout) {
  const Phase phase = point_phase(layout.point);
  std::vector<Settled> settled;
  for (const TodayBet& b : layout.today) {
    Bet bet = b.bet;
    const BetOutcome outcome = settle_bet(rules, bet, phase, layout.first_die, layout.second_die,
                                          works(rules, bet, phase));
    settled.push_back({&b, outcome});
  }
  std::stable_sort(settled.begin(), settled.end(), [](const Settled& a, const Settled& b) {
    return dealer_rank(*a.dealt) < dealer_rank(*b.dealt);
  });
  return settled;
}

std::string name_of(const TodayBet& b) { return called_name(b.bet, b.behind); }
std::string prompt_of(const TodayBet& b) {
  return drill_working::bet_prompt(name_of(b), b.bet.stake);
}

// What the bet wins beyond its stake, the commission back in: the price's
// numerator, found by settling it alone on the same dice.
Cents gross_win(const RuleSet& rules, Bet bet, const Layout& layout) {
  bet.commission_paid = 0;
  const BetOutcome o =
      settle_bet(rules, bet, point_phase(layout.point), layout.first_die, layout.second_die);
  return o.fate == Fate::kWon ? o.returned + o.commission - bet.stake : 0;
}

// The price paid on the bet at these dice, from a stake every price divides.
Price price_of(const RuleSet& rules, const Bet& bet, const Layout& layout) {
  constexpr Cents kProbe = in_cents(60);
  Bet alone = bet;
  alone.stake = kProbe;
  return drill_working::price_of_win(gross_win(rules, alone, layout), kProbe);
}

// The commission in words: "5% of the $20 bet, $1", and what the house's
// rounding or its minimum made of the share: "5% of the $25 bet is $1.25,
// taken as $1".
std::string commission_working(const RuleSet& rules, const Bet& bet, Cents basis, Cents taken) {
  const int bp = rules.commission.basis_points;
  std::string rate = std::to_string(bp / 100);
  if (bp % 100 != 0) {
    rate += bp % 10 == 0 ? "." + std::to_string(bp % 100 / 10)
                         : (bp % 100 < 10 ? ".0" : ".") + std::to_string(bp % 100);
  }
  const std::string share =
      rate + "% of the $" + dollars_text(basis) + (bet.type == BetType::kBuy ? " bet" : " it wins");
  // In hundredths of a cent: the share before the house rounds it.
  const Cents exact = basis * bp;
  if (exact == taken * 10000) return share + ", $" + dollars_text(taken);
  return share + " is $" + dollars_text((exact + 5000) / 10000) + ", taken as $" +
         dollars_text(taken);
}

// A buy or a lay that won: what it pays and its commission, two answers.
void buy_lay_items(const RuleSet& rules, const TodayBet& b, const BetOutcome& o,
                   const Layout& layout, std::vector<DrillItem>& items) {
  const Bet& bet = b.bet;
  const std::string prompt = prompt_of(b);
  const Cents win = o.returned - bet.stake;
  const Cents gross = win + o.commission;
  const Cents up_front = commission_up_front(rules, bet.type, bet.number, bet.stake);
  const std::string price = drill_working::price_text(price_of(rules, bet, layout));
  const Cents basis = bet.type == BetType::kBuy ? bet.stake : gross;
  if (up_front > 0) {
    items.push_back({.prompt = prompt,
                     .expected = dollars_text(win),
                     .working = prompt + ": pays " + price + ", $" + dollars_text(gross) +
                                ", its commission paid with the bet",
                     .answer = AnswerKind::kDollars,
                     .asks = "pays (commission paid with the bet)"});
    items.push_back({.prompt = prompt,
                     .expected = dollars_text(up_front),
                     .working = prompt + ": commission " +
                                commission_working(rules, bet, basis, up_front) +
                                ", paid with the bet",
                     .answer = AnswerKind::kDollars,
                     .asks = "commission paid with it"});
    return;
  }
  items.push_back({.prompt = prompt,
                   .expected = dollars_text(win),
                   .working = prompt + ": pays " + price + ", $" + dollars_text(gross) +
                              ", less $" + dollars_text(o.commission) + " commission, $" +
                              dollars_text(win),
                   .answer = AnswerKind::kDollars,
                   .asks = "pays, less the commission"});
  items.push_back(
      {.prompt = prompt,
       .expected = dollars_text(o.commission),
       .working = prompt + ": commission " + commission_working(rules, bet, basis, o.commission),
       .answer = AnswerKind::kDollars,
       .asks = "commission"});
}

// The single bet of the horn's family that the roll's total wins, and how
// many of the bet's units lie on it; nothing when the total loses them all.
struct HornPart {
  BetType type;
  int units;
  int of;
};
std::optional<HornPart> horn_part(const Bet& bet, int total) {
  const bool horn_number = total == 2 || total == 3 || total == 11 || total == 12;
  const BetType single = total == 2    ? BetType::kTwo
                         : total == 3  ? BetType::kThree
                         : total == 11 ? BetType::kEleven
                         : total == 12 ? BetType::kTwelve
                                       : BetType::kAnySeven;
  switch (bet.type) {
    case BetType::kHorn:
      if (horn_number) return HornPart{single, 1, 4};
      break;
    case BetType::kHornHigh:
      if (horn_number) return HornPart{single, total == bet.number ? 2 : 1, 5};
      break;
    case BetType::kWorld:
      if (horn_number || total == 7) return HornPart{single, 1, 5};
      break;
    case BetType::kCe:
      if (total == 11) return HornPart{BetType::kEleven, 1, 2};
      if (total == 2 || total == 3 || total == 12) return HornPart{BetType::kAnyCraps, 1, 2};
      break;
    default:
      break;
  }
  return std::nullopt;
}

// "Horn, $8: $2 on the 12 at 30 to 1, $60, less the other $6, $54": the
// units on the total paid as their own bet would be, less the units lost.
std::string horn_working(const RuleSet& rules, const TodayBet& b, Cents win, const Layout& layout) {
  const std::string prompt = prompt_of(b);
  const std::optional<HornPart> part = horn_part(b.bet, layout.total());
  if (!part) return prompt + ": $" + dollars_text(win);
  const Cents on = b.bet.stake / part->of * part->units;
  const Bet single{.type = part->type, .stake = on};
  const Cents gross = gross_win(rules, single, layout);
  const std::string where =
      part->type == BetType::kAnyCraps ? "craps" : "the " + std::to_string(layout.total());
  return prompt + ": $" + dollars_text(on) + " on " + where + " at " +
         drill_working::price_text(price_of(rules, single, layout)) + ", $" + dollars_text(gross) +
         ", less the other $" + dollars_text(gross - win) + ", $" + dollars_text(win);
}

bool in_horn_family(BetType type) {
  return type == BetType::kHorn || type == BetType::kHornHigh || type == BetType::kWorld ||
         type == BetType::kCe;
}

}  // namespace

std::vector<DrillItem> settle_drill(DrillKind kind, const RuleSet& rules, const Layout& layout) {
  if (kind == DrillKind::kChange && layout.stack != std::array<int, 5>{}) {
    return drill_working::change_items(layout, 0);
  }
  if (!takes_layout(rules, layout)) return {};
  const std::vector<Settled> settled = settle_layout(rules, layout);
  std::vector<DrillItem> items;
  if (kind == DrillKind::kWhatRollDoes) {
    // The layout as the dealer reads it, bet by bet.
    for (const TodayBet& b : layout.today) {
      const auto it = std::find_if(settled.begin(), settled.end(),
                                   [&](const Settled& s) { return s.dealt == &b; });
      const Fate fate = it->outcome.fate;
      const bool wins = fate == Fate::kWon;
      const bool loses = fate == Fate::kLost;
      items.push_back({.prompt = prompt_of(b),
                       .expected = wins    ? "w"
                                   : loses ? "l"
                                           : "s",
                       .working = prompt_of(b) + (wins    ? ": wins"
                                                  : loses ? ": loses"
                                                          : ": stays"),
                       .answer = AnswerKind::kFate});
    }
    return items;
  }
  Cents whole = 0;
  std::string parts;
  for (const Settled& s : settled) {
    if (s.outcome.fate != Fate::kWon) continue;
    const TodayBet& b = *s.dealt;
    const Cents win = s.outcome.returned - b.bet.stake;
    whole += win;
    parts += (parts.empty() ? "" : ", ") + name_of(b) + " $" + dollars_text(win);
    if (kind == DrillKind::kMixed || kind == DrillKind::kChange) continue;
    if (b.bet.type == BetType::kBuy || b.bet.type == BetType::kLay) {
      buy_lay_items(rules, b, s.outcome, layout, items);
    } else if (in_horn_family(b.bet.type)) {
      items.push_back({.prompt = prompt_of(b),
                       .expected = dollars_text(win),
                       .working = horn_working(rules, b, win, layout)});
    } else {
      items.push_back({.prompt = prompt_of(b),
                       .expected = dollars_text(win),
                       .working = drill_working::units_working(
                           prompt_of(b), price_of(rules, b.bet, layout), b.bet.stake, win)});
    }
  }
  if (kind == DrillKind::kChange) return drill_working::change_items(layout, whole);
  if (kind == DrillKind::kMixed && !parts.empty()) {
    items.push_back(drill_working::whole_payout_item(parts, whole));
  }
  return items;
}

namespace {

// A stake of whole units: from the least the table takes up, a few units at
// the fixed level, up to about most at the mixed one.
Cents stake_of(RandomSource& rng, StakeLevel level, Cents unit, Cents least, Cents most) {
  const Cents first = std::max<Cents>(1, (least + unit - 1) / unit);
  const Cents span = level == StakeLevel::kFixedUnit ? 5 : std::max<Cents>(1, most / unit - first);
  return unit * (first + pick(rng, static_cast<int>(span)));
}

// The whole dollars a bet at a pay comes in so that it pays whole dollars:
// the pay's second term in lowest terms ($5 at 6 to 5).
Cents whole_dollar_unit(Pay pay) { return in_cents(pay.den / std::gcd(pay.num, pay.den)); }

class TodayDealer {
 public:
  TodayDealer(const RuleSet& rules, StakeLevel level, RandomSource& rng)
      : rules_(rules), level_(level), rng_(rng), points_(points_of(rules)) {}

  Layout deal(DrillKind kind);

 private:
  int random_point() {
    return points_[static_cast<std::size_t>(pick(rng_, static_cast<int>(points_.size())))];
  }
  // A number no bet of the box kind stands on yet, and not the point
  // unless allowed; 0 when none is left.
  int free_number(bool point_too) {
    for (int tries = 0; tries < 40; ++tries) {
      const int n = random_point();
      if ((point_too || n != layout_.point) &&
          std::find(used_.begin(), used_.end(), n) == used_.end()) {
        used_.push_back(n);
        return n;
      }
    }
    return 0;
  }
  void add(Bet bet, BetType behind = BetType::kPass) {
    layout_.today.push_back({.bet = bet, .behind = behind});
  }
  bool has(BetType type) const {
    return std::any_of(layout_.today.begin(), layout_.today.end(),
                       [&](const TodayBet& b) { return b.bet.type == type; });
  }
  Cents flat_stake() { return stake_of(rng_, level_, in_cents(5), rules_.minimum, in_cents(100)); }

  void place(int count);
  // A flat bet on number and odds behind it: at the fixed level the most
  // the table allows, at the mixed any whole units up to it; sometimes
  // none when always is false.
  void with_odds(BetType flat, BetType odds, int number, bool always);
  void centre(int count, std::initializer_list<BetType> types);
  void horn(int count);
  void hops(int count);
  void buy_lay(int count);
  void one_of_today();

  const RuleSet& rules_;
  StakeLevel level_;
  RandomSource& rng_;
  std::vector<int> points_;
  Layout layout_;
  std::vector<int> used_;  // numbers that hold a place, buy or lay bet
};

void TodayDealer::place(int count) {
  for (int i = 0; i < count; ++i) {
    const int n = free_number(true);
    if (n == 0 || !rules_.place[n].paid()) continue;
    // Units of the table's that pay whole dollars: $10 on a crapless 2,
    // whose 11 to 2 would leave half a dollar on $5.
    const Cents unit = std::lcm(in_cents(rules_.place_unit[n]), whole_dollar_unit(rules_.place[n]));
    add({.type = BetType::kPlace,
         .number = n,
         .stake = stake_of(rng_, level_, unit, rules_.minimum, in_cents(180))});
  }
}

void TodayDealer::with_odds(BetType flat, BetType odds, int number, bool always) {
  add({.type = flat, .number = number, .stake = flat_stake()});
  if (!always && pick(rng_, 4) == 0) return;
  const Cents most = most_odds(rules_, odds, number, layout_.today.back().bet.stake);
  const Cents unit =
      whole_dollar_unit(odds == BetType::kOdds ? true_odds_of(number) : lay_odds_of(number));
  const Cents units = most / unit;
  if (units <= 0) return;
  const Cents stake =
      unit * (level_ == StakeLevel::kFixedUnit ? units : 1 + pick(rng_, static_cast<int>(units)));
  add({.type = odds, .number = number, .stake = stake}, flat);
}

void TodayDealer::centre(int count, std::initializer_list<BetType> types) {
  std::vector<Bet> offered;
  for (BetType type : types) {
    for (int n : type == BetType::kHardway ? std::vector<int>{4, 6, 8, 10} : std::vector<int>{0}) {
      const Bet bet{.type = type, .number = n};
      if (dealt(rules_, bet)) offered.push_back(bet);
    }
  }
  for (int i = 0; i < count && !offered.empty(); ++i) {
    const Bet chosen =
        offered[static_cast<std::size_t>(pick(rng_, static_cast<int>(offered.size())))];
    const BetType type = chosen.type;
    const int number = chosen.number;
    const bool taken = std::any_of(
        layout_.today.begin(), layout_.today.end(),
        [&](const TodayBet& b) { return b.bet.type == type && b.bet.number == number; });
    if (taken) continue;
    const Cents stake = level_ == StakeLevel::kFixedUnit
                            ? stake_of(rng_, level_, in_cents(5), rules_.minimum, in_cents(25))
                            : stake_of(rng_, level_, in_cents(1), rules_.minimum, in_cents(50));
    add({.type = type, .number = number, .stake = stake});
  }
}

void TodayDealer::horn(int count) {
  static constexpr int kHornNumbers[] = {2, 3, 11, 12};
  for (int i = 0; i < count; ++i) {
    const bool high = pick(rng_, 2) == 0;
    const BetType type = high ? BetType::kHornHigh : BetType::kHorn;
    if (has(type)) continue;
    Bet bet{.type = type, .number = high ? kHornNumbers[pick(rng_, 4)] : 0};
    bet.stake = stake_of(rng_, level_, bet_unit(rules_, bet), rules_.minimum, in_cents(60));
    add(bet);
  }
}

void TodayDealer::hops(int count) {
  for (int i = 0; i < count; ++i) {
    int a = 1 + pick(rng_, 6);
    int b = 1 + pick(rng_, 6);
    if (a > b) std::swap(a, b);
    const bool taken =
        std::any_of(layout_.today.begin(), layout_.today.end(), [&](const TodayBet& t) {
          return t.bet.type == BetType::kHop && t.bet.number == a && t.bet.second == b;
        });
    const Bet bet{.type = BetType::kHop, .number = a, .second = b};
    if (taken || !dealt(rules_, bet)) continue;
    const Cents stake = level_ == StakeLevel::kFixedUnit
                            ? stake_of(rng_, level_, in_cents(5), rules_.minimum, in_cents(25))
                            : stake_of(rng_, level_, in_cents(1), rules_.minimum, in_cents(50));
    add({.type = BetType::kHop, .number = a, .second = b, .stake = stake});
  }
}

void TodayDealer::buy_lay(int count) {
  for (int i = 0; i < count; ++i) {
    const int n = free_number(true);
    if (n == 0) continue;
    const bool lay = pick(rng_, 2) == 0;
    Bet bet{.type = lay ? BetType::kLay : BetType::kBuy, .number = n};
    if (!lay) {
      // In whole dollars of the true odds, in fives at the fixed level.
      const Cents unit = whole_dollar_unit(true_odds_of(n));
      const Cents step = level_ == StakeLevel::kFixedUnit ? std::lcm(unit, in_cents(5)) : unit;
      bet.stake = stake_of(rng_, level_, step, rules_.buy_minimum, in_cents(200));
    } else {
      // Laid in units that win whole dollars, what it wins at least the buy
      // minimum, in fives of the win at the fixed level.
      const Pay pay = lay_odds_of(n);
      const Cents lay_unit = whole_dollar_unit(pay);  // staked per unit
      const Cents win_unit = in_cents(pay.num / std::gcd(pay.num, pay.den));
      const Cents units_step =
          level_ == StakeLevel::kFixedUnit ? in_cents(5) / std::gcd(win_unit, in_cents(5)) : 1;
      const Cents least_units = (rules_.buy_minimum + win_unit - 1) / win_unit;
      const Cents first = (least_units + units_step - 1) / units_step * units_step;
      const int span = level_ == StakeLevel::kFixedUnit
                           ? 5
                           : std::max(1, static_cast<int>(in_cents(200) / lay_unit - first));
      bet.stake = lay_unit * (first + units_step * pick(rng_, span));
    }
    bet.commission_paid = commission_up_front(rules_, bet.type, bet.number, bet.stake);
    add(bet);
  }
}

// One of the bets only today's tables deal, for the mixed layouts.
void TodayDealer::one_of_today() {
  switch (pick(rng_, 4)) {
    case 0:
      if (rules_.buy_lay) buy_lay(1);
      break;
    case 1:
      if (rules_.horn_bets) horn(1);
      break;
    case 2:
      if (rules_.horn_bets) {
        const BetType type = pick(rng_, 2) == 0 ? BetType::kCe : BetType::kWorld;
        Bet bet{.type = type};
        bet.stake = stake_of(rng_, level_, bet_unit(rules_, bet), rules_.minimum, in_cents(40));
        add(bet);
      }
      break;
    default:
      hops(1);
      break;
  }
}

Layout TodayDealer::deal(DrillKind kind) {
  layout_ = Layout{};
  used_.clear();
  layout_.point = random_point();
  const int point = layout_.point;
  switch (kind) {
    case DrillKind::kPlace:
      place(1 + pick(rng_, 3));
      break;
    case DrillKind::kOddsTaken:
      if (pick(rng_, 2) == 0) {
        with_odds(BetType::kPass, BetType::kOdds, point, true);
      } else {
        used_.push_back(point);
        for (int i = 1 + pick(rng_, 2); i > 0; --i) {
          if (const int n = free_number(false)) with_odds(BetType::kCome, BetType::kOdds, n, true);
        }
      }
      break;
    case DrillKind::kOddsLaid:
      with_odds(BetType::kDontPass, BetType::kLaidOdds, point, true);
      used_.push_back(point);
      if (pick(rng_, 2) == 0) {
        if (const int n = free_number(false)) {
          with_odds(BetType::kDontCome, BetType::kLaidOdds, n, true);
        }
      }
      break;
    case DrillKind::kPropositions:
      centre(1 + pick(rng_, 3),
             {BetType::kField, BetType::kAnySeven, BetType::kAnyCraps, BetType::kTwo,
              BetType::kTwelve, BetType::kThree, BetType::kEleven});
      break;
    case DrillKind::kHardways:
      centre(1 + pick(rng_, 3), {BetType::kHardway});
      break;
    case DrillKind::kHorn:
      horn(1 + pick(rng_, 2));
      break;
    case DrillKind::kCeWorld:
      for (BetType type : {BetType::kCe, BetType::kWorld}) {
        if (layout_.today.empty() || pick(rng_, 2) == 0) {
          Bet bet{.type = type};
          bet.stake = stake_of(rng_, level_, bet_unit(rules_, bet), rules_.minimum, in_cents(40));
          add(bet);
        }
      }
      break;
    case DrillKind::kHops:
      hops(1 + pick(rng_, 3));
      break;
    case DrillKind::kBuyLay:
      buy_lay(1 + pick(rng_, 3));
      break;
    case DrillKind::kMixed:
    case DrillKind::kWhatRollDoes:
    case DrillKind::kChange:
      with_odds(BetType::kPass, BetType::kOdds, point, false);
      used_.push_back(point);
      place(1 + pick(rng_, 2));
      centre(1, {BetType::kHardway});
      centre(1 + pick(rng_, 2),
             {BetType::kField, BetType::kAnySeven, BetType::kAnyCraps, BetType::kTwo,
              BetType::kTwelve, BetType::kThree, BetType::kEleven});
      one_of_today();
      if (kind == DrillKind::kWhatRollDoes && pick(rng_, 2) == 0) {
        if (const int n = free_number(false)) with_odds(BetType::kCome, BetType::kOdds, n, false);
      }
      break;
  }
  return layout_;
}

}  // namespace

namespace drill_working {

std::optional<DrillQuestion> deal_today_drill(DrillKind kind, StakeLevel level,
                                              const RuleSet& rules, RandomSource& rng,
                                              std::optional<int> attempts) {
  TodayDealer dealer(rules, level, rng);
  const auto count = [&](const Layout& layout) {
    DiceCount c;
    if (!takes_layout(rules, layout)) return c;
    for (const Settled& s : settle_layout(rules, layout)) {
      if (s.outcome.fate == Fate::kWon) ++c.paid;
      if (s.outcome.fate == Fate::kReturned) c.returns = true;
    }
    return c;
  };
  for (int attempt = 0; !attempts || attempt < *attempts; ++attempt) {
    Layout layout;
    if (kind == DrillKind::kChange && pick(rng, 2) == 0) {
      layout.point = points_of(rules).front();
      layout.stack = deal_stack(rng, level);
    } else {
      layout = dealer.deal(kind);
      if (!choose_dice(kind, layout, rng, count)) continue;
    }
    DrillQuestion question{
        .kind = kind, .layout = layout, .items = settle_drill(kind, rules, layout)};
    if (!question.items.empty()) return question;
  }
  return std::nullopt;
}

bool deals_today(DrillKind kind, const RuleSet& rules) {
  // A few hundred layouts find a question for every table that can ask
  // one; a table file whose limits refuse every stake of the kind (a buy
  // minimum above the maximum) finds none.
  constexpr int kTries = 300;
  for (StakeLevel level : {StakeLevel::kFixedUnit, StakeLevel::kMixedAmounts}) {
    StandardRandom probe;
    probe.seed_random(1);
    if (!deal_today_drill(kind, level, rules, probe, kTries)) return false;
  }
  return true;
}

}  // namespace drill_working

}  // namespace stickworth

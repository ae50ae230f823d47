#include "school/drill.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>
#include <span>

#include "school/drill_working.h"
#include "table/bet_acceptance.h"
#include "table/bet_name.h"
#include "table/house_rules.h"
#include "table/initial_table.h"
#include "table/roll_events.h"
#include "table/settle_roll.h"
#include "table/table_state.h"

namespace stickworth {

const std::array<DrillKindName, kDrillKinds> kDrillKindNames = {{
    {DrillKind::kPlace, "place", "Place bets"},
    {DrillKind::kOddsTaken, "odds-taken", "Odds taken"},
    {DrillKind::kOddsLaid, "odds-laid", "Odds laid"},
    {DrillKind::kPropositions, "props", "Field and one-roll bets"},
    {DrillKind::kHardways, "hardways", "Hardways"},
    {DrillKind::kHorn, "horn", "The horn and horn high"},
    {DrillKind::kCeWorld, "ce-world", "C&E and the world"},
    {DrillKind::kHops, "hops", "Hop bets"},
    {DrillKind::kBuyLay, "buy-lay", "Buy and lay"},
    {DrillKind::kMixed, "mixed", "Mixed layouts"},
    {DrillKind::kWhatRollDoes, "roll", "What does this roll do"},
    {DrillKind::kChange, "change", "Making change"},
}};

std::string_view drill_key(DrillKind kind) {
  return kDrillKindNames[static_cast<std::size_t>(kind)].key;
}
std::string_view drill_title(DrillKind kind) {
  return kDrillKindNames[static_cast<std::size_t>(kind)].title;
}
std::optional<DrillKind> drill_from_key(std::string_view key) {
  for (const DrillKindName& name : kDrillKindNames) {
    if (name.key == key) return name.kind;
  }
  return std::nullopt;
}

bool is_classic(const RuleSet& rules) { return rules == classic_rules(); }

namespace {

// Whether the rule set has the bets of the kind at all.
bool has_bets_of(DrillKind kind, const RuleSet& rules) {
  const auto any_point = [&](auto&& has) {
    for (int n : points_of(rules)) {
      if (has(n)) return true;
    }
    return false;
  };
  switch (kind) {
    case DrillKind::kPlace:
      return any_point([&](int n) { return rules.place[n].paid(); });
    case DrillKind::kOddsTaken:
      return any_point([&](int n) { return rules.odds_multiple[n] > 0; });
    case DrillKind::kOddsLaid:
      return rules.dont_bets && any_point([&](int n) { return rules.odds_multiple[n] > 0; });
    case DrillKind::kPropositions:
      return dealt(rules, Bet{.type = BetType::kField}) || rules.any_seven.paid() ||
             rules.any_craps.paid();
    case DrillKind::kHardways:
      return std::any_of(rules.hardway.begin(), rules.hardway.end(),
                         [](Pay pay) { return pay.paid(); });
    case DrillKind::kHorn:
    case DrillKind::kCeWorld:
      return rules.horn_bets;
    case DrillKind::kHops:
      return rules.hop_easy.paid() || rules.hop_hard.paid();
    case DrillKind::kBuyLay:
      return rules.buy_lay;
    case DrillKind::kMixed:
    case DrillKind::kWhatRollDoes:
    case DrillKind::kChange:
      return true;
  }
  return false;
}

}  // namespace

bool drill_dealt(DrillKind kind, const RuleSet& rules) {
  if (!has_bets_of(kind, rules)) return false;
  // The classic table deals its own layouts; today's must find a layout
  // the table's limits take.
  return is_classic(rules) || drill_working::deals_today(kind, rules);
}

std::vector<DrillKind> drills_dealt(const RuleSet& rules) {
  std::vector<DrillKind> kinds;
  for (const DrillKindName& name : kDrillKindNames) {
    if (drill_dealt(name.kind, rules)) kinds.push_back(name.kind);
  }
  return kinds;
}

namespace drill_working {

namespace {
constexpr const char* kCountWords[] = {
    "no",       "one",     "two",     "three",     "four",     "five",     "six",
    "seven",    "eight",   "nine",    "ten",       "eleven",   "twelve",   "thirteen",
    "fourteen", "fifteen", "sixteen", "seventeen", "eighteen", "nineteen", "twenty"};

std::string count_text(Cents n) { return n >= 0 && n <= 20 ? kCountWords[n] : std::to_string(n); }
}  // namespace

Price price_of_win(Cents win, Cents stake) {
  const Cents common = std::gcd(win, stake);
  return common > 0 ? Price{win / common, stake / common} : Price{0, 1};
}

std::string price_text(Price price) {
  if (price.win == price.stake) return "even money";
  return std::to_string(price.win) + " to " + std::to_string(price.stake);
}

std::string bet_prompt(std::string_view name, Cents stake) {
  return std::string(name) + ", $" + dollars_text(stake);
}

std::string units_working(std::string_view prompt, Price price, Cents stake, Cents winnings) {
  std::string how;
  const Cents unit = price.stake * kCentsPerDollar;
  if (price.stake > 1 && price.win != price.stake && stake % unit == 0) {
    const Cents units = stake / unit;
    how = count_text(units) + (units == 1 ? " unit" : " units") + " of $" +
          std::to_string(price.stake) + " at " + price_text(price);
  } else {
    how = price_text(price);
  }
  return std::string(prompt) + ": " + how + ", $" + dollars_text(winnings);
}

std::vector<DrillItem> chip_items(std::string_view prompt, std::string_view head, Cents amount) {
  // The fewest chips: as many of each as fit, largest first, since every
  // chip of the set is a whole number of each smaller one.
  std::string chips;
  std::vector<std::pair<int, Cents>> counts;
  Cents left = amount;
  for (int chip : kChipDollars) {
    const Cents value = in_cents(chip);
    if (value > amount) continue;
    counts.emplace_back(chip, left / value);
    left %= value;
  }
  for (const auto& [chip, count] : counts) {
    if (count == 0) continue;
    chips += (chips.empty() ? "" : ", ") + std::to_string(count) + " of $" + std::to_string(chip);
  }
  const std::string working = std::string(head) + ": " + chips;
  std::vector<DrillItem> items;
  for (const auto& [chip, count] : counts) {
    items.push_back({.prompt = std::string(prompt),
                     .expected = std::to_string(count),
                     .working = working,
                     .answer = AnswerKind::kCount,
                     .asks = "$" + std::to_string(chip) + " chips"});
  }
  return items;
}

DrillItem whole_payout_item(const std::string& parts, Cents whole) {
  return {.prompt = "The whole payout",
          .expected = dollars_text(whole),
          .working = "The whole payout: " + parts + ", $" + dollars_text(whole)};
}

std::vector<DrillItem> change_items(const Layout& layout, Cents payout) {
  Cents stack = 0;
  for (std::size_t i = 0; i < kChipDollars.size(); ++i) {
    stack += in_cents(kChipDollars[i]) * layout.stack[i];
  }
  if (stack > 0) {
    return chip_items("Colour up " + stack_text(layout.stack), "The stack, $" + dollars_text(stack),
                      stack);
  }
  if (payout <= 0 || payout % kCentsPerDollar != 0) return {};
  const std::string prompt = "Pay $" + dollars_text(payout);
  return chip_items(prompt, prompt, payout);
}

int pick(RandomSource& rng, int n) {
  return std::min(n - 1, static_cast<int>(rng.random_unit() * static_cast<float>(n)));
}

std::array<int, 5> deal_stack(RandomSource& rng, StakeLevel level) {
  // $500, $100, $25, $5, $1: what a player has won in small chips.
  std::array<int, 5> stack{};
  const bool big = level == StakeLevel::kMixedAmounts;
  stack[2] = pick(rng, big ? 16 : 5);
  stack[3] = 2 + pick(rng, big ? 40 : 15);
  stack[4] = pick(rng, big ? 25 : 10);
  return stack;
}

}  // namespace drill_working

std::string stack_text(const std::array<int, 5>& stack) {
  std::vector<std::string> parts;
  for (std::size_t i = 0; i < kChipDollars.size(); ++i) {
    if (stack[i] > 0) {
      parts.push_back(std::to_string(stack[i]) + " of $" + std::to_string(kChipDollars[i]));
    }
  }
  std::string text;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    text += (i == 0 ? "" : i + 1 == parts.size() ? " and " : ", ") + parts[i];
  }
  return text;
}

namespace {

using drill_working::pick;

// Dice that show the faces asked for: the roll step draws the first die,
// then the second, and nothing else.
class ChosenDice final : public RandomSource {
 public:
  ChosenDice(int first, int second) : faces_{first, second} {}
  void seed_random(int) override {}
  // The middle of the face's sixth of [0, 1).
  float random_unit() override {
    const int face = faces_[next_++ % 2];
    return (static_cast<float>(face) - 0.5f) / 6.0f;
  }

 private:
  int faces_[2];
  int next_ = 0;
};

// The odds_state slot of an odds spot; -1 for a flat bet.
int odds_slot(BetSpot spot, int box) {
  switch (spot) {
    case BetSpot::kPassLineOdds:
      return 0;
    case BetSpot::kDontPassOdds:
      return 1;
    case BetSpot::kComeOddsOnBox:
      return 2 + box;
    case BetSpot::kDontComeOddsOnBox:
      return 8 + box;
    default:
      return -1;
  }
}

// Whether the event tells of this bet; the dice and the net result name
// no bet, whatever their spot field holds.
bool same_bet(const RollEvent& event, const DealtBet& bet) {
  const bool of_a_bet =
      event.kind == RollEventKind::kBetPaid || event.kind == RollEventKind::kBetReturned ||
      event.kind == RollEventKind::kBetLost || event.kind == RollEventKind::kBetMoved;
  return of_a_bet && event.spot == bet.spot && event.box == bet.box;
}

// Puts the layout on a fresh table with a point on, each bet as the table
// would take it; false when the table would refuse one.
bool put_layout(TableState& s, const Layout& layout, bool check) {
  StandardRandom unused;
  set_initial_state(s, unused);
  s.bankroll = s.starting_bankroll = 100000;
  s.coming_out = false;
  s.point = layout.point;
  for (const DealtBet& bet : layout.bets) {
    float* field = bet_on_spot(s, bet.spot, bet.box);
    const int slot = odds_slot(bet.spot, bet.box);
    if (check) {
      Refusal refusal = Refusal::kNone;
      if (slot >= 0) {
        const bool sized = odds_offered(s, slot) && bet.odds_multiple >= 1 &&
                           bet.odds_multiple <= kHouseRules.most_odds_multiple &&
                           size_odds(s, slot, bet.odds_multiple) == bet.stake;
        if (!sized || *field != 0) return false;
      } else {
        refusal = table_limits_refusal(*field, bet.stake);
        if (bet.spot == BetSpot::kPlaceOnBox && refusal == Refusal::kNone) {
          refusal = place_units_refusal(kBoxNumbers[static_cast<std::size_t>(bet.box)], bet.stake);
        }
      }
      if (refusal != Refusal::kNone || bet.stake <= 0) return false;
    }
    if (slot >= 0) {
      s.odds_state[static_cast<std::size_t>(slot)] = static_cast<OddsTaken>(bet.odds_multiple);
    }
    *field += bet.stake;
    s.bankroll -= bet.stake;
    s.bets_on_table += bet.stake;
  }
  return true;
}

// The layout's roll through the table's roll step; false when the table
// would not take the layout.
bool roll_layout(const Layout& layout, RollEvents& events, bool check = true) {
  TableState s;
  if (!put_layout(s, layout, check)) return false;
  ChosenDice dice(layout.first_die, layout.second_die);
  roll_step(s, dice, events);
  return true;
}

const RollEvent* fate_event(const RollEvents& events, const DealtBet& bet) {
  for (const RollEvent& event : events) {
    if (same_bet(event, bet) && event.kind != RollEventKind::kBetMoved) return &event;
  }
  return nullptr;
}

// The price the table pays on the bet with these dice, found the way the
// answer is: the bet alone, at a stake every price divides, through the roll
// step. "7 to 6", "even money".
drill_working::Price price_of(const DealtBet& bet, const Layout& layout) {
  constexpr int kProbe = 60;
  Layout alone{.bets = {},
               .point = layout.point,
               .first_die = layout.first_die,
               .second_die = layout.second_die,
               .today = {},
               .stack = {}};
  // Odds stand behind their flat bet, which is put down with them.
  const BetSpot flat = bet.spot == BetSpot::kPassLineOdds        ? BetSpot::kPassLine
                       : bet.spot == BetSpot::kDontPassOdds      ? BetSpot::kDontPass
                       : bet.spot == BetSpot::kComeOddsOnBox     ? BetSpot::kComeOnBox
                       : bet.spot == BetSpot::kDontComeOddsOnBox ? BetSpot::kDontComeOnBox
                                                                 : bet.spot;
  if (flat != bet.spot) alone.bets.push_back({.spot = flat, .box = bet.box, .stake = kProbe});
  alone.bets.push_back(
      {.spot = bet.spot, .box = bet.box, .stake = kProbe, .odds_multiple = bet.odds_multiple});
  RollEvents events;
  roll_layout(alone, events, false);
  const RollEvent* event = fate_event(events, alone.bets.back());
  const int win = event ? static_cast<int>(std::lround(event->returned - event->amount)) : 0;
  return drill_working::price_of_win(win, kProbe);
}

Cents cents_of(float dollars) { return std::llround(static_cast<double>(dollars) * 100.0); }

std::string bet_prompt(const DealtBet& bet) {
  return drill_working::bet_prompt(dealt_bet_name(bet), cents_of(bet.stake));
}

// "Place 6, $30: five units of $6 at 7 to 6, $35".
std::string paid_working(const DealtBet& bet, const Layout& layout, float winnings) {
  return drill_working::units_working(bet_prompt(bet), price_of(bet, layout), cents_of(bet.stake),
                                      cents_of(winnings));
}

// What the player types for each fate, and how the working says it.
struct FateText {
  const char* letter;
  const char* words;
};
constexpr FateText kFateTexts[] = {{"w", "wins"}, {"l", "loses"}, {"s", "stays"}};

const FateText& fate_text(BetFate fate) { return kFateTexts[static_cast<std::size_t>(fate)]; }

const DealtBet* dealt_for(const Layout& layout, const RollEvent& event) {
  for (const DealtBet& bet : layout.bets) {
    if (same_bet(event, bet)) return &bet;
  }
  return nullptr;
}

}  // namespace

std::string dollars_text(float amount) {
  const double cents = std::round(static_cast<double>(amount) * 100.0);
  char text[32];
  if (std::fmod(cents, 100.0) == 0) {
    std::snprintf(text, sizeof text, "%.0f", cents / 100.0);
  } else {
    std::snprintf(text, sizeof text, "%.2f", cents / 100.0);
  }
  return text;
}

std::string dollars_text(Cents amount) {
  const Cents whole = amount / kCentsPerDollar;
  const Cents cents = amount % kCentsPerDollar;
  char text[32];
  if (cents == 0) {
    std::snprintf(text, sizeof text, "%lld", static_cast<long long>(whole));
  } else {
    std::snprintf(text, sizeof text, "%lld.%02lld", static_cast<long long>(whole),
                  static_cast<long long>(cents < 0 ? -cents : cents));
  }
  return text;
}

std::string dealt_bet_name(const DealtBet& bet) { return bet_name(bet.spot, bet.box); }

std::vector<DrillItem> settle_drill(DrillKind kind, const Layout& layout) {
  if (kind == DrillKind::kChange && layout.stack != std::array<int, 5>{}) {
    return drill_working::change_items(layout, 0);
  }
  RollEvents events;
  if (!roll_layout(layout, events)) return {};
  std::vector<DrillItem> items;
  if (kind == DrillKind::kWhatRollDoes) {
    // The layout as the dealer reads it, bet by bet.
    for (const DealtBet& bet : layout.bets) {
      const RollEvent* event = fate_event(events, bet);
      const BetFate fate = !event                                   ? BetFate::kStays
                           : event->kind == RollEventKind::kBetPaid ? BetFate::kWins
                           : event->kind == RollEventKind::kBetLost ? BetFate::kLoses
                                                                    : BetFate::kStays;
      items.push_back({.prompt = bet_prompt(bet),
                       .expected = fate_text(fate).letter,
                       .working = bet_prompt(bet) + ": " + fate_text(fate).words});
    }
    return items;
  }
  // The winners in the order the table pays them.
  float whole = 0;
  std::string parts;
  for (const RollEvent& event : events) {
    if (event.kind != RollEventKind::kBetPaid) continue;
    const DealtBet* bet = dealt_for(layout, event);
    if (!bet) continue;
    const float winnings = event.returned - event.amount;
    whole += winnings;
    if (kind == DrillKind::kMixed) {
      parts += (parts.empty() ? "" : ", ") + dealt_bet_name(*bet) + " $" + dollars_text(winnings);
    } else {
      items.push_back({.prompt = bet_prompt(*bet),
                       .expected = dollars_text(winnings),
                       .working = paid_working(*bet, layout, winnings)});
    }
  }
  if (kind == DrillKind::kChange) return drill_working::change_items(layout, cents_of(whole));
  if (kind == DrillKind::kMixed && !parts.empty()) {
    items.push_back(drill_working::whole_payout_item(parts, cents_of(whole)));
  }
  return items;
}

namespace {

// A stake of whole units of unit: a few at the fixed level, up to about
// most dollars at the mixed one.
float stake_in(RandomSource& rng, StakeLevel level, int unit, int most) {
  const int units =
      level == StakeLevel::kFixedUnit ? 1 + pick(rng, 5) : 1 + pick(rng, std::max(1, most / unit));
  return static_cast<float>(unit * units);
}

int random_box(RandomSource& rng) { return pick(rng, 6); }

// Up to count distinct boxes, none of them the one given.
std::vector<int> distinct_boxes(RandomSource& rng, int count, int not_this = -1) {
  std::vector<int> boxes;
  for (int tries = 0; tries < 40 && static_cast<int>(boxes.size()) < count; ++tries) {
    const int box = random_box(rng);
    if (box != not_this && std::find(boxes.begin(), boxes.end(), box) == boxes.end()) {
      boxes.push_back(box);
    }
  }
  return boxes;
}

// A flat line or come bet and, most often, odds behind it at a multiple the
// house allows, sized as the table sizes them.
void deal_with_odds(Layout& layout, RandomSource& rng, StakeLevel level, BetSpot flat, BetSpot odds,
                    int box, bool always_odds) {
  const float stake = stake_in(rng, level, 5, 100);
  layout.bets.push_back({.spot = flat, .box = box, .stake = stake});
  if (!always_odds && pick(rng, 4) == 0) return;
  TableState s;
  put_layout(s, layout, false);
  const int slot = odds_slot(odds, box);
  const int multiple = 1 + pick(rng, kHouseRules.most_odds_multiple);
  const float sized = size_odds(s, slot, multiple);
  if (sized > 0) {
    layout.bets.push_back({.spot = odds, .box = box, .stake = sized, .odds_multiple = multiple});
  }
}

void deal_place(Layout& layout, RandomSource& rng, StakeLevel level, int count) {
  for (int box : distinct_boxes(rng, count)) {
    const int unit = place_unit(kBoxNumbers[static_cast<std::size_t>(box)]);
    layout.bets.push_back(
        {.spot = BetSpot::kPlaceOnBox, .box = box, .stake = stake_in(rng, level, unit, 180)});
  }
}

constexpr BetSpot kPropositionSpots[7] = {BetSpot::kField, BetSpot::kAnySeven, BetSpot::kAnyCraps,
                                          BetSpot::kTwo,   BetSpot::kTwelve,   BetSpot::kThree,
                                          BetSpot::kEleven};

// Up to count bets of the spots given, each spot once: units of $5 at the
// fixed level, any whole dollars from the table minimum to $50 at the mixed.
void deal_centre_bets(Layout& layout, RandomSource& rng, StakeLevel level, int count,
                      std::span<const BetSpot> spots) {
  for (int n = 0; n < count; ++n) {
    const BetSpot spot = spots[static_cast<std::size_t>(pick(rng, static_cast<int>(spots.size())))];
    const bool taken = std::any_of(layout.bets.begin(), layout.bets.end(),
                                   [&](const DealtBet& bet) { return bet.spot == spot; });
    if (taken) continue;
    const float stake = level == StakeLevel::kFixedUnit ? stake_in(rng, level, 5, 25)
                                                        : static_cast<float>(2 + pick(rng, 49));
    layout.bets.push_back({.spot = spot, .stake = stake});
  }
}

Layout deal_layout(DrillKind kind, StakeLevel level, RandomSource& rng) {
  Layout layout;
  const int point_box = random_box(rng);
  layout.point = kBoxNumbers[static_cast<std::size_t>(point_box)];
  switch (kind) {
    case DrillKind::kPlace:
      deal_place(layout, rng, level, 1 + pick(rng, 3));
      break;
    case DrillKind::kOddsTaken:
      if (pick(rng, 2) == 0) {
        deal_with_odds(layout, rng, level, BetSpot::kPassLine, BetSpot::kPassLineOdds, 0, true);
      } else {
        for (int box : distinct_boxes(rng, 1 + pick(rng, 2), point_box)) {
          deal_with_odds(layout, rng, level, BetSpot::kComeOnBox, BetSpot::kComeOddsOnBox, box,
                         true);
        }
      }
      break;
    case DrillKind::kOddsLaid:
      deal_with_odds(layout, rng, level, BetSpot::kDontPass, BetSpot::kDontPassOdds, 0, true);
      for (int box : distinct_boxes(rng, pick(rng, 2), point_box)) {
        deal_with_odds(layout, rng, level, BetSpot::kDontComeOnBox, BetSpot::kDontComeOddsOnBox,
                       box, true);
      }
      break;
    case DrillKind::kPropositions:
      deal_centre_bets(layout, rng, level, 1 + pick(rng, 3), kPropositionSpots);
      break;
    case DrillKind::kHardways:
      deal_centre_bets(layout, rng, level, 1 + pick(rng, 3), kHardwaySpots);
      break;
    case DrillKind::kHorn:
    case DrillKind::kCeWorld:
    case DrillKind::kHops:
    case DrillKind::kBuyLay:
      break;  // not dealt at the classic table
    case DrillKind::kMixed:
    case DrillKind::kWhatRollDoes:
    case DrillKind::kChange:
      deal_with_odds(layout, rng, level, BetSpot::kPassLine, BetSpot::kPassLineOdds, 0, false);
      deal_place(layout, rng, level, 1 + pick(rng, 2));
      deal_centre_bets(layout, rng, level, 1, kHardwaySpots);
      deal_centre_bets(layout, rng, level, 1 + pick(rng, 2), kPropositionSpots);
      if (kind == DrillKind::kWhatRollDoes && pick(rng, 2) == 0) {
        for (int box : distinct_boxes(rng, 1, point_box)) {
          deal_with_odds(layout, rng, level, BetSpot::kComeOnBox, BetSpot::kComeOddsOnBox, box,
                         false);
        }
      }
      break;
  }
  // A place bet on the point is a bet players rarely make; the drills leave
  // it out so a box holds one figure.
  std::erase_if(layout.bets, [&](const DealtBet& bet) {
    return bet.spot == BetSpot::kPlaceOnBox && bet.box == point_box && kind != DrillKind::kPlace;
  });
  return layout;
}

// How many of the layout's bets these dice pay, and whether they give a
// bet back (a roll the drills do not ask about).
drill_working::DiceCount count_paid(const Layout& layout) {
  RollEvents events;
  drill_working::DiceCount count;
  if (!roll_layout(layout, events)) return count;
  for (const RollEvent& event : events) {
    if (!dealt_for(layout, event)) continue;
    if (event.kind == RollEventKind::kBetPaid) ++count.paid;
    if (event.kind == RollEventKind::kBetReturned) count.returns = true;
  }
  return count;
}

}  // namespace

DrillQuestion deal_drill(DrillKind kind, StakeLevel level, RandomSource& rng) {
  // A kind the classic table does not deal would find no layout.
  if (!drill_dealt(kind, classic_rules())) kind = DrillKind::kMixed;
  for (;;) {
    Layout layout;
    if (kind == DrillKind::kChange && pick(rng, 2) == 0) {
      // Half the change drill is a stack brought to be coloured up.
      layout.point = kBoxNumbers[static_cast<std::size_t>(random_box(rng))];
      layout.stack = drill_working::deal_stack(rng, level);
    } else {
      layout = deal_layout(kind, level, rng);
      if (!drill_working::choose_dice(kind, layout, rng, count_paid)) continue;
    }
    DrillQuestion question{.kind = kind, .layout = layout, .items = settle_drill(kind, layout)};
    if (!question.items.empty()) return question;
  }
}

DrillQuestion deal_drill(DrillKind kind, StakeLevel level, const RuleSet& rules,
                         RandomSource& rng) {
  // A kind the table does not deal is refused before a session begins; a
  // caller that asks anyway gets a mixed layout rather than no question.
  if (!drill_dealt(kind, rules)) kind = DrillKind::kMixed;
  return is_classic(rules) ? deal_drill(kind, level, rng)
                           : *drill_working::deal_today_drill(kind, level, rules, rng);
}

}  // namespace stickworth

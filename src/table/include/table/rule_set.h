// The rules of one table as a value: its limits and units, the odds it lets
// a player take, every pay table, the commission on buy and lay bets, what
// works on the come-out and what becomes of a paid bet. A visit or a run is
// dealt under one rule set; the built-in sets are named (classic, the table
// this game has always dealt, and today's vegas, crapless and high-odds), and
// a table file of the player's own starts from one of them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stickworth {

// Money in whole cents, so every payout and commission is exact.
using Cents = std::int64_t;
constexpr Cents kCentsPerDollar = 100;
constexpr Cents in_cents(std::int64_t whole) { return whole * kCentsPerDollar; }

// A pay as the layout writes it: "9 to 5" gives the stake back with 9/5 of
// it won, "31 for 1" gives back 31 for each 1 staked, the stake among them.
// A pay of 0 is not paid: the bet loses there, or is not dealt at all.
struct Pay {
  int num = 0;
  int den = 1;
  bool for_one = false;
  constexpr bool paid() const { return num > 0; }
  // Every pay that is not paid is the same pay.
  friend constexpr bool operator==(const Pay& a, const Pay& b) {
    if (!a.paid() || !b.paid()) return a.paid() == b.paid();
    return a.num == b.num && a.den == b.den && a.for_one == b.for_one;
  }
};
constexpr Pay to(int num, int den = 1) { return {num, den, false}; }
constexpr Pay for_one(int num, int den = 1) { return {num, den, true}; }

// What a pay gives back for a stake, the stake included. A share of a cent
// stays with the house; the units the table asks for keep it from arising.
Cents returned_for(Pay pay, Cents stake);
// The same as a factor of the stake, for the exact edges.
double return_factor(Pay pay);
// "9 to 5", "31 for 1", "-" when not paid.
std::string pay_text(Pay pay);

// How the commission on a buy or a lay bet is charged and rounded.
enum class Charged : std::uint8_t { kOnWin, kUpFront };
// Whole dollars, down, to the nearest (a half up) or up; or to the cent.
enum class Rounding : std::uint8_t { kDown, kNearest, kUp, kCents };
struct Commission {
  // In hundredths of a percent: 500 is 5%. A buy pays it on the bet, a lay on
  // what the lay would win.
  int basis_points = 500;
  Charged charged = Charged::kOnWin;
  Rounding rounding = Rounding::kDown;
  // Never less than this once anything is due (cents).
  Cents minimum = in_cents(1);
  friend constexpr bool operator==(const Commission&, const Commission&) = default;
};

// What place bets do on the come-out roll: not taken then (the classic
// table), taken but off, or working.
enum class ComeOutPlace : std::uint8_t { kRefused, kOff, kWorking };

// Indexed by a dice total 0-12 where a table is.
template <typename T>
using ByTotal = std::array<T, 13>;

struct RuleSet {
  // Limits: a bet's smallest total after a wager, its largest (the odds are
  // outside them), and the smallest buy or lay.
  Cents minimum = 0;
  Cents maximum = 0;
  Cents buy_minimum = 0;
  // The whole dollars a place wager comes in, by number (5 on 4, 6 on 6).
  ByTotal<int> place_unit{};
  // The odds a player may take or lay behind a flat bet, in multiples of it,
  // by point number.
  ByTotal<int> odds_multiple{};
  // What the field pays on each total; a total not paid loses.
  ByTotal<Pay> field{};
  Pay any_seven, any_craps, two, three, eleven, twelve;
  // By number: 4, 6, 8, 10.
  ByTotal<Pay> hardway{};
  Pay big_six_eight;
  // By point number.
  ByTotal<Pay> place{};
  // Buy and lay bets, at true odds less the commission.
  bool buy_lay = false;
  Commission commission;
  // Put bets: a line bet put straight onto a number, odds allowed.
  bool put_bets = false;
  // The horn, horn high, C&E and world, paid unit by unit at the pays of
  // two, three, eleven, twelve, any craps and any seven.
  bool horn_bets = false;
  // Hop bets: one roll on one combination of the dice.
  Pay hop_easy, hop_hard;
  // The fire bet, by the number of different points the shooter makes.
  std::array<Pay, 11> fire{};
  // All, tall and small: every number of the bet rolled before a 7.
  Pay all, tall, small;
  // What works on the come-out.
  ComeOutPlace place_on_come_out = ComeOutPlace::kRefused;
  bool buy_lay_work_on_come_out = false;
  bool come_odds_work_on_come_out = false;
  // A winning hardway, big 6/8, place, buy or lay bet is paid and taken down.
  bool paid_bets_come_down = true;
  // 2, 3, 11 and 12 are points: the pass line wins on a come-out 7 only.
  bool crapless = false;
  // The don't side: don't pass, don't come and laying odds.
  bool dont_bets = true;
  friend constexpr bool operator==(const RuleSet&, const RuleSet&) = default;
};

// The rule set and the name a run or a report knows it by.
struct NamedRuleSet {
  std::string name;
  RuleSet rules;
};

// The point numbers of a table: 4-10 without 7, and 2, 3, 11, 12 too on a
// crapless table.
bool is_point(const RuleSet& rules, int total);
std::vector<int> points_of(const RuleSet& rules);
// The ways two dice make a total, of 36.
constexpr int ways(int total) {
  return total < 2 || total > 12 ? 0 : 6 - (total > 7 ? total - 7 : 7 - total);
}
// The true odds against a point number: 6 ways of a 7 to its ways.
constexpr Pay true_odds_of(int number) { return to(6, ways(number)); }
constexpr Pay lay_odds_of(int number) { return to(ways(number), 6); }

// The commission due on what it is worked out on (cents), rounded by the rule.
Cents commission_on(const Commission& commission, Cents basis);

// "$5", "$1.25".
std::string money_text(Cents cents);

// The classic table: double odds, the field doubled on 2 and 12, no place
// bets on the come-out, paid bets taken down.
constexpr RuleSet classic_rule_set() {
  RuleSet r;
  r.minimum = in_cents(2);
  r.maximum = in_cents(500);
  r.buy_minimum = in_cents(20);
  for (int n : {4, 5, 6, 8, 9, 10}) {
    r.place_unit[n] = n == 6 || n == 8 ? 6 : 5;
    r.odds_multiple[n] = 2;
  }
  for (int total : {3, 4, 9, 10, 11}) r.field[total] = to(1);
  r.field[2] = to(2);
  r.field[12] = to(2);
  r.any_seven = to(4);
  r.any_craps = to(7);
  r.two = to(30);
  r.three = to(15);
  r.eleven = to(15);
  r.twelve = to(30);
  r.hardway[4] = r.hardway[10] = to(7);
  r.hardway[6] = r.hardway[8] = to(9);
  r.big_six_eight = to(1);
  r.place[4] = r.place[10] = to(9, 5);
  r.place[5] = r.place[9] = to(7, 5);
  r.place[6] = r.place[8] = to(7, 6);
  return r;
}

inline constexpr RuleSet kClassicRules = classic_rule_set();

// The built-in sets, classic first.
const std::vector<NamedRuleSet>& built_in_rule_sets();
const RuleSet* built_in_rule_set(std::string_view name);
const RuleSet& classic_rules();
const NamedRuleSet& classic_table();

// The rule set in words, one rule a line, as --table=help lists it.
std::string describe_rules(const RuleSet& rules);
// Every built-in set with its rules, for --table=help.
std::string rule_sets_help();

}  // namespace stickworth

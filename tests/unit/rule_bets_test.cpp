// The bets of today's tables stake by stake: what each pays on the rolls
// that decide it, the commission under every way of charging and rounding
// it, and what the table takes, presses, takes down and turns off.
#include <gtest/gtest.h>

#include <bit>
#include <string>
#include <vector>

#include "table/rule_acceptance.h"
#include "table/rule_bets.h"
#include "table/rule_edges.h"

namespace stickworth::testing {
namespace {

// Tests that need other rules copy this set and change the copy, so the built-in tables stay as
// they are for the tests that follow.
const RuleSet& vegas() { return *built_in_rule_set("vegas"); }

// Only when the commission is charged and how it is rounded change here. The odds and the rest of
// the commission rule stay as vegas has them, so one expected amount can serve both ways of
// charging.
RuleSet with_commission(Charged charged, Rounding rounding) {
  RuleSet rules = vegas();
  rules.commission.charged = charged;
  rules.commission.rounding = rounding;
  return rules;
}

// One stake and the commission it should bear. The case doesn't say when the commission is
// charged, because the test tries each case both ways.
struct CommissionCase {
  BetType type;
  int number;
  int stake;  // dollars
  Rounding rounding;
  Cents commission;
};

// GoogleTest finds this function through the namespace of the type, so it has to stay beside the
// struct. The rounding is printed as its number because a scoped enum has no stream output of its
// own.
void PrintTo(const CommissionCase& c, std::ostream* os) {
  *os << bet_name({.type = c.type, .number = c.number}) << " $" << c.stake << " rounded "
      << static_cast<int>(c.rounding);
}

class CommissionTest : public ::testing::TestWithParam<CommissionCase> {};

// Charged on the win, the commission comes off the payout; charged up
// front, it is paid with the bet and the win is paid whole.
TEST_P(CommissionTest, IsTakenAsItsRuleSays) {
  // The returns expected below are built from the odds helpers, but the commission comes from the
  // case as a literal. A mistake in rounding therefore can't cancel itself out.
  const CommissionCase& c = GetParam();
  const Cents stake = in_cents(c.stake);
  const Pay odds = c.type == BetType::kBuy ? true_odds_of(c.number) : lay_odds_of(c.number);
  // A buy wins on its own number, so the number is split into two dice: 9 becomes 4 and 5, and 4
  // becomes 2 and 2. A lay wins on the seven, thrown as 3 and 4.
  const int win_d1 = c.type == BetType::kBuy ? c.number / 2 : 3;
  const int win_d2 = c.type == BetType::kBuy ? c.number - c.number / 2 : 4;
  // A point is on, so the roll isn't a come-out, where a buy is off by rule.
  const Phase point{false, 8, false};
  for (const Charged charged : {Charged::kOnWin, Charged::kUpFront}) {
    const RuleSet rules = with_commission(charged, c.rounding);
    // The bet is built afresh on each pass, so nothing that settling it leaves behind reaches the
    // other way of charging.
    Bet bet{.type = c.type, .number = c.number, .stake = stake};
    const BetOutcome won = settle_bet(rules, bet, point, win_d1, win_d2);
    EXPECT_EQ(won.fate, Fate::kWon);
    if (charged == Charged::kOnWin) {
      EXPECT_EQ(won.commission, c.commission);
      // The returned amount includes the stake. A $20 buy of the 4 at 2 to 1 gives 60 dollars,
      // less 1, which is 59.
      EXPECT_EQ(won.returned, returned_for(odds, stake) - c.commission);
      // Exactly one of the two places may carry the commission. Here the up-front amount must be
      // zero, and in the other branch the outcome's own commission must be zero, or the player
      // would pay twice.
      EXPECT_EQ(commission_up_front(rules, c.type, c.number, stake), 0);
    } else {
      EXPECT_EQ(won.commission, 0);
      EXPECT_EQ(won.returned, returned_for(odds, stake));
      EXPECT_EQ(commission_up_front(rules, c.type, c.number, stake), c.commission);
    }
  }
}

constexpr Cents kOne = 100;
// The stakes sit on either side of a rounding step. On buys, $39 owes 1.95 and rounds down to 1,
// $30 owes 1.50 and goes to 2 at nearest, while $28 owes 1.40 and goes to 1. On lays the 5% is
// taken from the win: $30 against the 6 wins 25 and owes 1.25, which becomes 1, 1, 2 or 1.25 under
// the four roundings. $18 against the 8 wins 15 and owes 0.75, so the one-dollar minimum applies
// even when cents are kept.
INSTANTIATE_TEST_SUITE_P(StakeByStake, CommissionTest,
                         ::testing::Values(
                             // A buy pays 5% of the bet; the least the house takes is $1.
                             CommissionCase{BetType::kBuy, 4, 20, Rounding::kDown, kOne},
                             CommissionCase{BetType::kBuy, 4, 39, Rounding::kDown, kOne},
                             CommissionCase{BetType::kBuy, 10, 40, Rounding::kDown, 2 * kOne},
                             CommissionCase{BetType::kBuy, 10, 10, Rounding::kDown, kOne},
                             CommissionCase{BetType::kBuy, 5, 30, Rounding::kNearest, 2 * kOne},
                             CommissionCase{BetType::kBuy, 5, 28, Rounding::kNearest, kOne},
                             CommissionCase{BetType::kBuy, 6, 25, Rounding::kUp, 2 * kOne},
                             CommissionCase{BetType::kBuy, 6, 20, Rounding::kUp, kOne},
                             CommissionCase{BetType::kBuy, 9, 38, Rounding::kCents, 190},
                             CommissionCase{BetType::kBuy, 9, 10, Rounding::kCents, kOne},
                             // A lay pays 5% of what it wins.
                             CommissionCase{BetType::kLay, 4, 40, Rounding::kDown, kOne},
                             CommissionCase{BetType::kLay, 6, 30, Rounding::kDown, kOne},
                             CommissionCase{BetType::kLay, 6, 30, Rounding::kNearest, kOne},
                             CommissionCase{BetType::kLay, 6, 30, Rounding::kUp, 2 * kOne},
                             CommissionCase{BetType::kLay, 6, 30, Rounding::kCents, 125},
                             CommissionCase{BetType::kLay, 5, 45, Rounding::kDown, kOne},
                             CommissionCase{BetType::kLay, 9, 45, Rounding::kNearest, 2 * kOne},
                             CommissionCase{BetType::kLay, 10, 200, Rounding::kUp, 5 * kOne},
                             CommissionCase{BetType::kLay, 8, 18, Rounding::kCents, kOne}));

// A bet followed from a fresh come-out to the roll that decides it. The dice list needs at least
// one roll, since the fate and the return are checked only on the last.
struct RollCase {
  const char* what;
  Bet bet;
  std::vector<std::pair<int, int>> dice;  // thrown in turn; the last decides
  Fate fate;
  // All that comes back to the player, stake included and commission already taken off. A lost bet
  // returns 0.
  Cents returned;
};

void PrintTo(const RollCase& c, std::ostream* os) { *os << c.what; }

// The meaning of the two numbers depends on the bet: a hop uses them as its two dice, a horn high
// uses the first as the number that gets the extra unit, and bets without a number leave both at
// 0.
Bet bet_of(BetType type, int dollars, int number = 0, int second = 0) {
  return {.type = type, .number = number, .second = second, .stake = in_cents(dollars)};
}

class RollTest : public ::testing::TestWithParam<RollCase> {};

// Each roll but the last leaves the bet standing; the last pays exactly.
TEST_P(RollTest, PaysWhatTheLayoutSays) {
  const RollCase& c = GetParam();
  // Settling can change the bet, as when a fire bet records the points made, so the rolls work on
  // one copy that lives through the whole loop.
  Bet bet = c.bet;
  Phase phase;
  for (std::size_t i = 0; i < c.dice.size(); ++i) {
    const auto [d1, d2] = c.dice[i];
    // The bet is settled, and asked whether it works, in the phase that held when the dice were
    // thrown. If the phase moved on first, a come-out seven or a point made would be judged under
    // the wrong phase.
    const BetOutcome o =
        settle_bet(vegas(), bet, phase, d1, d2, works_by_rule(vegas(), bet, phase));
    phase = next_phase(vegas(), phase, d1 + d2);
    if (i + 1 < c.dice.size()) {
      // An assertion that ends the test is used here, because once a bet has been decided too
      // early the later rolls mean nothing.
      ASSERT_EQ(o.fate, Fate::kStays) << "roll " << i;
      continue;
    }
    EXPECT_EQ(o.fate, c.fate);
    EXPECT_EQ(o.returned, c.returned);
  }
}

// Combined bets are split into equal units and only the winning unit is paid. A $5 horn high 12
// has $2 on the 12, so 30 to 1 returns 62, while its single dollar on the 3 returns 16 at 15 to 1.
// The put on 6 wins although the table's point is 8. The buy of the 4 survives a come-out seven,
// then wins once a point is on. The $5 fire bet makes 4, 5, 6 and 8 and returns 125 at 24 to 1.
INSTANTIATE_TEST_SUITE_P(
    EveryNewBet, RollTest,
    ::testing::Values(
        RollCase{"horn on 2", bet_of(BetType::kHorn, 4), {{1, 1}}, Fate::kWon, in_cents(31)},
        RollCase{"horn on 11", bet_of(BetType::kHorn, 8), {{5, 6}}, Fate::kWon, in_cents(32)},
        RollCase{"horn on 7", bet_of(BetType::kHorn, 4), {{3, 4}}, Fate::kLost, 0},
        RollCase{"horn high 12 on 12",
                 bet_of(BetType::kHornHigh, 5, 12),
                 {{6, 6}},
                 Fate::kWon,
                 in_cents(62)},
        RollCase{"horn high 12 on 3",
                 bet_of(BetType::kHornHigh, 5, 12),
                 {{1, 2}},
                 Fate::kWon,
                 in_cents(16)},
        RollCase{"world on 7 is a push",
                 bet_of(BetType::kWorld, 5),
                 {{2, 5}},
                 Fate::kReturned,
                 in_cents(5)},
        RollCase{"world on 12", bet_of(BetType::kWorld, 10), {{6, 6}}, Fate::kWon, in_cents(62)},
        RollCase{"C&E on 3", bet_of(BetType::kCe, 2), {{1, 2}}, Fate::kWon, in_cents(8)},
        RollCase{"C&E on 11", bet_of(BetType::kCe, 2), {{6, 5}}, Fate::kWon, in_cents(16)},
        RollCase{"C&E on 4", bet_of(BetType::kCe, 2), {{2, 2}}, Fate::kLost, 0},
        RollCase{"hop 2-5 either way",
                 bet_of(BetType::kHop, 3, 2, 5),
                 {{5, 2}},
                 Fate::kWon,
                 in_cents(48)},
        RollCase{"hop 2-5 on 3-4", bet_of(BetType::kHop, 3, 2, 5), {{3, 4}}, Fate::kLost, 0},
        RollCase{
            "hard hop 3-3", bet_of(BetType::kHop, 2, 3, 3), {{3, 3}}, Fate::kWon, in_cents(62)},
        RollCase{
            "put 6 made", bet_of(BetType::kPut, 12, 6), {{4, 4}, {1, 5}}, Fate::kWon, in_cents(24)},
        RollCase{
            "buy 4 on a seven", bet_of(BetType::kBuy, 20, 4), {{3, 3}, {2, 5}}, Fate::kLost, 0},
        RollCase{"buy 4 off on the come-out",
                 bet_of(BetType::kBuy, 20, 4),
                 {{3, 4}, {3, 3}, {2, 2}},
                 Fate::kWon,
                 in_cents(59)},
        RollCase{"fire: four points then the seven-out",
                 bet_of(BetType::kFire, 5),
                 {{2, 2}, {1, 3}, {2, 3}, {1, 4}, {3, 3}, {2, 4}, {4, 4}, {5, 3}, {3, 3}, {3, 4}},
                 Fate::kWon,
                 in_cents(125)},
        RollCase{"fire: a point made twice counts once",
                 bet_of(BetType::kFire, 5),
                 {{2, 2}, {1, 3}, {2, 2}, {1, 3}, {2, 3}, {1, 4}, {3, 3}, {2, 5}},
                 Fate::kLost,
                 0},
        RollCase{"small: 2 to 6 before a 7",
                 bet_of(BetType::kSmall, 5),
                 {{1, 1}, {1, 2}, {2, 2}, {8, 0}, {2, 3}, {3, 3}},
                 Fate::kWon,
                 in_cents(175)},
        RollCase{"tall: lost to a come-out 7",
                 bet_of(BetType::kTall, 5),
                 {{4, 4}, {5, 4}, {3, 4}},
                 Fate::kLost,
                 0}));

// A bet offered in a given phase and the answer expected; kNone means that the table takes it.
struct AcceptCase {
  const char* what;
  Bet bet;
  Phase phase;
  BetRefusal refusal;
};

void PrintTo(const AcceptCase& c, std::ostream* os) { *os << c.what; }

class RuleAcceptanceTest : public ::testing::TestWithParam<AcceptCase> {};

TEST_P(RuleAcceptanceTest, TakesWhatTheRulesAllow) {
  const AcceptCase& c = GetParam();
  // Every case has $1000 in hand. The $5001 field bet breaks both the table maximum and the
  // bankroll, and must be refused for the maximum, while $1001 breaks only the bankroll.
  EXPECT_EQ(bet_refusal(vegas(), c.bet, c.phase, in_cents(1000)), c.refusal);
}

const Phase kComeOut{};
const Phase kPointSix{false, 6, false};

INSTANTIATE_TEST_SUITE_P(
    UnitsMinimumsAndPhases, RuleAcceptanceTest,
    ::testing::Values(AcceptCase{"place 6 in $6 units", bet_of(BetType::kPlace, 18, 6), kPointSix,
                                 BetRefusal::kNone},
                      AcceptCase{"place 6 of $10", bet_of(BetType::kPlace, 10, 6), kPointSix,
                                 BetRefusal::kNotWholeUnits},
                      AcceptCase{"place 6 on the come-out, off", bet_of(BetType::kPlace, 12, 6),
                                 kComeOut, BetRefusal::kNone},
                      AcceptCase{"a buy under the buy minimum", bet_of(BetType::kBuy, 15, 4),
                                 kPointSix, BetRefusal::kBelowBuyMinimum},
                      AcceptCase{"a buy of 5 in odd dollars", bet_of(BetType::kBuy, 21, 5),
                                 kPointSix, BetRefusal::kNone},
                      AcceptCase{"a lay of 5 that wins no whole cents",
                                 bet_of(BetType::kLay, 31, 5), kPointSix,
                                 BetRefusal::kNotPaidInCents},
                      AcceptCase{"a lay winning $20", bet_of(BetType::kLay, 40, 10), kPointSix,
                                 BetRefusal::kNone},
                      AcceptCase{"a lay winning $15", bet_of(BetType::kLay, 30, 10), kPointSix,
                                 BetRefusal::kBelowBuyMinimum},
                      AcceptCase{"a horn of $6", bet_of(BetType::kHorn, 6), kPointSix,
                                 BetRefusal::kNotWholeUnits},
                      AcceptCase{"a horn under the minimum", bet_of(BetType::kHorn, 4), kPointSix,
                                 BetRefusal::kBelowMinimum},
                      AcceptCase{"a put bet on the come-out", bet_of(BetType::kPut, 10, 8),
                                 kComeOut, BetRefusal::kNotNow},
                      AcceptCase{"a fire bet once the hand began", bet_of(BetType::kFire, 5),
                                 Phase{true, 0, false}, BetRefusal::kNotNow},
                      AcceptCase{"a fire bet before the hand", bet_of(BetType::kFire, 5), kComeOut,
                                 BetRefusal::kNone},
                      AcceptCase{"more than the maximum", bet_of(BetType::kField, 5001), kComeOut,
                                 BetRefusal::kAboveMaximum},
                      AcceptCase{"a hop on 7 and 1", bet_of(BetType::kHop, 5, 1, 7), kComeOut,
                                 BetRefusal::kNotDealt},
                      AcceptCase{"more than in hand", bet_of(BetType::kField, 1001), kComeOut,
                                 BetRefusal::kMoreThanInHand}));

TEST(RuleAcceptanceTest, ClassicDealsNoneOfTodaysBets) {
  for (const Bet& bet : dealt_kinds(vegas())) {
    const bool classic_kind = dealt(classic_rules(), bet);
    // This leans on the order of the enum: the newer kinds start at kBuy, except kPut, which comes
    // earlier and is named by itself. A new kind placed before kBuy has to be added here if the
    // classic table doesn't deal it.
    const bool new_kind = bet.type >= BetType::kBuy || bet.type == BetType::kPut;
    // Unequal means that each kind is either classic or new, never both and never neither.
    EXPECT_NE(classic_kind, new_kind) << bet_name(bet);
  }
  // The same sort of place bet is taken on the vegas come-out and simply stays off; the classic
  // table refuses it until a point is on.
  EXPECT_EQ(bet_refusal(classic_rules(), bet_of(BetType::kPlace, 10, 4), kComeOut, in_cents(100)),
            BetRefusal::kNotNow);
}

TEST(RuleAcceptanceTest, OddsUpToTheTablesMultiple) {
  // Fifty dollars behind a ten-dollar flat bet is five times odds, which vegas allows on a 6 and
  // the classic table does not.
  const Bet odds = bet_of(BetType::kOdds, 50, 6);
  EXPECT_EQ(odds_refusal(vegas(), odds, in_cents(10), in_cents(100)), BetRefusal::kNone);
  EXPECT_EQ(odds_refusal(classic_rules(), odds, in_cents(10), in_cents(100)),
            BetRefusal::kOddsAboveMost);
  // Laid, the 3x on a 4 risks what 3x taken would win.
  EXPECT_EQ(most_odds(vegas(), BetType::kLaidOdds, 4, in_cents(10)), in_cents(60));
  // One hundred times the ten-dollar flat bet.
  EXPECT_EQ(most_odds(*built_in_rule_set("high-odds"), BetType::kOdds, 9, in_cents(10)),
            in_cents(1000));
}

TEST(RuleAcceptanceTest, ContractBetsStayAndOthersComeDownPressOrGoOff) {
  Bet pass = bet_of(BetType::kPass, 10);
  EXPECT_EQ(take_down_refusal(pass, kComeOut), BetRefusal::kNone);
  // A number on the pass bet marks that its point is set. From then on it can be neither taken
  // down nor pressed, though it could come down before.
  pass.number = 6;
  EXPECT_EQ(take_down_refusal(pass, kPointSix), BetRefusal::kContractBet);
  EXPECT_EQ(press_refusal(vegas(), pass, kPointSix, in_cents(20), in_cents(100)),
            BetRefusal::kContractBet);
  EXPECT_EQ(take_down_refusal(bet_of(BetType::kPut, 10, 8), kPointSix), BetRefusal::kContractBet);
  Bet dont = bet_of(BetType::kDontPass, 10);
  // A don't pass bet may come down even with its point set, unlike the pass bet above.
  dont.number = 6;
  EXPECT_EQ(take_down_refusal(dont, kPointSix), BetRefusal::kNone);
  Bet fire = bet_of(BetType::kFire, 5);
  EXPECT_EQ(take_down_refusal(fire, kComeOut), BetRefusal::kNone);
  // The fire bet itself is unchanged from the line before; the phase alone turns it into a
  // contract bet.
  EXPECT_EQ(take_down_refusal(fire, kPointSix), BetRefusal::kContractBet);

  const Bet place = bet_of(BetType::kPlace, 12, 8);
  // The fourth argument is the new total stake, not the amount added. Going from 12 to 24 needs
  // only the 12 in hand, so this just passes.
  EXPECT_EQ(press_refusal(vegas(), place, kPointSix, in_cents(24), in_cents(12)),
            BetRefusal::kNone);
  EXPECT_EQ(press_refusal(vegas(), place, kPointSix, in_cents(28), in_cents(100)),
            BetRefusal::kNotWholeUnits);
  // Here $180 is a whole number of $6 units, but the increase of 168 is more than the 100 in hand.
  EXPECT_EQ(press_refusal(vegas(), place, kPointSix, in_cents(30 * 6), in_cents(100)),
            BetRefusal::kMoreThanInHand);
  // A press may also lower the stake, as from 12 to 6.
  EXPECT_EQ(press_refusal(vegas(), place, kPointSix, in_cents(6), in_cents(100)),
            BetRefusal::kNone);

  EXPECT_EQ(off_refusal(place), BetRefusal::kNone);
  EXPECT_EQ(off_refusal(bet_of(BetType::kField, 5)), BetRefusal::kAlwaysWorking);
  Bet field = bet_of(BetType::kField, 5);
  EXPECT_EQ(give_word(field, Word::kOffNextRoll), BetRefusal::kAlwaysWorking);
  // A refused word must leave the bet exactly as it was.
  EXPECT_EQ(field.word, Word::kByRule);
  // A place bet that is off neither wins nor loses.
  Bet off = place;
  // Both rolls would decide a working bet on the 8: 4 and 4 would win it, and the seven after it
  // would lose it.
  EXPECT_EQ(settle_bet(vegas(), off, kPointSix, 4, 4, false).fate, Fate::kStays);
  EXPECT_EQ(settle_bet(vegas(), off, kPointSix, 3, 4, false).fate, Fate::kStays);
}

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

// On a table of more points than the fire bet's pay table counts, a shooter
// who makes more is paid the table's last pay, not nothing.
TEST(RollTest, FirePaysItsLastPayForMorePointsThanItCounts) {
  RuleSet rules = *built_in_rule_set("crapless");
  // The pays are set here by hand, so the expected return doesn't depend on what the built-in
  // table offers. Six points is the highest step with a pay.
  rules.fire[4] = to(24);
  rules.fire[5] = to(249);
  rules.fire[6] = to(999);
  Bet fire{.type = BetType::kFire, .stake = in_cents(1)};
  Phase phase;
  // Seven points made, each a come-out and the point again, then a seven-out.
  for (const auto& [d1, d2] : std::vector<std::pair<int, int>>{{1, 1},
                                                               {1, 1},
                                                               {1, 2},
                                                               {1, 2},
                                                               {2, 2},
                                                               {2, 2},
                                                               {2, 3},
                                                               {2, 3},
                                                               {3, 3},
                                                               {3, 3},
                                                               {4, 4},
                                                               {4, 4},
                                                               {4, 5},
                                                               {4, 5},
                                                               {5, 5},
                                                               {3, 4}}) {
    // The points made are 2, 3, 4, 5, 6, 8 and 9; then 10 is set and the seven ends the hand. As
    // above, the bet is settled before the phase moves on.
    const BetOutcome o = settle_bet(rules, fire, phase, d1, d2);
    phase = next_phase(rules, phase, d1 + d2);
    if (o.fate != Fate::kStays) {
      // The last pay of 999 to 1 on a one-dollar stake, with the stake back, makes 1000.
      EXPECT_EQ(o.returned, in_cents(1000));
      // Each different point made is one bit of the progress, so this shows that seven were really
      // recorded and the pay was capped at the sixth step.
      EXPECT_EQ(std::popcount(fire.progress), 7);
      return;
    }
  }
  // Reached only if no roll decided the bet. Without it the test would pass having checked
  // nothing.
  FAIL() << "the seven-out did not decide the fire bet";
}

}  // namespace
}  // namespace stickworth::testing

namespace stickworth::testing {
namespace {

// Off for one roll, a place bet sits out the roll and works again after it;
// turned on for the come-out, a buy bet wins there; a buy taken down gives
// back the commission it paid up front.
TEST(RuleAcceptanceTest, ThePlayersWordTurnsABetOffOrOn) {
  const RuleSet& rules = *built_in_rule_set("vegas");
  const Phase point{false, 6, false};
  Bet place = bet_of(BetType::kPlace, 12, 8);
  ASSERT_EQ(give_word(place, Word::kOffNextRoll), BetRefusal::kNone);
  // This asks about the player's word as well as the table's rule; by rule alone the place bet
  // would work with a point on.
  EXPECT_FALSE(works(rules, place, point));
  EXPECT_EQ(settle_bet(rules, place, point, 4, 4, works(rules, place, point)).fate, Fate::kStays);
  // The word for one roll is cleared here, after the roll has been settled. The same dice then pay
  // the same bet: 12 at 7 to 6 wins 14 and returns 26.
  after_roll(place);
  EXPECT_EQ(settle_bet(rules, place, point, 4, 4, works(rules, place, point)).returned,
            in_cents(26));

  Bet buy = bet_of(BetType::kBuy, 20, 4);
  // With no word given, a buy is off on the come-out, so the win below comes from the word alone.
  EXPECT_FALSE(works(rules, buy, Phase{}));
  ASSERT_EQ(give_word(buy, Word::kOnComeOut), BetRefusal::kNone);
  // The 4 pays 40 on the 20 staked; with the stake back and the one-dollar commission off, that
  // leaves 59.
  EXPECT_EQ(settle_bet(rules, buy, Phase{}, 1, 3, works(rules, buy, Phase{})).returned,
            in_cents(59));

  RuleSet up_front = rules;
  up_front.commission.charged = Charged::kUpFront;
  Bet bought = bet_of(BetType::kBuy, 40, 10);
  // The commission paid has to be recorded on the bet, because taking it down looks at the bet
  // alone and is given no rules. Five percent of 40 is 2, so 42 comes back.
  bought.commission_paid = commission_up_front(up_front, bought.type, 10, bought.stake);
  EXPECT_EQ(taken_down_returns(bought), in_cents(42));
}

}  // namespace
}  // namespace stickworth::testing

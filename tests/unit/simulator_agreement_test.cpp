// The simulator against the game: the same dice thrown at a table where the
// bets are placed by keys through the menu, and at a headless table where the
// strategy places them, must leave the same money everywhere after every roll.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "betting/bet_menu.h"
#include "display/bet_markers.h"
#include "simulator/simulation.h"
#include "support/table_fixture.h"
#include "table/bet_acceptance.h"
#include "table/settle_roll.h"

namespace stickworth::testing {
namespace {

// Everything money-bearing about the table after a roll.
struct Snapshot {
  float bankroll, bets_on_table, total_wagered;
  bool coming_out;
  int point;
  // Filled in the order for_each_money_field visits the bets, so one index means the same bet in
  // both snapshots.
  std::array<float, kMoneyFields> money;
  std::array<OddsTaken, 14> odds_state;
};

// The array starts as zeros and is then filled by position, which needs the visitor to call back
// no more than kMoneyFields times.
Snapshot snapshot(const TableState& s) {
  Snapshot shot{s.bankroll, s.bets_on_table, s.total_wagered, s.coming_out, s.point,
                {},         s.odds_state};
  int f = 0;
  for_each_money_field(s, [&](float bet) { shot.money[f++] = bet; });
  return shot;
}

// Floats are compared exactly, with no tolerance, so both tables must reach each sum through the
// same amounts. The trace names the roll, and a mismatch in the money array prints its index.
void expect_same(const Snapshot& keyed, const Snapshot& simulated, int roll) {
  SCOPED_TRACE("after roll " + std::to_string(roll));
  EXPECT_EQ(keyed.bankroll, simulated.bankroll);
  EXPECT_EQ(keyed.bets_on_table, simulated.bets_on_table);
  EXPECT_EQ(keyed.total_wagered, simulated.total_wagered);
  EXPECT_EQ(keyed.coming_out, simulated.coming_out);
  EXPECT_EQ(keyed.point, simulated.point);
  for (int f = 0; f < kMoneyFields; ++f) EXPECT_EQ(keyed.money[f], simulated.money[f]) << f;
  EXPECT_EQ(keyed.odds_state, simulated.odds_state);
}

struct AgreementCase {
  const char* name;
  const char* strategy;
  float bankroll;
};

// Lets a failing case print its name instead of its raw bytes.
void PrintTo(const AgreementCase& c, std::ostream* os) { *os << c.name; }

class Agreement : public TableTest, public ::testing::WithParamInterface<AgreementCase> {
 protected:
  RollEvents events;
  // The most rolls of one visit; a visit may end sooner, and the keyed table then plays only as
  // many.
  static constexpr int kRolls = 400;
  static constexpr unsigned kVisits = 8;

  void SetUp() override {
    open_table();
    // A refused amount is asked for again: the player then enters nothing.
    io.on_key_wait = [this] {
      if (io.keys_left() > 0) return;
      // The count runs on through all the visits of a case, so a prompt that never takes an empty
      // answer fails the test instead of hanging it.
      ASSERT_LT(++empty_answers_, 10000) << "the game keeps asking";
      io.answer(key::kEnter);
    };
  }

  // Cents are cut off: 12.5 would be typed as 12, so the strategies here use whole dollars.
  void type_amount(float amount) {
    io.answer_text(std::to_string(static_cast<int>(amount)));
    io.answer(key::kEnter);
  }

  // One bet of the strategy, put down with the keys a player would press.
  void bet_by_keys(const StandingBet& bet) {
    TableState& s = g.s;
    const bool coming_out = s.coming_out;
    auto boxes_taken = [](const std::array<float, 6>& boxes) {
      int n = 0;
      for (float b : boxes) n += b > 0 ? 1 : 0;
      return n;
    };
    // The number serves as an offset into the place and hardway arrays, so the kinds of each group
    // must be consecutive in the enum.
    const int kind = static_cast<int>(bet.kind);
    if (bet.is_odds()) {
      io.answer(key::f(4));
      // One question for each slot on offer, in the order the game asks: 0 and 1, then for each
      // box its come slot (2 to 7) and its don't come slot (8 to 13).
      const int order[kOddsSlots] = {0, 1, 2, 8, 3, 9, 4, 10, 5, 11, 6, 12, 7, 13};
      for (int slot : order) {
        // A slot not on offer gets no question, and an answer for it would shift those after it
        // onto the wrong slots.
        if (!odds_offered(s, slot)) continue;
        // Maps a slot to its entry in bet.behind: slot 1 stays 1, slot 5 gives 2, slot 10 gives 3.
        const int behind = slot <= 1 ? slot : slot <= 7 ? 2 : 3;
        const OddsTaken wanted = bet.odds_multiple == 1 ? OddsTaken::kSingle : OddsTaken::kDouble;
        // Odds already at the wanted multiple are declined, as are odds the strategy does not ask
        // for.
        if (!bet.behind[behind] || s.odds_state[slot] == wanted) {
          io.answer('n');
        } else {
          io.answer({'y', bet.odds_multiple == 1 ? 'S' : 'D'});
        }
      }
    } else if (bet.kind == BetKind::kPass || bet.kind == BetKind::kDontPass) {
      // Returning before any key is queued leaves the menu unopened for this bet.
      if (!coming_out) return;
      io.answer(key::f(bet.kind == BetKind::kPass ? 2 : 3));
      type_amount(bet.amount);
    } else if (bet.kind == BetKind::kCome || bet.kind == BetKind::kDontCome) {
      const bool come = bet.kind == BetKind::kCome;
      // A most of 0 sets no limit; with max 3, three boxes holding money stop a fourth bet.
      if (coming_out ||
          (bet.most > 0 && boxes_taken(come ? s.come_bets : s.dont_come_bets) >= bet.most)) {
        return;
      }
      // The same keys as pass and don't pass: F2 or F3 means come or don't come only because a
      // point is on, which the check above ensures.
      io.answer(key::f(come ? 2 : 3));
      type_amount(bet.amount);
    } else if (bet.kind == BetKind::kField) {
      io.answer(key::f(5));
      type_amount(bet.amount);
    } else if (bet.kind >= BetKind::kPlace4) {
      // This test must stay ahead of the kHard4 one below, whose >= would also catch the place
      // kinds.
      if (s.place_bets[kind - static_cast<int>(BetKind::kPlace4)] > 0) return;
      io.answer(key::f(6));
      if (!coming_out) {
        // The menu takes one key for the number, so ten is typed as '1'.
        io.answer(bet.number == 10 ? '1' : static_cast<char>('0' + bet.number));
        type_amount(bet.amount);
      }
    } else if (bet.kind == BetKind::kBig6 || bet.kind == BetKind::kBig8) {
      const bool six = bet.kind == BetKind::kBig6;
      if ((six ? s.big6_bet : s.big8_bet) > 0) return;
      io.answer({key::f(7), six ? '6' : '8'});
      type_amount(bet.amount);
    } else if (bet.kind >= BetKind::kHard4) {
      const int index = kind - static_cast<int>(BetKind::kHard4);
      if (s.hardway_bets[index] > 0) return;
      io.answer({key::f(9), key::f(1 + index)});
      type_amount(bet.amount);
    } else {
      // The propositions' menu: any seven, any craps, two, twelve, three, eleven.
      const BetKind order[6] = {BetKind::kAnySeven, BetKind::kAnyCraps, BetKind::kTwo,
                                BetKind::kTwelve,   BetKind::kThree,    BetKind::kEleven};
      // The position in order picks the key: kTwelve is at 3, so F4.
      const int item = static_cast<int>(std::find(order, order + 6, bet.kind) - order);
      io.answer({key::f(8), key::f(1 + item)});
      type_amount(bet.amount);
    }
    // The answers are all queued by now; the menu reads them here. A key left over would be taken
    // as an answer by the next bet, hence the check.
    choose_bet(g, kMainMenu);
    EXPECT_EQ(io.keys_left(), 0u) << kind_name(bet.kind) << " left keys unread";
  }

  int empty_answers_ = 0;
};

// The headless visit is played to its end first, with a snapshot after each roll; the keyed table
// then replays the same dice and is compared roll by roll.
TEST_P(Agreement, KeysAndStrategyLeaveTheSameMoneyAfterEveryRoll) {
  const AgreementCase& c = GetParam();
  const ParsedStrategy parsed = parse_strategy(c.strategy);
  ASSERT_FALSE(parsed.error) << *parsed.error;
  const Strategy& strategy = parsed.strategy;

  int rolls = 0;
  for (unsigned visit = 1; visit <= kVisits; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    std::mt19937 dice(visit);
    std::vector<int> faces;
    // 1200 faces, though 400 rolls use 800. The visit number is the seed, so each run of the test
    // throws the same dice.
    for (int i = 0; i < 2 * (kRolls + 200); ++i) faces.push_back(1 + static_cast<int>(dice() % 6));

    // The headless table: its first draw is the waitress's, then the dice.
    ScriptedRandom simulated_dice;
    simulated_dice.push(0.5f);
    for (int face : faces) simulated_dice.push(ScriptedRandom::for_face(face));
    VisitTable sim{simulated_dice};
    std::vector<Snapshot> after;
    VisitRules rules;
    rules.bankroll = c.bankroll;
    rules.most_rolls = kRolls;
    VisitLedger ledger;
    const VisitSummary outcome =
        run_visit(sim, strategy, rules, ledger,
                  [&](const VisitTable& table) { after.push_back(snapshot(table.s)); });
    // One snapshot for each roll, which the indexing of after below relies on.
    ASSERT_EQ(static_cast<int>(after.size()), outcome.rolls);
    rolls += outcome.rolls;

    // The keyed table, from its opening.
    open_table();
    g.s.bankroll = c.bankroll;
    g.s.starting_bankroll = c.bankroll;
    for (int roll = 0; roll < outcome.rolls; ++roll) {
      // Bets go down in the strategy's order, which decides who gets the money when it runs short.
      for (const StandingBet& bet : strategy.bets) bet_by_keys(bet);
      // Roll 3, counted from 0, takes faces 6 and 7, the pair the headless table threw.
      rng.push(ScriptedRandom::for_face(faces[2 * roll]));
      rng.push(ScriptedRandom::for_face(faces[2 * roll + 1]));
      roll_step(g.s, g.rng, events);
      expect_same(snapshot(g.s), after[roll], roll + 1);
      // Once the tables differ, later rolls would only repeat the difference.
      if (HasFailure()) return;
    }
  }
  // Guards against visits that end almost at once and so compare next to nothing.
  EXPECT_GT(rolls, 300) << "too few rolls to compare";
}

// In MoneyRunningShort, a $25 pass bet, $50 double odds, $15 come, $10 field and $12 place ask for
// $112 of the $120, so further bets soon meet an empty bankroll.
INSTANTIATE_TEST_SUITE_P(
    Strategies, Agreement,
    ::testing::Values(
        AgreementCase{"EveryKindOfBet",
                      "pass 10; dontpass 10; odds double pass dontpass; come 10 max 3; "
                      "dontcome 10 max 2; odds single come dontcome; field 5; any7 2; "
                      "anycraps 2; two 2; three 2; eleven 2; twelve 2; hard 4 5; hard 6 5; "
                      "hard 8 5; hard 10 5; big6 6; big8 6; place 4 10; place 5 10; "
                      "place 6 12; place 8 12; place 9 10; place 10 10",
                      1500},
        AgreementCase{"MoneyRunningShort", "pass 25; odds double; come 15; field 10; place 6 12",
                      120},
        AgreementCase{"ThreePointMolly", "three-point-molly", 500},
        AgreementCase{"IronCross", "iron-cross", 500},
        AgreementCase{"DontSideWithLaidOdds", "dontpass 15; dontcome 12 max 4; odds double", 400},
        // Too little for every odds bet: which gets them follows the odds
        // question's order over the boxes, come before don't come.
        AgreementCase{"BothSidesShortOfOdds", "come 10 max 3; dontcome 10 max 3; odds double",
                      150}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::testing

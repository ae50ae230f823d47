#include "simulator/simulation.h"

#include <algorithm>
#include <optional>

#include "simulator/script_strategy.h"
#include "table/house_rules.h"
#include "table/initial_table.h"
#include "table/settle_roll.h"

namespace stickworth {

namespace {

// A bet still riding after this many rolls of playing off is left out of
// the measured edges; no bet of the table lasts that long but by a freak.
constexpr int kMostPlayOffRolls = 10000;

// Chosen dice as the table's dice: each face read from the list in turn, as
// the value of [0, 1) that the table turns into that face.
struct ChosenFaces {
  const ChosenDice& dice;
  std::size_t roll = 0;  // the next pair
  int die = 0;           // the next of its two
  float random_unit() {
    const int face = dice.rolls[roll][die];
    if (++die == 2) {
      die = 0;
      ++roll;
    }
    return (static_cast<float>(face) - 0.5f) / 6;
  }
  bool spent() const { return roll == dice.rolls.size(); }
};

}  // namespace

VisitSummary run_visit(VisitTable& table, const Strategy& strategy, const VisitRules& rules,
                       VisitLedger& ledger,
                       const std::function<void(const VisitTable&)>& after_roll,
                       const VisitNumber& number) {
  std::optional<ScriptVisit> script;
  if (strategy.script)
    script.emplace(*strategy.script, number.visit, number.run_seed, table.script_printing);
  TableState& s = table.s;
  set_initial_state(s, table.rng);
  s.bankroll = rules.bankroll;
  s.starting_bankroll = rules.bankroll;
  const MoneyFields fields = money_fields(s);
  const FieldLines& lines = field_lines();
  const AreaFields& area_field = area_fields();
  StandingBets standing(s, strategy);
  // A text strategy puts down only the kinds it names, so the settlement
  // may pass over the rules of the rest; a script may bet anything.
  if (!script) s.bets_held = standing.bets_held();
  // Broke, for a text strategy and a script alike: nothing on the table,
  // and less in hand than the table's smallest bet or, once the strategy
  // has played before a roll, than a bet it asked for. After a roll, what
  // it asked for before is no measure of what it could bet next.
  auto broke = [&](bool after_play) {
    if (s.bets_on_table != 0) return false;
    if (s.bankroll < kHouseRules.table_minimum) return true;
    return after_play && (script ? script->short_of_money() : standing.short_of_money());
  };
  // One roll of the table's own, settled as at the table (its net result,
  // which no figure here reads, is left out); what it gave back goes to the
  // line of the field each bet lay in as the roll began. Every bet here is
  // booked as it is laid, so the count of the bets on the table is kept,
  // not summed afresh every roll.
  std::optional<ChosenFaces> chosen;
  if (table.chosen) chosen.emplace(ChosenFaces{*table.chosen});
  auto roll = [&] {
    const auto& line_of = lines[phase_of(s)];
    if (chosen) {
      roll_and_settle(s, *chosen, table.events, TableCount::kKept);
    } else if (table.visit_dice) {
      roll_and_settle(s, *table.visit_dice, table.events, TableCount::kKept);
    } else {
      roll_and_settle(s, table.rng, table.events, TableCount::kKept);
    }
    // Only a bet paid or given back brings money back, and only those are
    // booked: most events of a roll bring back nothing, the dice that
    // always come first among them.
    for (const RollEvent* e = table.events.begin() + 1; e < table.events.end(); ++e) {
      if (e->returned != 0) {
        ledger.returned[line_of[event_field(area_field, *e)]] += e->returned;
      }
    }
  };
  VisitSummary outcome;
  float highest = 0;  // the net's, from the visit's start
  for (;;) {
    if (outcome.rolls == rules.most_rolls || (chosen && chosen->spent())) {
      outcome.end = VisitEnd::kOutOfRolls;
      break;
    }
    if (!script) {
      standing.place(ledger.wagered, table.events);
    } else if (!script->before_roll(s, ledger.wagered, outcome.rolls)) {
      outcome.end = VisitEnd::kLeft;
      break;
    }
    if (broke(true)) {
      outcome.end = VisitEnd::kBroke;
      break;
    }
    roll();
    ++outcome.rolls;
    if (script) script->after_roll(s, table.events);
    if (after_roll) after_roll(table);
    const float net = net_position(s);
    highest = std::max(highest, net);
    outcome.largest_drawdown = std::max(outcome.largest_drawdown, highest - net);
    if (rules.stop_win && net >= *rules.stop_win) {
      outcome.end = VisitEnd::kStopWin;
      break;
    }
    if (rules.stop_loss && net <= -*rules.stop_loss) {
      outcome.end = broke(false) ? VisitEnd::kBroke : VisitEnd::kStopLoss;
      break;
    }
  }
  outcome.final_bankroll = s.bankroll + s.bets_on_table;
  // The bets still riding are followed to their decision with no new bet,
  // so every dollar wagered is measured from its placing to its end, long
  // bets as well as short ones.
  for (int extra = 0;
       s.bets_on_table > 0 && extra < kMostPlayOffRolls && !(chosen && chosen->spent()); ++extra) {
    roll();
  }
  const auto& line_of = lines[phase_of(s)];
  for (int f = 0; f < kMoneyFields; ++f) {
    if (*fields[f] != 0) ledger.left_on_table[line_of[f]] += *fields[f];
  }
  return outcome;
}

}  // namespace stickworth

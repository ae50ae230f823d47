#include "simulator/simulation.h"

#include <optional>

#include "game/initial_state.h"
#include "settlement/dice_roll.h"
#include "settlement/settle_roll.h"
#include "simulator/script_strategy.h"

namespace stickworth {

namespace {

// A bet still riding after this many rolls of playing off is left out of
// the measured edges; no bet of the table lasts that long but by a freak.
constexpr int kMostPlayOffRolls = 10000;

}  // namespace

VisitSummary run_visit(Game& g, const Strategy& strategy, const VisitRules& rules,
                       const PayoutTable& payouts, VisitLedger& ledger,
                       const std::function<void(Game&)>& after_roll, const VisitNumber& number) {
  std::optional<ScriptVisit> script;
  if (strategy.script) script.emplace(*strategy.script, number.visit, number.run_seed);
  set_initial_state(g);
  TableState& s = g.s;
  s.bankroll = rules.bankroll;
  s.starting_bankroll = rules.bankroll;
  s.dice_total = 7;
  s.coming_out = 1;
  const MoneyFields fields = money_fields(s);
  const FieldLines& lines = field_lines();
  std::array<float, kMoneyFields> stakes{};
  // Dollars back by phase and field; which line a field's money belongs to
  // is settled once the visit is over.
  std::array<std::array<double, kMoneyFields>, kPhases> back_by_field{};
  // A script may bet any amount the table takes; it is broke too once it
  // asks for more than it has with nothing left on the table.
  const float smallest = script ? s.table_minimum : strategy.smallest_amount;
  auto broke = [&] {
    return s.bets_on_table == 0 && (s.bankroll < smallest || (script && script->short_of_money()));
  };
  // One roll of the game's own dice and settlement, its money split over
  // the fields that were on the table.
  auto roll = [&] {
    const int phase = phase_of(s);
    for (int f = 0; f < kMoneyFields; ++f) stakes[f] = *fields[f];
    if (s.coming_out == 1) ++s.comeout_rolls;
    roll_dice(g);
    s.dice_total = s.first_die + s.second_die;
    settle_roll(g);
    const double* back = payouts.returns(phase, s.first_die, s.second_die);
    std::array<double, kMoneyFields>& into = back_by_field[phase];
    for (int f = 0; f < kMoneyFields; ++f) into[f] += stakes[f] * back[f];
  };
  VisitSummary outcome;
  for (;;) {
    if (outcome.rolls == rules.most_rolls) {
      outcome.end = VisitEnd::kOutOfRolls;
      break;
    }
    if (!script) {
      place_standing_bets(g, strategy, ledger.wagered);
    } else if (!script->before_roll(g, ledger.wagered, outcome.rolls)) {
      outcome.end = VisitEnd::kLeft;
      break;
    }
    if (broke()) {
      outcome.end = VisitEnd::kBroke;
      break;
    }
    roll();
    ++outcome.rolls;
    if (script) script->after_roll(g);
    if (after_roll) after_roll(g);
    const float net = net_position(s);
    if (rules.stop_win && net >= *rules.stop_win) {
      outcome.end = VisitEnd::kStopWin;
      break;
    }
    if (rules.stop_loss && net <= -*rules.stop_loss) {
      outcome.end = broke() ? VisitEnd::kBroke : VisitEnd::kStopLoss;
      break;
    }
  }
  outcome.final_bankroll = s.bankroll + s.bets_on_table;
  // The bets still riding are followed to their decision with no new bet,
  // so every dollar wagered is measured from its placing to its end, long
  // bets as well as short ones.
  for (int extra = 0; s.bets_on_table > 0 && extra < kMostPlayOffRolls; ++extra) roll();
  for (int phase = 0; phase < kPhases; ++phase) {
    for (int f = 0; f < kMoneyFields; ++f) {
      ledger.returned[lines[phase][f]] += back_by_field[phase][f];
    }
  }
  const auto& line_of = lines[phase_of(s)];
  for (int f = 0; f < kMoneyFields; ++f) {
    if (*fields[f] != 0) ledger.left_on_table[line_of[f]] += *fields[f];
  }
  return outcome;
}

}  // namespace stickworth

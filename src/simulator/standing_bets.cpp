#include "simulator/standing_bets.h"

#include <algorithm>

#include "table/bet_acceptance.h"
#include "table/bet_spots.h"
#include "table/booking.h"

namespace stickworth {

namespace {

int index_from(BetKind kind, BetKind first) {
  return static_cast<int>(kind) - static_cast<int>(first);
}

int standing_on_boxes(const std::array<float, 6>& boxes) {
  int count = 0;
  for (float bet : boxes) count += bet > 0 ? 1 : 0;
  return count;
}

// The flat bet of an odds slot, as the odds accounts know it.
int odds_line(const TableState& s, int slot) {
  if (slot == 0) return ledger_line(BetKind::kPassOdds, box_of_number(s.point));
  if (slot == 1) return ledger_line(BetKind::kDontPassOdds, box_of_number(s.point));
  if (slot <= 7) return ledger_line(BetKind::kComeOdds, slot - 2);
  return ledger_line(BetKind::kDontComeOdds, slot - 8);
}

}  // namespace

float& flat_bet_field(TableState& s, BetKind kind) {
  switch (kind) {
    case BetKind::kPass:
      return s.pass_line_bet;
    case BetKind::kCome:
      return s.come_area_bet;
    case BetKind::kDontPass:
      return s.dont_pass_bet;
    case BetKind::kDontCome:
      return s.dont_come_area_bet;
    case BetKind::kField:
      return s.field_bet();
    case BetKind::kAnySeven:
      return s.any_seven_bet();
    case BetKind::kAnyCraps:
      return s.any_craps_bet();
    case BetKind::kTwo:
      return s.two_bet();
    case BetKind::kThree:
      return s.three_bet();
    case BetKind::kEleven:
      return s.eleven_bet();
    case BetKind::kTwelve:
      return s.twelve_bet();
    case BetKind::kBig6:
      return s.big6_bet;
    case BetKind::kBig8:
      return s.big8_bet;
    default:
      return kind >= BetKind::kPlace4 ? s.place_bets[index_from(kind, BetKind::kPlace4)]
                                      : s.hardway_bets[index_from(kind, BetKind::kHard4)];
  }
}

Refusal wager_odds(TableState& s, int slot, int multiple, Wagered& wagered) {
  float wager = size_odds(s, slot, multiple);
  Refusal refusal = odds_money_refusal(s, wager);
  if (refusal == Refusal::kNone) refusal = odds_choice_refusal(s, slot, multiple);
  if (refusal != Refusal::kNone) return refusal;
  wager = apply_odds_choice(s, slot, multiple, wager);
  odds_on_bet(s, slot) += wager;
  book_wager(s, wager);
  wagered[odds_line(s, slot)] += wager;
  return Refusal::kNone;
}

// Every slot the strategy means, in the order the odds question visits the
// bets: the pass line, the don't pass, then box by box the come bet and the
// don't come bet. A slot with no bet, or already at the size wanted, is
// passed over at once, as the player would answer no.
bool StandingBets::offer_odds(const Planned& planned, Wagered& wagered) {
  TableState& s = s_;
  const int multiple = planned.bet->odds_multiple;
  const auto wanted = static_cast<OddsTaken>(multiple);
  bool refused = false;
  const OddsSlot* slot = odds_slots_.data() + planned.first_slot;
  for (const OddsSlot* end = slot + planned.slot_count; slot != end; ++slot) {
    if (*slot->flat > 0 && s.odds_state[slot->slot] != wanted && odds_offered(s, slot->slot)) {
      refused |= wager_odds(s, slot->slot, multiple, wagered) != Refusal::kNone;
    }
  }
  return refused;
}

StandingBets::StandingBets(TableState& s, const Strategy& strategy) : s_(s) {
  for (auto& plan : plan_) plan.reserve(strategy.bets.size());
  for (const StandingBet& bet : strategy.bets) {
    Planned planned{&bet, nullptr, nullptr, 0, Refusal::kNone, Wanted::kOdds};
    // Which of the two plans the bet is in: the come-out's, a point roll's.
    bool on_come_out = true;
    bool on_point_roll = true;
    if (bet.is_odds()) {
      // Worked out once, so that no roll asks again which bets they go
      // behind. A flat bet the strategy never makes stays empty all visit,
      // so its slots are left out.
      const auto plays = [&](BetKind kind) {
        return std::any_of(strategy.bets.begin(), strategy.bets.end(),
                           [&](const StandingBet& other) { return other.kind == kind; });
      };
      const auto behind = [&](OddsBehind which, BetKind flat) {
        return bet.behind[static_cast<int>(which)] && plays(flat);
      };
      const bool come = behind(OddsBehind::kCome, BetKind::kCome);
      const bool dont_come = behind(OddsBehind::kDontCome, BetKind::kDontCome);
      planned.first_slot = static_cast<std::uint8_t>(odds_slots_.size());
      if (behind(OddsBehind::kPass, BetKind::kPass)) odds_slots_.push_back({0, &s.pass_line_bet});
      if (behind(OddsBehind::kDontPass, BetKind::kDontPass)) {
        odds_slots_.push_back({1, &s.dont_pass_bet});
      }
      for (int box = 0; box < 6; ++box) {
        if (come) odds_slots_.push_back({2 + box, &s.come_bets[box]});
        if (dont_come) odds_slots_.push_back({8 + box, &s.dont_come_bets[box]});
      }
      planned.slot_count = static_cast<std::uint8_t>(odds_slots_.size() - planned.first_slot);
    } else {
      planned.field = &flat_bet_field(s, bet.kind);
      planned.line = ledger_line(bet.kind);
      const bool place = bet.kind >= BetKind::kPlace4;
      planned.on_empty_field = table_limits_refusal(0, bet.amount);
      if (planned.on_empty_field == Refusal::kNone && place) {
        planned.on_empty_field = place_units_refusal(bet.number, bet.amount);
      }
      planned.wanted = Wanted::kAlways;
      switch (bet.kind) {
        case BetKind::kPass:
        case BetKind::kDontPass:
          on_point_roll = false;
          break;
        case BetKind::kCome:
        case BetKind::kDontCome:
          // Up to its limit of bets standing on the boxes.
          on_come_out = false;
          if (bet.most > 0) {
            planned.boxes = bet.kind == BetKind::kCome ? &s.come_bets : &s.dont_come_bets;
          }
          break;
        default:
          // The one-roll bets come before the hardways among the kinds; a
          // standing bet is put back once it has been decided, and while it
          // stands it is left as it is. The table takes no place bet on
          // the come-out when they are off then.
          if (bet.kind >= BetKind::kHard4) planned.wanted = Wanted::kWhenDown;
          if (place && kHouseRules.place_bets_off_on_come_out) on_come_out = false;
          break;
      }
    }
    if (on_come_out) plan_[0].push_back(planned);
    if (on_point_roll) plan_[1].push_back(planned);
  }
}

// A flat bet, through the acceptance rules: on an empty field the answer
// the rules gave once for this wager, and the money in hand; on a field
// that holds a bet already, the rules in full.
void StandingBets::put_down(const Planned& planned, Wagered& wagered) {
  TableState& s = s_;
  const StandingBet& bet = *planned.bet;
  float& field = *planned.field;
  if (field != 0) {
    short_of_money_ |=
        wager_flat(s, bet.kind, bet.number, bet.amount, field, wagered) == Refusal::kMoreThanInHand;
    return;
  }
  if (planned.on_empty_field != Refusal::kNone) return;
  if (money_in_hand_refusal(s, bet.amount) != Refusal::kNone) {
    short_of_money_ = true;
    return;
  }
  book_flat_wager(s, field, bet.amount, planned.line, wagered);
}

void StandingBets::place(Wagered& wagered, const RollEvents& last_roll) {
  TableState& s = s_;
  // Odds go behind a line bet when the point goes on and behind a come bet
  // when it travels to its box: only then can a new slot want them.
  odds_wanted_ = odds_wanted_ || last_roll.holds(RollEventKind::kPointOn) ||
                 last_roll.holds(RollEventKind::kBetMoved);
  bool odds_refused = false;
  short_of_money_ = false;
  for (const Planned& planned : plan_[s.coming_out ? 0 : 1]) {
    // Most of a plan is bets put back once decided, so they are asked first.
    if (planned.wanted == Wanted::kWhenDown) {
      if (*planned.field != 0) continue;
    } else if (planned.wanted == Wanted::kOdds) {
      if (odds_wanted_) odds_refused |= offer_odds(planned, wagered);
      continue;
    } else if (planned.boxes && standing_on_boxes(*planned.boxes) >= planned.bet->most) {
      continue;
    }
    put_down(planned, wagered);
  }
  odds_wanted_ = odds_refused;
}

}  // namespace stickworth

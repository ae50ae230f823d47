#include "simulator/standing_bets.h"

#include <algorithm>
#include <bit>

#include "table/bet_acceptance.h"
#include "table/bet_spots.h"
#include "table/booking.h"

namespace stickworth {

namespace {

int index_from(BetKind kind, BetKind first) {
  return static_cast<int>(kind) - static_cast<int>(first);
}

// Out of line on purpose: alone, the compiler compares the six boxes at
// once; inlined into the plan's loop, it went one box at a time.
[[gnu::noinline]] int standing_on_boxes(const std::array<float, 6>& boxes) {
  int count = 0;
  for (float bet : boxes) count += bet > 0 ? 1 : 0;
  return count;
}

// The ledger kind of the odds of a slot.
BetKind odds_kind(int slot) {
  if (slot == 0) return BetKind::kPassOdds;
  if (slot == 1) return BetKind::kDontPassOdds;
  return slot <= 7 ? BetKind::kComeOdds : BetKind::kDontComeOdds;
}

// The box whose number a slot's odds stand on: the line bets' is the point's.
int odds_box(const TableState& s, int slot) {
  if (slot <= 1) return box_of_number(s.point);
  return slot <= 7 ? slot - 2 : slot - 8;
}

// The held bit of the settlement's that a flat bet of kind, in field, is
// decided under; 0 for the line bets, which are always looked at.
std::uint32_t held_by(const TableState& s, BetKind kind, const float* field) {
  switch (kind) {
    case BetKind::kPass:
    case BetKind::kDontPass:
      return 0;
    case BetKind::kCome:
      return held::kComeBets;
    case BetKind::kDontCome:
      return held::kDontComeBets;
    case BetKind::kBig6:
    case BetKind::kBig8:
      return held::kBig;
    default:
      if (kind >= BetKind::kPlace4) return held::kPlace;
      if (kind >= BetKind::kHard4) return held::kHardways;
      return held::one_roll(static_cast<int>(field - s.one_roll_bets.data()));
  }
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

OddsAt odds_at(TableState& s, int slot) {
  return {.slot = slot,
          .number = odds_number(s, slot),
          .laid = odds_laid(slot),
          .flat = odds_flat_bet(s, slot),
          .odds = &odds_on_bet(s, slot),
          .line = ledger_line(odds_kind(slot), odds_box(s, slot))};
}

// Every slot the strategy means where odds may be wanted, in the order the
// odds question visits the bets. A slot with no bet, or already at the size
// wanted, is passed over at once, as the player would answer no. Returns
// the turns refused, which may be taken on a later roll.
std::uint16_t StandingBets::offer_odds(const Planned& planned, Wagered& wagered) {
  TableState& s = s_;
  const int multiple = planned.bet->odds_multiple;
  const auto wanted = static_cast<OddsTaken>(multiple);
  std::uint16_t refused = 0;
  const OddsSlot* slots = odds_slots_.data() + planned.first_slot;
  for (unsigned turns = odds_wanted_ & planned.slots_meant; turns != 0; turns &= turns - 1) {
    const int turn = std::countr_zero(turns);
    const OddsSlot& slot = slots[turn];
    if (*slot.flat > 0 && s.odds_state[slot.slot] != wanted && odds_offered(s, slot.slot)) {
      const bool line = slot.number == 0;
      const OddsAt at{.slot = slot.slot,
                      .number = line ? s.point : slot.number,
                      .laid = slot.laid,
                      .flat = *slot.flat,
                      .odds = slot.odds,
                      .line = line ? slot.line + box_of_number(s.point) : slot.line};
      if (wager_odds_at(s, at, multiple, wagered) != Refusal::kNone) refused |= 1u << turn;
    }
  }
  return refused;
}

StandingBets::StandingBets(TableState& s, const Strategy& strategy) : s_(s) {
  for (auto& plan : plan_) plan.reserve(strategy.bets.size());
  for (const StandingBet& bet : strategy.bets) {
    Planned planned{&bet, bet.amount, nullptr, nullptr, bet.most, 0, Refusal::kNone, Wanted::kOdds};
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
      odds_slots_.resize(odds_slots_.size() + 14);
      const auto mean = [&](bool meant, int slot, const float* flat) {
        if (!meant) return;
        const int turn = turn_of(slot);
        const bool line = slot <= 1;
        odds_slots_[planned.first_slot + turn] = {
            .slot = slot,
            .number = line ? 0 : odds_number(s, slot),
            .laid = odds_laid(slot),
            .flat = flat,
            .odds = &odds_on_bet(s, slot),
            .line = ledger_line(odds_kind(slot), line ? 0 : odds_box(s, slot))};
        planned.slots_meant = static_cast<std::uint16_t>(planned.slots_meant | 1u << turn);
      };
      mean(behind(OddsBehind::kPass, BetKind::kPass), 0, &s.pass_line_bet);
      mean(behind(OddsBehind::kDontPass, BetKind::kDontPass), 1, &s.dont_pass_bet);
      for (int box = 0; box < 6; ++box) {
        mean(come, 2 + box, &s.come_bets[box]);
        mean(dont_come, 8 + box, &s.dont_come_bets[box]);
      }
    } else {
      planned.field = &flat_bet_field(s, bet.kind);
      bets_held_ |= held_by(s, bet.kind, planned.field);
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
            planned.wanted = Wanted::kUpToLimit;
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
void StandingBets::put_down(const Planned& planned, Purse& purse, Wagered& wagered) {
  float& field = *planned.field;
  if (field != 0) {
    const StandingBet& bet = *planned.bet;
    put_back(purse);
    short_of_money_ |= wager_flat(s_, bet.kind, bet.number, planned.amount, field, wagered) ==
                       Refusal::kMoreThanInHand;
    purse = this->purse();
    return;
  }
  if (planned.on_empty_field != Refusal::kNone) return;
  if (money_in_hand_refusal(purse, planned.amount) != Refusal::kNone) {
    short_of_money_ = true;
    return;
  }
  book_flat_wager(purse, field, planned.amount, planned.line, wagered);
}

void StandingBets::note_odds_wanted(const RollEvents& last_roll) {
  // Odds go behind a line bet when the point goes on and behind a come bet
  // when it travels to its box: only then can a new slot want them.
  if (last_roll.holds(RollEventKind::kPointOn)) odds_wanted_ |= 0b11;
  if (!last_roll.holds(RollEventKind::kBetMoved)) return;
  for (const RollEvent& e : last_roll) {
    if (e.kind != RollEventKind::kBetMoved) continue;
    const int dont = e.spot == BetSpot::kDontComeOnBox ? 1 : 0;
    odds_wanted_ = static_cast<std::uint16_t>(odds_wanted_ | 1u << (2 + 2 * e.box + dont));
  }
}

void StandingBets::place(Wagered& wagered, const RollEvents& last_roll) {
  TableState& s = s_;
  note_odds_wanted(last_roll);
  std::uint16_t odds_refused = 0;
  short_of_money_ = false;
  Purse purse = this->purse();
  for (const Planned& planned : plan_[s.coming_out ? 0 : 1]) {
    // Most of a plan is bets put back once decided, so they are asked first.
    if (planned.wanted == Wanted::kWhenDown) {
      if (*planned.field != 0) continue;
    } else if (planned.wanted == Wanted::kOdds) {
      if (odds_wanted_ & planned.slots_meant) {
        put_back(purse);
        odds_refused |= offer_odds(planned, wagered);
        purse = this->purse();
      }
      continue;
    } else if (planned.wanted == Wanted::kUpToLimit &&
               standing_on_boxes(*planned.boxes) >= planned.most) {
      continue;
    }
    put_down(planned, purse, wagered);
  }
  put_back(purse);
  odds_wanted_ = odds_refused;
}

}  // namespace stickworth

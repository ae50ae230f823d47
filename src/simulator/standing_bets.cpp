#include "simulator/standing_bets.h"

#include "betting/bet_acceptance.h"
#include "display/bet_markers.h"
#include "settlement/announcements.h"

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

// A come or don't come bet is wanted on each point roll, up to its limit
// of bets standing on the boxes.
float* wanted_come_area(TableState& s, const StandingBet& bet, float& area,
                        const std::array<float, 6>& boxes) {
  if (s.coming_out) return nullptr;
  if (bet.most > 0 && standing_on_boxes(boxes) >= bet.most) return nullptr;
  return &area;
}

// The field a flat bet goes into now, or nothing when it is not wanted now.
float* wanted_field(TableState& s, const StandingBet& bet) {
  const bool coming_out = s.coming_out;
  float* standing = nullptr;
  switch (bet.kind) {
    case BetKind::kPass:
      return coming_out ? &s.pass_come_bet() : nullptr;
    case BetKind::kDontPass:
      return coming_out ? &s.dont_pass_come_bet() : nullptr;
    case BetKind::kCome:
      return wanted_come_area(s, bet, s.pass_come_bet(), s.come_bets);
    case BetKind::kDontCome:
      return wanted_come_area(s, bet, s.dont_pass_come_bet(), s.dont_come_bets);
    case BetKind::kField:
      return &s.field_bet();
    case BetKind::kAnySeven:
      return &s.any_seven_bet();
    case BetKind::kAnyCraps:
      return &s.any_craps_bet();
    case BetKind::kTwo:
      return &s.two_bet();
    case BetKind::kThree:
      return &s.three_bet();
    case BetKind::kEleven:
      return &s.eleven_bet();
    case BetKind::kTwelve:
      return &s.twelve_bet();
    case BetKind::kBig6:
      standing = &s.big6_bet;
      break;
    case BetKind::kBig8:
      standing = &s.big8_bet;
      break;
    default:
      standing = bet.kind >= BetKind::kPlace4
                     ? &s.place_bets[index_from(bet.kind, BetKind::kPlace4)]
                     : &s.hardway_bets[index_from(bet.kind, BetKind::kHard4)];
      break;
  }
  // A standing bet is put back once it has been decided; while it stands
  // it is left as it is.
  return *standing == 0 ? standing : nullptr;
}

// The checks of the amount question, in its order: the place question
// first, then the limits, the money in hand, the units.
void offer_flat(TableState& s, const StandingBet& bet, float& field, Wagered& wagered) {
  const bool place = bet.kind >= BetKind::kPlace4;
  if (place) {
    if (place_phase_refusal(s) != Refusal::kNone) return;
    s.bet_number = bet.number;
  }
  s.current_bet = field;
  s.wager = bet.amount;
  if (table_limits_refusal(s) != Refusal::kNone) return;
  if (money_in_hand_refusal(s) != Refusal::kNone) return;
  if (place && place_units_refusal(s) != Refusal::kNone) return;
  field += s.wager;
  book_wager(s, s.wager);
  wagered[ledger_line(bet.kind)] += s.wager;
}

// The flat bet of an odds slot, as the odds accounts know it.
int odds_line(const TableState& s, int slot) {
  if (slot == 0) return ledger_line(BetKind::kPassOdds, box_of_number(s.point));
  if (slot == 1) return ledger_line(BetKind::kDontPassOdds, box_of_number(s.point));
  if (slot <= 7) return ledger_line(BetKind::kComeOdds, slot - 2);
  return ledger_line(BetKind::kDontComeOdds, slot - 8);
}

// The odds question answered yes, with the multiple, on one slot, as far as
// the table takes it.
void offer_odds_on(TableState& s, const StandingBet& bet, int slot, Wagered& wagered) {
  if (!odds_offered(s, slot)) return;
  s.odds_slot = slot;
  s.odds_multiple = bet.odds_multiple;
  size_odds(s);
  if (money_in_hand_refusal(s) != Refusal::kNone) return;
  if (odds_choice_refusal(s) != Refusal::kNone) return;
  apply_odds_choice(s);
  odds_on_bet(s, slot) += s.wager;
  book_wager(s, s.wager);
  wagered[odds_line(s, slot)] += s.wager;
}

// Every slot the strategy means, in the order the odds question visits the
// bets: the pass line, the don't pass, then box by box the come bet and the
// don't come bet. A slot with no bet, or already at the size wanted, is
// passed over at once, as the player would answer no.
void offer_odds(TableState& s, const StandingBet& bet, Wagered& wagered) {
  const char wanted = bet.odds_multiple == 1 ? 's' : 'd';
  const auto offer = [&](int slot, float flat_bet) {
    if (flat_bet > 0 && s.odds_state[slot] != wanted) offer_odds_on(s, bet, slot, wagered);
  };
  const auto behind = [&](OddsBehind which) { return bet.behind[static_cast<int>(which)]; };
  if (behind(OddsBehind::kPass)) offer(0, s.pass_line_bet);
  if (behind(OddsBehind::kDontPass)) offer(1, s.dont_pass_bet);
  const bool come = behind(OddsBehind::kCome);
  const bool dont_come = behind(OddsBehind::kDontCome);
  if (!come && !dont_come) return;
  for (int box = 0; box < 6; ++box) {
    if (come) offer(2 + box, s.come_bets[box]);
    if (dont_come) offer(8 + box, s.dont_come_bets[box]);
  }
}

}  // namespace

void place_standing_bets(TableState& s, const Strategy& strategy, Wagered& wagered) {
  for (const StandingBet& bet : strategy.bets) {
    if (bet.is_odds()) {
      offer_odds(s, bet, wagered);
    } else if (float* field = wanted_field(s, bet)) {
      offer_flat(s, bet, *field, wagered);
    }
  }
}

}  // namespace stickworth

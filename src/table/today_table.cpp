/*
 * Keeps a player's bets and cash in hand in cents, and settles them roll by roll. The calls that
 * change the table first clear events_, then either refuse or move money between bankroll_ and
 * bets_ and record it, so events_ tells of the latest call alone. Callers name a bet by its
 * position, which shifts as other bets leave; its id stays the same. An odds bet holds its flat
 * bet's id in behind, and a flat bet holds -1 there.
 */
#include "table/today_table.h"

#include <algorithm>

namespace stickworth {

TodayTable::TodayTable(const RuleSet& rules, Cents bankroll) : rules_(rules), bankroll_(bankroll) {
  bets_.reserve(32);
  events_.reserve(64);
}

// Adds up stakes alone: commission already paid is neither here nor in bankroll_.
Cents TodayTable::on_table() const {
  Cents sum = 0;
  for (const Lying& l : bets_) sum += l.bet.stake;
  return sum;
}

bool TodayTable::takes_odds(BetType flat) {
  return flat == BetType::kPass || flat == BetType::kDontPass || flat == BetType::kCome ||
         flat == BetType::kDontCome || flat == BetType::kPut;
}

BetType TodayTable::odds_type(BetType flat) {
  return flat == BetType::kDontPass || flat == BetType::kDontCome ? BetType::kLaidOdds
                                                                  : BetType::kOdds;
}

void TodayTable::tell(TodayEvent::Kind kind, const Lying& lying, Cents amount) {
  events_.push_back(
      {.kind = kind, .bet = lying.bet, .id = lying.id, .line = lying.line, .amount = amount});
}

void TodayTable::tell_point(TodayEvent::Kind kind, int number) {
  events_.push_back({.kind = kind, .bet = {}, .id = -1, .line = 0, .number = number});
}

// The stake and any commission up front from the hand onto the table.
bool TodayTable::book(Bet& bet) {
  // The whole sum is checked before anything moves, so false leaves hand and bet as they were. A
  // stake of 2000 with a commission of 100 needs 2100 in hand; 2099 is refused.
  const Cents commission = commission_up_front(rules_, bet.type, bet.number, bet.stake);
  const Cents due = bet.stake + commission;
  if (due > bankroll_) return false;
  bankroll_ -= due;
  bet.commission_paid = commission;
  return true;
}

BetRefusal TodayTable::bet(const Bet& bet, int line) {
  events_.clear();
  if (bet.type == BetType::kOdds || bet.type == BetType::kLaidOdds) return BetRefusal::kNotDealt;
  // The caller's bet may be a copy of one already in play, so the fields that play changes start
  // afresh.
  Bet laid = bet;
  laid.commission_paid = 0;
  laid.word = Word::kByRule;
  laid.progress = 0;
  if (const BetRefusal refusal = bet_refusal(rules_, laid, phase_, bankroll_);
      refusal != BetRefusal::kNone) {
    return refusal;
  }
  if (!book(laid)) return BetRefusal::kMoreThanInHand;
  bets_.push_back({laid, line, next_id_++, -1});
  tell(TodayEvent::Kind::kWagered, bets_.back(), laid.stake + laid.commission_paid);
  return BetRefusal::kNone;
}

BetRefusal TodayTable::odds(std::size_t at, Cents stake, int line) {
  events_.clear();
  // A position outside the list makes at() throw std::out_of_range, after the events have been
  // cleared.
  const Lying flat = bets_.at(at);
  if (flat.behind >= 0 || !takes_odds(flat.bet.type)) return BetRefusal::kNotDealt;
  // Number 0 means the flat bet has no number for odds to follow yet. A flat bet carries one odds
  // bet at most; press() changes its size.
  if (flat.bet.number == 0 || odds_behind(at)) return BetRefusal::kNotNow;
  Bet odds{.type = odds_type(flat.bet.type), .number = flat.bet.number, .stake = stake};
  if (const BetRefusal refusal = odds_refusal(rules_, odds, flat.bet.stake, bankroll_);
      refusal != BetRefusal::kNone) {
    return refusal;
  }
  if (!book(odds)) return BetRefusal::kMoreThanInHand;
  bets_.push_back({odds, line, next_id_++, flat.id});
  tell(TodayEvent::Kind::kWagered, bets_.back(), odds.stake + odds.commission_paid);
  return BetRefusal::kNone;
}

BetRefusal TodayTable::press(std::size_t at, Cents stake) {
  if (stake == 0) return take_down(at);
  events_.clear();
  Lying& lying = bets_.at(at);
  const Bet& bet = lying.bet;
  BetRefusal refusal = BetRefusal::kNone;
  if (lying.behind >= 0) {
    Bet pressed = bet;
    pressed.stake = stake;
    // The new stake is judged as a whole, so the old one counts as money in hand again. flat_of()
    // must find the flat bet here; take_down() keeps to that by removing the pair together.
    refusal = odds_refusal(rules_, pressed, bets_[*flat_of(at)].bet.stake, bankroll_ + bet.stake);
  } else {
    refusal = press_refusal(rules_, bet, phase_, stake, bankroll_);
  }
  if (refusal != BetRefusal::kNone) return refusal;
  const Cents commission = commission_up_front(rules_, bet.type, bet.number, stake);
  // Only the difference moves. From 1000 with 50 commission to 1500 with 75, due is 525; the way
  // back gives -525, which the subtraction below returns to the hand. bet refers to lying.bet, so
  // this must be worked out before the new stake is written.
  const Cents due = stake - bet.stake + commission - bet.commission_paid;
  if (due > bankroll_) return BetRefusal::kMoreThanInHand;
  bankroll_ -= due;
  lying.bet.stake = stake;
  lying.bet.commission_paid = commission;
  tell(TodayEvent::Kind::kPressed, lying, due);
  return BetRefusal::kNone;
}

BetRefusal TodayTable::take_down(std::size_t at) {
  events_.clear();
  // A copy, because erase_if shifts the bets while the lambda still compares against this one.
  const Lying lying = bets_.at(at);
  if (const BetRefusal refusal = take_down_refusal(lying.bet, phase_);
      refusal != BetRefusal::kNone) {
    return refusal;
  }
  // Odds never stand alone: they come down with the bet they back.
  std::erase_if(bets_, [&](const Lying& l) {
    // Odds named by themselves come down alone and leave the flat bet up. The predicate may pay
    // out because it runs exactly once for each bet.
    const bool down = l.id == lying.id || (lying.behind < 0 && l.behind == lying.id);
    if (down) {
      bankroll_ += taken_down_returns(l.bet);
      tell(TodayEvent::Kind::kTakenDown, l, taken_down_returns(l.bet));
    }
    return down;
  });
  return BetRefusal::kNone;
}

BetRefusal TodayTable::give_word(std::size_t at, Word word) {
  events_.clear();
  return stickworth::give_word(bets_.at(at).bet, word);
}

// Matches flat bets by type and numbers, whatever their stake; of several alike, the first is
// given.
std::optional<std::size_t> TodayTable::find(const Bet& like) const {
  for (std::size_t i = 0; i < bets_.size(); ++i) {
    const Bet& b = bets_[i].bet;
    if (bets_[i].behind < 0 && b.type == like.type && b.number == like.number &&
        b.second == like.second) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::size_t> TodayTable::odds_behind(std::size_t flat) const {
  const int id = bets_.at(flat).id;
  for (std::size_t i = 0; i < bets_.size(); ++i) {
    if (bets_[i].behind == id) return i;
  }
  return std::nullopt;
}

std::optional<std::size_t> TodayTable::flat_of(std::size_t odds) const {
  const int id = bets_.at(odds).behind;
  for (std::size_t i = 0; i < bets_.size(); ++i) {
    // A flat bet has -1 in behind, so the test on id makes it give nullopt.
    if (id >= 0 && bets_[i].id == id) return i;
  }
  return std::nullopt;
}

void TodayTable::roll(int d1, int d2, bool playing_off) {
  using Kind = TodayEvent::Kind;
  events_.clear();
  std::size_t kept = 0;
  for (std::size_t i = 0; i < bets_.size(); ++i) {
    Lying l = bets_[i];
    const int number_before = l.bet.number;
    // Every bet is settled under the phase from before the roll; phase_ moves on only after the
    // loop.
    const BetOutcome o = settle_bet(rules_, l.bet, phase_, d1, d2, works(rules_, l.bet, phase_));
    bool stays = o.fate == Fate::kStays;
    if (!stays) {
      // The payment reaches the hand before book() below, so that it can fund the same bet again.
      // book() stands last in that condition because it takes money as soon as it is asked.
      bankroll_ += o.returned;
      tell(o.fate == Fate::kWon    ? Kind::kWon
           : o.fate == Fate::kLost ? Kind::kLost
                                   : Kind::kReturned,
           l, o.returned);
      if (o.commission > 0) tell(Kind::kCommission, l, o.commission);
      // Left up, the bet is made again at its stake: a new decision.
      if (o.fate == Fate::kWon && !playing_off && !rules_.paid_bets_come_down &&
          is_standing(l.bet.type) && book(l.bet)) {
        stays = true;
        tell(Kind::kStaysUp, l, l.bet.stake + l.bet.commission_paid);
      }
    } else if (number_before == 0 && l.bet.number != 0 &&
               (l.bet.type == BetType::kCome || l.bet.type == BetType::kDontCome)) {
      tell(Kind::kMoved, l, l.bet.stake);
    }
    if (stays) {
      after_roll(l.bet);
      // kept never runs ahead of i, so no unread bet is overwritten. If the second of three bets
      // goes, the third moves to position 1 and the list is cut to two.
      bets_[kept++] = l;
    }
  }
  bets_.resize(kept);
  const Phase before = phase_;
  phase_ = next_phase(rules_, phase_, d1 + d2);
  if (before.coming_out && !phase_.coming_out) tell_point(Kind::kPointSet, phase_.point);
  if (!before.coming_out && phase_.coming_out) {
    // The old point is compared, as phase_ has already moved on. With a point of 6, 3+3 tells
    // kPointMade; a total other than 6 that ends the point tells kSevenOut.
    tell_point(d1 + d2 == before.point ? Kind::kPointMade : Kind::kSevenOut, before.point);
  }
}

}  // namespace stickworth

#include "play/today_roll.h"

#include <string>
#include <vector>

#include "betting/today_bets.h"
#include "display/dice_display.h"
#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/words.h"
#include "play/stickman_calls.h"
#include "table/dice_roll.h"

namespace stickworth {

namespace {

constexpr const char* kWinTune = "mbt255mso3l4eg.e8fg..";
constexpr const char* kLossTune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";

// The number's name on a crapless table's own points.
const char* crapless_name(int total) {
  switch (total) {
    case 2:
      return "aces";
    case 3:
      return "ace-deuce";
    case 11:
      return "yo-leven";
    default:
      return "boxcars";
  }
}

bool is_todays_own(BetType type) {
  switch (type) {
    case BetType::kBuy:
    case BetType::kLay:
    case BetType::kPut:
    case BetType::kHorn:
    case BetType::kHornHigh:
    case BetType::kCe:
    case BetType::kWorld:
    case BetType::kHop:
    case BetType::kFire:
    case BetType::kAll:
    case BetType::kTall:
    case BetType::kSmall:
      return true;
    default:
      return false;
  }
}

// The words for what the roll did to a bet, or "" where the call and the
// net say enough.
std::string notice_of(const TodayTable& table, const std::vector<TodayEvent>& events,
                      std::size_t at) {
  const TodayEvent& e = events[at];
  if (e.kind != TodayEvent::Kind::kWon) return {};
  const std::string name =
      today_bet_name(table, {.bet = e.bet, .line = e.line, .id = e.id, .behind = -1});
  const Cents won = e.amount - e.bet.stake - e.bet.commission_paid;
  Cents commission = 0;
  bool stays = false;
  for (std::size_t next = at + 1; next < events.size() && events[next].id == e.id; ++next) {
    if (events[next].kind == TodayEvent::Kind::kCommission) commission = events[next].amount;
    if (events[next].kind == TodayEvent::Kind::kStaysUp) stays = true;
  }
  std::string words;
  switch (e.bet.type) {
    case BetType::kHornHigh:
      words =
          "Horn high on the " + std::to_string(e.bet.number) + ", pay the horn: " + cents_text(won);
      break;
    case BetType::kHorn:
    case BetType::kWorld:
    case BetType::kCe:
      words = name + " wins, pays " + cents_text(won);
      break;
    default:
      if (!is_todays_own(e.bet.type) && !stays) return {};
      words = name + " pays " + cents_text(won);
      break;
  }
  if (commission > 0) words += " after " + cents_text(commission) + " commission";
  if (stays) words += ", and stays up";
  return words;
}

// What the roll did to a bet, as the line mode says it of every bet the
// roll decided: "Place 6 $12 loses.", "Pass line on the 6 $10 wins $10."
std::string decided_words(const TodayTable& table, const TodayEvent& e) {
  const std::string bet =
      today_bet_name(table, {.bet = e.bet, .line = e.line, .id = e.id, .behind = -1}) + " " +
      cents_text(e.bet.stake);
  switch (e.kind) {
    case TodayEvent::Kind::kWon:
      return bet + " wins " + cents_text(e.amount - e.bet.stake - e.bet.commission_paid) + ".";
    case TodayEvent::Kind::kLost:
      return bet + " loses.";
    case TodayEvent::Kind::kReturned:
      return bet + " comes back to you.";
    case TodayEvent::Kind::kMoved:
      return bet + " moves to the " + std::to_string(e.bet.number) + ".";
    default:
      return {};
  }
}

}  // namespace

std::string today_call(const RuleSet& rules, const Phase& phase, int d1, int d2) {
  const int total = d1 + d2;
  const bool own_point = rules.crapless && (total == 2 || total == 3 || total == 11 || total == 12);
  if (own_point && phase.coming_out) {
    return "Point is " + std::to_string(total) + ", " + crapless_name(total) +
           ", make it come out!";
  }
  if (own_point && total == phase.point) {
    return std::to_string(total) + ", " + crapless_name(total) + ", winner on the pass line!";
  }
  if (own_point) return std::to_string(total) + ", " + crapless_name(total) + ", no decision.";
  return call_text(phase.coming_out, phase.point, d1, d2);
}

void play_today_roll(Game& g, const TodayFelt& felt) {
  TodayVisit& today = *g.today;
  TodayTable& table = today.table;
  const Phase before = table.phase();
  const Cents worth_before = table.bankroll() + table.on_table();
  const int d1 = die_from(g.rng.random_unit());
  const int d2 = die_from(g.rng.random_unit());
  table.roll(d1, d2);
  g.s.first_die = d1;
  g.s.second_die = d2;
  g.s.dice_total = d1 + d2;
  count_today(g.s, today, true);
  const std::vector<TodayEvent>& events = table.events();
  today.paid_and_up.clear();
  for (std::size_t i = 0; i + 1 < events.size(); ++i) {
    if (events[i].kind != TodayEvent::Kind::kWon) continue;
    for (std::size_t next = i + 1; next < events.size() && events[next].id == events[i].id;
         ++next) {
      if (events[next].kind == TodayEvent::Kind::kStaysUp) {
        today.paid_and_up.emplace_back(events[i].id, events[i].amount - events[next].amount);
      }
    }
  }

  show_dice(g);
  // The line mode hears the dice themselves: a hop is decided by its faces.
  say_aside(g, "Dice " + std::to_string(d1) + " and " + std::to_string(d2) + ", " +
                   std::to_string(d1 + d2) + ".");
  show_message(g, today_call(today.rules, before, d1, d2));
  show_today_bets(g, felt);
  show_today_point(g, felt);
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (const std::string words = decided_words(table, events[i]); !words.empty()) {
      say_aside(g, words);
    }
    const std::string words = notice_of(table, events, i);
    if (words.empty()) continue;
    put_notice(g, words);
    half_polling_pause(g);
  }
  show_today_panel(g);
  const Cents net = table.bankroll() + table.on_table() - worth_before;
  if (net == 0) return;
  put_notice(
      g, (net > 0 ? "You just won " + cents_text(net) : "You just lost " + cents_text(-net)) + ".");
  idle_delay(g, g.s.pause_count);
  if (!g.ui.sound_off) play_tune(g, net > 0 ? kWinTune : kLossTune);
}

}  // namespace stickworth

#include "play/today_roll.h"

#include <algorithm>
#include <string>
#include <vector>

#include "betting/today_bets.h"
#include "display/dice_display.h"
#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"
#include "game/words.h"
#include "play/roll_report.h"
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

std::string name_of(const TodayTable& table, const Bet& bet) {
  return today_bet_name(table, {.bet = bet, .line = 0, .id = -1, .behind = -1});
}

// What follows a win in the events: the commission charged on it, and
// whether the bet stays up.
struct AfterWin {
  Cents commission = 0;
  bool stays = false;
  std::string words() const {
    return (commission > 0 ? " after " + cents_text(commission) + " commission" : "") +
           std::string(stays ? ", and stays up" : "");
  }
};
AfterWin after_win(const std::vector<TodayEvent>& events, std::size_t at) {
  AfterWin after;
  for (std::size_t next = at + 1; next < events.size() && events[next].id == events[at].id;
       ++next) {
    if (events[next].kind == TodayEvent::Kind::kCommission) after.commission = events[next].amount;
    if (events[next].kind == TodayEvent::Kind::kStaysUp) after.stays = true;
  }
  return after;
}

// The words for what the roll did to a bet, or "" where the call and the
// net say enough.
std::string notice_of(const TodayTable& table, const std::vector<TodayEvent>& events,
                      std::size_t at) {
  const TodayEvent& e = events[at];
  if (e.kind != TodayEvent::Kind::kWon) return {};
  const std::string name = name_of(table, e.bet);
  const Cents won = e.amount - e.bet.stake - e.bet.commission_paid;
  const AfterWin after = after_win(events, at);
  const bool stays = after.stays;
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
  return words + after.words();
}

// What the roll did to a bet, as the line mode says it of every bet the
// roll decided: "Place 6 $12 loses.", "Pass line on the 6 $10 wins $10."
std::string decided_words(const TodayTable& table, const std::vector<TodayEvent>& events,
                          std::size_t at) {
  const TodayEvent& e = events[at];
  const std::string bet = name_of(table, e.bet) + " " + cents_text(e.bet.stake);
  switch (e.kind) {
    case TodayEvent::Kind::kWon:
      return bet + " wins " + cents_text(e.amount - e.bet.stake - e.bet.commission_paid) +
             after_win(events, at).words() + ".";
    case TodayEvent::Kind::kLost:
      return bet + " loses.";
    case TodayEvent::Kind::kReturned:
      return bet + " comes back to you.";
    case TodayEvent::Kind::kMoved: {
      Bet on_its_way = e.bet;
      on_its_way.number = 0;
      return name_of(table, on_its_way) + " " + cents_text(e.bet.stake) + " moves to the " +
             std::to_string(e.bet.number) + ".";
    }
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

namespace {

// What the roll did to the line: "Point is 8.", "Point made.", "Seven
// out.", a come-out's "Natural." or "Craps." (crapless has no craps), and
// on a point roll "No decision." when no bet was decided either.
std::string line_words(const RuleSet& rules, const Phase& before,
                       const std::vector<TodayEvent>& events, bool decided, int total) {
  for (const TodayEvent& e : events) {
    if (e.kind == TodayEvent::Kind::kPointSet) return "Point is " + std::to_string(e.number) + ".";
    if (e.kind == TodayEvent::Kind::kPointMade) return "Point made.";
    if (e.kind == TodayEvent::Kind::kSevenOut) return "Seven out.";
  }
  if (before.coming_out) {
    if (total == 7 || total == 11) return "Natural.";
    if (!rules.crapless) return "Craps.";
  }
  return decided ? "" : "No decision.";
}

std::string today_summary(const TodayVisit& today, const Phase& before,
                          const std::vector<TodayEvent>& events, Cents net, int d1, int d2) {
  const auto is_decision = [](const TodayEvent& e) {
    return e.kind == TodayEvent::Kind::kWon || e.kind == TodayEvent::Kind::kLost ||
           e.kind == TodayEvent::Kind::kReturned || e.kind == TodayEvent::Kind::kMoved;
  };
  const bool decided = std::any_of(events.begin(), events.end(), is_decision);
  std::string line = dice_said(d1, d2);
  if (const std::string did = line_words(today.rules, before, events, decided, d1 + d2);
      !did.empty()) {
    line += " " + did;
  }
  if (net != 0) line += (net > 0 ? " Won " : " Lost ") + cents_text(net > 0 ? net : -net) + ".";
  if (decided) {
    const Cents change = today.net();
    line += " In hand " + cents_text(today.table.bankroll()) + ", " +
            (change > 0   ? "up " + cents_text(change)
             : change < 0 ? "down " + cents_text(-change)
                          : std::string("even")) +
            ".";
  }
  return line;
}

}  // namespace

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

  // The felt is drawn unseen in the line mode; what it says meanwhile is
  // held, and the roll is said once it is over, as its report.
  if (plain(g)) g.narration->begin_roll(g.io.now());
  show_dice(g);
  show_message(g, today_call(today.rules, before, d1, d2));
  show_today_bets(g, felt);
  show_today_point(g, felt);
  for (std::size_t i = 0; i < events.size(); ++i) {
    const std::string words = notice_of(table, events, i);
    if (words.empty()) continue;
    put_notice(g, words);
    half_polling_pause(g);
  }
  show_today_panel(g);
  const Cents net = table.bankroll() + table.on_table() - worth_before;
  if (net != 0) {
    put_notice(
        g,
        (net > 0 ? "You just won " + cents_text(net) : "You just lost " + cents_text(-net)) + ".");
    idle_delay(g, g.s.pause_count);
    if (!g.ui.sound_off) play_tune(g, net > 0 ? kWinTune : kLossTune);
  }
  if (!plain(g)) return;
  // The report: the summary the classic table's line mode says (the dice,
  // the faces among them as a hop is decided by them, what the roll did,
  // its net, the money in hand and the visit's change), then every bet the
  // roll decided; in full the call and the notices as the table showed them.
  std::vector<ReportLine> report{{today_summary(today, before, events, net, d1, d2), true}};
  for (std::size_t i = 0; i < events.size(); ++i) {
    if (std::string words = decided_words(table, events, i); !words.empty()) {
      report.push_back({std::move(words), true});
    }
  }
  std::vector<std::string> held = g.narration->end_roll();
  if (g.narration->verbosity() == Verbosity::kFull) {
    for (std::string& line : held) report.push_back({std::move(line), false});
  }
  g.narration->tell_roll(report, g.s);
}

}  // namespace stickworth

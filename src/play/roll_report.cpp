#include "play/roll_report.h"

#include <cctype>

#include "display/bet_names.h"
#include "game/words.h"
#include "table/bet_spots.h"

namespace stickworth {

namespace {

constexpr const char* kTotalWords[13] = {"",     "",       "Two",   "Three", "Four",
                                         "Five", "Six",    "Seven", "Eight", "Nine",
                                         "Ten",  "Eleven", "Twelve"};

// One bet the roll decided, as a sentence; empty for an event that is not
// one.
std::string bet_decided(const RollEvent& e) {
  const auto bet = [&] { return bet_name(e.spot, e.box) + " " + dollars(e.amount); };
  switch (e.kind) {
    case RollEventKind::kBetPaid:
      return bet() + " won " + dollars(e.returned - e.amount) + ".";
    case RollEventKind::kBetReturned:
      return bet() + " returned.";
    case RollEventKind::kBetLost:
      return bet() + " lost.";
    case RollEventKind::kBetMoved:
      return (e.spot == BetSpot::kDontComeOnBox ? "Don't come " : "Come ") + dollars(e.amount) +
             " moved to the " + std::to_string(kBoxNumbers[static_cast<std::size_t>(e.box)]) + ".";
    default:
      return "";
  }
}

// The bets a roll decided in one line, grouped by what became of them:
// "Won: pass line $10, field $5. Lost: come $10." Won bets are named with
// what they won, the others with their stake.
std::string bets_decided_briefly(const RollEvents& events) {
  struct Group {
    RollEventKind kind;
    const char* heading;
    std::string bets;
  };
  Group groups[] = {{RollEventKind::kBetPaid, "Won: ", ""},
                    {RollEventKind::kBetLost, "Lost: ", ""},
                    {RollEventKind::kBetReturned, "Back: ", ""},
                    {RollEventKind::kBetMoved, "Moved: ", ""}};
  for (const RollEvent& e : events) {
    for (Group& group : groups) {
      if (group.kind != e.kind) continue;
      std::string name = e.kind == RollEventKind::kBetMoved
                             ? (e.spot == BetSpot::kDontComeOnBox ? "Don't come" : "Come")
                             : bet_name(e.spot, e.box);
      name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
      std::string bet =
          name + " " +
          dollars(e.kind == RollEventKind::kBetPaid ? e.returned - e.amount : e.amount);
      if (e.kind == RollEventKind::kBetMoved) {
        bet += " to the " + std::to_string(kBoxNumbers[static_cast<std::size_t>(e.box)]);
      }
      group.bets += (group.bets.empty() ? "" : ", ") + bet;
    }
  }
  std::string line;
  for (const Group& group : groups) {
    if (group.bets.empty()) continue;
    line += (line.empty() ? "" : " ") + std::string(group.heading) + group.bets + ".";
  }
  return line;
}

}  // namespace

std::string roll_summary(const TableState& s, const RollEvents& events) {
  const int first = s.first_die, second = s.second_die;
  bool point_set = false, point_off = false, made = false, decided = false;
  float net = 0;
  for (const RollEvent& e : events) {
    switch (e.kind) {
      case RollEventKind::kPointOn:
        point_set = true;
        break;
      case RollEventKind::kPointOff:
        point_off = true;
        made = e.detail == 1;
        break;
      case RollEventKind::kNetResult:
        net = e.amount;
        decided = true;
        break;
      case RollEventKind::kBetPaid:
      case RollEventKind::kBetLost:
      case RollEventKind::kBetReturned:
        decided = true;
        break;
      default:
        break;
    }
  }
  const int total = first + second;
  std::string line = std::string(kTotalWords[total]) + ", " + std::to_string(first) + " and " +
                     std::to_string(second) + ". ";
  if (point_set) {
    line += "Point is " + std::to_string(s.point) + ". ";
  } else if (point_off) {
    line += made ? "Point made. " : "Seven out. ";
  } else if (s.coming_out) {
    line += total == 7 || total == 11 ? "Natural. " : "Craps. ";
  } else {
    line += "No decision. ";
  }
  if (net > 0) {
    line += "Won " + dollars(net) + ". ";
  } else if (net < 0) {
    line += "Lost " + dollars(-net) + ". ";
  } else if (decided) {
    line += "Even. ";
  }
  // The money is said when the roll moved it: a roll that decided nothing
  // is said in the time the table takes to show it.
  if (decided) {
    line += "In hand " + dollars(s.bankroll) + ", " + change_words(net_position(s)) + ". ";
  }
  if (point_off) line += point_words(s);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<ReportLine> roll_report(const TableState& s, const RollEvents& events,
                                    const std::vector<HeldLine>& held, Verbosity verbosity) {
  std::vector<ReportLine> report{{roll_summary(s, events), true}};
  const bool full = verbosity == Verbosity::kFull;
  if (full) {
    for (const HeldLine& line : held) {
      if (line.call) report.push_back({line.text});
    }
  }
  if (!full) {
    if (const std::string decided = bets_decided_briefly(events); !decided.empty()) {
      report.push_back({decided, true});
    }
    return report;
  }
  bool point_moved = false;
  for (const RollEvent& e : events) {
    point_moved =
        point_moved || e.kind == RollEventKind::kPointOn || e.kind == RollEventKind::kPointOff;
    if (const std::string bet = bet_decided(e); !bet.empty()) report.push_back({bet, true});
  }
  if (point_moved) report.push_back({point_words(s)});
  report.push_back({money_words(s)});
  for (const HeldLine& line : held) {
    if (!line.call) report.push_back({line.text});
  }
  return report;
}

}  // namespace stickworth

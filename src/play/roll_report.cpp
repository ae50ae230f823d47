#include "play/roll_report.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <iterator>
#include <optional>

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

// What a roll did, read from its events.
struct RollFacts {
  bool point_set = false, point_off = false, made = false;
  bool decided = false;  // some bet paid, lost or given back, or a net booked
  float net = 0;
  int bets_decided = 0;
  const RollEvent* decided_bet = nullptr;  // the last of them
  bool moved = false;                      // a come or don't come bet onto its box
};

RollFacts facts_of(const RollEvents& events) {
  RollFacts facts;
  for (const RollEvent& e : events) {
    switch (e.kind) {
      case RollEventKind::kPointOn:
        facts.point_set = true;
        break;
      case RollEventKind::kPointOff:
        facts.point_off = true;
        facts.made = e.detail == 1;
        break;
      case RollEventKind::kNetResult:
        facts.net = e.amount;
        facts.decided = true;
        break;
      case RollEventKind::kBetPaid:
      case RollEventKind::kBetLost:
      case RollEventKind::kBetReturned:
        facts.decided = true;
        ++facts.bets_decided;
        facts.decided_bet = &e;
        break;
      case RollEventKind::kBetMoved:
        facts.moved = true;
        break;
      default:
        break;
    }
  }
  return facts;
}

std::string dice_words(const TableState& s) { return dice_said(s.first_die, s.second_die); }

// What the roll did to the line, or, on a point roll, "No decision".
std::string line_decision(const TableState& s, const RollFacts& facts) {
  if (facts.point_set) return "Point is " + std::to_string(s.point) + ".";
  if (facts.point_off) return facts.made ? "Point made." : "Seven out.";
  const int total = s.first_die + s.second_die;
  if (s.coming_out) return total == 7 || total == 11 ? "Natural." : "Craps.";
  return "No decision.";
}

// The money after a roll that moved it, in the summary: "In hand $430,
// down $70." A roll that decided nothing leaves it out, to be said in the
// time the table takes to show it.
std::string money_moved(const TableState& s) {
  return "In hand " + dollars(s.bankroll) + ", " + change_words(net_position(s)) + ".";
}

// A bet as brief names it, in lower case and as short as the felt allows
// it to be told from the others: "pass", "pass odds", "come on 4".
std::string brief_name(const RollEvent& e) {
  std::string name = e.kind == RollEventKind::kBetMoved
                         ? (e.spot == BetSpot::kDontComeOnBox ? "Don't come" : "Come")
                         : bet_name(e.spot, e.box);
  if (name.starts_with("Pass line")) name.replace(0, 9, "Pass");
  name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
  return name;
}

// What a bet decided came to for the player: what it won, its stake
// lost, nothing for a stake given back.
float bet_net(const RollEvent& e) {
  if (e.kind == RollEventKind::kBetPaid) return e.returned - e.amount;
  return e.kind == RollEventKind::kBetLost ? -e.amount : 0.0f;
}

// The bets the roll decided one way, as brief lists them: a won bet with
// what it won, the others by name alone (their stakes were said as they
// were placed), and a run of one bet on its numbers said once ("come on 4,
// 6, 8").
std::string listed(const RollEvents& events, RollEventKind kind) {
  std::string list, last_run;
  for (const RollEvent& e : events) {
    if (e.kind != kind) continue;
    std::string name = brief_name(e);
    const std::size_t number = name.find_last_of(' ') + 1;
    const bool on_a_number = std::isdigit(static_cast<unsigned char>(name[number])) != 0;
    const std::string run = on_a_number ? name.substr(0, number) : "";
    if (kind != RollEventKind::kBetPaid && !run.empty() && run == last_run) name.erase(0, number);
    last_run = run;
    if (kind == RollEventKind::kBetPaid) name += " " + dollars(bet_net(e));
    list += (list.empty() ? "" : ", ") + name;
  }
  return list;
}

constexpr RollEventKind kDecidedKinds[] = {RollEventKind::kBetPaid, RollEventKind::kBetLost,
                                           RollEventKind::kBetReturned};

// The one way every bet the roll decided went, when they all went one
// way and their money is the roll's net: brief then says them with the
// net and needs no line of bets.
std::optional<RollEventKind> one_way(const RollEvents& events, const RollFacts& facts) {
  std::optional<RollEventKind> way;
  float sum = 0;
  for (const RollEvent& e : events) {
    if (std::find(std::begin(kDecidedKinds), std::end(kDecidedKinds), e.kind) ==
        std::end(kDecidedKinds)) {
      continue;
    }
    if (way && *way != e.kind) return std::nullopt;
    way = e.kind;
    sum += bet_net(e);
  }
  if (sum != facts.net) return std::nullopt;
  return way;
}

std::string capitalised(std::string text) {
  if (!text.empty()) text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
  return text;
}

// The roll's net in brief, with the bets when they all went one way:
// "Come won 10.", "Won 25: pass 10, pass odds 15.", "Lost 10: hard 8, any
// seven.", "Lost 42, every bet." when the roll cleared the table, "Back:
// come odds on 4, 6." for stakes given back and nothing else.
std::string brief_net(const TableState& s, const RollEvents& events, const RollFacts& facts,
                      bool with_bets) {
  const std::optional<RollEventKind> way = with_bets ? one_way(events, facts) : std::nullopt;
  const char* const verb = !way                              ? ""
                           : *way == RollEventKind::kBetPaid ? " won "
                           : *way == RollEventKind::kBetLost ? " lost "
                                                             : " back";
  if (way && facts.bets_decided == 1) {
    const RollEvent& e = *facts.decided_bet;
    return capitalised(brief_name(e)) + verb +
           (*way == RollEventKind::kBetReturned ? "" : dollars(std::fabs(bet_net(e)))) + ".";
  }
  std::string net = facts.net > 0   ? "Won " + dollars(facts.net)
                    : facts.net < 0 ? "Lost " + dollars(-facts.net)
                                    : "Even";
  if (way && *way == RollEventKind::kBetLost && s.bets_on_table == 0) return net + ", every bet.";
  if (way && *way == RollEventKind::kBetReturned) return "Back: " + listed(events, *way) + ".";
  if (way) return net + ": " + listed(events, *way) + ".";
  return net + ".";
}

// The roll's summary in brief: the dice, what the line did, the net and
// the money. "Point made" and "Seven out" say that the come-out is next; a
// point roll that decided or moved a bet leaves "No decision" out: the
// bets say what it did.
std::string brief_summary(const TableState& s, const RollEvents& events, const RollFacts& facts,
                          bool with_bets) {
  std::string line = dice_words(s);
  if (s.coming_out || facts.point_set || facts.point_off || (!facts.decided && !facts.moved)) {
    line += " " + line_decision(s, facts);
  }
  if (facts.decided) line += " " + brief_net(s, events, facts, with_bets) + " " + money_moved(s);
  return line;
}

// The line after the summary: the bets decided when the summary did not
// say them ("Won pass 10. Lost field."), and the come bets moved to their
// boxes ("Come to the 5.").
std::string brief_bets(const RollEvents& events, const RollFacts& facts, bool said_with_net) {
  std::string line;
  if (facts.decided && !said_with_net) {
    for (const RollEventKind kind : kDecidedKinds) {
      const std::string bets = listed(events, kind);
      if (bets.empty()) continue;
      line += std::string(line.empty() ? "" : " ") +
              (kind == RollEventKind::kBetPaid   ? "Won "
               : kind == RollEventKind::kBetLost ? "Lost "
                                                 : "Back ") +
              bets + ".";
    }
  }
  for (const RollEvent& e : events) {
    if (e.kind != RollEventKind::kBetMoved) continue;
    line += (line.empty() ? "" : " ") + capitalised(brief_name(e)) + " to the " +
            std::to_string(kBoxNumbers[static_cast<std::size_t>(e.box)]) + ".";
  }
  return line;
}

}  // namespace

std::string dice_said(int first_die, int second_die) {
  return std::string(kTotalWords[first_die + second_die]) + ", " + std::to_string(first_die) +
         " and " + std::to_string(second_die) + ".";
}

std::string roll_summary(const TableState& s, const RollEvents& events) {
  const RollFacts facts = facts_of(events);
  std::string line = dice_words(s) + " " + line_decision(s, facts) + " ";
  if (facts.net > 0) {
    line += "Won " + dollars(facts.net) + ". ";
  } else if (facts.net < 0) {
    line += "Lost " + dollars(-facts.net) + ". ";
  } else if (facts.decided) {
    line += "Even. ";
  }
  if (facts.decided) line += money_moved(s) + " ";
  if (facts.point_off) line += point_words(s);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

std::vector<ReportLine> roll_report(const TableState& s, const RollEvents& events,
                                    const std::vector<HeldLine>& held, Verbosity verbosity) {
  if (verbosity == Verbosity::kBrief) {
    // Brief says an amount as its figure: the words around it say it is
    // money, and a synthesizer would say "dollars" after every one.
    const auto figures = [](std::string line) {
      std::erase(line, '$');
      return line;
    };
    const RollFacts facts = facts_of(events);
    // Bets that all went one way are said with the net, as long as the
    // summary stays one line.
    bool with_net = one_way(events, facts).has_value();
    std::string summary = figures(brief_summary(s, events, facts, with_net));
    if (with_net && summary.size() > kLongestSpokenLine) {
      with_net = false;
      summary = figures(brief_summary(s, events, facts, false));
    }
    std::vector<ReportLine> report{{summary, true}};
    if (const std::string bets = brief_bets(events, facts, with_net); !bets.empty()) {
      report.push_back({figures(bets), true});
    }
    return report;
  }
  std::vector<ReportLine> report{{roll_summary(s, events), true}};
  for (const HeldLine& line : held) {
    if (line.call) report.push_back({line.text});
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

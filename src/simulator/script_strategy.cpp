#include "simulator/script_strategy.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "simulator/bet_kinds.h"
#include "simulator/rule_visit.h"
#include "simulator/script_sandbox.h"
#include "simulator/shown_text.h"
#include "table/bet_acceptance.h"
#include "table/bet_spots.h"
#include "table/house_rules.h"
#include "table/rule_acceptance.h"

namespace stickworth {

namespace {

// The texts of refusals only a script can meet: the menu never offers
// these bets at these moments.
constexpr const char* kLeftTable = "You have left the table.";
constexpr const char* kLineOnComeOutOnly = "The line is bet before a come-out roll only.";
constexpr const char* kComeWhilePointOnly = "Come bets are made while a point is on only.";
constexpr const char* kNoBetForOdds = "There is no bet there to put odds behind.";
constexpr const char* kDoubleOddsOn = "Double odds already lie on that bet.";
constexpr const char* kOddsAlreadyOn = "Odds that size or more already lie on that bet.";
constexpr const char* kNoBetToPress = "There is no bet there to press.";
constexpr const char* kNoBetToTakeDown = "There is no bet there to take down.";
constexpr const char* kNoBetToTurn = "There is no bet there to turn off or on.";
// What the classic table never does, for a script that asks it anyway.
constexpr const char* kClassicCutsNone = "The classic table takes no bet down and cuts none.";
constexpr const char* kClassicPressesNot =
    "The classic table presses no come bet on its box and no odds.";
constexpr const char* kClassicTurnsNone = "The classic table turns no bet off or on.";

// How a script names a bet: these words, with the place and hardway bets
// and the bets on the boxes followed by their number; today's tables' bets
// on a number by theirs, a hop by its two faces.
constexpr int kPlaceWord = 100;
constexpr int kHardWord = 101;
constexpr int kPutOddsWord = 102;
struct BetWord {
  const char* word;
  int code;  // a BetKind, or one of the two words above
};
constexpr BetWord kBetWords[] = {
    {"pass", static_cast<int>(BetKind::kPass)},
    {"dontpass", static_cast<int>(BetKind::kDontPass)},
    {"come", static_cast<int>(BetKind::kCome)},
    {"dontcome", static_cast<int>(BetKind::kDontCome)},
    {"pass odds", static_cast<int>(BetKind::kPassOdds)},
    {"dontpass odds", static_cast<int>(BetKind::kDontPassOdds)},
    {"come odds", static_cast<int>(BetKind::kComeOdds)},
    {"dontcome odds", static_cast<int>(BetKind::kDontComeOdds)},
    {"field", static_cast<int>(BetKind::kField)},
    {"any7", static_cast<int>(BetKind::kAnySeven)},
    {"anycraps", static_cast<int>(BetKind::kAnyCraps)},
    {"two", static_cast<int>(BetKind::kTwo)},
    {"three", static_cast<int>(BetKind::kThree)},
    {"eleven", static_cast<int>(BetKind::kEleven)},
    {"twelve", static_cast<int>(BetKind::kTwelve)},
    {"big6", static_cast<int>(BetKind::kBig6)},
    {"big8", static_cast<int>(BetKind::kBig8)},
    {"place", kPlaceWord},
    {"hard", kHardWord},
    {"buy", static_cast<int>(BetKind::kBuy)},
    {"lay", static_cast<int>(BetKind::kLay)},
    {"put", static_cast<int>(BetKind::kPut)},
    {"put odds", kPutOddsWord},
    {"horn", static_cast<int>(BetKind::kHorn)},
    {"hornhigh", static_cast<int>(BetKind::kHornHigh)},
    {"ce", static_cast<int>(BetKind::kCe)},
    {"world", static_cast<int>(BetKind::kWorld)},
    {"hop", static_cast<int>(BetKind::kHop)},
    {"fire", static_cast<int>(BetKind::kFire)},
    {"all", static_cast<int>(BetKind::kAll)},
    {"tall", static_cast<int>(BetKind::kTall)},
    {"small", static_cast<int>(BetKind::kSmall)},
};

bool is_place(BetKind kind) { return kind >= BetKind::kPlace4 && kind <= BetKind::kPlace10; }
// A crapless table's place bets on 2, 3, 11 and 12 too.
bool is_any_place(BetKind kind) { return is_place(kind) || kind >= BetKind::kPlace2; }
// The kinds only today's tables deal.
bool todays_kind(BetKind kind) { return kind >= BetKind::kBuy; }
// The kinds named with a number: a point number for these, and after them
// the horn high's number, a hop's two faces.
bool on_a_number(BetKind kind) {
  return kind == BetKind::kBuy || kind == BetKind::kLay || kind == BetKind::kPut;
}
bool is_hard(BetKind kind) { return kind >= BetKind::kHard4 && kind <= BetKind::kHard10; }
// The bets a number tells apart: those on the boxes, and their odds.
bool on_a_box(BetKind kind) {
  return kind == BetKind::kCome || kind == BetKind::kDontCome || kind == BetKind::kComeOdds ||
         kind == BetKind::kDontComeOdds;
}

BetKind offset(BetKind first, int by) { return static_cast<BetKind>(static_cast<int>(first) + by); }

// The word a script reads for a kind: "place" and "hard" without their number.
const char* word_of(BetKind kind) {
  if (is_any_place(kind)) return "place";
  if (is_hard(kind)) return "hard";
  for (const BetWord& w : kBetWords) {
    if (w.code == static_cast<int>(kind)) return w.word;
  }
  return "";
}

// A bet as a script names it. number: the box's number for a bet on a box
// or its odds (0 for the come areas), the number of a place or hardway
// bet, the point for the line's odds; 0 otherwise.
// At today's tables also a hop's second face, and the odds behind a put
// bet (kind kPut, put_odds).
struct BetName {
  BetKind kind = BetKind::kPass;
  int number = 0;
  int second = 0;
  bool put_odds = false;
};

bool same_bet(const BetName& a, const BetName& b) {
  return a.kind == b.kind && (!on_a_box(a.kind) || a.number == b.number);
}

// The same at today's tables, where every bet on a number is told apart by it.
bool same_rule_bet(const BetName& a, const BetName& b) {
  if (a.kind != b.kind || a.put_odds != b.put_odds) return false;
  // The line and its odds are one of a kind, whatever their point.
  if (a.kind == BetKind::kPass || a.kind == BetKind::kDontPass || a.kind == BetKind::kPassOdds ||
      a.kind == BetKind::kDontPassOdds) {
    return true;
  }
  return a.number == b.number && a.second == b.second;
}

const char* word_of(const BetName& name) { return name.put_odds ? "put odds" : word_of(name.kind); }

// Where each money field's bet stands, by phase (bet_kinds' order): the
// kind and, for the boxes, the box.
struct FieldBet {
  BetKind kind;
  int box;  // -1 off the boxes
};
using FieldBets = std::array<std::array<FieldBet, kMoneyFields>, kPhases>;

const FieldBets& field_bets() {
  static const FieldBets table = [] {
    FieldBets bets{};
    TableState probe;
    const MoneyFields fields = money_fields(probe);
    std::array<int, kMoneyFields> boxes{};
    boxes.fill(-1);
    for (int f = 0; f < kMoneyFields; ++f) {
      for (int box = 0; box < 6; ++box) {
        for (const auto* on_boxes : {&probe.come_bets, &probe.dont_come_bets, &probe.come_odds_bets,
                                     &probe.dont_come_odds_bets}) {
          if (fields[f] == &(*on_boxes)[box]) boxes[f] = box;
        }
      }
    }
    for (int phase = 0; phase < kPhases; ++phase) {
      for (int f = 0; f < kMoneyFields; ++f) {
        bets[phase][f] = {line_kind(field_lines()[phase][f]), boxes[f]};
      }
    }
    return bets;
  }();
  return table;
}

BetName name_of_field(int phase, int field, int point) {
  const FieldBet& at = field_bets()[phase][field];
  BetName name{at.kind, 0};
  if (at.box >= 0) {
    name.number = kBoxNumbers[at.box];
  } else if (at.kind == BetKind::kPassOdds || at.kind == BetKind::kDontPassOdds) {
    name.number = point;
  } else if (is_place(at.kind)) {
    name.number = kBoxNumbers[static_cast<int>(at.kind) - static_cast<int>(BetKind::kPlace4)];
  } else if (is_hard(at.kind)) {
    name.number = kHardNumbers[static_cast<int>(at.kind) - static_cast<int>(BetKind::kHard4)];
  }
  return name;
}

enum class Outcome { kWon, kLost, kPush, kMoved, kReturned };
constexpr const char* kOutcomeWords[] = {"won", "lost", "push", "moved", "returned"};

// What one bet did on the last roll.
struct RollResult {
  BetName bet;
  Outcome outcome = Outcome::kLost;
  float stake = 0;
  float won = 0;  // winnings, without the stake
  int to = 0;     // the box's number a come or don't come bet moved to
};

// What one bet did on the last roll at one of today's tables, in cents.
struct RuleResult {
  BetName bet;
  Outcome outcome = Outcome::kLost;
  Cents stake = 0;
  Cents won = 0;
  int to = 0;
};

// What a script reads as t.NAME.
enum class View {
  kComeOut,
  kPoint,
  kDie1,
  kDie2,
  kTotal,
  kBankroll,
  kOnTable,
  kNet,
  kStartingBankroll,
  kMinimum,
  kMaximum,
  kVisit,
  kRolls,
  kShooter,
  kShooterRolls,
  kShooterPoints,
  kBets,
  kLast,
  kRules,
  kFirePoints,
};
constexpr std::pair<const char*, View> kViewNames[] = {
    {"comeout", View::kComeOut},
    {"point", View::kPoint},
    {"die1", View::kDie1},
    {"die2", View::kDie2},
    {"total", View::kTotal},
    {"bankroll", View::kBankroll},
    {"on_table", View::kOnTable},
    {"net", View::kNet},
    {"starting_bankroll", View::kStartingBankroll},
    {"minimum", View::kMinimum},
    {"maximum", View::kMaximum},
    {"visit", View::kVisit},
    {"rolls", View::kRolls},
    {"shooter", View::kShooter},
    {"shooter_rolls", View::kShooterRolls},
    {"shooter_points", View::kShooterPoints},
    {"bets", View::kBets},
    {"last", View::kLast},
    {"rules", View::kRules},
    {"fire_points", View::kFirePoints},
};

std::uint64_t mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

// math.random's stream for a visit, apart from the dice's.
std::uint64_t random_stream(std::uint64_t run_seed, long visit) {
  return mix(mix(run_seed ^ 0x6c75615f72616e64ULL) ^ static_cast<std::uint64_t>(visit));
}

}  // namespace

constexpr std::size_t kBetWordCount = std::size(kBetWords);

struct ScriptVisit::Visit {
  Visit(const StrategyScript& script, long visit, std::uint64_t run_seed,
        std::string_view table_name)
      : script(script),
        visit(visit),
        table_name(table_name),
        box(script.limits, random_stream(run_seed, visit), this) {}

  // The actions: nothing when the table takes it; otherwise the table's
  // reason (valid until the next action), and nothing has changed.
  const char* place_bet(const BetName& name, float amount);
  const char* take_odds(int slot, int multiple);
  const char* refusal_text(Refusal refusal, int place_number = 0);
  void note_roll(const TableState& s, const RollEvents& events);
  // The shooter's count from a roll of total, the point as it found it (0
  // on a come-out).
  void count_shooter(int total, int point_before);
  // The results of the last roll, worked out from its events when first asked.
  const Visit& with_results();

  // Today's tables' moves, as the classic ones above.
  const char* rule_bet(const BetName& name, lua_Integer amount);
  const char* rule_odds(const BetName& name, int multiple);
  const char* rule_press(const BetName& name, lua_Integer amount);
  const char* rule_take_down(const BetName& name);
  const char* rule_word(const BetName& name, Word word);
  const char* rule_refusal(BetRefusal refusal, const Bet& bet);
  // The rule set the table deals: today's table's, or the classic table's.
  const RuleSet& rules() const { return rule != nullptr ? rule->rules() : kClassicRules; }

  const StrategyScript& script;
  const long visit;
  const std::string table_name;  // as t.rules.name reads it
  Sandbox box;
  // The texts the view compares by address: the bet words, and the odds'
  // sizes "single", "double" and "max".
  std::array<const char*, kBetWordCount> words{};
  std::array<const char*, 3> sizes{};
  int view_ref = LUA_NOREF;
  int rules_ref = LUA_NOREF;  // t.rules, made when first read
  // While play runs at one of today's tables: its visit.
  RuleVisit* rule = nullptr;
  // While play runs at the classic table: the table and the visit's accounts.
  TableState* table = nullptr;
  Wagered* wagered = nullptr;
  MoneyFields fields{};
  bool left = false;
  bool short_of_money = false;     // in the last play, a bet was more than in hand
  std::string* printed = nullptr;  // where print writes: a trace
  int rolls = 0;
  int shooter = 1;
  int shooter_rolls = 0;
  int shooter_points = 0;
  std::uint16_t points_made = 0;  // the shooter's different points made, a bit a number
  // The table as the last roll found it, and what it did: its events, and
  // each bet's result once worked out from them.
  int phase = 0;
  int point = 0;
  const RollEvents* last_roll = nullptr;
  bool results_known = true;
  std::array<RollResult, kMoneyFields> results{};
  int result_count = 0;
  // At today's tables, what the last roll decided, read from the visit's
  // decisions when first asked.
  std::vector<RuleResult> rule_results;
  char formatted[160] = "";
};

namespace {

using Visit = ScriptVisit::Visit;

Visit& visit_of(lua_State* L) { return *static_cast<Visit*>(host_of(L)); }

// The visit, when play is running: the table is only there then.
Visit& playing(lua_State* L) {
  Visit& v = visit_of(L);
  if (v.table == nullptr && v.rule == nullptr) {
    luaL_error(L, "the table can only be read or bet on while play runs");
  }
  return v;
}

// Dollars from cents: whole dollars as integers, as push_money has them.
void push_cents(lua_State* L, Cents cents) {
  if (cents % kCentsPerDollar == 0) {
    lua_pushinteger(L, static_cast<lua_Integer>(cents / kCentsPerDollar));
  } else {
    lua_pushnumber(L, static_cast<lua_Number>(cents) / kCentsPerDollar);
  }
}

void push_money(lua_State* L, float dollars) {
  // Whole dollars read as integers in the script: 12, not 12.0.
  if (std::fabs(dollars) < 1e9f && static_cast<float>(static_cast<long>(dollars)) == dollars) {
    lua_pushinteger(L, static_cast<lua_Integer>(dollars));
  } else {
    lua_pushnumber(L, static_cast<lua_Number>(dollars));
  }
}

// The word at arg: a BetKind, or kPlaceWord or kHardWord. Lua keeps one
// copy of each short string, so the script's "place" is the very text the
// view made for it.
int bet_word(lua_State* L, int arg) {
  if (lua_type(L, arg) == LUA_TSTRING) {
    const char* word = lua_tostring(L, arg);
    const Visit& v = visit_of(L);
    for (std::size_t i = 0; i < kBetWordCount; ++i) {
      if (v.words[i] == word) return kBetWords[i].code;
    }
    for (const BetWord& w : kBetWords) {
      if (std::strcmp(w.word, word) == 0) return w.code;
    }
  }
  luaL_checktype(L, arg, LUA_TSTRING);
  {
    // Gone before the error is raised, which skips every destructor.
    const std::string shown = cut_short(lua_tostring(L, arg));
    lua_pushfstring(L, "no bet is called '%s'", shown.c_str());
  }
  return luaL_argerror(L, arg, lua_tostring(L, -1));
}

// The bet named by the word at arg and, where it takes one, the number
// after it (a box's only when box_may_follow); next is left at the
// argument after them.
// "a place number: 4, 5, 6, 8, 9 or 10": what, and the table's point
// numbers, in the visit's own text (an argument error skips destructors).
const char* numbers_wanted(Visit& v, const char* what) {
  const std::vector<int> points = points_of(v.rules());
  std::string text = what;
  for (std::size_t i = 0; i < points.size(); ++i) {
    text += i == 0 ? " " : i + 1 == points.size() ? " or " : ", ";
    text += std::to_string(points[i]);
  }
  std::snprintf(v.formatted, sizeof v.formatted, "%s", text.c_str());
  return v.formatted;
}

// A point number of the table at arg beyond the boxes' (a crapless
// table's 2, 3, 11 and 12), or an argument error in what's words.
[[gnu::cold, gnu::noinline]] void check_point_beyond_boxes(lua_State* L, int arg, int number,
                                                           const char* what) {
  Visit& v = visit_of(L);
  if (!is_point(v.rules(), number)) luaL_argerror(L, arg, numbers_wanted(v, what));
}

// A point number of the table at arg. The boxes' numbers are every
// table's points, and the classic table's only ones.
int point_number(lua_State* L, int arg, const char* what) {
  const int number = static_cast<int>(luaL_checkinteger(L, arg));
  if (box_of_number(number) < 0) check_point_beyond_boxes(L, arg, number, what);
  return number;
}

// A crapless table's place kind on 2, 3, 11 or 12.
BetKind crapless_place(int number) {
  constexpr int kCraplessNumbers[4] = {2, 3, 11, 12};
  int index = 0;
  for (int i = 0; i < 4; ++i) index = kCraplessNumbers[i] == number ? i : index;
  return offset(BetKind::kPlace2, index);
}

// A bet of today's tables by its word's code and what follows it.
[[gnu::noinline]] BetName todays_bet_name(lua_State* L, int code, int& next) {
  BetName name;
  if (code == kPutOddsWord) {
    name.kind = BetKind::kPut;
    name.put_odds = true;
    name.number = point_number(L, next++, "a put bet's number:");
    return name;
  }
  name.kind = static_cast<BetKind>(code);
  if (on_a_number(name.kind)) {
    const char* what = name.kind == BetKind::kBuy   ? "a buy number:"
                       : name.kind == BetKind::kLay ? "a lay number:"
                                                    : "a put bet's number:";
    name.number = point_number(L, next++, what);
  } else if (name.kind == BetKind::kHornHigh) {
    name.number = static_cast<int>(luaL_checkinteger(L, next));
    if (name.number != 2 && name.number != 3 && name.number != 11 && name.number != 12) {
      luaL_argerror(L, next, "horn high's number: 2, 3, 11 or 12");
    }
    ++next;
  } else if (name.kind == BetKind::kHop) {
    const int first = static_cast<int>(luaL_checkinteger(L, next));
    const int second = static_cast<int>(luaL_checkinteger(L, next + 1));
    if (first < 1 || first > 6) luaL_argerror(L, next, "a hop's face: 1 to 6");
    if (second < 1 || second > 6) luaL_argerror(L, next + 1, "a hop's face: 1 to 6");
    name.number = std::min(first, second);
    name.second = std::max(first, second);
    next += 2;
  }
  return name;
}

BetName bet_name(lua_State* L, int arg, int& next, bool box_may_follow = true) {
  const int code = bet_word(L, arg);
  next = arg + 1;
  BetName name;
  if (code == kPlaceWord || code == kHardWord) {
    const int number = static_cast<int>(luaL_checkinteger(L, next));
    const int box = box_of_number(number);
    int index = -1;
    if (code == kHardWord) {
      for (int i = 0; i < 4; ++i) index = kHardNumbers[i] == number ? i : index;
      if (index < 0) luaL_argerror(L, next, "a hardway's number: 4, 6, 8 or 10");
      name.kind = offset(BetKind::kHard4, index);
    } else if (box >= 0) {
      name.kind = offset(BetKind::kPlace4, box);
    } else {
      check_point_beyond_boxes(L, next, number, "a place number:");
      name.kind = crapless_place(number);
    }
    name.number = number;
    ++next;
    return name;
  }
  if (code >= static_cast<int>(BetKind::kBuy)) return todays_bet_name(L, code, next);
  name.kind = static_cast<BetKind>(code);
  if (box_may_follow && on_a_box(name.kind) && lua_type(L, next) == LUA_TNUMBER) {
    name.number = point_number(L, next, "a box:");
    ++next;
  }
  return name;
}

// The odds slot of the bet whose odds are meant (its flat bet or its odds
// named), or -1.
int odds_slot_of(const BetName& name) {
  const int box = box_of_number(name.number);
  switch (name.kind) {
    case BetKind::kPass:
    case BetKind::kPassOdds:
      return 0;
    case BetKind::kDontPass:
    case BetKind::kDontPassOdds:
      return 1;
    case BetKind::kCome:
    case BetKind::kComeOdds:
      return box >= 0 ? 2 + box : -1;
    case BetKind::kDontCome:
    case BetKind::kDontComeOdds:
      return box >= 0 ? 8 + box : -1;
    default:
      return -1;
  }
}

float amount_on(TableState& s, const BetName& name) {
  const int box = box_of_number(name.number);
  switch (name.kind) {
    case BetKind::kPass:
      return s.pass_line_bet;
    case BetKind::kDontPass:
      return s.dont_pass_bet;
    case BetKind::kCome:
      return box >= 0 ? s.come_bets[box] : s.come_area_bet;
    case BetKind::kDontCome:
      return box >= 0 ? s.dont_come_bets[box] : s.dont_come_area_bet;
    case BetKind::kPassOdds:
    case BetKind::kDontPassOdds:
    case BetKind::kComeOdds:
    case BetKind::kDontComeOdds: {
      const int slot = odds_slot_of(name);
      return slot >= 0 ? odds_on_bet(s, slot) : 0;
    }
    case BetKind::kPut:  // and its odds: never on the classic table
      return 0;
    default:
      return todays_kind(name.kind) ? 0 : flat_bet_field(s, name.kind);
  }
}

int refused(lua_State* L, const char* reason) {
  lua_pushboolean(L, 0);
  lua_pushstring(L, reason);
  return 2;
}

int taken_or_refused(lua_State* L, const char* reason) {
  if (reason != nullptr) return refused(L, reason);
  lua_pushboolean(L, 1);
  return 1;
}

// --- Today's tables: a bet as the script names it, and as it lies ---

// The bet a script names at one of today's tables: the flat bet (its type
// and numbers; the line's whatever its point), and whether the odds behind
// it are meant.
struct RuleName {
  Bet like;
  bool odds = false;
};

RuleName rule_name_of(const BetName& name) {
  RuleName r;
  r.odds = true;
  switch (name.kind) {
    case BetKind::kPassOdds:
      r.like.type = BetType::kPass;
      return r;
    case BetKind::kDontPassOdds:
      r.like.type = BetType::kDontPass;
      return r;
    case BetKind::kComeOdds:
      r.like = {.type = BetType::kCome, .number = name.number};
      return r;
    case BetKind::kDontComeOdds:
      r.like = {.type = BetType::kDontCome, .number = name.number};
      return r;
    default:
      r.like =
          rule_bet_of(StandingBet{.kind = name.kind, .number = name.number, .second = name.second});
      r.odds = name.put_odds;
      return r;
  }
}

bool is_line(BetType type) { return type == BetType::kPass || type == BetType::kDontPass; }

// Whether the flat bet is the one named: the line by its type alone.
bool is_named(const Bet& like, const Bet& bet) {
  if (bet.type != like.type) return false;
  return is_line(like.type) || (bet.number == like.number && bet.second == like.second);
}

// Where in the visit's bets the named one lies.
std::optional<std::size_t> find_rule_bet(const RuleVisit& visit, const RuleName& name) {
  const std::vector<RuleVisit::Lying>& bets = visit.bets();
  for (std::size_t i = 0; i < bets.size(); ++i) {
    if (bets[i].behind >= 0 || !is_named(name.like, bets[i].bet)) continue;
    return name.odds ? visit.odds_behind(i) : std::optional<std::size_t>(i);
  }
  return std::nullopt;
}

// The type of the flat bet odds stand behind.
BetType flat_type_of(const RuleVisit& visit, const RuleVisit::Lying& odds) {
  for (const RuleVisit::Lying& l : visit.bets()) {
    if (l.id == odds.behind) return l.bet.type;
  }
  return BetType::kPass;
}

// A bet as the script names it, from the bet as it lies; for odds, from
// the type of the bet they stand behind.
BetName name_of_rule_bet(const Bet& bet, bool odds, BetType flat) {
  BetName name{.number = bet.number, .second = bet.second};
  if (odds) {
    switch (flat) {
      case BetType::kPass:
        name.kind = BetKind::kPassOdds;
        break;
      case BetType::kDontPass:
        name.kind = BetKind::kDontPassOdds;
        break;
      case BetType::kCome:
        name.kind = BetKind::kComeOdds;
        break;
      case BetType::kDontCome:
        name.kind = BetKind::kDontComeOdds;
        break;
      default:
        name.kind = BetKind::kPut;
        name.put_odds = true;
        break;
    }
    return name;
  }
  // The first kind of the type (the strategies' words decide), place and
  // hardway bets then by their number.
  for (int k = 0; k < kBetKinds; ++k) {
    const auto kind = static_cast<BetKind>(k);
    if (!is_odds(kind) && rule_bet_of(StandingBet{.kind = kind}).type == bet.type) {
      name.kind = kind;
      break;
    }
  }
  // The line is named without its point, as at the classic table.
  if (is_line(bet.type)) name.number = 0;
  if (bet.type == BetType::kHardway) {
    for (int i = 0; i < 4; ++i) {
      if (kHardNumbers[i] == bet.number) name.kind = offset(BetKind::kHard4, i);
    }
  }
  if (bet.type == BetType::kPlace) {
    const int box = box_of_number(bet.number);
    name.kind = box >= 0 ? offset(BetKind::kPlace4, box) : crapless_place(bet.number);
  }
  return name;
}

// The odds' size as a multiple of the bet they stand behind: taken, their
// stake; laid, what they would win.
double odds_multiple_of(const Bet& odds, Cents flat) {
  const Cents worth = odds.type == BetType::kLaidOdds
                          ? returned_for(lay_odds_of(odds.number), odds.stake) - odds.stake
                          : odds.stake;
  return static_cast<double>(worth) / static_cast<double>(flat);
}

void push_number(lua_State* L, double value) {
  if (std::fabs(value) < 1e15 && std::floor(value) == value) {
    lua_pushinteger(L, static_cast<lua_Integer>(value));
  } else {
    lua_pushnumber(L, value);
  }
}

// The totals of a bet's progress, one bit a total, as a list: the fire
// bet's points made, all/tall/small's totals rolled.
void push_totals(lua_State* L, std::uint16_t totals) {
  lua_createtable(L, 12, 0);
  int n = 0;
  for (int total = 2; total <= 12; ++total) {
    if ((totals >> total & 1u) == 0) continue;
    lua_pushinteger(L, total);
    lua_rawseti(L, -2, ++n);
  }
}

// Whether odds go behind the bet named: pass, dontpass, or come, dontcome
// (and at today's tables put) with a number.
bool takes_odds(const Visit& v, const BetName& name) {
  if (name.put_odds || is_odds(name.kind)) return false;
  if (name.kind == BetKind::kPass || name.kind == BetKind::kDontPass) return true;
  const bool on_number = name.kind == BetKind::kCome || name.kind == BetKind::kDontCome ||
                         (v.rule != nullptr && name.kind == BetKind::kPut);
  return on_number && name.number != 0;
}

// An amount of whole dollars at arg, and nothing after it.
lua_Integer dollars_at(lua_State* L, int arg, lua_Integer least, const char* what) {
  const lua_Integer amount = luaL_checkinteger(L, arg);
  luaL_argcheck(L, amount >= least, arg, what);
  luaL_argcheck(L, lua_isnone(L, arg + 1), arg + 1, "a bet takes its name, a number, an amount");
  return std::min<lua_Integer>(amount, 1 << 24);
}

// t:bet(name [, N], amount)
int script_bet(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  // A come bet reaches its box from the come area, never straight.
  const BetName name = bet_name(L, 2, next, false);
  if (is_odds(name.kind) || name.put_odds) {
    return luaL_argerror(L, 2, "odds are put down with t:odds");
  }
  const lua_Integer amount = dollars_at(L, next, 1, "a whole number of dollars, 1 or more");
  return taken_or_refused(L, v.rule != nullptr ? v.rule_bet(name, amount)
                                               : v.place_bet(name, static_cast<float>(amount)));
}

// t:odds(name [, N], "single" | "double" | "max" | a multiple)
int script_odds(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  if (!takes_odds(v, name)) {
    return luaL_argerror(L, 2,
                         v.rule != nullptr
                             ? "odds go behind pass, dontpass, or come, dontcome or put on a number"
                             : "odds go behind pass, dontpass, or come or dontcome on a box");
  }
  int multiple = 0;  // kFullOdds: the most the table allows
  if (lua_type(L, next) == LUA_TSTRING) {
    const char* size = lua_tostring(L, next);
    multiple = size == v.sizes[0] ? 1 : size == v.sizes[1] ? 2 : size == v.sizes[2] ? kFullOdds : 0;
  } else if (lua_type(L, next) == LUA_TNUMBER) {
    const lua_Integer asked = luaL_checkinteger(L, next);
    luaL_argcheck(L, asked >= 1, next, "odds of a whole multiple of the bet, 1 or more");
    multiple = static_cast<int>(std::min<lua_Integer>(asked, 1000));
  }
  if (multiple == 0) {
    static const char* const kSizes[] = {"single", "double", "max", nullptr};
    const int option = luaL_checkoption(L, next, nullptr, kSizes);
    multiple = option == 2 ? kFullOdds : option + 1;
  }
  luaL_argcheck(L, lua_isnone(L, next + 1), next + 1, "odds take a bet, its number, a size");
  if (v.rule != nullptr) return taken_or_refused(L, v.rule_odds(name, multiple));
  if (v.left) return refused(L, kLeftTable);
  if (multiple == kFullOdds) multiple = kHouseRules.most_odds_multiple;
  if (multiple > kHouseRules.most_odds_multiple) {
    return refused(L, v.rule_refusal(BetRefusal::kOddsAboveMost, Bet{}));
  }
  return taken_or_refused(L, v.take_odds(odds_slot_of(name), multiple));
}

// t:press(name [, N], amount): the bet pressed or regressed to amount; 0
// takes it down.
int script_press(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  const lua_Integer amount = dollars_at(L, next, 0, "a whole number of dollars, 0 or more");
  if (v.rule != nullptr) return taken_or_refused(L, v.rule_press(name, amount));
  if (v.left) return refused(L, kLeftTable);
  const float now = amount_on(*v.table, name);
  const auto to = static_cast<float>(amount);
  if (now <= 0) return refused(L, kNoBetToPress);
  if (to < now) return refused(L, kClassicCutsNone);
  if (to == now) return taken_or_refused(L, nullptr);
  // What t:bet adds to, the classic table presses: no odds, no come bet on its box.
  if (is_odds(name.kind) || (on_a_box(name.kind) && name.number != 0)) {
    return refused(L, kClassicPressesNot);
  }
  return taken_or_refused(L, v.place_bet(name, to - now));
}

// The bet named at 2 and its number, and nothing after them.
BetName only_bet_name(lua_State* L) {
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  luaL_argcheck(L, lua_isnone(L, next), next, "takes a bet and its number");
  return name;
}

// t:take_down(name [, N])
int script_take_down(lua_State* L) {
  Visit& v = playing(L);
  const BetName name = only_bet_name(L);
  if (v.rule != nullptr) return taken_or_refused(L, v.rule_take_down(name));
  if (v.left) return refused(L, kLeftTable);
  return refused(L, amount_on(*v.table, name) > 0 ? kClassicCutsNone : kNoBetToTakeDown);
}

// t:off(name [, N]) and t:on(name [, N]): the player's word on the bet.
int script_word(lua_State* L, Word word) {
  Visit& v = playing(L);
  const BetName name = only_bet_name(L);
  if (v.rule != nullptr) return taken_or_refused(L, v.rule_word(name, word));
  if (v.left) return refused(L, kLeftTable);
  return refused(L, amount_on(*v.table, name) > 0 ? kClassicTurnsNone : kNoBetToTurn);
}
int script_off(lua_State* L) { return script_word(L, Word::kOffNextRoll); }
int script_on(lua_State* L) { return script_word(L, Word::kOnComeOut); }

int script_leave(lua_State* L) {
  playing(L).left = true;
  return 0;
}

// The cents on the bet named at today's tables.
[[gnu::noinline]] Cents rule_amount(const RuleVisit& visit, const BetName& name) {
  const std::optional<std::size_t> at = find_rule_bet(visit, rule_name_of(name));
  return at ? visit.bets()[*at].bet.stake : 0;
}

// t:amount(name [, number]): the dollars on the bet now.
int script_amount(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  if (v.rule != nullptr) {
    push_cents(L, rule_amount(*v.rule, name));
    return 1;
  }
  push_money(L, amount_on(*v.table, name));
  return 1;
}

// At today's tables, how many bets lie of the kind the word names: the
// flat bets of its type (come and don't come on their boxes), or the odds
// behind them.
int rule_count(const RuleVisit& visit, int code) {
  BetType type = BetType::kPass;
  bool odds = false;
  switch (code) {
    case kPlaceWord:
      type = BetType::kPlace;
      break;
    case kHardWord:
      type = BetType::kHardway;
      break;
    case kPutOddsWord:
      type = BetType::kPut;
      odds = true;
      break;
    default: {
      const auto kind = static_cast<BetKind>(code);
      odds = is_odds(kind);
      type = rule_name_of(BetName{.kind = kind}).like.type;
      break;
    }
  }
  int count = 0;
  const std::vector<RuleVisit::Lying>& bets = visit.bets();
  for (std::size_t i = 0; i < bets.size(); ++i) {
    const Bet& bet = bets[i].bet;
    if (bets[i].behind >= 0 || bet.type != type) continue;
    if ((type == BetType::kCome || type == BetType::kDontCome) && bet.number == 0) continue;
    if (!odds || visit.odds_behind(i)) ++count;
  }
  return count;
}

// t:count(name): how many of these bets stand: on the boxes for the come
// and don't come bets and their odds, place and hardway bets of every
// number; 1 or 0 for the others.
int script_count(lua_State* L) {
  Visit& v = playing(L);
  const int code = bet_word(L, 2);
  if (v.rule != nullptr) {
    lua_pushinteger(L, rule_count(*v.rule, code));
    return 1;
  }
  TableState& s = *v.table;
  const std::array<float, 6>* boxes = nullptr;
  switch (code) {
    case kPlaceWord:
      boxes = &s.place_bets;
      break;
    case static_cast<int>(BetKind::kCome):
      boxes = &s.come_bets;
      break;
    case static_cast<int>(BetKind::kDontCome):
      boxes = &s.dont_come_bets;
      break;
    case static_cast<int>(BetKind::kComeOdds):
      boxes = &s.come_odds_bets;
      break;
    case static_cast<int>(BetKind::kDontComeOdds):
      boxes = &s.dont_come_odds_bets;
      break;
    default:
      break;
  }
  int count = 0;
  if (boxes != nullptr) {
    for (float bet : *boxes) count += bet > 0 ? 1 : 0;
  } else if (code == kHardWord) {
    for (float bet : s.hardway_bets) count += bet > 0 ? 1 : 0;
  } else if (code != kPutOddsWord) {
    count = amount_on(s, BetName{static_cast<BetKind>(code), 0}) > 0 ? 1 : 0;
  }
  lua_pushinteger(L, count);
  return 1;
}

const char* odds_word(OddsTaken state) {
  if (state == OddsTaken::kSingle) return "single";
  return state == OddsTaken::kDouble ? "double" : nullptr;
}

// t:odds_taken(name [, number]): "single", "double" or nil; at today's
// tables the odds' multiple of the bet.
int script_odds_taken(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  if (v.rule != nullptr) {
    RuleName flat = rule_name_of(name);
    flat.odds = false;
    const std::optional<std::size_t> at = find_rule_bet(*v.rule, flat);
    const std::optional<std::size_t> odds = at ? v.rule->odds_behind(*at) : std::nullopt;
    if (!odds) return 0;
    push_number(L, odds_multiple_of(v.rule->bets()[*odds].bet, v.rule->bets()[*at].bet.stake));
    return 1;
  }
  const int slot = odds_slot_of(name);
  const char* word = slot >= 0 ? odds_word(v.table->odds_state[slot]) : nullptr;
  if (word == nullptr) return 0;
  lua_pushstring(L, word);
  return 1;
}

// Pushes a result's four values: the outcome, the winnings, the stake and
// the box a moved bet went to.
template <typename Money>
int push_result(lua_State* L, Outcome outcome, Money won, Money stake, int to,
                void (*push)(lua_State*, Money)) {
  lua_pushstring(L, kOutcomeWords[static_cast<int>(outcome)]);
  push(L, won);
  push(L, stake);
  if (outcome != Outcome::kMoved) return 3;
  lua_pushinteger(L, to);
  return 4;
}

// t:result(name [, number]): what the bet did on the last roll, its
// winnings (0 unless it won), its stake, and the box a come bet moved to.
int script_result(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  v.with_results();
  if (v.rule != nullptr) {
    for (const RuleResult& r : v.rule_results) {
      if (same_rule_bet(r.bet, name))
        return push_result(L, r.outcome, r.won, r.stake, r.to, push_cents);
    }
    return 0;
  }
  for (int i = 0; i < v.result_count; ++i) {
    const RollResult& r = v.results[i];
    if (same_bet(r.bet, name)) return push_result(L, r.outcome, r.won, r.stake, r.to, push_money);
  }
  return 0;
}

void set_money(lua_State* L, const char* key, float dollars) {
  push_money(L, dollars);
  lua_setfield(L, -2, key);
}

void set_cents(lua_State* L, const char* key, Cents cents) {
  push_cents(L, cents);
  lua_setfield(L, -2, key);
}

void set_integer(lua_State* L, const char* key, int value) {
  lua_pushinteger(L, value);
  lua_setfield(L, -2, key);
}

void push_bet_name(lua_State* L, const BetName& name) {
  lua_createtable(L, 0, 5);
  lua_pushstring(L, word_of(name));
  lua_setfield(L, -2, "bet");
  if (name.number != 0) set_integer(L, "number", name.number);
  if (name.second != 0) set_integer(L, "second", name.second);
}

void push_bet_entry(lua_State* L, const BetName& name, float amount) {
  push_bet_name(L, name);
  set_money(L, "amount", amount);
}

// At today's tables: {bet=, number=, second=, amount=, odds=, off=, made=}.
void push_rule_bets(lua_State* L, const RuleVisit& visit) {
  const std::vector<RuleVisit::Lying>& bets = visit.bets();
  lua_createtable(L, static_cast<int>(bets.size()), 0);
  for (std::size_t i = 0; i < bets.size(); ++i) {
    const RuleVisit::Lying& l = bets[i];
    const bool odds = l.behind >= 0;
    push_bet_name(L, name_of_rule_bet(l.bet, odds, odds ? flat_type_of(visit, l) : l.bet.type));
    set_cents(L, "amount", l.bet.stake);
    if (odds) {
      for (const RuleVisit::Lying& flat : bets) {
        if (flat.id != l.behind) continue;
        push_number(L, odds_multiple_of(l.bet, flat.bet.stake));
        lua_setfield(L, -2, "odds");
      }
    }
    if (!works(visit.rules(), l.bet, visit.phase())) {
      lua_pushboolean(L, 1);
      lua_setfield(L, -2, "off");
    }
    const BetType type = l.bet.type;
    if (type == BetType::kFire || type == BetType::kAll || type == BetType::kTall ||
        type == BetType::kSmall) {
      push_totals(L, l.bet.progress);
      lua_setfield(L, -2, "made");
    }
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
}

// Every bet on the table: {bet=, number=, amount=, odds=} in the table's order.
void push_bets(lua_State* L, Visit& v) {
  if (v.rule != nullptr) {
    push_rule_bets(L, *v.rule);
    return;
  }
  TableState& s = *v.table;
  const int phase = phase_of(s);
  lua_newtable(L);
  int n = 0;
  for (int f = 0; f < kMoneyFields; ++f) {
    if (*v.fields[f] == 0) continue;
    const BetName name = name_of_field(phase, f, s.point);
    push_bet_entry(L, name, *v.fields[f]);
    if (is_odds(name.kind)) {
      lua_pushstring(L, odds_word(s.odds_state[odds_slot_of(name)]));
      lua_setfield(L, -2, "odds");
    }
    lua_rawseti(L, -2, ++n);
  }
}

void set_result(lua_State* L, Outcome outcome) {
  lua_pushstring(L, kOutcomeWords[static_cast<int>(outcome)]);
  lua_setfield(L, -2, "result");
}

// What each bet did on the last roll: {bet=, number=, amount=, result=, won=, to=}.
void push_last(lua_State* L, const Visit& v) {
  if (v.rule != nullptr) {
    lua_createtable(L, static_cast<int>(v.rule_results.size()), 0);
    int at = 0;
    for (const RuleResult& r : v.rule_results) {
      push_bet_name(L, r.bet);
      set_cents(L, "amount", r.stake);
      set_result(L, r.outcome);
      if (r.outcome == Outcome::kWon) set_cents(L, "won", r.won);
      if (r.outcome == Outcome::kMoved) set_integer(L, "to", r.to);
      lua_rawseti(L, -2, ++at);
    }
    return;
  }
  lua_createtable(L, v.result_count, 0);
  for (int i = 0; i < v.result_count; ++i) {
    const RollResult& r = v.results[i];
    push_bet_entry(L, r.bet, r.stake);
    set_result(L, r.outcome);
    if (r.outcome == Outcome::kWon) set_money(L, "won", r.won);
    if (r.outcome == Outcome::kMoved) set_integer(L, "to", r.to);
    lua_rawseti(L, -2, i + 1);
  }
}

void push_rules(lua_State* L, Visit& v);

// The figures of today's tables that the classic table keeps in its own
// state: how many values it pushed.
int push_rule_figure(lua_State* L, const Visit& v, View view) {
  const RuleVisit& visit = *v.rule;
  const Phase& phase = visit.phase();
  switch (view) {
    case View::kComeOut:
      lua_pushboolean(L, phase.coming_out);
      return 1;
    case View::kPoint:
      if (phase.coming_out) return 0;
      lua_pushinteger(L, phase.point);
      return 1;
    case View::kDie1:
    case View::kDie2:
    case View::kTotal:
      if (v.rolls == 0) return 0;
      lua_pushinteger(L, view == View::kDie1   ? visit.die1()
                         : view == View::kDie2 ? visit.die2()
                                               : visit.die1() + visit.die2());
      return 1;
    case View::kBankroll:
      push_cents(L, visit.bankroll());
      return 1;
    case View::kOnTable:
      push_cents(L, visit.on_table());
      return 1;
    case View::kNet:
      push_cents(L, visit.net());
      return 1;
    case View::kStartingBankroll:
      push_cents(L, visit.starting_bankroll());
      return 1;
    case View::kMinimum:
      push_cents(L, visit.rules().minimum);
      return 1;
    default:
      push_cents(L, visit.rules().maximum);
      return 1;
  }
}

// t.NAME, for the names the methods do not take.
int script_view(lua_State* L) {
  lua_pushvalue(L, 2);
  if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNUMBER) {
    return luaL_error(L, "the table has no field '%s'", luaL_tolstring(L, 2, nullptr));
  }
  const auto view = static_cast<View>(lua_tointeger(L, -1));
  Visit& v = playing(L);
  switch (view) {
    case View::kVisit:
      lua_pushinteger(L, v.visit + 1);
      return 1;
    case View::kRolls:
      lua_pushinteger(L, v.rolls);
      return 1;
    case View::kShooter:
      lua_pushinteger(L, v.shooter);
      return 1;
    case View::kShooterRolls:
      lua_pushinteger(L, v.shooter_rolls);
      return 1;
    case View::kShooterPoints:
      lua_pushinteger(L, v.shooter_points);
      return 1;
    case View::kBets:
      push_bets(L, v);
      return 1;
    case View::kLast:
      push_last(L, v.with_results());
      return 1;
    case View::kRules:
      push_rules(L, v);
      return 1;
    case View::kFirePoints:
      push_totals(L, v.points_made);
      return 1;
    default:
      break;
  }
  if (v.rule != nullptr) return push_rule_figure(L, v, view);
  const TableState& s = *v.table;
  const bool rolled = v.rolls > 0;
  switch (view) {
    case View::kComeOut:
      lua_pushboolean(L, s.coming_out);
      break;
    case View::kPoint:
      if (s.coming_out) return 0;
      lua_pushinteger(L, s.point);
      break;
    case View::kDie1:
    case View::kDie2:
    case View::kTotal:
      if (!rolled) return 0;
      lua_pushinteger(L, view == View::kDie1   ? s.first_die
                         : view == View::kDie2 ? s.second_die
                                               : s.first_die + s.second_die);
      break;
    case View::kBankroll:
      push_money(L, s.bankroll);
      break;
    case View::kOnTable:
      push_money(L, s.bets_on_table);
      break;
    case View::kNet:
      push_money(L, net_position(s));
      break;
    case View::kStartingBankroll:
      push_money(L, s.starting_bankroll);
      break;
    case View::kMinimum:
      push_money(L, kHouseRules.table_minimum);
      break;
    default:
      push_money(L, kHouseRules.table_maximum);
      break;
  }
  return 1;
}

// --- t.rules: the rule set as read, a table the script cannot write ---

int rules_read_only(lua_State* L) {
  return luaL_error(L, "t.rules is read-only: it is the table's rules as read");
}

int rules_length(lua_State* L) {
  lua_pushinteger(L, static_cast<lua_Integer>(lua_rawlen(L, lua_upvalueindex(1))));
  return 1;
}

// pairs over the rules walks what they hold, in pairs' own order.
int rules_pairs(lua_State* L) {
  lua_getglobal(L, "pairs");
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_call(L, 1, 3);
  return 3;
}

// Puts a read-only view in place of the table on top: reads reach the
// table, writes are refused.
void make_read_only(lua_State* L) {
  lua_createtable(L, 0, 0);  // the view
  lua_createtable(L, 0, 5);  // its metatable
  lua_pushvalue(L, -3);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, rules_read_only);
  lua_setfield(L, -2, "__newindex");
  lua_pushvalue(L, -3);
  lua_pushcclosure(L, rules_length, 1);
  lua_setfield(L, -2, "__len");
  lua_pushvalue(L, -3);
  lua_pushcclosure(L, rules_pairs, 1);
  lua_setfield(L, -2, "__pairs");
  lua_pushliteral(L, "the rules");
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, -2);
  lua_remove(L, -2);
}

// A pay as what a stake of 1 wins: "9 to 5" 1.8, "30 for 1" 29; 0 not paid.
double winnings_of(Pay pay) { return pay.paid() ? return_factor(pay) - 1 : 0; }

void set_pay(lua_State* L, const char* key, Pay pay) {
  push_number(L, winnings_of(pay));
  lua_setfield(L, -2, key);
}

void set_boolean(lua_State* L, const char* key, bool value) {
  lua_pushboolean(L, value ? 1 : 0);
  lua_setfield(L, -2, key);
}

void set_string(lua_State* L, const char* key, const char* value) {
  lua_pushstring(L, value);
  lua_setfield(L, -2, key);
}

// Some totals, held without a destructor: an error raised through Lua
// skips every destructor.
struct Numbers {
  std::array<int, 12> at{};
  int count = 0;
};

// A read-only table of value(n) by the numbers given, set as key.
template <typename Value>
void set_by_number(lua_State* L, const char* key, const Numbers& numbers, Value&& value) {
  lua_createtable(L, 0, numbers.count);
  for (int i = 0; i < numbers.count; ++i) {
    value(numbers.at[i]);
    lua_rawseti(L, -2, numbers.at[i]);
  }
  make_read_only(L);
  lua_setfield(L, -2, key);
}

// t.rules, made when first read and kept for the visit: the table file's
// keys, pays as their winnings on a stake of 1, money in dollars.
void push_rules(lua_State* L, Visit& v) {
  if (v.rules_ref != LUA_NOREF) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, v.rules_ref);
    return;
  }
  const RuleSet& r = v.rules();
  Numbers points;
  Numbers totals;
  Numbers fire_counts;
  for (int total = 2; total <= 12; ++total) {
    totals.at[totals.count++] = total;
    if (is_point(r, total)) points.at[points.count++] = total;
  }
  for (int made = 1; made < static_cast<int>(r.fire.size()); ++made) {
    if (r.fire[made].paid()) fire_counts.at[fire_counts.count++] = made;
  }
  lua_createtable(L, 0, 24);
  set_string(L, "name", v.table_name.c_str());
  set_boolean(L, "crapless", r.crapless);
  set_boolean(L, "dont_bets", r.dont_bets);
  set_boolean(L, "put_bets", r.put_bets);
  set_boolean(L, "horn_bets", r.horn_bets);
  set_boolean(L, "buy_lay", r.buy_lay);
  set_boolean(L, "paid_bets_come_down", r.paid_bets_come_down);
  lua_createtable(L, points.count, 0);
  for (int i = 0; i < points.count; ++i) {
    lua_pushinteger(L, points.at[i]);
    lua_rawseti(L, -2, i + 1);
  }
  make_read_only(L);
  lua_setfield(L, -2, "points");
  lua_createtable(L, 0, 3);
  set_cents(L, "minimum", r.minimum);
  set_cents(L, "maximum", r.maximum);
  set_cents(L, "buy_minimum", r.buy_minimum);
  make_read_only(L);
  lua_setfield(L, -2, "limits");
  set_by_number(L, "odds", points, [&](int n) { lua_pushinteger(L, r.odds_multiple[n]); });
  set_by_number(L, "place_units", points, [&](int n) { lua_pushinteger(L, r.place_unit[n]); });
  set_by_number(L, "place", points, [&](int n) { push_number(L, winnings_of(r.place[n])); });
  set_by_number(L, "field", totals, [&](int n) { push_number(L, winnings_of(r.field[n])); });
  lua_createtable(L, 0, 13);
  set_pay(L, "any_seven", r.any_seven);
  set_pay(L, "any_craps", r.any_craps);
  set_pay(L, "two", r.two);
  set_pay(L, "three", r.three);
  set_pay(L, "eleven", r.eleven);
  set_pay(L, "twelve", r.twelve);
  set_pay(L, "hard_4", r.hardway[4]);
  set_pay(L, "hard_6", r.hardway[6]);
  set_pay(L, "hard_8", r.hardway[8]);
  set_pay(L, "hard_10", r.hardway[10]);
  set_pay(L, "big_6_8", r.big_six_eight);
  set_pay(L, "hop_easy", r.hop_easy);
  set_pay(L, "hop_hard", r.hop_hard);
  make_read_only(L);
  lua_setfield(L, -2, "propositions");
  lua_createtable(L, 0, 4);
  push_number(L, r.commission.basis_points / 100.0);
  lua_setfield(L, -2, "rate");
  set_string(L, "charged", r.commission.charged == Charged::kOnWin ? "win" : "up-front");
  constexpr const char* kRoundings[] = {"down", "nearest", "up", "cents"};
  set_string(L, "rounding", kRoundings[static_cast<int>(r.commission.rounding)]);
  set_cents(L, "minimum", r.commission.minimum);
  make_read_only(L);
  lua_setfield(L, -2, "commission");
  lua_createtable(L, 0, 3);
  constexpr const char* kComeOutPlace[] = {"refused", "off", "working"};
  set_string(L, "place", kComeOutPlace[static_cast<int>(r.place_on_come_out)]);
  set_string(L, "buy_lay", r.buy_lay_work_on_come_out ? "working" : "off");
  set_string(L, "come_odds", r.come_odds_work_on_come_out ? "working" : "off");
  make_read_only(L);
  lua_setfield(L, -2, "come_out");
  set_by_number(L, "fire", fire_counts, [&](int n) { push_number(L, winnings_of(r.fire[n])); });
  lua_createtable(L, 0, 3);
  set_pay(L, "all", r.all);
  set_pay(L, "tall", r.tall);
  set_pay(L, "small", r.small);
  make_read_only(L);
  lua_setfield(L, -2, "all_tall_small");
  make_read_only(L);
  lua_pushvalue(L, -1);
  v.rules_ref = luaL_ref(L, LUA_REGISTRYINDEX);
}

int read_only(lua_State* L) {
  return luaL_error(L, "the table is read-only: bets go down through t:bet and t:odds");
}

// rawset would put a field of the script's own in t, in front of the
// table's figure of that name: t takes none, by any way of writing, and
// neither does t.rules or a table in it.
int rawset_but_not_on_the_view(lua_State* L) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, visit_of(L).view_ref);
  const bool view = lua_rawequal(L, 1, -1) != 0;
  lua_pop(L, 1);
  if (view) return read_only(L);
  if (lua_getmetatable(L, 1) != 0) {
    lua_getfield(L, -1, "__newindex");
    const bool rules = lua_tocfunction(L, -1) == rules_read_only;
    lua_pop(L, 2);
    if (rules) return rules_read_only(L);
  }
  lua_pushvalue(L, lua_upvalueindex(1));
  lua_insert(L, 1);
  lua_call(L, lua_gettop(L) - 1, 1);
  return 1;
}

// Builds t, the script's view of the table, and leaves it in the registry.
// Its methods are found first; every other name is a field read from the
// table as it stands.
int make_view(lua_State* L) {
  Visit& v = visit_of(L);
  // The words are kept alive in a list of the registry's, so that their
  // addresses stay theirs.
  const char* const sizes[] = {"single", "double", "max"};
  constexpr std::size_t kSizes = std::size(sizes);
  lua_createtable(L, static_cast<int>(kBetWordCount + kSizes), 0);
  for (std::size_t i = 0; i < kBetWordCount + kSizes; ++i) {
    const char* word = i < kBetWordCount ? kBetWords[i].word : sizes[i - kBetWordCount];
    (i < kBetWordCount ? v.words[i] : v.sizes[i - kBetWordCount]) = lua_pushstring(L, word);
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  lua_rawsetp(L, LUA_REGISTRYINDEX, &v.words);
  // t holds its methods itself, which the script calls most, so that
  // finding one is a plain lookup; every other name goes to the fields.
  lua_createtable(L, 0, 12);  // t
  const luaL_Reg methods[] = {{"bet", script_bet},      {"odds", script_odds},
                              {"press", script_press},  {"take_down", script_take_down},
                              {"off", script_off},      {"on", script_on},
                              {"leave", script_leave},  {"amount", script_amount},
                              {"count", script_count},  {"odds_taken", script_odds_taken},
                              {"result", script_result}};
  for (const luaL_Reg& method : methods) {
    lua_pushcfunction(L, method.func);
    lua_setfield(L, -2, method.name);
  }
  lua_createtable(L, 0, 3);                                        // its metatable
  lua_createtable(L, 0, static_cast<int>(std::size(kViewNames)));  // the field names
  for (const auto& [name, view] : kViewNames) {
    lua_pushinteger(L, static_cast<int>(view));
    lua_setfield(L, -2, name);
  }
  lua_pushcclosure(L, script_view, 1);
  lua_setfield(L, -2, "__index");
  lua_pushcfunction(L, read_only);
  lua_setfield(L, -2, "__newindex");
  lua_pushliteral(L, "the table");
  lua_setfield(L, -2, "__metatable");
  lua_setmetatable(L, -2);
  v.view_ref = luaL_ref(L, LUA_REGISTRYINDEX);
  lua_getglobal(L, "rawset");
  lua_pushcclosure(L, rawset_but_not_on_the_view, 1);
  lua_setglobal(L, "rawset");
  return 0;
}

int dump_to(lua_State*, const void* bytes, std::size_t size, void* into) {
  static_cast<std::string*>(into)->append(static_cast<const char*>(bytes), size);
  return 0;
}

// Loads the script's chunk from its bytecode and runs its opening.
int open_script(lua_State* L) {
  // Nothing here may outlive an error raised through it: no C++ objects.
  const auto* script = static_cast<const StrategyScript*>(lua_touserdata(L, 1));
  if (luaL_loadbufferx(L, script->bytecode.data(), script->bytecode.size(), script->name.c_str(),
                       "b") != LUA_OK) {
    return lua_error(L);
  }
  lua_call(L, 0, 0);
  if (lua_getglobal(L, "play") != LUA_TFUNCTION) {
    return luaL_error(L, "%s: defines no function play(t), which bets before each roll",
                      script->name.c_str());
  }
  return 0;
}

std::string where_in_visit(long visit, int rolls) {
  if (rolls < 0) return " (visit " + std::to_string(visit + 1) + ", at its start)";
  return " (visit " + std::to_string(visit + 1) + ", roll " + std::to_string(rolls + 1) + ")";
}

}  // namespace

const char* Visit::refusal_text(Refusal refusal, int place_number) {
  std::snprintf(formatted, sizeof formatted, "%s", refusal_warning(refusal, place_number).c_str());
  return formatted;
}

const char* Visit::place_bet(const BetName& name, float amount) {
  TableState& s = *table;
  const BetKind kind = name.kind;
  const int number = name.number;
  const bool coming_out = s.coming_out;
  if (left) return kLeftTable;
  if (todays_kind(kind)) {
    const RuleName named = rule_name_of(name);
    return rule_refusal(BetRefusal::kNotDealt, named.like);
  }
  if ((kind == BetKind::kPass || kind == BetKind::kDontPass) && !coming_out) {
    return kLineOnComeOutOnly;
  }
  if ((kind == BetKind::kCome || kind == BetKind::kDontCome) && coming_out) {
    return kComeWhilePointOnly;
  }
  const Refusal refusal =
      wager_flat(*table, kind, number, amount, flat_bet_field(s, kind), *wagered);
  if (refusal == Refusal::kNone) return nullptr;
  if (refusal == Refusal::kMoreThanInHand) short_of_money = true;
  return refusal_text(refusal, number);
}

const char* Visit::take_odds(int slot, int multiple) {
  TableState& s = *table;
  if (left) return kLeftTable;
  if (odds_flat_bet(s, slot) <= 0) return kNoBetForOdds;
  if (!odds_offered(s, slot)) return kDoubleOddsOn;
  const Refusal refusal = wager_odds(*table, slot, multiple, *wagered);
  return refusal == Refusal::kNone ? nullptr : refusal_text(refusal);
}

// The shooter's count; what each bet did waits until it is asked for.
void Visit::note_roll(const TableState& s, const RollEvents& events) {
  last_roll = &events;
  results_known = false;
  count_shooter(s.first_die + s.second_die, phase != 0 ? point : 0);
}

void Visit::count_shooter(int total, int point_before) {
  ++rolls;
  ++shooter_rolls;
  if (point_before != 0 && total == point_before) {
    ++shooter_points;
    points_made = static_cast<std::uint16_t>(points_made | 1u << total);
  }
  if (point_before != 0 && total == 7) {
    ++shooter;
    shooter_rolls = 0;
    shooter_points = 0;
    points_made = 0;
  }
}

const char* Visit::rule_refusal(BetRefusal refusal, const Bet& bet) {
  if (refusal == BetRefusal::kNone) return nullptr;
  if (refusal == BetRefusal::kMoreThanInHand) short_of_money = true;
  std::snprintf(formatted, sizeof formatted, "%s",
                stickworth::refusal_text(refusal, rules(), bet).c_str());
  return formatted;
}

const char* Visit::rule_bet(const BetName& name, lua_Integer amount) {
  if (left) return kLeftTable;
  RuleVisit& visit = *rule;
  Bet bet = rule_name_of(name).like;
  bet.stake = in_cents(amount);
  const std::optional<std::size_t> at = find_rule_bet(visit, rule_name_of(name));
  if (!at) return rule_refusal(visit.bet(bet), bet);
  // More on a bet already down is taken as a new wager of it would be, and
  // pressed.
  const Bet& lying = visit.bets()[*at].bet;
  Bet more = lying;
  more.stake = lying.stake + bet.stake;
  BetRefusal refusal = bet_refusal(rules(), more, visit.phase(), visit.bankroll(), lying.stake);
  if (refusal == BetRefusal::kNone) refusal = visit.press(*at, more.stake);
  return rule_refusal(refusal, more);
}

const char* Visit::rule_odds(const BetName& name, int multiple) {
  if (left) return kLeftTable;
  RuleVisit& visit = *rule;
  const std::optional<std::size_t> flat = find_rule_bet(visit, rule_name_of(name));
  if (!flat || visit.bets()[*flat].bet.number == 0) return kNoBetForOdds;
  const Bet& backed = visit.bets()[*flat].bet;
  const bool laid = backed.type == BetType::kDontPass || backed.type == BetType::kDontCome;
  Bet odds{.type = laid ? BetType::kLaidOdds : BetType::kOdds, .number = backed.number};
  const int most = rules().odds_multiple[backed.number];
  if (multiple == kFullOdds) multiple = most;
  if (multiple > most) return rule_refusal(BetRefusal::kOddsAboveMost, odds);
  odds.stake = visit.odds_of_multiple(*flat, multiple);
  if (odds.stake == 0) return rule_refusal(BetRefusal::kNotPaidInCents, odds);
  // Odds already there are pressed to the size asked, only the difference
  // put down; never cut by asking for less.
  if (const std::optional<std::size_t> lying = visit.odds_behind(*flat)) {
    if (odds.stake <= visit.bets()[*lying].bet.stake) return kOddsAlreadyOn;
    return rule_refusal(visit.press(*lying, odds.stake), odds);
  }
  return rule_refusal(visit.odds(*flat, odds.stake), odds);
}

const char* Visit::rule_press(const BetName& name, lua_Integer amount) {
  if (left) return kLeftTable;
  const std::optional<std::size_t> at = find_rule_bet(*rule, rule_name_of(name));
  if (!at) return kNoBetToPress;
  Bet pressed = rule->bets()[*at].bet;
  pressed.stake = in_cents(amount);
  return rule_refusal(rule->press(*at, pressed.stake), pressed);
}

const char* Visit::rule_take_down(const BetName& name) {
  if (left) return kLeftTable;
  const std::optional<std::size_t> at = find_rule_bet(*rule, rule_name_of(name));
  if (!at) return kNoBetToTakeDown;
  const Bet bet = rule->bets()[*at].bet;
  return rule_refusal(rule->take_down(*at), bet);
}

const char* Visit::rule_word(const BetName& name, Word word) {
  if (left) return kLeftTable;
  const std::optional<std::size_t> at = find_rule_bet(*rule, rule_name_of(name));
  if (!at) return kNoBetToTurn;
  return rule_refusal(rule->give_word(*at, word), rule->bets()[*at].bet);
}

// What each bet did, from the last roll's own events, read against the
// table as the roll found it (phase and point are still the roll's then).
const Visit& Visit::with_results() {
  if (results_known) return *this;
  results_known = true;
  if (rule != nullptr) {
    rule_results.clear();
    for (const RuleVisit::Decision& d : rule->decisions()) {
      const bool odds = d.lying.behind >= 0;
      RuleResult r{.bet = name_of_rule_bet(d.lying.bet, odds, d.flat), .stake = d.lying.bet.stake};
      switch (d.fate) {
        case Fate::kWon:
          r.outcome = Outcome::kWon;
          r.won = d.returned - r.stake;
          break;
        case Fate::kLost:
          r.outcome = Outcome::kLost;
          break;
        case Fate::kReturned:
          r.outcome = odds ? Outcome::kReturned : Outcome::kPush;
          break;
        case Fate::kStays:
          // The event names the box it went to; the bet was the area's.
          r.outcome = Outcome::kMoved;
          r.to = d.to;
          r.bet.number = 0;
          break;
      }
      rule_results.push_back(r);
    }
    return *this;
  }
  const AreaFields& area_field = area_fields();
  result_count = 0;
  for (const RollEvent& e : *last_roll) {
    RollResult r;
    r.stake = e.amount;
    switch (e.kind) {
      case RollEventKind::kBetPaid:
        r.outcome = Outcome::kWon;
        r.won = e.returned - e.amount;
        break;
      case RollEventKind::kBetLost:
        r.outcome = Outcome::kLost;
        break;
      case RollEventKind::kBetReturned:
        r.outcome = Outcome::kPush;  // or returned, for odds: below
        break;
      case RollEventKind::kBetMoved:
        r.outcome = Outcome::kMoved;
        break;
      default:
        continue;
    }
    r.bet = name_of_field(phase, event_field(area_field, e), point);
    if (r.outcome == Outcome::kPush && is_odds(r.bet.kind)) r.outcome = Outcome::kReturned;
    if (r.outcome == Outcome::kMoved) {
      // The event names the box it went to; the bet was the area's.
      r.to = r.bet.number;
      r.bet.number = 0;
    }
    results[result_count++] = r;
  }
  return *this;
}

CheckedScript check_script(const std::string& name, const std::string& source) {
  CheckedScript checked;
  auto script = std::make_shared<StrategyScript>();
  script->name = name;
  script->source = source;
  {
    Sandbox compiler(script->limits, 0, nullptr);
    lua_State* L = compiler.state();
    const std::string chunk = "@" + name;
    if (luaL_loadbufferx(L, source.data(), source.size(), chunk.c_str(), "t") != LUA_OK) {
      std::string line = cut_short(lua_tostring(L, -1));
      for (char& c : line) {
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
      }
      checked.error = line;
      return checked;
    }
    lua_dump(L, dump_to, &script->bytecode, 0);
  }
  try {
    ScriptVisit opening(*script, 0, 0);
  } catch (const ScriptStop& stop) {
    std::string line = stop.what();
    checked.error = line.substr(0, line.rfind(" (visit"));
    return checked;
  }
  checked.script = std::move(script);
  return checked;
}

namespace {

// The most a visit's script may print into a trace: a loop that prints
// without end is cut short rather than filling the memory.
constexpr std::size_t kMostPrinted = std::size_t{1} << 20;

// print(...): its values as tostring shows them, a tab between, on a line
// of the trace; without a trace, nothing.
int script_print(lua_State* L) {
  auto* v = static_cast<ScriptVisit::Visit*>(host_of(L));
  if (v->printed == nullptr || v->printed->size() > kMostPrinted) return 0;
  const int count = lua_gettop(L);
  std::string line;
  for (int i = 1; i <= count; ++i) {
    lua_getglobal(L, "tostring");
    lua_pushvalue(L, i);
    lua_call(L, 1, 1);
    std::size_t length = 0;
    const char* text = lua_tolstring(L, -1, &length);
    if (text == nullptr) return luaL_error(L, "'tostring' must return a string to 'print'");
    if (i > 1) line += '\t';
    line.append(text, length);
    lua_pop(L, 1);
  }
  Sandbox::charge(L, static_cast<lua_Integer>(line.size()));
  v->printed->append(line + "\n");
  if (v->printed->size() > kMostPrinted) v->printed->append("(the script's printing cut short)\n");
  return 0;
}

}  // namespace

ScriptVisit::ScriptVisit(const StrategyScript& script, long visit, std::uint64_t run_seed,
                         std::string* printed, std::string_view table_name)
    : visit_(std::make_unique<Visit>(script, visit, run_seed, table_name)) {
  visit_->printed = printed;
  lua_State* L = visit_->box.state();
  lua_pushcfunction(L, script_print);
  lua_setglobal(L, "print");
  lua_pushcfunction(L, make_view);
  bool opened = visit_->box.call(0, 0);
  if (opened) {
    lua_pushcfunction(L, open_script);
    lua_pushlightuserdata(L, const_cast<StrategyScript*>(&script));
    opened = visit_->box.call(1, 0);
  }
  if (!opened)
    throw ScriptStop(visit_->box.failure(script.name) + where_in_visit(visit, -1), visit);
}

ScriptVisit::~ScriptVisit() = default;

bool ScriptVisit::before_roll(TableState& s, Wagered& wagered, int rolls) {
  Visit& v = *visit_;
  if (rolls == 0) v.fields = money_fields(s);
  lua_State* L = v.box.state();
  v.table = &s;
  v.wagered = &wagered;
  v.short_of_money = false;
  lua_getglobal(L, "play");
  lua_rawgeti(L, LUA_REGISTRYINDEX, v.view_ref);
  const bool played = v.box.call(1, 0);
  v.table = nullptr;
  v.wagered = nullptr;
  if (!played) {
    throw ScriptStop(v.box.failure(v.script.name) + where_in_visit(v.visit, rolls), v.visit);
  }
  v.phase = phase_of(s);
  v.point = s.point;
  return !v.left;
}

void ScriptVisit::after_roll(const TableState& s, const RollEvents& events) {
  visit_->note_roll(s, events);
}

bool ScriptVisit::before_roll(RuleVisit& table, int rolls) {
  Visit& v = *visit_;
  lua_State* L = v.box.state();
  v.rule = &table;
  v.short_of_money = false;
  lua_getglobal(L, "play");
  lua_rawgeti(L, LUA_REGISTRYINDEX, v.view_ref);
  const bool played = v.box.call(1, 0);
  v.rule = nullptr;
  if (!played) {
    throw ScriptStop(v.box.failure(v.script.name) + where_in_visit(v.visit, rolls), v.visit);
  }
  v.point = table.phase().coming_out ? 0 : table.phase().point;
  return !v.left;
}

void ScriptVisit::after_roll(const RuleVisit& table) {
  Visit& v = *visit_;
  // What each bet did is read from the visit's decisions when the script
  // asks: they last until the next roll, and play runs before it.
  v.results_known = false;
  v.count_shooter(table.die1() + table.die2(), v.point);
}

bool ScriptVisit::short_of_money() const { return visit_->short_of_money; }

}  // namespace stickworth

#include "simulator/script_strategy.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "simulator/bet_kinds.h"
#include "simulator/script_sandbox.h"
#include "simulator/shown_text.h"
#include "table/bet_acceptance.h"
#include "table/bet_spots.h"
#include "table/house_rules.h"

namespace stickworth {

namespace {

// The texts of refusals only a script can meet: the menu never offers
// these bets at these moments.
constexpr const char* kLeftTable = "You have left the table.";
constexpr const char* kLineOnComeOutOnly = "The line is bet before a come-out roll only.";
constexpr const char* kComeWhilePointOnly = "Come bets are made while a point is on only.";
constexpr const char* kNoBetForOdds = "There is no bet there to put odds behind.";
constexpr const char* kDoubleOddsOn = "Double odds already lie on that bet.";

// How a script names a bet: these words, with the place and hardway bets
// and the bets on the boxes followed by their number.
constexpr int kPlaceWord = 100;
constexpr int kHardWord = 101;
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
};

bool is_place(BetKind kind) { return kind >= BetKind::kPlace4 && kind <= BetKind::kPlace10; }
bool is_hard(BetKind kind) { return kind >= BetKind::kHard4 && kind <= BetKind::kHard10; }
// The bets a number tells apart: those on the boxes, and their odds.
bool on_a_box(BetKind kind) {
  return kind == BetKind::kCome || kind == BetKind::kDontCome || kind == BetKind::kComeOdds ||
         kind == BetKind::kDontComeOdds;
}

BetKind offset(BetKind first, int by) { return static_cast<BetKind>(static_cast<int>(first) + by); }

// The word a script reads for a kind: "place" and "hard" without their number.
const char* word_of(BetKind kind) {
  if (is_place(kind)) return "place";
  if (is_hard(kind)) return "hard";
  for (const BetWord& w : kBetWords) {
    if (w.code == static_cast<int>(kind)) return w.word;
  }
  return "";
}

// A bet as a script names it. number: the box's number for a bet on a box
// or its odds (0 for the come areas), the number of a place or hardway
// bet, the point for the line's odds; 0 otherwise.
struct BetName {
  BetKind kind = BetKind::kPass;
  int number = 0;
};

bool same_bet(const BetName& a, const BetName& b) {
  return a.kind == b.kind && (!on_a_box(a.kind) || a.number == b.number);
}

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
  Visit(const StrategyScript& script, long visit, std::uint64_t run_seed)
      : script(script), visit(visit), box(script.limits, random_stream(run_seed, visit), this) {}

  // The actions: nothing when the table takes it; otherwise the table's
  // reason (valid until the next action), and nothing has changed.
  const char* place_bet(BetKind kind, int number, float amount);
  const char* take_odds(int slot, int multiple);
  const char* refusal_text(Refusal refusal, int place_number = 0);
  void note_roll(const TableState& s, const RollEvents& events);
  // The results of the last roll, worked out from its events when first asked.
  const Visit& with_results();

  const StrategyScript& script;
  const long visit;
  Sandbox box;
  // The texts the view compares by address: the bet words, and the odds'
  // sizes "single" and "double".
  std::array<const char*, kBetWordCount> words{};
  std::array<const char*, 2> sizes{};
  int view_ref = LUA_NOREF;
  // While play runs: the table and the visit's accounts.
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
  // The table as the last roll found it, and what it did: its events, and
  // each bet's result once worked out from them.
  int phase = 0;
  int point = 0;
  const RollEvents* last_roll = nullptr;
  bool results_known = true;
  std::array<RollResult, kMoneyFields> results{};
  int result_count = 0;
  char formatted[120] = "";
};

namespace {

using Visit = ScriptVisit::Visit;

Visit& visit_of(lua_State* L) { return *static_cast<Visit*>(host_of(L)); }

// The visit, when play is running: the table is only there then.
Visit& playing(lua_State* L) {
  Visit& v = visit_of(L);
  if (v.table == nullptr) luaL_error(L, "the table can only be read or bet on while play runs");
  return v;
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
    }
    if (code == kPlaceWord ? box < 0 : index < 0) {
      luaL_argerror(L, next,
                    code == kPlaceWord ? "a place number: 4, 5, 6, 8, 9 or 10"
                                       : "a hardway's number: 4, 6, 8 or 10");
    }
    name.kind = code == kPlaceWord ? offset(BetKind::kPlace4, box) : offset(BetKind::kHard4, index);
    name.number = number;
    ++next;
    return name;
  }
  name.kind = static_cast<BetKind>(code);
  if (box_may_follow && on_a_box(name.kind) && lua_type(L, next) == LUA_TNUMBER) {
    name.number = static_cast<int>(luaL_checkinteger(L, next));
    if (box_of_number(name.number) < 0) luaL_argerror(L, next, "a box: 4, 5, 6, 8, 9 or 10");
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
    default:
      return flat_bet_field(s, name.kind);
  }
}

int refused(lua_State* L, const char* reason) {
  lua_pushboolean(L, 0);
  lua_pushstring(L, reason);
  return 2;
}

// t:bet(name [, number], amount)
int script_bet(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  // A come bet reaches its box from the come area, never straight.
  const BetName name = bet_name(L, 2, next, false);
  if (is_odds(name.kind)) return luaL_argerror(L, 2, "odds are put down with t:odds");
  const lua_Integer amount = luaL_checkinteger(L, next);
  luaL_argcheck(L, amount >= 1, next, "a whole number of dollars, 1 or more");
  luaL_argcheck(L, lua_isnone(L, next + 1), next + 1, "a bet takes its name, a number, an amount");
  const char* reason = v.place_bet(name.kind, name.number,
                                   static_cast<float>(std::min<lua_Integer>(amount, 1 << 24)));
  if (reason != nullptr) return refused(L, reason);
  lua_pushboolean(L, 1);
  return 1;
}

// t:odds(name [, number], "single" | "double")
int script_odds(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  const int slot = is_odds(name.kind) ? -1 : odds_slot_of(name);
  if (slot < 0) {
    return luaL_argerror(L, 2, "odds go behind pass, dontpass, or come or dontcome on a box");
  }
  int multiple = 0;
  if (lua_type(L, next) == LUA_TSTRING) {
    const char* size = lua_tostring(L, next);
    multiple = size == v.sizes[0] ? 1 : size == v.sizes[1] ? 2 : 0;
  }
  if (multiple == 0) {
    static const char* const kSizes[] = {"single", "double", nullptr};
    multiple = luaL_checkoption(L, next, nullptr, kSizes) + 1;
  }
  luaL_argcheck(L, lua_isnone(L, next + 1), next + 1, "odds take a bet, its number, a size");
  const char* reason = v.take_odds(slot, multiple);
  if (reason != nullptr) return refused(L, reason);
  lua_pushboolean(L, 1);
  return 1;
}

int script_leave(lua_State* L) {
  playing(L).left = true;
  return 0;
}

// t:amount(name [, number]): the dollars on the bet now.
int script_amount(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  push_money(L, amount_on(*v.table, bet_name(L, 2, next)));
  return 1;
}

// t:count(name): how many of these bets stand: on the boxes for the come
// and don't come bets and their odds, place and hardway bets of every
// number; 1 or 0 for the others.
int script_count(lua_State* L) {
  Visit& v = playing(L);
  TableState& s = *v.table;
  const int code = bet_word(L, 2);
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
  } else {
    count = amount_on(s, BetName{static_cast<BetKind>(code), 0}) > 0 ? 1 : 0;
  }
  lua_pushinteger(L, count);
  return 1;
}

const char* odds_word(OddsTaken state) {
  if (state == OddsTaken::kSingle) return "single";
  return state == OddsTaken::kDouble ? "double" : nullptr;
}

// t:odds_taken(name [, number]): "single", "double" or nil.
int script_odds_taken(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const int slot = odds_slot_of(bet_name(L, 2, next));
  const char* word = slot >= 0 ? odds_word(v.table->odds_state[slot]) : nullptr;
  if (word == nullptr) return 0;
  lua_pushstring(L, word);
  return 1;
}

// t:result(name [, number]): what the bet did on the last roll, its
// winnings (0 unless it won), its stake, and the box a come bet moved to.
int script_result(lua_State* L) {
  Visit& v = playing(L);
  int next = 0;
  const BetName name = bet_name(L, 2, next);
  v.with_results();
  for (int i = 0; i < v.result_count; ++i) {
    const RollResult& r = v.results[i];
    if (!same_bet(r.bet, name)) continue;
    lua_pushstring(L, kOutcomeWords[static_cast<int>(r.outcome)]);
    push_money(L, r.won);
    push_money(L, r.stake);
    if (r.outcome != Outcome::kMoved) return 3;
    lua_pushinteger(L, r.to);
    return 4;
  }
  return 0;
}

void set_money(lua_State* L, const char* key, float dollars) {
  push_money(L, dollars);
  lua_setfield(L, -2, key);
}

void set_integer(lua_State* L, const char* key, int value) {
  lua_pushinteger(L, value);
  lua_setfield(L, -2, key);
}

void push_bet_entry(lua_State* L, const BetName& name, float amount) {
  lua_createtable(L, 0, 5);
  lua_pushstring(L, word_of(name.kind));
  lua_setfield(L, -2, "bet");
  if (name.number != 0) set_integer(L, "number", name.number);
  set_money(L, "amount", amount);
}

// Every bet on the table: {bet=, number=, amount=, odds=} in the table's order.
void push_bets(lua_State* L, Visit& v) {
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

// What each bet did on the last roll: {bet=, number=, amount=, result=, won=, to=}.
void push_last(lua_State* L, const Visit& v) {
  lua_createtable(L, v.result_count, 0);
  for (int i = 0; i < v.result_count; ++i) {
    const RollResult& r = v.results[i];
    push_bet_entry(L, r.bet, r.stake);
    lua_pushstring(L, kOutcomeWords[static_cast<int>(r.outcome)]);
    lua_setfield(L, -2, "result");
    if (r.outcome == Outcome::kWon) set_money(L, "won", r.won);
    if (r.outcome == Outcome::kMoved) set_integer(L, "to", r.to);
    lua_rawseti(L, -2, i + 1);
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
  TableState& s = *v.table;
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
    case View::kMaximum:
      push_money(L, kHouseRules.table_maximum);
      break;
    case View::kVisit:
      lua_pushinteger(L, v.visit + 1);
      break;
    case View::kRolls:
      lua_pushinteger(L, v.rolls);
      break;
    case View::kShooter:
      lua_pushinteger(L, v.shooter);
      break;
    case View::kShooterRolls:
      lua_pushinteger(L, v.shooter_rolls);
      break;
    case View::kShooterPoints:
      lua_pushinteger(L, v.shooter_points);
      break;
    case View::kBets:
      push_bets(L, v);
      break;
    case View::kLast:
      push_last(L, v.with_results());
      break;
  }
  return 1;
}

int read_only(lua_State* L) {
  return luaL_error(L, "the table is read-only: bets go down through t:bet and t:odds");
}

// rawset would put a field of the script's own in t, in front of the
// table's figure of that name: t takes none, by any way of writing.
int rawset_but_not_on_the_view(lua_State* L) {
  lua_rawgeti(L, LUA_REGISTRYINDEX, visit_of(L).view_ref);
  const bool view = lua_rawequal(L, 1, -1) != 0;
  lua_pop(L, 1);
  if (view) return read_only(L);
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
  const char* const sizes[] = {"single", "double"};
  lua_createtable(L, static_cast<int>(kBetWordCount + 2), 0);
  for (std::size_t i = 0; i < kBetWordCount + 2; ++i) {
    const char* word = i < kBetWordCount ? kBetWords[i].word : sizes[i - kBetWordCount];
    (i < kBetWordCount ? v.words[i] : v.sizes[i - kBetWordCount]) = lua_pushstring(L, word);
    lua_rawseti(L, -2, static_cast<lua_Integer>(i + 1));
  }
  lua_rawsetp(L, LUA_REGISTRYINDEX, &v.words);
  // t holds its methods itself, which the script calls most, so that
  // finding one is a plain lookup; every other name goes to the fields.
  lua_createtable(L, 0, 8);  // t
  const luaL_Reg methods[] = {{"bet", script_bet},      {"odds", script_odds},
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

const char* Visit::place_bet(BetKind kind, int number, float amount) {
  TableState& s = *table;
  const bool coming_out = s.coming_out;
  if (left) return kLeftTable;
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
  const int total = s.first_die + s.second_die;
  ++rolls;
  ++shooter_rolls;
  if (phase != 0 && total == point) ++shooter_points;
  if (phase != 0 && total == 7) {
    ++shooter;
    shooter_rolls = 0;
    shooter_points = 0;
  }
}

// What each bet did, from the last roll's own events, read against the
// table as the roll found it (phase and point are still the roll's then).
const Visit& Visit::with_results() {
  if (results_known) return *this;
  results_known = true;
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
                         std::string* printed)
    : visit_(std::make_unique<Visit>(script, visit, run_seed)) {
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

bool ScriptVisit::short_of_money() const { return visit_->short_of_money; }

}  // namespace stickworth

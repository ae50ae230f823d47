// The kinds of bet a strategy names and a run accounts for, and the money
// fields of the table that hold them.
#pragma once

#include <array>
#include <string>

#include "table/bet_spots.h"
#include "table/roll_events.h"
#include "table/table_state.h"

namespace stickworth {

enum class BetKind {
  kPass,
  kDontPass,
  kCome,
  kDontCome,
  kPassOdds,
  kDontPassOdds,
  kComeOdds,
  kDontComeOdds,
  kField,
  kAnySeven,
  kAnyCraps,
  kTwo,
  kThree,
  kEleven,
  kTwelve,
  kHard4,
  kHard6,
  kHard8,
  kHard10,
  kBig6,
  kBig8,
  kPlace4,
  kPlace5,
  kPlace6,
  kPlace8,
  kPlace9,
  kPlace10,
  // Today's tables: a ledger line a number for buy, lay and put bets (box
  // 0-5 for 4-10) and for horn high (box 0-3 for 2, 3, 11, 12); easy and
  // hard hops on boxes 0 and 1.
  kBuy,
  kLay,
  kPut,
  kHorn,
  kHornHigh,
  kCe,
  kWorld,
  kHop,
  kFire,
  kAll,
  kTall,
  kSmall,
  // A crapless table's place bets on its own points.
  kPlace2,
  kPlace3,
  kPlace11,
  kPlace12,
};
constexpr int kBetKinds = static_cast<int>(BetKind::kPlace12) + 1;

// As a report names it: "pass", "come odds", "place 6", "hard 8".
std::string kind_name(BetKind kind);
bool is_odds(BetKind kind);

// The accounts of a run: one line per kind, and for the kinds on a number
// (the odds, buy, lay, put) one per number, since what they pay depends on
// it: boxes 0-5 for 4, 5, 6, 8, 9 and 10, 6-9 for a crapless table's 2, 3,
// 11 and 12. Horn high keeps four (2, 3, 11, 12), the hops two (easy, hard).
constexpr int kLineBoxes = 10;
constexpr int kLineNumbers[kLineBoxes] = {4, 5, 6, 8, 9, 10, 2, 3, 11, 12};
constexpr int kLedgerLines = kBetKinds * kLineBoxes;
inline int ledger_line(BetKind kind, int box = 0) {
  return static_cast<int>(kind) * kLineBoxes + box;
}
inline BetKind line_kind(int line) { return static_cast<BetKind>(line / kLineBoxes); }
inline int line_box(int line) { return line % kLineBoxes; }
// The box of a point number, 4-10 and 2, 3, 11, 12; 0 for any other.
int line_box_of(int number);
int boxes_of(BetKind kind);

// Where the money of a table lies: its bet fields, in the table's order.
using MoneyFields = std::array<float*, kMoneyFields>;
MoneyFields money_fields(TableState& s);

// The money field, by its place in money_fields, of the bet an event names,
// by its spot and its box.
using AreaFields = std::array<std::array<std::int8_t, 6>, kBetSpots>;
const AreaFields& area_fields();
inline int event_field(const AreaFields& fields, const RollEvent& event) {
  return fields[static_cast<int>(event.spot)][event.box];
}

// The point cycle as the accounts see it: 0 on a come-out roll, 1-6 while
// the point is box 0-5.
constexpr int kPhases = 7;
inline int phase_of(const TableState& s) { return s.coming_out ? 0 : 1 + box_of_number(s.point); }

// The ledger line of the money in each field during each phase, worked out
// once.
using FieldLines = std::array<std::array<int, kMoneyFields>, kPhases>;
const FieldLines& field_lines();

}  // namespace stickworth

/*
 * Ties together three ways of finding a bet's money: a pointer into the table's state, a spot with
 * its box, and a ledger line. money_fields fixes the order of the fields by walking the table;
 * area_fields turns a spot and box into a place in that order, and field_lines turns such a place
 * and the phase into a ledger line. A change to the walk's order must therefore be carried into
 * the index ranges of field_line. Both lookup tables are built on first use and then shared.
 */
#include "simulator/bet_kinds.h"

#include <algorithm>

#include "table/bet_spots.h"

namespace stickworth {

namespace {

// In the order of BetKind, whose value is the index.
constexpr const char* kKindNames[kBetKinds] = {
    "pass",          "dontpass", "come",    "dontcome", "pass odds", "dontpass odds", "come odds",
    "dontcome odds", "field",    "any7",    "anycraps", "two",       "three",         "eleven",
    "twelve",        "hard 4",   "hard 6",  "hard 8",   "hard 10",   "big6",          "big8",
    "place 4",       "place 5",  "place 6", "place 8",  "place 9",   "place 10",      "buy",
    "lay",           "put",      "horn",    "hornhigh", "ce",        "world",         "hop",
    "fire",          "all",      "tall",    "small",    "place 2",   "place 3",       "place 11",
    "place 12"};

// The single-roll bets, in their order on the table.
constexpr BetKind kOneRollKinds[7] = {BetKind::kField, BetKind::kAnySeven, BetKind::kAnyCraps,
                                      BetKind::kTwo,   BetKind::kTwelve,   BetKind::kThree,
                                      BetKind::kEleven};

BetKind offset(BetKind first, int by) { return static_cast<BetKind>(static_cast<int>(first) + by); }

}  // namespace

std::string kind_name(BetKind kind) { return kKindNames[static_cast<int>(kind)]; }

bool is_odds(BetKind kind) {
  return kind == BetKind::kPassOdds || kind == BetKind::kDontPassOdds ||
         kind == BetKind::kComeOdds || kind == BetKind::kDontComeOdds;
}

int line_box_of(int number) {
  for (int box = 0; box < kLineBoxes; ++box) {
    if (kLineNumbers[box] == number) return box;
  }
  // Also the box of 4, so the result alone does not tell an unknown number.
  return 0;
}

int boxes_of(BetKind kind) {
  if (is_odds(kind) || kind == BetKind::kBuy || kind == BetKind::kLay || kind == BetKind::kPut) {
    return kLineBoxes;
  }
  if (kind == BetKind::kHornHigh) return 4;
  return kind == BetKind::kHop ? 2 : 1;
}

MoneyFields money_fields(TableState& s) {
  MoneyFields fields{};
  int f = 0;
  for_each_money_field(s, [&](float& bet) { fields[f++] = &bet; });
  return fields;
}

namespace {

AreaFields work_out_area_fields() {
  AreaFields table{};
  TableState s;
  const MoneyFields fields = money_fields(s);
  for (int spot = 0; spot < kBetSpots; ++spot) {
    for (int box = 0; box < 6; ++box) {
      const float* bet = bet_on_spot(s, static_cast<BetSpot>(spot), box);
      // Matched by address, not amount, so the scratch table's contents play no part; a pointer
      // not among the fields would store kMoneyFields, one past the last place.
      const auto* at = std::find(fields.begin(), fields.end(), bet);
      table[spot][box] = static_cast<std::int8_t>(at - fields.begin());
    }
  }
  return table;
}

}  // namespace

const AreaFields& area_fields() {
  static const AreaFields fields = work_out_area_fields();
  return fields;
}

namespace {

// The tests run upward, each relying on those before it: field 15 falls through to the test
// against 19 and gives kPlace4 plus 2, place 6.
int field_line(int field, int phase) {
  const int point_box = phase > 0 ? phase - 1 : 0;
  if (field == 0) return ledger_line(BetKind::kCome);
  if (field == 1) return ledger_line(BetKind::kDontCome);
  if (field < 9) return ledger_line(kOneRollKinds[field - 2]);
  if (field < 13) return ledger_line(offset(BetKind::kHard4, field - 9));
  if (field < 19) return ledger_line(offset(BetKind::kPlace4, field - 13));
  if (field == 19) return ledger_line(BetKind::kPass);
  if (field == 20) return ledger_line(BetKind::kDontPass);
  // One field holds these odds but the ledger has a line per point: phase 3 gives box 2, the
  // number 6, and a come-out falls to box 0.
  if (field == 21) return ledger_line(BetKind::kPassOdds, point_box);
  if (field == 22) return ledger_line(BetKind::kDontPassOdds, point_box);
  // These six fields share the one line of field 0, while the come odds further down split by box.
  if (field < 29) return ledger_line(BetKind::kCome);
  if (field < 35) return ledger_line(BetKind::kDontCome);
  if (field < 41) return ledger_line(BetKind::kComeOdds, field - 35);
  if (field < 47) return ledger_line(BetKind::kDontComeOdds, field - 41);
  return ledger_line(field == 47 ? BetKind::kBig6 : BetKind::kBig8);
}

}  // namespace

const FieldLines& field_lines() {
  static const FieldLines lines = [] {
    FieldLines table{};
    for (int phase = 0; phase < kPhases; ++phase) {
      for (int field = 0; field < kMoneyFields; ++field)
        table[phase][field] = field_line(field, phase);
    }
    return table;
  }();
  return lines;
}

}  // namespace stickworth

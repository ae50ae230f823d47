// What a roll did to the table, in the order it happened, as plain data:
// the settlement writes these and changes the table; the felt, a line mode,
// the simulator or a script read them and decide nothing. How a front end
// shows or says the roll it works out from them and the table.
#pragma once

#include <cstdint>
#include <vector>

#include "table/bet_spots.h"
#include "table/table_state.h"

namespace stickworth {

enum class RollEventKind : std::uint8_t {
  kDiceRolled,   // number: the first die; detail: the second die
  kBetPaid,      // spot, box: the bet; amount: its stake; returned: stake and winnings
  kBetReturned,  // spot, box: the bet; amount: the stake, given back without winnings
                 // (a push, or odds that were off)
  kBetLost,      // spot, box: the bet; amount: the stake
  kBetMoved,     // spot, box: where the bet stands now (a come or don't come bet on
                 // its box); amount: the stake that travelled there from its area
  kPointOn,      // number: the point
  kPointOff,     // number: the point; detail: 1 made, 0 sevened out
  kNetResult,    // amount: what the roll won (above 0) or lost (below 0), every bet
                 // netted; none when it came out even
};
static_assert(static_cast<int>(RollEventKind::kNetResult) < 32, "a kind is a bit of a word");

struct RollEvent {
  RollEventKind kind{};
  BetSpot spot{};       // the bet's
  std::int8_t box = 0;  // for a spot every box has, the box 0-5
  std::uint8_t detail = 0;
  int number = 0;
  float amount = 0;    // dollars
  float returned = 0;  // dollars back in hand; 0 for every event that brings none
};

// The field of the table that holds the bet on a spot (and box).
float* bet_on_spot(TableState& s, BetSpot spot, int box = 0);

static_assert(sizeof(RollEvent) == 16, "an event stays a quarter of a cache line");

// The events of the last roll, kept from roll to roll so that recording
// them allocates nothing once the list has grown to a roll's length. An
// event is written straight into its slot: a roll records a handful, and
// copying each through the vector's own push_back costs more than the rest.
class RollEvents {
 public:
  RollEvents() : slots_(64) {}
  // A copy keeps its own slots, and its place in them.
  RollEvents(const RollEvents& other)
      : slots_(other.slots_), next_(slots_.data() + other.size()), kinds_(other.kinds_) {}
  RollEvents& operator=(const RollEvents& other) {
    if (this != &other) {
      slots_ = other.slots_;
      next_ = slots_.data() + other.size();
      room_end_ = slots_.data() + slots_.size();
      kinds_ = other.kinds_;
    }
    return *this;
  }

  void clear() {
    next_ = slots_.data();
    kinds_ = 0;
  }
  void add(const RollEvent& event) {
    if (next_ == room_end_) [[unlikely]]
      grow();
    *next_++ = event;
    kinds_ |= std::uint32_t{1} << static_cast<int>(event.kind);
  }
  // Whether an event of this kind is among them, without a look at each.
  bool holds(RollEventKind kind) const {
    return (kinds_ & (std::uint32_t{1} << static_cast<int>(kind))) != 0;
  }

  const RollEvent* begin() const { return slots_.data(); }
  const RollEvent* end() const { return next_; }
  std::size_t size() const { return static_cast<std::size_t>(next_ - slots_.data()); }
  const RollEvent& operator[](std::size_t i) const { return slots_[i]; }

 private:
  // Out of line and rare: kept apart, the growing leaves every settling
  // routine that adds an event free of the call's saved registers.
  void grow();

  std::vector<RollEvent> slots_;
  // The next event's slot and the end of the slots, kept so that adding
  // an event writes through one pointer and compares it with another.
  RollEvent* next_ = slots_.data();
  RollEvent* room_end_ = slots_.data() + slots_.size();
  std::uint32_t kinds_ = 0;  // a bit for each kind added
};

}  // namespace stickworth

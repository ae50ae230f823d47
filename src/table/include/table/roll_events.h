// What a roll did, in the order it happened, as plain data: the settlement
// writes these and changes the table; the felt, a line mode, the simulator
// or a script read them and decide nothing.
#pragma once

#include <cstdint>
#include <vector>

#include "table/bet_spots.h"
#include "table/table_state.h"

namespace stickworth {

enum class RollEventKind : std::uint8_t {
  // What the roll did to the table; always recorded.
  kDiceRolled,   // number: the first die; detail: the second die
  kBetPaid,      // area, box: the bet; amount: its stake; returned: stake and winnings
  kBetReturned,  // area, box: the bet; amount: the stake, given back without winnings
                 // (a push, or odds that were off)
  kBetLost,      // area, box: the bet; amount: the stake
  kBetMoved,     // area, box: where the bet stands now (a come or don't come bet on
                 // its box); amount: the stake that travelled there from its area
  kPointOn,      // number: the point
  kPointOff,     // number: the point; detail: 1 made, 0 sevened out
  kNetResult,    // amount: what the roll won (above 0) or lost (below 0), every bet
                 // netted; none when it came out even

  // How a table shows and sounds it; recorded only when asked for.
  kCall,                 // the stickman's call: detail, a CallVariant; number, the
                         // total, or the point lost on a seven-out
  kEraseFigure,          // area, box: the figure that goes
  kShowFigure,           // area, box: where; amount: the figure
  kClearOneRollMarkers,  // the six proposition figures
  kClearLineMarkers,     // the four line figures
  kClearBigMarkers,      // big 6 and big 8
  kClearHardwayMarkers,  // the four hardways
  kClearBoxMarkers,      // the come and don't come figures of every box
  kBlankBox,             // box: its come and don't come rows
  kRedrawPlaceRow,       // the place-bet rule, every place figure with it
  kClearPlaceMarker,     // box: the place figure of that box
  kIdlePause,            // number: counts; keys typed meanwhile wait
  kPollingPause,         // number: counts; keys typed meanwhile are lost
  kTallied,              // the settlement is done and the bets on the table counted
  kNotice,               // amount: the net result, announced
  kTune,                 // detail: 1 the win tune, 0 the loss tune
  kCrewLine,             // detail: 1 after a win, 0 after a loss
};
static_assert(static_cast<int>(RollEventKind::kCrewLine) < 32, "a kind is a bit of a word");

// Which of a total's calls the stickman makes.
enum class CallVariant : std::uint8_t {
  kComeOut,      // a come-out roll, easy (or the total's only call)
  kComeOutHard,  // a come-out 4, 6, 8 or 10 thrown as a pair
  kPoint,        // a point roll, easy or only
  kPointHard,    // a point roll of 4, 6, 8 or 10 as a pair, not the point
  kPointMade,    // the point made, the hard way or not
  kSevenOut,     // a 7 while a point was on; the call names the point
};

struct RollEvent {
  RollEventKind kind{};
  BetSpot spot{};       // a bet or a figure
  std::int8_t box = 0;  // for an area every box has, the box 0-5
  std::uint8_t detail = 0;
  int number = 0;
  float amount = 0;    // dollars
  float returned = 0;  // dollars back in hand; 0 for every event that brings none
};

// The field of the table that held the bet an event names, by its area and
// box, as the table stood when the roll began: on a come-out roll the pass
// line and the don't pass are the first two entry slots; on a point roll
// those slots are the COME and DON'T COME areas and the line bets ride in
// their own fields. Null for an area that holds no bet (a box's number).
float* bet_in_area(TableState& s, BetSpot area, int box, bool coming_out);

// The call for the roll being settled, as an event: chosen from coming_out,
// dice_total, first_die and point as they stand before the roll moves the
// point cycle.
RollEvent call_the_roll(const TableState& s);

static_assert(sizeof(RollEvent) == 16, "an event stays a quarter of a cache line");

// The events of the last roll, kept from roll to roll so that recording
// them allocates nothing once the list has grown to a roll's length. An
// event is written straight into its slot: a roll records a handful, and
// copying each through the vector's own push_back costs more than the rest.
class RollEvents {
 public:
  // Without presentation only the table's events are kept: what a
  // simulator or a strategy needs, and no more.
  explicit RollEvents(bool presentation = true) : slots_(64), presentation_(presentation) {}

  void clear() {
    size_ = 0;
    kinds_ = 0;
  }
  // A change of the table.
  void add(const RollEvent& event) {
    if (size_ == slots_.size()) slots_.resize(2 * size_);
    slots_[size_++] = event;
    kinds_ |= std::uint32_t{1} << static_cast<int>(event.kind);
  }
  // A moment of the show; dropped without presentation.
  void show(const RollEvent& event) {
    if (presentation_) add(event);
  }
  bool presentation() const { return presentation_; }
  // Whether an event of this kind is among them, without a look at each.
  bool holds(RollEventKind kind) const {
    return (kinds_ & (std::uint32_t{1} << static_cast<int>(kind))) != 0;
  }

  const RollEvent* begin() const { return slots_.data(); }
  const RollEvent* end() const { return slots_.data() + size_; }
  std::size_t size() const { return size_; }
  const RollEvent& operator[](std::size_t i) const { return slots_[i]; }

 private:
  std::vector<RollEvent> slots_;
  std::size_t size_ = 0;
  std::uint32_t kinds_ = 0;  // a bit for each kind added
  bool presentation_;
};

}  // namespace stickworth

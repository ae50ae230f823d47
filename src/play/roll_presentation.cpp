#include "play/roll_presentation.h"

#include <array>
#include <string>
#include <vector>

#include "display/bet_markers.h"
#include "display/bet_names.h"
#include "display/dice_display.h"
#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"
#include "game/words.h"
#include "play/roll_report.h"
#include "play/stickman_calls.h"
#include "table/bet_spots.h"
#include "table/numbers.h"

namespace stickworth {

namespace {

constexpr const char* kWinTune = "mbt255mso3l4eg.e8fg..";
constexpr const char* kLossTune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";

// A short beat between the seven-out call and its payouts.
constexpr int kSevenOutPauseCounts = 90;

// The crew puts in a word two or three rolls before the waitress comes.
bool crew_line_due(const TableState& s) {
  return s.total_rolls > s.next_break_roll - 4 && s.total_rolls < s.next_break_roll - 1;
}

// The roll as the table and its events tell it: the dice, and where the
// point cycle stood when they were thrown.
struct Roll {
  bool coming_out = false;
  int point = 0;
  int first_die = 0;
  int second_die = 0;
  int total() const { return first_die + second_die; }
  bool on_a_box() const { return box_of_number(total()) >= 0; }
};

Roll roll_of(const TableState& s, const RollEvents& events) {
  Roll roll{s.coming_out, s.point, s.first_die, s.second_die};
  for (const RollEvent& e : events) {
    if (e.kind == RollEventKind::kPointOn) {
      roll.coming_out = true;
    } else if (e.kind == RollEventKind::kPointOff) {
      roll.coming_out = false;
      roll.point = e.number;
    }
  }
  return roll;
}

// The settlement tells a roll's bets in this order of the layout; the
// felt's own steps go in between, where the table has always shown them.
enum class Stage : std::uint8_t {
  kHardway,
  kPlace,
  kOneRoll,
  kBig,
  kBox,
  kPassLine,
  kDontPass,
  kPoint,
  kClose,  // the settlement is done
};

Stage stage_of(const RollEvent& e) {
  switch (e.kind) {
    case RollEventKind::kPointOn:
    case RollEventKind::kPointOff:
      return Stage::kPoint;
    case RollEventKind::kNetResult:
      return Stage::kClose;
    default:
      break;
  }
  switch (e.spot) {
    case BetSpot::kHard4:
    case BetSpot::kHard6:
    case BetSpot::kHard8:
    case BetSpot::kHard10:
      return Stage::kHardway;
    case BetSpot::kPlaceOnBox:
      return Stage::kPlace;
    case BetSpot::kBig6:
    case BetSpot::kBig8:
      return Stage::kBig;
    case BetSpot::kComeOnBox:
    case BetSpot::kComeOddsOnBox:
    case BetSpot::kDontComeOnBox:
    case BetSpot::kDontComeOddsOnBox:
      return Stage::kBox;
    case BetSpot::kPassLine:
    case BetSpot::kPassLineOdds:
    case BetSpot::kComeArea:
    case BetSpot::kDontComeArea:
      return Stage::kPassLine;
    case BetSpot::kDontPass:
    case BetSpot::kDontPassOdds:
      return Stage::kDontPass;
    default:
      return Stage::kOneRoll;
  }
}

// A step of the felt's show that waits for its stage of the settlement.
enum class Step : std::uint8_t { kCall, kClearLine, kBlankBox, kRedrawBox, kTally };

class RollShow {
 public:
  RollShow(Game& g, const Roll& roll) : g_(g), roll_(roll) {}

  // The throw, when the events tell one, and the felt cleared for the
  // roll; then the steps that come before any bet is settled, and those
  // that wait for a later stage.
  void open(bool thrown) {
    if (thrown) show_dice(g_);
    clear_one_roll_markers(g_);
    erase_figure(g_, BetSpot::kField);
    if (!roll_.coming_out) {
      erase_figure(g_, BetSpot::kComeArea);
      erase_figure(g_, BetSpot::kDontComeArea);
    }
    const int total = roll_.total();
    if (roll_.coming_out && total == 7) {
      // The place bets are off on the come-out: their figures go back on
      // the rule that was redrawn under them.
      sweep_layout_on_seven();
      for (int box = 0; box < 6; ++box) {
        if (g_.s.place_bets[box] > 0) {
          show_figure(g_, BetSpot::kPlaceOnBox, g_.s.place_bets[box], box);
        }
      }
      call();
    } else if (roll_.coming_out && roll_.on_a_box()) {
      // The hardway first, then the call; the box is cleared before the
      // point goes on.
      wait(Step::kCall, Stage::kPlace);
      wait(Step::kBlankBox, Stage::kPoint);
    } else if (roll_.coming_out) {
      call();
      clear_line_markers(g_);
    } else if (total == 7) {
      call();
      sweep_layout_on_seven();
      idle_delay(g_, kSevenOutPauseCounts);
    } else if (roll_.on_a_box()) {
      // The call waits for everything to be settled but on an 8, where it
      // comes before big 8 and the box.
      if (total == 8) wait(Step::kCall, Stage::kBig);
      if (total == roll_.point) wait(Step::kClearLine, Stage::kDontPass);
      if (total != 8) wait(Step::kCall, Stage::kClose);
      wait(Step::kRedrawBox, Stage::kClose);
    } else {
      call();
    }
    wait(Step::kTally, Stage::kClose);
  }

  // What the table told of one bet or of the point: the steps due before
  // it, then its words, then the figure a settled bet leaves behind.
  void told(const RollEvent& e) {
    reach(stage_of(e));
    if (roll_.on_a_box()) clear_settled_figure(e);
    if (e.kind == RollEventKind::kNetResult) announce(e.amount);
  }

  void close() { reach(Stage::kClose); }

 private:
  struct Waiting {
    Step step;
    Stage stage;
  };

  void wait(Step step, Stage stage) { waiting_[waiting_count_++] = {step, stage}; }

  // Every step waiting for this stage or an earlier one, in order.
  void reach(Stage stage) {
    while (next_ < waiting_count_ && waiting_[next_].stage <= stage) run(waiting_[next_++].step);
  }

  void run(Step step) {
    const int box = box_of_number(roll_.total());
    switch (step) {
      case Step::kCall:
        call();
        break;
      case Step::kClearLine:
        clear_line_markers(g_);
        break;
      case Step::kBlankBox:
        blank_box(g_, box);
        break;
      case Step::kRedrawBox:
        blank_box(g_, box);
        if (g_.s.come_bets[box] > 0) {
          show_figure(g_, BetSpot::kComeOnBox, g_.s.come_bets[box], box);
        }
        if (g_.s.dont_come_bets[box] > 0) {
          show_figure(g_, BetSpot::kDontComeOnBox, g_.s.dont_come_bets[box], box);
        }
        break;
      // The panel follows the settlement at once, so it never shows the
      // bets just paid or taken while the notice and the next come-out
      // pauses run.
      case Step::kTally:
        show_status_panel(g_);
        break;
    }
  }

  void call() {
    const std::size_t before = plain(g_) ? g_.narration->held_count() : 0;
    show_message(g_, call_text(roll_.coming_out, roll_.point, roll_.first_die, roll_.second_die));
    if (plain(g_)) {
      for (std::size_t line = before; line < g_.narration->held_count(); ++line) {
        call_lines_.push_back(line);
      }
    }
  }

 public:
  // Which of the lines held while the roll was shown are the call's.
  const std::vector<std::size_t>& call_lines() const { return call_lines_; }

 private:
  // Any 7 takes the line, big 6/8, the hardways and the boxes off the
  // layout; the place row is redrawn, which also drops the point's
  // highlight.
  void sweep_layout_on_seven() {
    clear_line_markers(g_);
    clear_big_markers(g_);
    redraw_place_row(g_);
    clear_hardway_markers(g_);
    clear_box_markers(g_);
  }

  // On a box number the hardway, big 6/8 and the place bet that the roll
  // settled come off the felt once they are off the table.
  void clear_settled_figure(const RollEvent& e) {
    if (e.kind != RollEventKind::kBetPaid && e.kind != RollEventKind::kBetLost) return;
    const TableState& s = g_.s;
    switch (stage_of(e)) {
      case Stage::kHardway:
      case Stage::kBig:
        if (*bet_on_spot(g_.s, e.spot) == 0) erase_figure(g_, e.spot);
        break;
      case Stage::kPlace:
        if (s.place_bets[e.box] == 0) clear_place_marker(g_, e.box);
        break;
      default:
        break;
    }
  }

  // The notice of what the roll won or lost, its pause and its tune; the
  // tunes alone follow the sound-effects choice, the notice and the pauses
  // come either way.
  void announce(float result) {
    const bool won = result > 0;
    put_notice(g_, (won ? "You just won $" + number_text(result)
                        : "You just lost $" + number_text(-result)) +
                       ".");
    idle_delay(g_, g_.s.pause_count);
    if (!g_.ui.sound_off) play_tune(g_, won ? kWinTune : kLossTune);
    if (crew_line_due(g_.s)) {
      polling_pause(g_, g_.s.pause_count);
      show_message(g_,
                   won ? "How about a tip for the boys?" : "Win a few, lose a few.  C'est la vie.");
    }
  }

  Game& g_;
  const Roll roll_;
  std::array<Waiting, 4> waiting_{};
  int waiting_count_ = 0;
  int next_ = 0;
  std::vector<std::size_t> call_lines_;
};

}  // namespace

void present_roll(Game& g, const RollEvents& events) {
  // The felt is drawn unseen as ever in the plain mode; what it says while
  // it is drawn is held, and the roll is said once it is over, as its
  // report.
  if (plain(g)) g.narration->begin_roll(g.io.now());
  RollShow show(g, roll_of(g.s, events));
  show.open(events.holds(RollEventKind::kDiceRolled));
  for (const RollEvent& e : events) {
    if (e.kind != RollEventKind::kDiceRolled) show.told(e);
  }
  show.close();
  if (!plain(g)) return;
  std::vector<HeldLine> held;
  for (std::string& line : g.narration->end_roll()) held.push_back({std::move(line), false});
  for (const std::size_t line : show.call_lines()) held[line].call = true;
  g.narration->tell_roll(roll_report(g.s, events, held, g.narration->verbosity()), g.s);
}

}  // namespace stickworth

#include "roll_presentation.h"

#include <string>

#include "display/bet_markers.h"
#include "display/bet_names.h"
#include "display/dice_display.h"
#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"
#include "game/words.h"
#include "settlement/stickman_calls.h"

namespace stickworth {

namespace {

constexpr const char* kWinTune = "mbt255mso3l4eg.e8fg..";
constexpr const char* kLossTune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";

void present(Game& g, const RollEvent& e) {
  const bool won = e.detail == 1;
  switch (e.kind) {
    case RollEventKind::kDiceRolled:
      show_dice(g);
      break;
    case RollEventKind::kCall:
      show_message(g, call_text(e));
      break;
    case RollEventKind::kEraseFigure:
      erase_figure(g, e.area, e.box);
      break;
    case RollEventKind::kShowFigure:
      show_figure(g, e.area, e.amount, e.box);
      break;
    case RollEventKind::kClearOneRollMarkers:
      clear_one_roll_markers(g);
      break;
    case RollEventKind::kClearLineMarkers:
      clear_line_markers(g);
      break;
    case RollEventKind::kClearBigMarkers:
      clear_big_markers(g);
      break;
    case RollEventKind::kClearHardwayMarkers:
      clear_hardway_markers(g);
      break;
    case RollEventKind::kClearBoxMarkers:
      clear_box_markers(g);
      break;
    case RollEventKind::kBlankBox:
      blank_box(g, e.box);
      break;
    case RollEventKind::kRedrawPlaceRow:
      redraw_place_row(g);
      break;
    case RollEventKind::kClearPlaceMarker:
      clear_place_marker(g, e.box);
      break;
    case RollEventKind::kIdlePause:
      idle_delay(g, e.number);
      break;
    case RollEventKind::kPollingPause:
      polling_pause(g, e.number);
      break;
    // The panel follows the settlement at once, so it never shows the bets
    // just paid or taken while the notice and the next come-out pauses run.
    case RollEventKind::kTallied:
      show_status_panel(g);
      break;
    case RollEventKind::kNotice:
      put_notice(g, (e.amount > 0 ? "You just won $" + number_text(e.amount)
                                  : "You just lost $" + number_text(-e.amount)) +
                        ".");
      break;
    case RollEventKind::kTune:
      // The tunes alone follow the sound-effects choice; the notice and the
      // pauses come either way.
      if (!g.ui.sound_off) play_tune(g, won ? kWinTune : kLossTune);
      break;
    case RollEventKind::kCrewLine:
      show_message(g,
                   won ? "How about a tip for the boys?" : "Win a few, lose a few.  C'est la vie.");
      break;
    // What the felt shows of these it shows through the figures above and
    // the point status of the turn loop.
    case RollEventKind::kBetPaid:
    case RollEventKind::kBetReturned:
    case RollEventKind::kBetLost:
    case RollEventKind::kBetMoved:
    case RollEventKind::kPointOn:
    case RollEventKind::kPointOff:
    case RollEventKind::kNetResult:
      break;
  }
}

constexpr const char* kTotalWords[13] = {"",     "",       "two",   "three", "four",
                                         "five", "six",    "seven", "eight", "nine",
                                         "ten",  "eleven", "twelve"};

// The plain lines of a roll: what the felt shows without words (the dice,
// the figures paid, taken and moved) said in words. The calls, the notice
// and the crew's word are said where the felt writes them; the money and
// the point where the panel row is drawn.
void tell_in_words(Game& g, const RollEvent& e) {
  const auto bet = [&] { return bet_name(g.s, e.area, e.box) + " " + dollars(e.amount); };
  switch (e.kind) {
    case RollEventKind::kDiceRolled:
      narrate(g, "Dice: " + std::to_string(e.number) + " and " + std::to_string(e.detail) + ", " +
                     kTotalWords[e.number + e.detail] + ".");
      break;
    case RollEventKind::kBetPaid:
      narrate(g, bet() + " won " + dollars(e.returned - e.amount) + ".");
      break;
    case RollEventKind::kBetReturned:
      narrate(g, bet() + " returned.");
      break;
    case RollEventKind::kBetLost:
      narrate(g, bet() + " lost.");
      break;
    case RollEventKind::kBetMoved:
      narrate(g, (e.area == Area::kDontComeOnBox ? "Don't come " : "Come ") + dollars(e.amount) +
                     " moved to the " + std::to_string(g.s.box_numbers[e.box]) + ".");
      break;
    default:
      break;
  }
}

}  // namespace

void present_roll(Game& g, const RollEvents& events) {
  for (const RollEvent& e : events) {
    present(g, e);
    if (plain(g)) tell_in_words(g, e);
  }
}

}  // namespace stickworth

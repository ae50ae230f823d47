#include "roll_presentation.h"

#include <string>
#include <vector>

#include "display/bet_markers.h"
#include "display/dice_display.h"
#include "display/status_panel.h"
#include "game/console.h"
#include "game/messages.h"
#include "game/narration.h"
#include "roll_report.h"
#include "settlement/stickman_calls.h"

namespace stickworth {

namespace {

constexpr const char* kWinTune = "mbt255mso3l4eg.e8fg..";
constexpr const char* kLossTune = "mbt255o2c..dd#.cp2p2c..dd#.c.g..";

void say(Game& g, std::string text) {
  g.ui.message_text = std::move(text);
  show_message(g);
}

void present(Game& g, const RollEvent& e) {
  const bool won = e.detail == 1;
  switch (e.kind) {
    case RollEventKind::kDiceRolled:
      show_dice(g);
      break;
    case RollEventKind::kCall:
      say(g, call_text(e));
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
      g.ui.message_text = (e.amount > 0 ? "You just won $" + number_text(e.amount)
                                        : "You just lost $" + number_text(-e.amount)) +
                          ".";
      put_notice(g);
      break;
    case RollEventKind::kTune:
      // The tunes alone follow the sound-effects choice; the notice and the
      // pauses come either way.
      if (won) {
        g.ui.win_tune = kWinTune;
      } else {
        g.ui.loss_tune = kLossTune;
      }
      if (!g.ui.sound_off) play_tune(g, won ? g.ui.win_tune : g.ui.loss_tune);
      break;
    case RollEventKind::kCrewLine:
      say(g, won ? "How about a tip for the boys?" : "Win a few, lose a few.  C'est la vie.");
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

}  // namespace

void present_roll(Game& g, const RollEvents& events) {
  if (!plain(g)) {
    for (const RollEvent& e : events) present(g, e);
    return;
  }
  // The felt is drawn unseen as ever; what it says while it is drawn is
  // held, and the roll is said once it is over, as its report.
  Narration& told = *g.narration;
  told.begin_roll(g.io.now());
  std::vector<RollEventKind> said_with;
  for (const RollEvent& e : events) {
    present(g, e);
    said_with.resize(told.held_count(), e.kind);
  }
  std::vector<HeldLine> held;
  std::vector<std::string> lines = told.end_roll();
  for (std::size_t i = 0; i < lines.size(); ++i)
    held.push_back({std::move(lines[i]), said_with[i]});
  told.tell_roll(roll_report(g.s, events, held, told.verbosity()), g.s);
}

}  // namespace stickworth

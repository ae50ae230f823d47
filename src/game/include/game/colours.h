// The colours of the game by what they mean, foreground on background, in
// the 16 text colours (a foreground of 16 or more blinks).
#pragma once

namespace stickworth {

struct Colours {
  int fg;
  int bg;
  constexpr bool operator==(const Colours&) const = default;
};

namespace colour {
constexpr Colours kFelt{15, 2};         // the layout, its labels and lines
constexpr Colours kBetFigure{15, 4};    // a bet's figure on its area
constexpr Colours kOddsFigure{15, 1};   // the odds behind a bet
constexpr Colours kPointNumber{31, 4};  // the point's number on its box, blinking
constexpr Colours kMenuLabel{7, 1};     // a label of the bet menu
constexpr Colours kHighlight{23, 1};    // the highlighted label, blinking
constexpr Colours kChosenLabel{15, 1};  // the label whose bet is being asked for
constexpr Colours kQuestion{15, 1};     // questions and prompts on row 23
constexpr Colours kMessage{15, 4};      // the message line
constexpr Colours kNotice{15, 4};       // a notice on row 23
constexpr Colours kWarning{15, 4};      // a positioned warning
constexpr Colours kPanelGain{10, 1};    // the money panel at a gain
constexpr Colours kPanelLoss{13, 1};    // the money panel at a loss
constexpr Colours kPointStatus{14, 1};  // "COMING OUT..." and "POINT is"
constexpr Colours kPlain{7, 1};         // blank rows and plain text off the felt
constexpr Colours kDie{15, 4};          // a die's face
constexpr Colours kTumblingDie{4, 2};   // a die in flight, a red diamond
constexpr Colours kDiceGround{2, 2};    // where the dice roll, green on green
constexpr Colours kTitle{14, 1};        // the game's name on the title page
constexpr Colours kSubtitle{11, 1};     // the line under it
constexpr Colours kPagePrompt{11, 1};   // "--- More" and "Hit any key" on the second page
constexpr Colours kFileProblem{14, 1};  // a line saying a data file cannot be read
constexpr Colours kStatistics{10, 1};   // the statistics page
}  // namespace colour

}  // namespace stickworth

// Where the plain mode's lines go: the terminal, or a test's record. Apart
// from the narration so that whoever only carries the lines (the terminal
// platform) does not see the narration that writes them.
#pragma once

#include <string_view>

namespace stickworth {

class LineOutput {
 public:
  virtual ~LineOutput() = default;
  // Text in the PC character set, as the game writes it on its pages;
  // '\n' ends a line, '\a' rings the bell. Nothing else is a control.
  virtual void write_text(std::string_view text) = 0;
};

}  // namespace stickworth

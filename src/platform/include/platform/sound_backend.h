// A sound output the terminal platform can hand its tones and tunes to.
#pragma once

#include "game/platform.h"

namespace stickworth {

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  // Returns at once. False when the tone cannot be heard this way just now
  // (the device is not ready yet, or never will be): the caller rings the
  // bell instead, so no tone is ever lost silently.
  virtual bool tone(double frequency_hz, double seconds) = 0;
  virtual void play_tune(const Tune& tune) = 0;  // returns at once
  // The game has put a page on the screen and is about to wait. Slow setting
  // up (loading libraries, opening a device) starts here, after the first
  // page, so that it takes nothing from the game's way to it.
  virtual void page_shown() {}
};

}  // namespace stickworth

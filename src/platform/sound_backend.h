// A sound output the terminal platform can hand its tones and tunes to.
#pragma once

#include "game/platform.h"

namespace stickworth {

class SoundBackend {
 public:
  virtual ~SoundBackend() = default;
  virtual void tone(double frequency_hz, double seconds) = 0;  // returns at once
  virtual void play_tune(const Tune& tune) = 0;                // returns at once
};

}  // namespace stickworth

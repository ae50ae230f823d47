// Tones and tunes through the sound card, on SDL's audio subsystem alone (no
// window). The sound is made as 16-bit signed mono samples at kSdlSoundRate;
// SDL converts them if the device wants something else.
//
// Tones queue one after another on their own voice and are mixed over a
// background tune, so a warning beep is heard while a tune plays. A new tune
// takes the place of the one playing.
#pragma once

#include <memory>

#include "platform/sound_backend.h"

namespace stickworth {

constexpr int kSdlSoundRate = 48000;

// Nothing when the game cannot be heard this way: no device or sound server,
// SDL failing, or a remote login without forwarded sound. Returns within a
// fraction of a second either way, and nothing SDL or ALSA says reaches the
// terminal.
std::unique_ptr<SoundBackend> open_sdl_sound();

}  // namespace stickworth

// Tones and tunes through the sound card, on SDL's audio subsystem alone (no
// window). The sound is made as 16-bit signed mono samples at kSdlSoundRate;
// SDL converts them if the device wants something else.
//
// Tones queue one after another on their own voice and are mixed over a
// background tune, so a warning beep is heard while a tune plays. A new tune
// takes the place of the one playing.
//
// SDL and its fifty-odd libraries are loaded, and the device opened, on a
// thread of its own once the first page is up: the title and the first
// question never wait for them, nor share the machine with them.
// While nothing sounds, SDL's audio thread sleeps until the next tone or tune.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/sound_backend.h"

namespace stickworth {

constexpr int kSdlSoundRate = 48000;

class SdlSound final : public SoundBackend {
 public:
  struct Card;  // shared with the opening thread and SDL's audio thread

  SdlSound(std::shared_ptr<Card> card, std::function<void()> before_opening);
  // Returns at once when the device is open: the device, SDL and their threads
  // are left to the operating system, which takes them back when the process
  // ends. A process that goes on without sound calls close() first.
  ~SdlSound() override;
  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  // Refused (false) until the device is open, and for good if it never opens.
  bool tone(double frequency_hz, double seconds) override;
  // A tune sent before the device is open starts once it is.
  void play_tune(const Tune& tune) override;
  // The first page starts the opening.
  void page_shown() override;

  // Each starts the opening if no page has yet.
  // True once the device is open; false when opening failed or the time ran out.
  bool wait_until_open(std::chrono::milliseconds timeout);
  // True once everything sent has been played and the device is paused.
  bool wait_until_paused(std::chrono::milliseconds timeout);

  // Closes the device and waits for SDL to let it go; nothing sounds after.
  void close();

 private:
  void begin_opening();

  std::shared_ptr<Card> card_;
  std::function<void()> before_opening_;
  bool opening_begun_ = false;
};

// Returns at once; the device is opened from the first page_shown() on.
// Nothing when the player cannot hear the machine's sound card (a remote
// login without forwarded sound). Whatever SDL or the sound libraries say
// never reaches the terminal. before_opening, when given, runs first on the
// opening thread (a test holds the device back with it).
std::unique_ptr<SdlSound> open_sdl_sound(std::function<void()> before_opening = {});

}  // namespace stickworth

#include "platform/sdl_sound.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace stickworth {

namespace {

// Loud enough to hear over a room, far below full scale even with a tone
// sounding over a tune.
constexpr double kVoiceLevel = 0.2 * 32767;
// Every sounding stretch fades in and out this long, so its edges never click.
constexpr double kFadeSeconds = 0.003;
// About 43 ms a buffer. A beep starts some 25 to 80 ms after its call; with
// shorter buffers a sound server on a busy machine runs dry and the tones
// break up.
constexpr int kBufferSamples = 2048;
// Commands kept while the device takes none (a lost sound server, say);
// beyond this the oldest go, so a dead device never costs memory.
constexpr std::size_t kMaxWaitingCommands = 64;
// Tones queued behind the one sounding. The game waits out each tone, so
// more than a few means the clock is running faster than the sound.
constexpr std::size_t kMaxQueuedTones = 16;

// One stretch of a voice, in samples: the first `sounding` of its `length`
// sound, the rest is silence.
struct Segment {
  double cycles_per_sample = 0;  // 0 is silence
  std::int64_t length = 0;
  std::int64_t sounding = 0;
};

// A square wave from a phase accumulator: the phase advances by the exact
// fraction of a cycle per sample, so a period need not be a whole number of
// samples and every frequency comes out true on average.
class Voice {
 public:
  explicit Voice(double fade_samples) : fade_(std::max(fade_samples, 1.0)) {}

  // Takes the place of whatever plays; a sounding note is faded out first.
  void replace(std::vector<Segment> segments) {
    cut_short();
    for (const Segment& s : segments) segments_.push_back(s);
  }

  void append(const Segment& segment) {
    compact();
    if (segments_.size() > kMaxQueuedTones) segments_.erase(segments_.begin() + 1);
    segments_.push_back(segment);
  }

  bool busy() const { return index_ < segments_.size(); }

  double next() {
    while (index_ < segments_.size() && pos_ >= segments_[index_].length) start_next();
    if (index_ >= segments_.size()) {
      compact();
      return 0;
    }
    const Segment& s = segments_[index_];
    double out = 0;
    if (pos_ < s.sounding && s.cycles_per_sample > 0) {
      double from_start = (static_cast<double>(pos_) + 0.5) / fade_;
      double to_end = (static_cast<double>(s.sounding - pos_) - 0.5) / fade_;
      out = (phase_ < 0.5 ? 1.0 : -1.0) * std::min({1.0, from_start, to_end});
      phase_ += s.cycles_per_sample;
      if (phase_ >= 1) phase_ -= 1;
    }
    ++pos_;
    return out;
  }

 private:
  void start_next() {
    ++index_;
    pos_ = 0;
    phase_ = 0;
  }

  // Drops what has been played, so the list never grows.
  void compact() {
    if (index_ == 0) return;
    segments_.erase(segments_.begin(), segments_.begin() + static_cast<std::ptrdiff_t>(
                                                               std::min(index_, segments_.size())));
    index_ = 0;
  }

  void cut_short() {
    compact();
    if (segments_.empty()) return;
    Segment& now = segments_.front();
    if (pos_ < now.sounding) {
      now.sounding = std::min(now.sounding, pos_ + static_cast<std::int64_t>(fade_));
      now.length = now.sounding;
      segments_.resize(1);
    } else {
      segments_.clear();
      pos_ = 0;
      phase_ = 0;
    }
  }

  std::vector<Segment> segments_;
  std::size_t index_ = 0;
  std::int64_t pos_ = 0;  // sample within segments_[index_]
  double phase_ = 0;      // 0 to 1: high for the first half of a cycle
  double fade_;
};

// Points standard error at /dev/null while SDL opens or closes the device:
// the sound libraries below it (ALSA, PulseAudio, JACK) print their
// complaints there, and the terminal is showing the table.
class StderrSilenced {
 public:
  StderrSilenced() {
    std::fflush(stderr);
    saved_ = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~StderrSilenced() {
    std::fflush(stderr);
    if (saved_ >= 0) {
      dup2(saved_, STDERR_FILENO);
      ::close(saved_);
    }
  }
  StderrSilenced(const StderrSilenced&) = delete;
  StderrSilenced& operator=(const StderrSilenced&) = delete;

 private:
  int saved_ = -1;
};

// Threads inherit the signal mask of the thread that starts them. SDL and the
// sound libraries start theirs while the device opens; with the terminal's
// signals blocked there, a resize, a Ctrl-C or a hang-up always reaches the
// game's own thread and wakes its key wait. Faults stay deliverable so a
// crash in an audio thread still restores the terminal.
class SignalsKeptForTheGame {
 public:
  SignalsKeptForTheGame() {
    sigset_t blocked;
    sigfillset(&blocked);
    for (int fault : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS}) sigdelset(&blocked, fault);
    pthread_sigmask(SIG_BLOCK, &blocked, &saved_);
  }
  ~SignalsKeptForTheGame() { pthread_sigmask(SIG_SETMASK, &saved_, nullptr); }
  SignalsKeptForTheGame(const SignalsKeptForTheGame&) = delete;
  SignalsKeptForTheGame& operator=(const SignalsKeptForTheGame&) = delete;

 private:
  sigset_t saved_;
};

void discard_sdl_log(void*, int, SDL_LogPriority, const char*) {}

void discard_alsa_error(const char*, int, const char*, int, const char*, ...) {}

// ALSA can still speak once the device plays (an underrun after the game was
// suspended, say). SDL loads ALSA itself; when it has, its error handler is
// replaced through the library SDL already holds, without linking it here.
void silence_alsa_if_loaded() {
  const char* driver = SDL_GetCurrentAudioDriver();
  if (driver == nullptr || std::strcmp(driver, "alsa") != 0) return;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
  if (alsa == nullptr) return;
  using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
  using SetHandler = int (*)(Handler);
  if (void* symbol = dlsym(alsa, "snd_lib_error_set_handler")) {
    SetHandler set_handler;
    std::memcpy(&set_handler, &symbol, sizeof symbol);
    set_handler(&discard_alsa_error);
  }
  dlclose(alsa);
}

// Logged in from elsewhere, the machine's own sound card is in the wrong room.
// A sound server passed along with the login, or a driver chosen by hand,
// says the player can hear it after all.
bool remote_login_without_sound() {
  for (const char* chosen : {"SDL_AUDIODRIVER", "PULSE_SERVER", "PIPEWIRE_REMOTE"}) {
    if (std::getenv(chosen) != nullptr) return false;
  }
  for (const char* remote : {"SSH_CONNECTION", "SSH_CLIENT", "SSH_TTY"}) {
    if (std::getenv(remote) != nullptr) return true;
  }
  return false;
}

class SdlSound final : public SoundBackend {
 public:
  SdlSound() : tones_(kFadeSeconds * kSdlSoundRate), tune_(kFadeSeconds * kSdlSoundRate) {
    inbox_.reserve(kMaxWaitingCommands);
    arrived_.reserve(kMaxWaitingCommands);
  }

  ~SdlSound() override {
    closing_ = true;
    if (device_ != 0 && sounding_) {
      // Lets the callback fade out what sounds, so leaving does not click.
      std::this_thread::sleep_for(
          std::chrono::milliseconds(2 * kBufferSamples * 1000 / kSdlSoundRate));
    }
    StderrSilenced quiet;
    if (device_ != 0) SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
  }

  SdlSound(const SdlSound&) = delete;
  SdlSound& operator=(const SdlSound&) = delete;

  bool open() {
    SDL_AudioSpec want{};
    want.freq = kSdlSoundRate;
    want.format = AUDIO_S16SYS;
    want.channels = 1;
    want.samples = kBufferSamples;
    want.callback = &SdlSound::fill_callback;
    want.userdata = this;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the device wants, and the
    // callback can count on the rate and format above.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) return false;
    SDL_PauseAudioDevice(device_, 0);
    return true;
  }

  void tone(double frequency_hz, double seconds) override {
    std::int64_t length = samples_of(seconds);
    if (length <= 0) return;
    send({false, {{cycles_per_sample(frequency_hz), length, length}}});
  }

  void play_tune(const Tune& tune) override {
    // Note edges are placed on the running total, so rounding never drifts
    // over a long tune.
    std::vector<Segment> segments;
    segments.reserve(tune.notes.size());
    double elapsed = 0;
    std::int64_t start = 0;
    for (const Note& note : tune.notes) {
      elapsed += std::max(note.seconds, 0.0);
      std::int64_t end = samples_of(elapsed);
      std::int64_t length = end - start;
      std::int64_t sounding =
          std::clamp(samples_of(note.sounding_seconds), std::int64_t{0}, length);
      segments.push_back({cycles_per_sample(note.frequency_hz), length, sounding});
      start = end;
    }
    send({true, std::move(segments)});
  }

 private:
  struct Command {
    bool is_tune = false;
    std::vector<Segment> segments;
  };

  static std::int64_t samples_of(double seconds) {
    if (!(seconds > 0)) return 0;
    return std::llround(std::min(seconds, 3600.0) * kSdlSoundRate);
  }

  // Anything outside the audible range below half the sample rate is heard as
  // silence of the same length.
  static double cycles_per_sample(double frequency_hz) {
    if (!(frequency_hz >= 20 && frequency_hz < kSdlSoundRate / 2.0)) return 0;
    return frequency_hz / kSdlSoundRate;
  }

  // The game side holds the lock only to add a command.
  void send(Command command) {
    std::lock_guard<std::mutex> lock(inbox_mutex_);
    if (inbox_.size() >= kMaxWaitingCommands) inbox_.erase(inbox_.begin());
    inbox_.push_back(std::move(command));
  }

  static void SDLCALL fill_callback(void* self, Uint8* stream, int bytes) {
    static_cast<SdlSound*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                       bytes / static_cast<int>(sizeof(std::int16_t)));
  }

  // Runs on SDL's audio thread. It never waits for the game: if the game is
  // adding a command just now, the command is picked up one buffer later.
  void fill(std::int16_t* out, int count) {
    {
      std::unique_lock<std::mutex> lock(inbox_mutex_, std::try_to_lock);
      if (lock.owns_lock()) arrived_.swap(inbox_);
    }
    for (Command& command : arrived_) {
      if (command.is_tune) {
        tune_.replace(std::move(command.segments));
      } else if (!command.segments.empty()) {
        tones_.append(command.segments.front());
      }
    }
    arrived_.clear();

    const bool closing = closing_;
    const double fade_step = 1.0 / (kFadeSeconds * kSdlSoundRate);
    for (int i = 0; i < count; ++i) {
      if (closing) master_ = std::max(0.0, master_ - fade_step);
      double mixed = (tones_.next() + tune_.next()) * kVoiceLevel * master_;
      out[i] = static_cast<std::int16_t>(std::lround(mixed));
    }
    sounding_ = tones_.busy() || tune_.busy();
  }

  SDL_AudioDeviceID device_ = 0;
  std::mutex inbox_mutex_;
  std::vector<Command> inbox_;  // from the game, under inbox_mutex_

  // The audio thread's own from open on.
  std::vector<Command> arrived_;
  Voice tones_;
  Voice tune_;
  double master_ = 1;
  std::atomic<bool> closing_{false};
  std::atomic<bool> sounding_{false};  // something was left to play after the last buffer
};

}  // namespace

std::unique_ptr<SoundBackend> open_sdl_sound() {
  if (remote_login_without_sound()) return nullptr;
  SDL_LogSetOutputFunction(&discard_sdl_log, nullptr);
  // The terminal platform owns SIGINT and SIGTERM; SDL must not take them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  SDL_SetHint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Stickworth");
  std::unique_ptr<SdlSound> sound;
  {
    StderrSilenced quiet;
    SignalsKeptForTheGame signals;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
      return nullptr;
    }
    sound = std::make_unique<SdlSound>();
    if (!sound->open()) return nullptr;
    silence_alsa_if_loaded();
  }
  return sound;
}

}  // namespace stickworth

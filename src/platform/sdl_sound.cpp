#include "platform/sdl_sound.h"

#include <SDL.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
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

// Threads inherit the signal mask of the thread that starts them. The opening
// thread starts with the terminal's signals blocked, and so do the threads
// SDL and the sound libraries start from it: a resize, a Ctrl-C or a hang-up
// always reaches the game's own thread and wakes its key wait. Faults stay
// deliverable so a crash in an audio thread still restores the terminal.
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

// Standard error goes to /dev/null while SDL opens or closes the device: the
// sound libraries below it (ALSA, PulseAudio, JACK) print their complaints
// there, and the terminal is showing the table. Returns the saved descriptor.
int silence_stderr() {
  std::fflush(stderr);
  const int saved = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (saved >= 0 && null >= 0) dup2(null, STDERR_FILENO);
  if (null >= 0) ::close(null);
  return saved;
}

void restore_stderr(int saved) {
  if (saved < 0) return;
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  ::close(saved);
}

void discard_sdl_log(void*, int, SDL_LogPriority, const char*) {}

void discard_alsa_error(const char*, int, const char*, int, const char*, ...) {}

template <typename Function>
bool find_symbol(void* library, const char* name, Function& function) {
  void* symbol = dlsym(library, name);
  if (symbol == nullptr) return false;
  std::memcpy(&function, &symbol, sizeof symbol);
  return true;
}

// The few SDL functions the sound needs. SDL is loaded by name rather than
// linked: its own dependencies (X11, Wayland, ALSA, PulseAudio and more, some
// fifty libraries) then cost the game's start nothing, and a machine without
// SDL's library still plays, with the terminal bell for its tones.
struct SdlLibrary {
  decltype(&SDL_SetHint) set_hint = nullptr;
  decltype(&SDL_LogSetOutputFunction) log_set_output_function = nullptr;
  decltype(&SDL_InitSubSystem) init_subsystem = nullptr;
  decltype(&SDL_QuitSubSystem) quit_subsystem = nullptr;
  decltype(&SDL_WasInit) was_init = nullptr;
  decltype(&SDL_Quit) quit = nullptr;
  decltype(&SDL_OpenAudioDevice) open_audio_device = nullptr;
  decltype(&SDL_PauseAudioDevice) pause_audio_device = nullptr;
  decltype(&SDL_CloseAudioDevice) close_audio_device = nullptr;
  decltype(&SDL_TLSCleanup) tls_cleanup = nullptr;

  bool load(void* library) {
    return find_symbol(library, "SDL_SetHint", set_hint) &&
           find_symbol(library, "SDL_LogSetOutputFunction", log_set_output_function) &&
           find_symbol(library, "SDL_InitSubSystem", init_subsystem) &&
           find_symbol(library, "SDL_QuitSubSystem", quit_subsystem) &&
           find_symbol(library, "SDL_WasInit", was_init) &&
           find_symbol(library, "SDL_Quit", quit) &&
           find_symbol(library, "SDL_OpenAudioDevice", open_audio_device) &&
           find_symbol(library, "SDL_PauseAudioDevice", pause_audio_device) &&
           find_symbol(library, "SDL_CloseAudioDevice", close_audio_device) &&
           find_symbol(library, "SDL_TLSCleanup", tls_cleanup);
  }

  // Before every start of SDL's audio: SDL_Quit forgets the hints.
  void prepare() const {
    log_set_output_function(&discard_sdl_log, nullptr);
    // The terminal platform owns SIGINT and SIGTERM; SDL must not take them.
    set_hint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    set_hint(SDL_HINT_AUDIO_DEVICE_APP_NAME, "Stickworth");
  }

  // Ends SDL's audio once the last device is gone. With ALSA this waits up
  // to a tenth of a second for SDL's device watcher, so it never runs on the
  // game's way out.
  void quit_audio() const {
    quit_subsystem(SDL_INIT_AUDIO);
    if (was_init(SDL_INIT_EVERYTHING) == 0) quit();
  }
};

// SDL's state is the process's, so its calls are made one at a time even when
// two sound objects are about (as in the tests, one after another).
std::mutex& sdl_calls() {
  static std::mutex calls;
  return calls;
}

// Loaded on first use and kept: unloading SDL under its own threads is not
// safe. Nothing when the library or one of its functions is missing.
const SdlLibrary* sdl_library() {
  static const SdlLibrary* const loaded = []() -> const SdlLibrary* {
    void* library = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) return nullptr;
    static SdlLibrary sdl;
    if (!sdl.load(library)) return nullptr;
    // SDL brings ALSA along; its complaints (an underrun after the game was
    // suspended, say) are dropped from the start.
    if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
      using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
      int (*set_handler)(Handler) = nullptr;
      if (find_symbol(alsa, "snd_lib_error_set_handler", set_handler)) {
        set_handler(&discard_alsa_error);
      }
      dlclose(alsa);
    }
    return &sdl;
  }();
  return loaded;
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

std::int64_t samples_of(double seconds) {
  if (!(seconds > 0)) return 0;
  return std::llround(std::min(seconds, 3600.0) * kSdlSoundRate);
}

// Anything outside the audible range below half the sample rate is heard as
// silence of the same length.
double cycles_per_sample(double frequency_hz) {
  if (!(frequency_hz >= 20 && frequency_hz < kSdlSoundRate / 2.0)) return 0;
  return frequency_hz / kSdlSoundRate;
}

struct Command {
  bool is_tune = false;
  std::vector<Segment> segments;
};

// The game's way out waits this long at most for an opening still under way,
// so the process never ends with the sound libraries half set up. Opening
// takes some tens of milliseconds; only a game left within them waits at all.
constexpr auto kOpeningGrace = std::chrono::milliseconds(500);

}  // namespace

struct SdlSound::Card {
  enum class Phase { kOpening, kOpen, kFailed, kClosed };

  Card() : tones(kFadeSeconds * kSdlSoundRate), tune(kFadeSeconds * kSdlSoundRate) {
    inbox.reserve(kMaxWaitingCommands);
    arrived.reserve(kMaxWaitingCommands);
  }

  // On the opening thread. On success the card keeps itself alive for as
  // long as the device is open, since SDL's audio thread calls back into it.
  void open(const std::shared_ptr<Card>& self) {
    const std::lock_guard<std::mutex> calls(sdl_calls());
    {
      const std::lock_guard<std::mutex> lock(mutex);
      if (abandoned) return finish(Phase::kFailed);
      stderr_saved = silence_stderr();
    }
    const SdlLibrary* sdl = sdl_library();
    SDL_AudioDeviceID opened = 0;
    // Loading the libraries takes a while; a game that has begun to leave
    // meanwhile starts none of SDL's threads.
    if (abandoned_now()) sdl = nullptr;
    if (sdl != nullptr) sdl->prepare();
    if (sdl != nullptr && sdl->init_subsystem(SDL_INIT_AUDIO) == 0) {
      SDL_AudioSpec want{};
      want.freq = kSdlSoundRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = kBufferSamples;
      want.callback = &Card::fill_callback;
      want.userdata = this;
      SDL_AudioSpec have{};
      // No changes allowed: SDL converts to whatever the device wants, and
      // the callback can count on the rate and format above.
      opened = sdl->open_audio_device(nullptr, 0, &want, &have, 0);
      if (opened != 0) sdl->pause_audio_device(opened, 0);
    }
    if (sdl != nullptr) {
      // No thread of SDL's outlives a failed opening, even when the game is
      // already leaving: ALSA's hot-plug poller runs at the lowest priority,
      // and a process that ends with it still there lingers until it gets
      // the processor to tear the process down, seconds on a busy machine.
      // The game's way out waits for this (up to the opening's grace).
      if (opened == 0) sdl->quit_audio();
      // SDL keeps its error text for each thread, and frees it by itself only
      // for the threads it started.
      sdl->tls_cleanup();
    }
    const std::lock_guard<std::mutex> lock(mutex);
    restore_stderr(std::exchange(stderr_saved, -1));
    device = opened;
    if (opened != 0) held_by_device = self;
    finish(opened != 0 ? Phase::kOpen : Phase::kFailed);
  }

  bool abandoned_now() {
    const std::lock_guard<std::mutex> lock(mutex);
    return abandoned;
  }

  // Under the lock.
  void finish(Phase reached) {
    phase = reached;
    changed.notify_all();
  }

  // Under the lock. A tune waits in the inbox while the device opens; a tone
  // is only taken once it is open.
  void send(Command command) {
    if (inbox.size() >= kMaxWaitingCommands) inbox.erase(inbox.begin());
    inbox.push_back(std::move(command));
    wake.notify_one();
  }

  static void SDLCALL fill_callback(void* self, Uint8* stream, int bytes) {
    static_cast<Card*>(self)->fill(reinterpret_cast<std::int16_t*>(stream),
                                   bytes / static_cast<int>(sizeof(std::int16_t)));
  }

  // Runs on SDL's audio thread. When the last sound is out, the thread is
  // held here until something new is sent: that is the device's pause.
  // SDL's own pause would not do, as its thread goes on waking for every
  // buffer to play silence. The buffer that ended the sound has gone to the
  // device already, so the pause cuts nothing short.
  void fill(std::int16_t* out, int count) {
    {
      std::unique_lock<std::mutex> lock(mutex);
      if (!leaving && inbox.empty() && !tones.busy() && !tune.busy()) {
        paused = true;
        changed.notify_all();
        wake.wait(lock, [this] { return leaving || !inbox.empty(); });
        paused = false;
      }
      arrived.swap(inbox);
    }
    for (Command& command : arrived) {
      if (command.is_tune) {
        tune.replace(std::move(command.segments));
      } else if (!command.segments.empty()) {
        tones.append(command.segments.front());
      }
    }
    arrived.clear();

    const bool closing = leaving;
    const double fade_step = 1.0 / (kFadeSeconds * kSdlSoundRate);
    for (int i = 0; i < count; ++i) {
      if (closing) master = std::max(0.0, master - fade_step);
      double mixed = (tones.next() + tune.next()) * kVoiceLevel * master;
      out[i] = static_cast<std::int16_t>(std::lround(mixed));
    }
  }

  std::mutex mutex;
  std::condition_variable changed;  // phase or paused
  std::condition_variable wake;     // a paused callback: something was sent
  Phase phase = Phase::kOpening;
  bool paused = false;
  bool leaving = false;    // the device is closing: the callback no longer pauses
  bool abandoned = false;  // the game let go; an opening not begun is not made
  std::vector<Command> inbox;
  int stderr_saved = -1;  // while the opening thread has standard error silenced
  SDL_AudioDeviceID device = 0;
  std::shared_ptr<Card> held_by_device;

  // SDL's audio thread's own from the device's opening on.
  std::vector<Command> arrived;
  Voice tones;
  Voice tune;
  double master = 1;
};

SdlSound::SdlSound(std::shared_ptr<Card> card, std::function<void()> before_opening)
    : card_(std::move(card)), before_opening_(std::move(before_opening)) {}

SdlSound::~SdlSound() {
  std::unique_lock<std::mutex> lock(card_->mutex);
  card_->abandoned = true;
  if (opening_begun_) {
    card_->changed.wait_for(lock, kOpeningGrace,
                            [this] { return card_->phase != Card::Phase::kOpening; });
  }
  // An opening that hangs still gives back standard error, so that a message
  // printed on the way out is seen.
  restore_stderr(std::exchange(card_->stderr_saved, -1));
}

bool SdlSound::tone(double frequency_hz, double seconds) {
  const std::int64_t length = samples_of(seconds);
  const std::lock_guard<std::mutex> lock(card_->mutex);
  if (card_->phase != Card::Phase::kOpen) return false;
  if (length > 0) card_->send({false, {{cycles_per_sample(frequency_hz), length, length}}});
  return true;
}

void SdlSound::play_tune(const Tune& tune) {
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
    std::int64_t sounding = std::clamp(samples_of(note.sounding_seconds), std::int64_t{0}, length);
    segments.push_back({cycles_per_sample(note.frequency_hz), length, sounding});
    start = end;
  }
  const std::lock_guard<std::mutex> lock(card_->mutex);
  const Card::Phase phase = card_->phase;
  if (phase == Card::Phase::kOpening || phase == Card::Phase::kOpen) {
    card_->send({true, std::move(segments)});
  }
}

void SdlSound::page_shown() {
  if (!opening_begun_) begin_opening();
}

void SdlSound::begin_opening() {
  opening_begun_ = true;
  SignalsKeptForTheGame signals;
  std::thread([card = card_, before_opening = std::move(before_opening_)] {
    if (before_opening) before_opening();
    card->open(card);
  }).detach();
}

bool SdlSound::wait_until_open(std::chrono::milliseconds timeout) {
  page_shown();
  std::unique_lock<std::mutex> lock(card_->mutex);
  card_->changed.wait_for(lock, timeout, [this] { return card_->phase != Card::Phase::kOpening; });
  return card_->phase == Card::Phase::kOpen;
}

bool SdlSound::wait_until_paused(std::chrono::milliseconds timeout) {
  page_shown();
  std::unique_lock<std::mutex> lock(card_->mutex);
  return card_->changed.wait_for(lock, timeout, [this] {
    return card_->phase == Card::Phase::kOpen && card_->paused && card_->inbox.empty();
  });
}

void SdlSound::close() {
  if (!opening_begun_) return;
  Card& card = *card_;
  std::unique_lock<std::mutex> lock(card.mutex);
  card.changed.wait(lock, [&card] { return card.phase != Card::Phase::kOpening; });
  if (card.phase != Card::Phase::kOpen) return;
  card.leaving = true;
  card.wake.notify_all();
  const SDL_AudioDeviceID device = card.device;
  lock.unlock();
  {
    const std::lock_guard<std::mutex> calls(sdl_calls());
    const int saved = silence_stderr();
    const SdlLibrary& sdl = *sdl_library();
    sdl.close_audio_device(device);
    sdl.quit_audio();
    restore_stderr(saved);
  }
  lock.lock();
  card.device = 0;
  card.finish(Card::Phase::kClosed);
  card.held_by_device.reset();
}

std::unique_ptr<SdlSound> open_sdl_sound(std::function<void()> before_opening) {
  if (remote_login_without_sound()) return nullptr;
  return std::make_unique<SdlSound>(std::make_shared<SdlSound::Card>(), std::move(before_opening));
}

}  // namespace stickworth

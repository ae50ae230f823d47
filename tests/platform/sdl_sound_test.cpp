// The sound the game makes, caught with SDL's disk driver, which writes every
// sample the device is fed to a file. The game runs on a small platform of
// its own here: its waits take real time (so the sound keeps pace with it)
// and its sounds go to the SDL backend.
#include "platform/sdl_sound.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "display/dice_display.h"
#include "game/console.h"
#include "game/game.h"
#include "game/initial_state.h"
#include "game/messages.h"

namespace stickworth {
namespace {

using std::chrono::steady_clock;

constexpr double kTick = 1.0 / 18.2;
constexpr double kWinQuarter = 60.0 / 255.0;

class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_) {
      setenv(name_, old_->c_str(), 1);
    } else {
      unsetenv(name_);
    }
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// Catches what is written to file descriptor 2 while it lives.
class StderrCapture {
 public:
  StderrCapture() : path_(::testing::TempDir() + "stickworth-stderr-" + std::to_string(getpid())) {
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  std::string finish() {
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    std::ifstream in(path_);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::remove(path_.c_str());
    return text;
  }

 private:
  std::string path_;
  int saved_ = -1;
};

// Waits are real but never longer than the longest beep, so the game's
// pauses do not hold the test up while its tones still play out in full.
class SoundingPlatform final : public Platform {
 public:
  explicit SoundingPlatform(SoundBackend& sound) : sound_(sound) {}

  std::deque<Key> keys;

  void show_page(const Page&) override {}
  Key read_key(std::optional<Millis> timeout) override {
    if (!keys.empty()) {
      const Key key = keys.front();
      keys.pop_front();
      return key;
    }
    if (!timeout) throw std::runtime_error("the game waits for a key the test did not give");
    idle_for(*timeout);
    return Key{};
  }
  Millis key_arrived() override { return now(); }  // each key is typed when asked for
  void flush_keyboard() override { keys.clear(); }
  Millis now() override {
    return std::chrono::duration_cast<Millis>(steady_clock::now().time_since_epoch());
  }
  void idle_for(Millis duration) override {
    std::this_thread::sleep_for(std::min(duration, Millis{500}));
  }
  LocalTime local_time() override { return {}; }
  void tone(double frequency_hz, double seconds) override { sound_.tone(frequency_hz, seconds); }
  void play_tune(const Tune& tune) override { sound_.play_tune(tune); }
  DataFileSet read_data_files(const std::vector<DataFileWanted>&) override {
    return {DataFileSet::Problem::missing, {}, {}};
  }

 private:
  SoundBackend& sound_;
};

// One stretch of sound found in the recording.
struct Heard {
  std::size_t start = 0;  // sample
  double seconds = 0;
  double frequency_hz = 0;
  int first_level = 0;  // of its outermost samples: small when it fades in and out
  int last_level = 0;
};

// A stretch is a run of samples clear of silence; the few samples at the
// very edges of each fade fall below the threshold, so back-to-back tones
// still come out as two stretches. Its frequency is the slope of a line
// fitted through its rising edges: each edge is placed only to the sample,
// but the fit over all of them tells a true frequency from one rounded to a
// whole number of samples per period.
std::vector<Heard> stretches_of(const std::vector<std::int16_t>& samples) {
  constexpr int kThreshold = 150;
  std::vector<Heard> heard;
  std::size_t i = 0;
  while (i < samples.size()) {
    if (std::abs(samples[i]) < kThreshold) {
      ++i;
      continue;
    }
    const std::size_t start = i;
    std::vector<double> rises;
    for (; i < samples.size() && std::abs(samples[i]) >= kThreshold; ++i) {
      if (i > start && samples[i - 1] < 0 && samples[i] > 0)
        rises.push_back(static_cast<double>(i));
    }
    Heard h;
    h.start = start;
    h.seconds = static_cast<double>(i - start) / kSdlSoundRate;
    h.first_level = std::abs(samples[start]);
    h.last_level = std::abs(samples[i - 1]);
    if (rises.size() >= 2) {
      const double n = static_cast<double>(rises.size());
      double sum_k = 0, sum_x = 0, sum_kk = 0, sum_kx = 0;
      for (std::size_t k = 0; k < rises.size(); ++k) {
        const double kd = static_cast<double>(k);
        sum_k += kd;
        sum_x += rises[k];
        sum_kk += kd * kd;
        sum_kx += kd * rises[k];
      }
      const double samples_per_cycle = (n * sum_kx - sum_k * sum_x) / (n * sum_kk - sum_k * sum_k);
      h.frequency_hz = kSdlSoundRate / samples_per_cycle;
    }
    heard.push_back(h);
  }
  return heard;
}

struct Expected {
  double frequency_hz;
  double seconds;
};

// Frequencies within 0.01%, which a period rounded to whole samples misses
// (E3 by 0.08%); each fade's outermost samples are below the threshold, so a
// length may be short by a few samples.
void expect_heard(const std::vector<Heard>& heard, const std::vector<Expected>& expected) {
  ASSERT_EQ(heard.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE("sound " + std::to_string(i));
    EXPECT_NEAR(heard[i].frequency_hz, expected[i].frequency_hz, expected[i].frequency_hz * 1e-4);
    EXPECT_NEAR(heard[i].seconds, expected[i].seconds, 0.001);
    EXPECT_LT(heard[i].first_level, 1000) << "no fade in: a click";
    EXPECT_LT(heard[i].last_level, 1000) << "no fade out: a click";
  }
}

class SdlSoundTest : public ::testing::Test {
 protected:
  SdlSoundTest()
      : path_(::testing::TempDir() + "stickworth-sound-" + std::to_string(getpid()) + ".raw"),
        driver_("SDL_AUDIODRIVER", "disk"),
        file_("SDL_DISKAUDIOFILE", path_) {}
  ~SdlSoundTest() override {
    if (sound_) sound_->close();
    std::remove(path_.c_str());
  }

  void SetUp() override {
    sound_ = open_sdl_sound(before_opening_);
    ASSERT_NE(sound_, nullptr);
    sound_->page_shown();
    if (!before_opening_) {
      ASSERT_TRUE(sound_->wait_until_open(kPatience));
    }
    platform_.emplace(*sound_);
    game_.emplace(*platform_, random_);
    set_initial_state(*game_);
  }

  // Once everything sent has played, closes the device (the file is
  // complete then) and reads what it played.
  std::vector<std::int16_t> samples() {
    EXPECT_TRUE(sound_->wait_until_paused(kPatience)) << "the sound never ended";
    game_.reset();
    platform_.reset();
    sound_->close();
    sound_.reset();
    std::ifstream in(path_, std::ios::binary);
    std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::vector<std::int16_t> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
  }
  std::vector<Heard> recording() { return stretches_of(samples()); }

  std::uintmax_t bytes_written() const {
    std::error_code error;
    const std::uintmax_t bytes = std::filesystem::file_size(path_, error);
    return error ? 0 : bytes;
  }

  Game& g() { return *game_; }
  SdlSound& sound() { return *sound_; }
  SoundingPlatform& platform() { return *platform_; }

  static constexpr Millis kPatience{10000};
  std::function<void()> before_opening_;  // set before SetUp to hold the device back

 private:
  std::string path_;
  ScopedEnv driver_;
  ScopedEnv file_;
  std::unique_ptr<SdlSound> sound_;
  StandardRandom random_;
  std::optional<SoundingPlatform> platform_;
  std::optional<Game> game_;
};

TEST_F(SdlSoundTest, WrongKeyAtAQuestionSoundsTheWarningTone) {
  platform().keys = {'x', 'y'};
  EXPECT_TRUE(ask_yes_no(g(), 9, 7, "Would you like sound effects (y/n)?: ", colour::kPlain));
  expect_heard(recording(), {{600, 3 * kTick}});
}

TEST_F(SdlSoundTest, ThrowSoundsTheTwoDiceTones) {
  g().ui.sound_off = false;
  throw_dice(g());
  expect_heard(recording(), {{200, 2 * kTick}, {800, 1 * kTick}});
}

TEST_F(SdlSoundTest, ThrowIsSilentWithSoundEffectsOff) {
  g().ui.sound_off = true;
  throw_dice(g());
  EXPECT_TRUE(recording().empty());
}

TEST_F(SdlSoundTest, WinTunePlaysItsNotesInOrderStaccato) {
  play_tune(g(), "mbt255mso3l4eg.e8fg..");
  const double kE3 = 164.814, kF3 = 174.614, kG3 = 195.998;
  const std::vector<double> quarters = {1, 1.5, 0.5, 1, 1.75};
  std::vector<Heard> heard = recording();
  expect_heard(heard, {{kE3, 0.75 * quarters[0] * kWinQuarter},
                       {kG3, 0.75 * quarters[1] * kWinQuarter},
                       {kE3, 0.75 * quarters[2] * kWinQuarter},
                       {kF3, 0.75 * quarters[3] * kWinQuarter},
                       {kG3, 0.75 * quarters[4] * kWinQuarter}});
  // Each note starts its whole length after the one before, the staccato
  // silence included.
  for (std::size_t i = 1; i < heard.size() && i < quarters.size(); ++i) {
    double gap = static_cast<double>(heard[i].start - heard[i - 1].start) / kSdlSoundRate;
    EXPECT_NEAR(gap, quarters[i - 1] * kWinQuarter, 0.001) << "before note " << i;
  }
}

TEST_F(SdlSoundTest, ToneDuringBackgroundTuneDoesNotStopTheTune) {
  play_tune(g(), "mbt255o4l4cc");  // two C's, heard as two stretches
  tone(g(), 600, 1);
  std::vector<std::int16_t> played = samples();
  // Both voices at once reach past what either reaches alone.
  int loudest = 0;
  for (std::int16_t s : played) loudest = std::max(loudest, std::abs(static_cast<int>(s)));
  EXPECT_GT(loudest, 9000);
  // The tone rides on the first note; the second note still comes in full.
  std::vector<Heard> heard = stretches_of(played);
  ASSERT_GE(heard.size(), 2u);
  EXPECT_NEAR(heard.back().frequency_hz, 261.626, 1.5);
  EXPECT_NEAR(heard.back().seconds, 7.0 / 8 * kWinQuarter, 0.001);
}

// The device is held back until the test lets it open, as a slow sound
// server would hold it.
class SdlSoundHeldBackTest : public SdlSoundTest {
 protected:
  SdlSoundHeldBackTest() {
    before_opening_ = [this] {
      std::unique_lock<std::mutex> lock(gate_mutex_);
      gate_.wait(lock, [this] { return released_; });
    };
  }
  ~SdlSoundHeldBackTest() override { release(); }

  void release() {
    {
      const std::lock_guard<std::mutex> lock(gate_mutex_);
      released_ = true;
    }
    gate_.notify_all();
  }

 private:
  std::mutex gate_mutex_;
  std::condition_variable gate_;
  bool released_ = false;
};

// A tone is refused, so the caller rings the bell for it; a tune waits for
// the device and then plays whole.
TEST_F(SdlSoundHeldBackTest, SoundsSentBeforeTheDeviceIsReadyAreNotLost) {
  EXPECT_FALSE(sound().tone(600, 3 * kTick));
  play_tune(g(), "mbt255o4l4c");
  release();
  ASSERT_TRUE(sound().wait_until_open(kPatience));
  ASSERT_TRUE(sound().wait_until_paused(kPatience));
  EXPECT_TRUE(sound().tone(800, kTick));
  expect_heard(recording(), {{261.626, 7.0 / 8 * kWinQuarter}, {800, kTick}});
}

// Paused, the device takes no samples at all, so the recording stops
// growing; the next tone starts it again and comes out whole.
TEST_F(SdlSoundTest, DevicePausesAfterTheLastSoundAndResumesForTheNext) {
  tone(g(), 600, 1);
  ASSERT_TRUE(sound().wait_until_paused(kPatience));
  const std::uintmax_t paused_at = bytes_written();
  std::this_thread::sleep_for(Millis{300});  // some 28 KB of silence if it went on
  EXPECT_EQ(bytes_written(), paused_at) << "the paused device went on playing silence";
  tone(g(), 400, 2);
  expect_heard(recording(), {{600, kTick}, {400, 2 * kTick}});
}

// A driver named and missing: the game has the bell for its tones and hears
// nothing from the sound libraries.
TEST(SdlSoundOpenTest, UnusableDriverRefusesTonesAndSaysNothing) {
  ScopedEnv driver("SDL_AUDIODRIVER", "nonexistent");
  StderrCapture err;
  auto sound = open_sdl_sound();
  ASSERT_NE(sound, nullptr);
  EXPECT_FALSE(sound->wait_until_open(Millis{10000}));
  EXPECT_FALSE(sound->tone(600, 3 * kTick));
  sound.reset();
  EXPECT_EQ(err.finish(), "");
}

// Whether or not this machine has a sound card, ALSA's complaints while SDL
// tries it must not reach the terminal.
TEST(SdlSoundOpenTest, AlsaSaysNothingOnTheTerminal) {
  ScopedEnv driver("SDL_AUDIODRIVER", "alsa");
  StderrCapture err;
  {
    auto sound = open_sdl_sound();
    sound->wait_until_open(Millis{10000});
    sound->close();
  }
  EXPECT_EQ(err.finish(), "");
}

// SDL_AUDIODRIVER=dummy is how a player silences everything: it must open,
// or the game would fall back to the terminal bell for its tones.
TEST(SdlSoundOpenTest, DummyDriverOpensAndTakesTones) {
  ScopedEnv driver("SDL_AUDIODRIVER", "dummy");
  auto sound = open_sdl_sound();
  ASSERT_TRUE(sound->wait_until_open(Millis{10000}));
  EXPECT_TRUE(sound->tone(600, 3 * kTick));
  sound->close();
}

TEST(SdlSoundOpenTest, RemoteLoginWithoutForwardedSoundGivesNoSound) {
  ScopedEnv ssh("SSH_CONNECTION", "10.0.0.1 50000 10.0.0.2 22");
  // SDL_AUDIODRIVER chosen by hand would override the rule; make sure it is unset.
  const char* chosen = std::getenv("SDL_AUDIODRIVER");
  if (chosen != nullptr) GTEST_SKIP() << "SDL_AUDIODRIVER is set to " << chosen;
  for (const char* forwarded : {"PULSE_SERVER", "PIPEWIRE_REMOTE"}) {
    if (std::getenv(forwarded) != nullptr) GTEST_SKIP() << forwarded << " is set";
  }
  EXPECT_EQ(open_sdl_sound(), nullptr);
}

}  // namespace
}  // namespace stickworth

/*
 * Runs the game's pauses, warnings, dice throw and tune at six count lengths and measures each on
 * the scripted clock. The factor reaches the table through the fixture's constructor, so it is in
 * force before SetUp opens the table. Waits are expected to scale with it and round to whole
 * milliseconds, while tones and tunes keep their length.
 */
#include <string>

#include "display/dice_display.h"
#include "game/console.h"
#include "game/messages.h"
#include "support/table_fixture.h"

namespace stickworth::testing {
namespace {

struct PaceCase {
  const char* name;
  double factor;  // length of one count as a factor of normal
  // At factor 0.4 the normal 1640 becomes 656, the warning's 1476 becomes 590.4 and is expected as
  // 590, and the throw step of 12 becomes 4.8, expected as 5.
  long pause;     // the full pause, in milliseconds of the clock
  long warning_delay;
  long half_pause;
  long throw_step;
};

void PrintTo(const PaceCase& c, std::ostream* out) { *out << c.name; }

class PaceTest : public TableTest, public ::testing::WithParamInterface<PaceCase> {
 protected:
  PaceTest()
      : TableTest(VisitSettings{.count_length = GetParam().factor * kNormalCountLength,
                                .seed = std::nullopt}) {}
  void SetUp() override { open_table(); }

  template <typename Routine>
  long lasts(Routine routine) {
    // Time here is the platform's own count, so the result is exact and costs no real waiting.
    const Millis before = io.now();
    routine();
    return (io.now() - before).count();
  }
};

TEST_P(PaceTest, EveryPauseFollowsTheCountWhileTonesKeepTheirLength) {
  const PaceCase& c = GetParam();
  EXPECT_EQ(lasts([&] { polling_pause(g); }), c.pause);
  EXPECT_EQ(lasts([&] { half_polling_pause(g); }), c.half_pause);
  EXPECT_EQ(lasts([&] { idle_delay(g, g.s.pause_count); }), c.pause);
  EXPECT_EQ(lasts([&] { show_notice(g, "You just won $ 5."); }), c.pause);

  const long warning = lasts([&] { show_warning(g, 23, 18, "Minimum bet is $ 2"); });
  ASSERT_EQ(io.tones.size(), 1u);
  EXPECT_NEAR(io.tones[0].seconds, 3 / 18.2, 1e-9);
  // Three ticks at 18.2 a second are 164.8 ms, hence the 165.
  EXPECT_EQ(warning, 165 + c.warning_delay);  // the tone is heard in full first

  g.ui.sound_off = true;  // so every wait of the throw is one of its steps
  io.idles.clear();
  throw_dice(g);
  // Without this an empty list would let the loop below pass unchecked.
  ASSERT_FALSE(io.idles.empty());
  for (const Millis step : io.idles) EXPECT_EQ(step.count(), c.throw_step);

  g.ui.sound_off = false;  // the dice's own sounds and a tune are not counted
  io.tones.clear();
  throw_dice(g);
  ASSERT_EQ(io.tones.size(), 2u);
  EXPECT_NEAR(io.tones[0].seconds, 2 / 18.2, 1e-9);
  EXPECT_NEAR(io.tones[1].seconds, 1 / 18.2, 1e-9);
  // A quarter note at 120 beats a minute is 500 ms at every pace.
  EXPECT_EQ(lasts([&] { play_tune(g, "t120l4c"); }), 500);
}

INSTANTIATE_TEST_SUITE_P(Paces, PaceTest,
                         ::testing::Values(PaceCase{"Normal", 1.0, 1640, 1476, 820, 12},
                                           PaceCase{"Slow", 1.5, 2460, 2214, 1230, 18},
                                           PaceCase{"Fast", 0.4, 656, 590, 328, 5},
                                           PaceCase{"FourTimesFaster", 0.25, 410, 369, 205, 3},
                                           PaceCase{"Slowest", 4.0, 6560, 5904, 3280, 48},
                                           PaceCase{"Fastest", 0.1, 164, 148, 82, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace stickworth::testing

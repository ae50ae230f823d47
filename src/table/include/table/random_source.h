// The game's only source of chance. Seeded once at start-up; tests swap in a
// source that hands out chosen values.
#pragma once

#include <cstdint>
#include <random>

namespace stickworth {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  virtual void seed_random(int seed) = 0;
  // Uniform in [0, 1), never 1.
  virtual float random_unit() = 0;
};

// The Mersenne Twister (std::mt19937): the same sequence for the same seed on
// every machine. A float takes the top 24 bits, so it is exact and below 1.
class StandardRandom final : public RandomSource {
 public:
  void seed_random(int seed) override { engine_.seed(static_cast<std::uint32_t>(seed)); }
  float random_unit() override { return static_cast<float>(engine_() >> 8) * (1.0f / 16777216.0f); }

 private:
  std::mt19937 engine_{1};
};

}  // namespace stickworth

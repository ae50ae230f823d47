// The dice of a simulated visit: xoshiro256** (Blackman and Vigna), its
// state filled from one 64-bit seed by splitmix64, so every visit of a run
// has a stream of its own however many visits there are. The game at the
// table keeps its own generator; only the simulator rolls with this one.
#pragma once

#include <cstdint>

#include "table/random_source.h"

namespace stickworth {

// One step of splitmix64: a bijection of the 64-bit numbers that mixes
// every bit into every other.
constexpr std::uint64_t split_mix(std::uint64_t x) {
  x += 0x9e3779b97f4a7c15ULL;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
  return x ^ (x >> 31);
}

class Xoshiro256 {
 public:
  explicit Xoshiro256(std::uint64_t seed = 0) { reseed(seed); }

  // The four words are splitmix64's first four outputs from seed: never all
  // zero, and two seeds never give the same state.
  void reseed(std::uint64_t seed) {
    for (std::uint64_t& word : state_) {
      seed += 0x9e3779b97f4a7c15ULL;
      std::uint64_t z = seed;
      z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
      z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
      word = z ^ (z >> 31);
    }
  }

  std::uint64_t next() {
    const std::uint64_t result = rotate(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotate(state_[3], 45);
    return result;
  }

  // Uniform in [0, 1) on the same grid of 2^24 values as the game's own
  // generator, so the dice have the same chances face by face.
  float unit() { return static_cast<float>(grid()) * (1.0f / 16777216.0f); }
  // The same value as its step on that grid, 0 to 2^24 - 1.
  std::uint32_t grid() { return static_cast<std::uint32_t>(next() >> 40); }

 private:
  static constexpr std::uint64_t rotate(std::uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
  }
  std::uint64_t state_[4]{};
};

// The generator's seed for one visit of a run, from the run's seed and the
// visit's number alone: within a run, two visits never share a seed, as
// both steps are bijections.
constexpr std::uint64_t visit_seed(std::uint64_t run_seed, std::uint64_t visit) {
  return split_mix(split_mix(run_seed) ^ visit);
}

// The simulator's dice as the game's random source. seed_random keeps the
// table's 32-bit entry point; a visit is seeded with seed_visit.
class VisitRandom final : public RandomSource {
 public:
  void seed_random(int seed) override { engine_.reseed(static_cast<std::uint32_t>(seed)); }
  float random_unit() override { return engine_.unit(); }
  // The same draw as random_unit, as its step on the grid of 2^24 values:
  // the dice read it without the float (roll_dice).
  std::uint32_t unit_grid() { return engine_.grid(); }
  void seed_visit(std::uint64_t seed) { engine_.reseed(seed); }

 private:
  Xoshiro256 engine_;
};

}  // namespace stickworth

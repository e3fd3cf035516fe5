#pragma once
#include <cstdint>
#include <random>

namespace engine {

// The game's pseudo-random numbers. Seeded from the device unless the app is
// started with a seed, so that automation runs are reproducible.
class Random {
 public:
  static void Seed(uint64_t seed);
  static void SeedFromDevice();
  // Integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  static int Range(int minInclusive, int maxExclusive);
  // Float in [minInclusive, maxInclusive].
  static float Range(float minInclusive, float maxInclusive);
  static float Value();  // [0, 1]
  static std::mt19937_64& Engine();
};

}  // namespace engine

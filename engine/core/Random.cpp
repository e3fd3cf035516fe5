/*
 * The draws here all come from one generator, built on first use, so reseeding it changes the
 * sequence for every later caller.
 */
#include "engine/core/Random.h"

namespace engine {
std::mt19937_64& Random::Engine() {
  static std::mt19937_64 engine{std::random_device{}()};
  return engine;
}
void Random::Seed(uint64_t seed) { Engine().seed(seed); }
void Random::SeedFromDevice() { Engine().seed((uint64_t{std::random_device{}()} << 32) ^ std::random_device{}()); }
int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The distribution includes both its ends, hence the minus one: Range(0, 3) yields 0, 1 or 2.
  std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
  return d(Engine());
}
float Random::Range(float minInclusive, float maxInclusive) {
  if (maxInclusive <= minInclusive) return minInclusive;
  std::uniform_real_distribution<float> d(minInclusive, maxInclusive);
  return d(Engine());
}
float Random::Value() { return Range(0.f, 1.f); }
}  // namespace engine

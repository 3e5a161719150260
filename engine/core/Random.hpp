// The shared random generator and a seedable one for local use. Both follow
// the engine's conventions: a whole-number range excludes its upper bound
// (so Range(0, 2) - 1 is -1 or 0), a float range includes both bounds.
#pragma once

#include <cstdint>

namespace engine {

// A small, fast, platform-independent generator (xoshiro128**), so a seed
// gives the same numbers on every build and replays stay exact.
class Rng {
 public:
  explicit Rng(uint64_t seed = 1) { setSeed(seed); }
  void setSeed(uint64_t seed);
  uint32_t next();
  int range(int minInclusive, int maxExclusive);   // min when max <= min
  float range(float minInclusive, float maxInclusive);
  float value();  // 0 to 1, both included

 private:
  uint32_t s_[4];
};

// The shared generator belongs to the current world: each world starts it
// with the same seed, and InitState seeds the current world's.
class Random {
 public:
  static int Range(int minInclusive, int maxExclusive) { return shared().range(minInclusive, maxExclusive); }
  static float Range(float minInclusive, float maxInclusive) { return shared().range(minInclusive, maxInclusive); }
  static float value() { return shared().value(); }
  static void InitState(uint64_t seed) { shared().setSeed(seed); }
  static Rng& shared();
};

}  // namespace engine

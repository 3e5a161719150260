/*
 * Spreads a 64-bit seed over four 32-bit state words and turns them into whole numbers and floats.
 * The draws take their bits from next(), which changes the state, so the order of calls decides
 * which number a caller gets. The shared generator is held by the current world.
 */
#include "engine/core/Random.hpp"

#include "engine/core/World.hpp"

namespace engine {

namespace {
uint32_t rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}
}  // namespace

void Rng::setSeed(uint64_t seed) {
  uint64_t x = seed;
  uint64_t a = splitmix(x), b = splitmix(x);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // From an all-zero state next() would return 0 for ever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

uint32_t Rng::next() {
  uint32_t result = rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 11);
  return result;
}

int Rng::range(int minInclusive, int maxExclusive) {
  // An empty range takes no draw, so the sequence does not advance.
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widened first, since the span can exceed an int. For -2 and 3 it is 5; a draw of 0x80000000
  // gives r = 2, so 0 is returned.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Multiply-shift keeps the draw uniform enough for the game's small spans.
  uint64_t r = (static_cast<uint64_t>(next()) * span) >> 32;
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(r));
}

// A float holds 24 bits exactly, so the largest draw gives exactly 1.
float Rng::value() { return static_cast<float>(next() >> 8) / static_cast<float>((1u << 24) - 1); }

float Rng::range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

namespace {
struct SharedRandom : WorldService {
  explicit SharedRandom(World&) {}
  Rng rng{20260101};
};
}  // namespace

Rng& Random::shared() { return World::current().service<SharedRandom>().rng; }

}  // namespace engine

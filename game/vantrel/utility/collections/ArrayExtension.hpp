// A seeded, even shuffle of an array: the same seed always gives the same
// order, on every build (the engine's generator is platform-independent).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Random.hpp"

class ArrayExtension {
 public:
  // Fisher-Yates: for i from the first to the second-to-last element, swap
  // it with one drawn from i to the end.
  template <typename T>
  static T* ShuffleArray(T* array, size_t length, int seed) {
    engine::Rng rng(static_cast<uint64_t>(static_cast<int64_t>(seed)));
    const int n = static_cast<int>(length);
    for (int i = 0; i < n - 1; ++i) {
      int r = rng.range(i, n);
      std::swap(array[i], array[r]);
    }
    return array;
  }
  template <typename T>
  static std::vector<T>& ShuffleArray(std::vector<T>& array, int seed) {
    if (!array.empty()) ShuffleArray(array.data(), array.size(), seed);
    return array;
  }
  template <typename T, size_t N>
  static std::array<T, N>& ShuffleArray(std::array<T, N>& array, int seed) {
    ShuffleArray(array.data(), N, seed);
    return array;
  }
};

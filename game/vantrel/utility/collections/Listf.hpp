// List helpers of the kit: an in-place shuffle on the shared random
// generator, and a list-to-text join for log lines.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Text.hpp"

namespace listf_detail {

template <typename T>
concept HasToString = requires(const T& v) {
  { v.toString() } -> std::convertible_to<std::string>;
};

// The text of one element; an empty element (a null pointer, an empty
// handle, an empty optional) is the empty text.
template <typename T>
std::string elementText(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return v;
  } else if constexpr (std::is_same_v<T, const char*> || std::is_same_v<T, char*>) {
    return v ? std::string(v) : std::string();
  } else if constexpr (std::is_arithmetic_v<T> || std::is_enum_v<T>) {
    return engine::str(v);
  } else if constexpr (std::is_pointer_v<T>) {
    return v ? elementText(*v) : std::string();
  } else if constexpr (requires { v.get(); v ? 1 : 0; }) {  // smart pointers and engine handles
    return v ? elementText(*v.get()) : std::string();
  } else if constexpr (requires { v.has_value(); *v; }) {
    return v.has_value() ? elementText(*v) : std::string();
  } else if constexpr (HasToString<T>) {
    return v.toString();
  } else if constexpr (requires { v.name(); }) {  // scene objects read as their name
    return std::string(v.name());
  } else {
    static_assert(sizeof(T) == 0, "Listf::ToString: this element type has no text form");
    return {};
  }
}

}  // namespace listf_detail

class Listf {
 public:
  // For each index i, swaps the element at i with one at a position drawn
  // from the whole list by the shared generator. Quick, and good enough for
  // the kit's small lists, though some orders come out more often than
  // others; use ArrayExtension::ShuffleArray for an even, seeded shuffle.
  template <typename T>
  static std::vector<T>& Shuffle(std::vector<T>& list) {
    const int count = static_cast<int>(list.size());
    for (int i = 0; i < count; ++i) {
      int r = engine::Random::Range(0, count);
      if (r != i) std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(r)]);
    }
    return list;
  }

  // Every element's text followed by ",": {1, 2} gives "1,2,".
  template <typename T>
  static std::string ToString(const std::vector<T>& list) {
    std::string out;
    for (const T& e : list) {
      out += listf_detail::elementText(e);
      out += ',';
    }
    return out;
  }
};

// Natural ("alphanumeric") ordering: texts compare with their numbers taken
// by value, so "level2" comes before "level10".
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

class IEnumerableEx {
 public:
  // The sort keys of the texts: every run of decimal digits filled on the
  // left with "0" up to the length of the longest run in any of them.
  static std::vector<std::string> AlphaNumericKeys(const std::vector<std::string>& texts);

  // The elements ordered by the keys of their selector texts, in plain
  // character order; equal keys keep their input order.
  template <typename Range, typename Selector>
  static auto OrderByAlphaNumeric(const Range& source, Selector selector) {
    using T = std::decay_t<decltype(*std::begin(source))>;
    std::vector<T> items(std::begin(source), std::end(source));
    std::vector<std::string> texts;
    texts.reserve(items.size());
    for (const T& e : items) texts.push_back(std::string(std::invoke(selector, e)));
    std::vector<std::string> keys = AlphaNumericKeys(texts);
    std::vector<size_t> order(items.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<T> out;
    out.reserve(items.size());
    for (size_t i : order) out.push_back(items[i]);
    return out;
  }
};

#include "game/vantrel/utility/collections/IEnumerableEx.hpp"

// GCC 12 reports uninitialised members inside its own <regex> automaton
// when it inlines it with optimisation on; the warning is not about this file.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
#include <regex>

namespace {
const std::regex& digitRuns() {
  static const std::regex re("\\d+");
  return re;
}
}  // namespace

std::vector<std::string> IEnumerableEx::AlphaNumericKeys(const std::vector<std::string>& texts) {
  size_t longest = 0;
  for (const std::string& t : texts)
    for (auto it = std::sregex_iterator(t.begin(), t.end(), digitRuns()); it != std::sregex_iterator(); ++it)
      longest = std::max(longest, static_cast<size_t>(it->length()));

  std::vector<std::string> keys;
  keys.reserve(texts.size());
  for (const std::string& t : texts) {
    std::string key;
    size_t last = 0;
    for (auto it = std::sregex_iterator(t.begin(), t.end(), digitRuns()); it != std::sregex_iterator(); ++it) {
      size_t at = static_cast<size_t>(it->position());
      size_t len = static_cast<size_t>(it->length());
      key.append(t, last, at - last);
      key.append(longest - len, '0');
      key.append(t, at, len);
      last = at + len;
    }
    key.append(t, last, std::string::npos);
    keys.push_back(std::move(key));
  }
  return keys;
}

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

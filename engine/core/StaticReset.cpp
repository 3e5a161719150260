#include "engine/core/StaticReset.hpp"

#include <vector>

namespace engine {

namespace {
// Filled while the program starts, like the component types.
std::vector<StaticReset::Reset>& resets() {
  static std::vector<StaticReset::Reset> r;
  return r;
}
}  // namespace

StaticReset::StaticReset(Reset reset) {
  if (!reset) return;
  resets().push_back(reset);
  reset();
}

void StaticReset::resetAll() {
  for (Reset reset : resets()) reset();
}

size_t StaticReset::count() { return resets().size(); }

}  // namespace engine

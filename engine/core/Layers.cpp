#include "engine/core/Layers.hpp"

#include <array>

namespace engine {

namespace {
// Layer names are installed with the types at start-up (registerPhysicsTypes)
// and name the same layers in every world.
std::array<std::string, Layers::Count>& names() {
  static std::array<std::string, Layers::Count> n = [] {
    std::array<std::string, Layers::Count> a;
    a[0] = "Default";
    a[1] = "TransparentFX";
    a[2] = "Ignore Raycast";
    a[4] = "Water";
    a[5] = "UI";
    return a;
  }();
  return n;
}
}  // namespace

int Layers::nameToLayer(const std::string& name) {
  if (name.empty()) return -1;
  auto& n = names();
  for (int i = 0; i < Count; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::layerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= Count) return none;
  return names()[static_cast<size_t>(layer)];
}

void Layers::setName(int layer, const std::string& name) {
  if (layer >= 0 && layer < Count) names()[static_cast<size_t>(layer)] = name;
}

}  // namespace engine

// The names of the 32 layers, so content can name layers and masks. The game's
// layer table (engine/physics/Layers.hpp) installs its names here.
#pragma once

#include <string>

namespace engine {

class Layers {
 public:
  static constexpr int Count = 32;
  static int nameToLayer(const std::string& name);  // -1 when unknown
  static const std::string& layerToName(int layer);
  static void setName(int layer, const std::string& name);
};

}  // namespace engine

// Draws a sprite at its object's transform. Sprites are ordered by sorting
// layer, then by order within the layer, then by the order they were enabled.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class SortingLayers {
 public:
  // "Background", "Default", "Foreground", "Effects" unless the game sets its own.
  static int index(const std::string& name);
  static void set(std::vector<std::string> names);
  static const std::vector<std::string>& names();
};

enum class SpriteDrawMode { Simple, Sliced, Tiled };

class SpriteRenderer : public Component {
  GRENDIVAR_COMPONENT(SpriteRenderer)

 public:
  const Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false;
  bool flipY = false;
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  const Material* material = nullptr;
  SpriteDrawMode drawMode = SpriteDrawMode::Simple;
  Vector2 size{1, 1};  // world size for Sliced and Tiled

  int sortingLayer() const { return SortingLayers::index(sortingLayerName); }
  // Every enabled renderer of the current world, in the order they were enabled.
  static const std::vector<SpriteRenderer*>& all();

  void OnEnable() override;
  void OnDisable() override;
  static void declare(TypeBuilder<SpriteRenderer>& t);
};

}  // namespace engine

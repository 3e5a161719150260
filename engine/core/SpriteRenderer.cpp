/*
 * Maps sorting layer names to numbers and keeps, for each world, the list of its enabled sprite
 * renderers. A renderer joins the list in OnEnable and leaves it in OnDisable, and all() hands
 * that list out. The layer names are shared by the whole process instead, so a change reaches
 * every world.
 */
#include "engine/core/SpriteRenderer.hpp"

#include <algorithm>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/World.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(SpriteRenderer, Component)

GRENDIVAR_ENUM_NAMES(SpriteDrawMode, "Simple", "Sliced", "Tiled")

namespace {
// Project settings, the same in every world, like the layer names.
std::vector<std::string>& layerNames() {
  static std::vector<std::string> n{"Background", "Default", "Foreground", "Effects"};
  return n;
}

// Holds plain pointers and owns nothing, so a renderer has to leave before it is destroyed.
struct SpriteList : WorldService {
  explicit SpriteList(World&) {}
  std::vector<SpriteRenderer*> items;
};
}  // namespace

// The position in the list is the layer number, so "Foreground" gives 2 with the starting names.
// Of two equal names the first counts.
int SortingLayers::index(const std::string& name) {
  auto& n = layerNames();
  for (size_t i = 0; i < n.size(); ++i)
    if (n[i] == name) return static_cast<int>(i);
  return 1;  // unknown names draw with "Default"
}

void SortingLayers::set(std::vector<std::string> names) { layerNames() = std::move(names); }
const std::vector<std::string>& SortingLayers::names() { return layerNames(); }

void SpriteRenderer::declare(TypeBuilder<SpriteRenderer>& t) {
  t.field("sprite", &SpriteRenderer::sprite)
      .field("color", &SpriteRenderer::color)
      .field("flipX", &SpriteRenderer::flipX)
      .field("flipY", &SpriteRenderer::flipY)
      .field("sortingLayerName", &SpriteRenderer::sortingLayerName)
      .field("sortingOrder", &SpriteRenderer::sortingOrder)
      .field("material", &SpriteRenderer::material)
      .field("drawMode", &SpriteRenderer::drawMode)
      .field("size", &SpriteRenderer::size);
}

// This is the live list, not a copy: enabling or disabling a renderer while looping over it
// invalidates the loop's iterators.
const std::vector<SpriteRenderer*>& SpriteRenderer::all() { return World::current().service<SpriteList>().items; }

void SpriteRenderer::OnEnable() { World::current().service<SpriteList>().items.push_back(this); }

void SpriteRenderer::OnDisable() {
  // While the world is torn down the list may already be gone, and then there is nothing to leave.
  if (World::current().isTearingDown() && !World::current().findService<SpriteList>()) return;
  auto& items = World::current().service<SpriteList>().items;
  auto it = std::find(items.begin(), items.end(), this);
  // erase keeps the order of the rest, which decides between sprites of equal layer and order;
  // swapping in the last item would change it.
  if (it != items.end()) items.erase(it);
}

}  // namespace engine

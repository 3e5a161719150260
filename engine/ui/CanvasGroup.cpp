#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(CanvasGroup, Component)

void CanvasGroup::declare(TypeBuilder<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha).field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

float CanvasGroup::alphaAt(const GameObject& go) {
  float a = 1;
  for (const GameObject* o = &go; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled()) a *= mathf::clamp01(g->alpha);
  return a;
}

bool CanvasGroup::raycastsAt(const GameObject& go) {
  for (const GameObject* o = &go; o; o = o->parent())
    for (const auto& c : o->components())
      if (auto* g = dynamic_cast<const CanvasGroup*>(c.get()); g && g->enabled() && !g->blocksRaycasts) return false;
  return true;
}

}  // namespace engine

#include "engine/ui/CanvasGroup.hpp"

#include "engine/core/GameObject.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(CanvasGroup, Component)

void CanvasGroup::declare(TypeBuilder<CanvasGroup>& t) {
  t.field("alpha", &CanvasGroup::alpha).field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
}

// Both run for every graphic drawn or raycast, up its whole ancestor chain,
// so the groups are found by their type id rather than a cast per component.
float CanvasGroup::alphaAt(const GameObject& go) {
  if (alive_ == 0) return 1;
  float a = 1;
  for (const GameObject* o = &go; o; o = o->parent())
    o->forEachComponent<CanvasGroup>([&](const CanvasGroup& g) {
      if (g.enabled()) a *= mathf::clamp01(g.alpha);
    });
  return a;
}

bool CanvasGroup::raycastsAt(const GameObject& go) {
  if (alive_ == 0) return true;
  for (const GameObject* o = &go; o; o = o->parent()) {
    bool blocked = false;
    o->forEachComponent<CanvasGroup>([&](const CanvasGroup& g) { blocked = blocked || (g.enabled() && !g.blocksRaycasts); });
    if (blocked) return false;
  }
  return true;
}

}  // namespace engine

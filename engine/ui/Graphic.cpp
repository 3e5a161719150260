/*
 * Gives UI elements their colour, their default mesh and their pointer test. The canvas, the
 * colour effect and the clip are looked up from the element's object towards the root on each
 * call, and the tint is worked out from the clock, so a fade needs no per-frame update.
 * populateMesh() puts drawColor() into the vertices, while raycast() tests the rectangle first and
 * then the clipRect() of the masks above.
 */
#include "engine/ui/Graphic.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/World.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransformUtility.hpp"
#include "engine/ui/UIColorEffect.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Graphic, Component)

void Graphic::declare(TypeBuilder<Graphic>& t) {
  t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget).field("material", &Graphic::material);
}

namespace {
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color lerpColor(Color a, Color b, float t) {
  return {mathf::lerp(a.r, b.r, t), mathf::lerp(a.g, b.g, t), mathf::lerp(a.b, b.b, t), mathf::lerp(a.a, b.a, t)};
}
}  // namespace

RectTransform* Graphic::rectTransform() const { return gameObject().rectTransform(); }

Canvas* Graphic::canvas() const {
  // A disabled canvas is passed over, and the search goes on above it.
  for (GameObject* go = &gameObject(); go; go = go->parent())
    if (auto* c = go->getComponent<Canvas>(); c && c->enabled()) return c;
  return nullptr;
}

void Graphic::crossFadeColor(Color target, float duration) {
  // Must be read before tintTo_ is overwritten, since tint() still uses the old target; a fade cut
  // short thus goes on from the colour now showing.
  tintFrom_ = tint();
  tintTo_ = target;
  fadeStart_ = World::current().time().unscaledTime;
  fadeDuration_ = duration > 0 ? duration : 0;
}

Color Graphic::tint() const {
  if (fadeDuration_ <= 0) return tintTo_;
  double elapsed = World::current().time().unscaledTime - fadeStart_;
  // 0.05 s into a 0.2 s fade gives t = 0.25, a quarter of the way to the target.
  float t = static_cast<float>(elapsed / fadeDuration_);
  if (t >= 1) return tintTo_;
  return lerpColor(tintFrom_, tintTo_, t < 0 ? 0 : t);
}

Color Graphic::drawColor() const {
  Color c = multiply(color, tint());
  c.a *= CanvasGroup::alphaAt(gameObject());
  return c;
}

ColorEffectState Graphic::colorEffect() const {
  for (GameObject* go = &gameObject(); go; go = go->parent()) {
    auto* e = go->getComponent<UIColorEffect>();
    // The nearest enabled effect wins alone; effects further up are not combined with it.
    if (e && e->enabled()) return {e->factor(), e->effectColor};
  }
  return {};
}

const Texture2D* Graphic::mainTexture() const {
  const Sprite* s = spriteToDraw();
  return s ? s->texture() : nullptr;
}

void Graphic::populateMesh(UIMeshData& out) const {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  out.addQuad(r.min(), r.max(), drawColor(), {0, 0}, {1, 1});
}

bool Graphic::screenToLocal(Vector2 screenPoint, const Camera* eventCamera, Vector2& local) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  return RectTransformUtility::screenPointToLocalPointInRectangle(*rt, screenPoint, eventCamera, local);
}

bool Graphic::raycast(Vector2 screenPoint, const Camera* eventCamera) const {
  if (!raycastTarget || !isActiveAndEnabled() || !CanvasGroup::raycastsAt(gameObject())) return false;
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  Vector3 world;
  if (!RectTransformUtility::screenPointToWorldPointInRectangle(*rt, screenPoint, eventCamera, world)) return false;
  // The rectangle is tested in local space, so rotation and scale count; the masks below need the
  // world point.
  Vector3 l = rt->inverseTransformPoint(world);
  Rect r = rt->rect();
  if (l.x < r.xMin() || l.x > r.xMax() || l.y < r.yMin() || l.y > r.yMax()) return false;
  Rect clip;
  if (clipRect(clip)) {
    if (world.x < clip.xMin() || world.x > clip.xMax() || world.y < clip.yMin() || world.y > clip.yMax()) return false;
    // The tests above let edge points in, so a point exactly on a zero-size clip would pass
    // without this.
    if (clip.width <= 0 || clip.height <= 0) return false;
  }
  return true;
}

bool Graphic::clipRect(Rect& out) const {
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (GameObject* go = &gameObject(); go; go = go->parent()) {
    auto* m = go->getComponent<RectMask>();
    if (!m || !m->enabled()) continue;
    Rect r = m->worldClipRect();
    if (!any) {
      x0 = r.xMin(), y0 = r.yMin(), x1 = r.xMax(), y1 = r.yMax();
      any = true;
    } else {
      // Spans 0..100 and 60..160 leave 60..100; 0..50 and 60..160 leave x1 below x0, which the
      // clamp at the end turns into width 0.
      x0 = std::max(x0, r.xMin());
      y0 = std::max(y0, r.yMin());
      x1 = std::min(x1, r.xMax());
      y1 = std::min(y1, r.yMax());
    }
  }
  if (!any) return false;
  out = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  return true;
}

}  // namespace engine

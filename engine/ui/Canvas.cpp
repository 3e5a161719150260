/*
 * Keeps a root canvas's rectangle and UI camera matched to the screen, and gathers the graphics of
 * its tree. OnEnable asks for the event system, joins the world's CanvasList and applies the
 * screen at once; from then on the list calls refresh() on each root at frame start. Scale and
 * event camera are read from the highest enabled canvas above, so a nested canvas answers with its
 * root's values.
 */
#include "engine/ui/Canvas.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/ui/CanvasList.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Canvas, Component)

void Canvas::declare(TypeBuilder<Canvas>& t) {
  t.field("renderMode", &Canvas::renderMode).field("worldCamera", &Canvas::worldCamera).field("sortingOrder", &Canvas::sortingOrder);
}

Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (root->renderMode != RenderMode::ScreenSpaceCamera) return nullptr;
  return root->worldCamera.get();
}

float Canvas::scaleFactor() const {
  const Canvas* root = rootCanvas();
  auto* scaler = root->gameObject().getComponent<CanvasScaler>();
  if (!scaler || !scaler->enabled()) return 1;
  return scaler->scaleFor(Screen::width(), Screen::height(), Screen::safeArea());
}

bool Canvas::isRootCanvas() const {
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>(); c && c->enabled()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() const {
  const Canvas* root = this;
  // The walk goes on to the top instead of stopping at the first canvas, so the highest enabled
  // one wins; disabled canvases are passed over.
  for (GameObject* p = gameObject().parent(); p; p = p->parent())
    if (auto* c = p->getComponent<Canvas>(); c && c->enabled()) root = c;
  return const_cast<Canvas*>(root);
}

RectTransform* Canvas::rectTransform() const { return gameObject().rectTransform(); }

void Canvas::refresh() {
  if (!isRootCanvas()) return;
  RectTransform* rt = rectTransform();
  if (!rt) {
    // The mark -2 records that the warning was given, so it is logged once and not every frame. A
    // refresh that finds a RectTransform overwrites it.
    if (appliedWidth_ != -2) Log::warning("Canvas: '" + gameObject().name() + "' has no RectTransform; it cannot follow the screen");
    appliedWidth_ = -2;
    return;
  }
  const float w = static_cast<float>(Screen::width());
  const float h = static_cast<float>(Screen::height());
  const float s = scaleFactor();
  rt->setAnchorMin({0.5f, 0.5f});
  rt->setAnchorMax({0.5f, 0.5f});
  rt->setPivot({0.5f, 0.5f});
  // On a 1920 x 1080 screen with s = 1.2 this is 1600 x 900 units, which the local scale brings
  // back to 1920 x 1080 pixels.
  rt->setSizeDelta({w / s, h / s});
  rt->setRotation(Quaternion::identity());
  rt->setLocalScale({s, s, s});
  rt->setPosition({w * 0.5f, h * 0.5f, 0});
  if (Camera* cam = eventCamera()) {
    cam->orthographicSize = h * 0.5f;
    cam->transform().setPosition({w * 0.5f, h * 0.5f, -100});
    cam->transform().setRotation(Quaternion::identity());
  }
  appliedWidth_ = Screen::width();
  appliedHeight_ = Screen::height();
  appliedScale_ = s;
}

Vector3 Canvas::screenToWorld(Vector2 screen) const {
  if (const Camera* cam = eventCamera()) {
    Vector3 p = cam->screenToWorldPoint({screen.x, screen.y, 0});
    // The camera's depth is dropped so that the point lies on the canvas plane.
    return {p.x, p.y, 0};
  }
  return {screen.x, screen.y, 0};
}

void Canvas::collectGraphics(std::vector<Graphic*>& out) const {
  gameObject().visit(false, [&](const GameObject& go) {
    for (const auto& c : go.components())
      if (auto* g = detail::componentAs<Graphic>(c.get()); g && g->isActiveAndEnabled()) out.push_back(g);
    return true;
  });
}

const std::vector<Canvas*>& Canvas::allInDrawOrder() { return CanvasList::of(World::current()).rootsInDrawOrder(); }

void Canvas::OnEnable() {
  World& w = World::current();
  w.service<EventSystem>();  // routing starts with the first canvas
  CanvasList::of(w).add(*this);
  refresh();
}

void Canvas::OnDisable() {
  if (auto* list = World::current().findService<CanvasList>()) list->remove(*this);
}

}  // namespace engine

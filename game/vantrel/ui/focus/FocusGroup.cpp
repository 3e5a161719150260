#include "game/vantrel/ui/focus/FocusGroup.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/InterfaceCast.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/UIEvents.hpp"
#include "game/vantrel/input/InputKindShow.hpp"

GRENDIVAR_DEFINE_COMPONENT(FocusGroup, engine::Behaviour)

using engine::GameObject;
using engine::Key;
using engine::Vector2;

namespace {
constexpr float kFirstRepeat = 0.4f;  // seconds a direction is held before it repeats
constexpr float kRepeat = 0.12f;
constexpr float kStickPush = 0.5f;
constexpr float kScrollSteps = 3;  // wheel steps a list moves for a focus that reached its edge
constexpr const char* kRingTemplate = "vantrel/FocusRing";
constexpr float kRingMargin = 14;  // canvas units between a button's edge and its ring
constexpr float kSmallest = 20;    // a rectangle smaller than this is a point, not a button

// The groups in the order they were opened.
struct FocusStack : engine::WorldService {
  explicit FocusStack(engine::World&) {}
  std::vector<engine::Ref<FocusGroup>> groups;
};
FocusStack& stack() { return engine::World::current().service<FocusStack>(); }

// Where the player sees a focusable thing: its rectangle's centre, in screen
// pixels (UI world space).
Vector2 centreOf(const GameObject& go) {
  if (const engine::RectTransform* rt = go.rectTransform()) {
    const engine::Rect r = rt->rect();
    const engine::Vector2 c{r.x + r.width / 2, r.y + r.height / 2};
    return rt->transformPoint({c.x, c.y, 0}).xy();
  }
  return go.transform().position().xy();
}

bool isUnder(const GameObject* go, const GameObject& root) {
  for (const GameObject* o = go; o; o = o->parent())
    if (o == &root) return true;
  return false;
}

// The first enabled component of `go` that takes a submit; through `cache`
// when given (one cast per component when the object's list changes).
FocusSubmitHandler* submitHandler(GameObject& go, engine::InterfaceCache<FocusSubmitHandler>* cache = nullptr) {
  const auto& components = go.components();
  for (size_t i = 0; i < components.size(); ++i) {
    if (!components[i]->isActiveAndEnabled()) continue;
    FocusSubmitHandler* h =
        cache ? cache->at(go, i) : engine::interfaceCast<FocusSubmitHandler>(components[i].get());
    if (h) return h;
  }
  return nullptr;
}
}  // namespace

bool FocusGroup::focusable(GameObject& go) const {
  if (auto* b = go.getComponent<engine::Button>(); b && b->isActiveAndEnabled()) return true;
  return submitHandler(go, &go == focused_.get() ? &focusedHandlers_ : nullptr) != nullptr;
}

void FocusGroup::declare(engine::TypeBuilder<FocusGroup>& t) { GRENDIVAR_FIELDS(t, firstFocus, backButton); }

FocusGroup* FocusGroup::current() {
  auto& groups = stack().groups;
  for (auto it = groups.rbegin(); it != groups.rend(); ++it)
    if (FocusGroup* g = it->get(); g && g->isActiveAndEnabled()) return g;
  return nullptr;
}

void FocusGroup::OnEnable() {
  auto& groups = stack().groups;
  groups.erase(std::remove_if(groups.begin(), groups.end(),
                              [this](const engine::Ref<FocusGroup>& g) { return !g || g.get() == this; }),
               groups.end());
  groups.emplace_back(this);
  openedFrame_ = engine::Time::frameCount();
  heldDir_ = {};
  // A screen opened by a key shows the ring at once; one opened by a click does not.
  ringWasShown_ = ringShown();
}

void FocusGroup::OnDisable() {
  if (GameObject* r = ring_.get()) r->setActive(false);
}

bool FocusGroup::ringShown() const { return InputKindShow::current() != InputKind::Pointer; }

bool FocusGroup::isCandidate(GameObject& go) const {
  if (!go.activeInHierarchy() || !focusable(go) || !isUnder(&go, gameObject())) return false;
  // A nested group is a screen of its own.
  for (const GameObject* o = &go; o && o != &gameObject(); o = o->parent())
    if (auto* g = o->getComponent<FocusGroup>(); g && g != this) return false;
  const Vector2 at = centreOf(go);
  if (at.x < 0 || at.y < 0 || at.x > static_cast<float>(engine::Screen::width()) ||
      at.y > static_cast<float>(engine::Screen::height()))
    return false;
  const engine::RaycastResult hit = engine::EventSystem::current().raycastTop(at);
  return hit.isValid() && isUnder(hit.gameObject.get(), go);
}

const std::vector<GameObject*>& FocusGroup::candidates() const {
  std::vector<GameObject*>& out = candidates_;
  std::vector<GameObject*>& open = open_;
  out.clear();
  open.clear();
  open.push_back(&gameObject());
  while (!open.empty()) {
    GameObject* go = open.back();
    open.pop_back();
    if (!go->activeInHierarchy()) continue;
    if (go != &gameObject() && isCandidate(*go)) out.push_back(go);
    const auto& children = go->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) open.push_back(it->get());
  }
  return out;
}

GameObject* FocusGroup::neighbour(GameObject* from, Vector2 dir) const {
  if (!from) return nullptr;
  const Vector2 here = centreOf(*from);
  GameObject* best = nullptr;
  float bestScore = 0;
  for (GameObject* c : candidates()) {
    if (c == from) continue;
    const Vector2 d = centreOf(*c) - here;
    const float along = d.x * dir.x + d.y * dir.y;
    const float across = std::fabs(d.x * dir.y - d.y * dir.x);
    if (along <= 1 || across > along * 3) continue;
    // Straight ahead beats a little nearer but off to the side.
    const float score = along + 2 * across;
    if (!best || score < bestScore) {
      best = c;
      bestScore = score;
    }
  }
  return best;
}

GameObject* FocusGroup::pickFocus() const {
  const std::vector<GameObject*>& all = candidates();
  if (all.empty()) return nullptr;
  if (GameObject* first = firstFocus.get())
    if (std::find(all.begin(), all.end(), first) != all.end() && !focused_) return first;
  if (focused_ || lastFocusAt_.x != 0 || lastFocusAt_.y != 0) {
    // The one that was focused went away (a page turned, an arrow hid): the
    // nearest one to where it was.
    return *std::min_element(all.begin(), all.end(), [this](GameObject* a, GameObject* b) {
      return (centreOf(*a) - lastFocusAt_).sqrMagnitude() < (centreOf(*b) - lastFocusAt_).sqrMagnitude();
    });
  }
  // Reading order: the top row first, then from the left; the way back last,
  // so that Enter on a screen just opened never leaves it.
  GameObject* back = backButton.get();
  return *std::min_element(all.begin(), all.end(), [back](GameObject* a, GameObject* b) {
    if ((a == back) != (b == back)) return b == back;
    const Vector2 pa = centreOf(*a), pb = centreOf(*b);
    if (std::fabs(pa.y - pb.y) > 40) return pa.y > pb.y;
    return pa.x < pb.x;
  });
}

void FocusGroup::focus(GameObject* target) {
  if (target && !isUnder(target, gameObject())) {
    engine::Log::warning("FocusGroup: " + target->name() + " is not under " + gameObject().name());
    return;
  }
  focused_ = target;
  if (target) lastFocusAt_ = centreOf(*target);
  placeRing(ringShown());
}

void FocusGroup::placeRing(bool shown) {
  GameObject* target = focused_.get();
  if (!shown || !target) {
    if (GameObject* r = ring_.get()) r->setActive(false);
    return;
  }
  GameObject* ring = ring_.get();
  if (!ring) {
    const engine::Template* t = engine::Template::load(kRingTemplate);
    if (!t) return;  // Template::load has said why
    ring = t->instantiate(&target->transform());
    ring_ = ring;
  }
  if (ring->parent() != target) ring->transform().setParent(&target->transform(), false);
  if (ringFitted_.get() != target) {
    fitRing(*ring, *target);
    ringFitted_ = target;
  }
  // Drawn over the button and whatever it holds.
  ring->transform().setAsLastSibling();
  ring->setActive(true);
  const float pulse = 1 + 0.035f * std::sin(engine::Time::unscaledTime() * 6.0f);
  ring->transform().setLocalScale({pulse, pulse, 1});
}

// Around the target's own rectangle; a target without one of its own (a
// claw is a point its pictures hang from) gets a ring around its pictures.
void FocusGroup::fitRing(GameObject& ring, GameObject& target) {
  engine::RectTransform* rt = ring.rectTransform();
  engine::RectTransform* host = target.rectTransform();
  if (!rt || !host) return;
  const engine::Rect own = host->rect();
  if (own.width >= kSmallest && own.height >= kSmallest) {
    rt->setAnchorMin({0, 0});
    rt->setAnchorMax({1, 1});
    rt->setPivot({0.5f, 0.5f});
    rt->setOffsetMin({-kRingMargin, -kRingMargin});
    rt->setOffsetMax({kRingMargin, kRingMargin});
    return;
  }
  bool any = false;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (engine::Graphic* g : target.getComponentsInChildren<engine::Graphic>(false)) {
    if (&g->gameObject() == &ring || g->gameObject().transform().isChildOf(ring.transform())) continue;
    engine::RectTransform* grt = g->rectTransform();
    if (!grt) continue;
    const engine::Rect r = grt->rect();
    for (Vector2 c : {Vector2{r.x, r.y}, Vector2{r.x + r.width, r.y + r.height}}) {
      const engine::Vector3 local = host->inverseTransformPoint(grt->transformPoint({c.x, c.y, 0}));
      if (!any) {
        x0 = x1 = local.x;
        y0 = y1 = local.y;
        any = true;
      }
      x0 = std::min(x0, local.x);
      x1 = std::max(x1, local.x);
      y0 = std::min(y0, local.y);
      y1 = std::max(y1, local.y);
    }
  }
  if (!any) return;
  rt->setAnchorMin({0.5f, 0.5f});
  rt->setAnchorMax({0.5f, 0.5f});
  rt->setPivot({0.5f, 0.5f});
  // Anchored positions count from the host's rectangle at the anchor: its centre.
  const Vector2 centre{own.x + own.width / 2, own.y + own.height / 2};
  rt->setAnchoredPosition({(x0 + x1) / 2 - centre.x, (y0 + y1) / 2 - centre.y});
  rt->setSizeDelta({x1 - x0 + 2 * kRingMargin, y1 - y0 + 2 * kRingMargin});
}

Vector2 FocusGroup::readDirection(bool& fresh) {
  fresh = false;
  engine::InputSystem& input = engine::InputSystem::current();
  Vector2 dir{};
  bool pressedNow = false;
  if (engine::Keyboard* kb = input.keyboard()) {
    const struct {
      Key a, b;
      Vector2 d;
    } keys[] = {{Key::LeftArrow, Key::A, {-1, 0}}, {Key::RightArrow, Key::D, {1, 0}},
                {Key::UpArrow, Key::W, {0, 1}}, {Key::DownArrow, Key::S, {0, -1}}};
    for (const auto& k : keys) {
      if (kb->isPressed(k.a) || kb->isPressed(k.b)) dir = k.d;
      if (kb->wasPressedThisFrame(k.a) || kb->wasPressedThisFrame(k.b)) {
        dir = k.d;
        pressedNow = true;
      }
    }
  }
  for (engine::Gamepad* pad : input.gamepads()) {
    const Vector2 d = pad->dpad();
    const Vector2 s = pad->leftStick();
    Vector2 p = d.sqrMagnitude() > 0 ? d : s;
    if (p.magnitude() < kStickPush) continue;
    // The stronger axis only: a stick pushed a little off straight still moves straight.
    p = std::fabs(p.x) >= std::fabs(p.y) ? Vector2{p.x > 0 ? 1.0f : -1.0f, 0} : Vector2{0, p.y > 0 ? 1.0f : -1.0f};
    dir = p;
  }
  if (dir.sqrMagnitude() == 0) {
    heldDir_ = {};
    return {};
  }
  if (pressedNow || dir.x != heldDir_.x || dir.y != heldDir_.y) {
    heldDir_ = dir;
    repeatIn_ = kFirstRepeat;
    fresh = true;
    return dir;
  }
  repeatIn_ -= engine::Time::unscaledDeltaTime();
  if (repeatIn_ > 0) return {};
  repeatIn_ = kRepeat;
  fresh = true;
  return dir;
}

bool FocusGroup::scrollToward(GameObject& from, Vector2 dir) {
  for (GameObject* o = from.parent(); o && o != &gameObject(); o = o->parent()) {
    auto* list = o->getComponent<engine::ScrollRect>();
    if (!list || !list->isActiveAndEnabled()) continue;
    if ((dir.y != 0 && !list->vertical) || (dir.x != 0 && !list->horizontal)) continue;
    const Vector2 before = list->content ? list->content->anchoredPosition() : Vector2{};
    // As the wheel would: down shows what lies below.
    engine::PointerEventData e;
    e.scrollDelta = {dir.x * kScrollSteps, dir.y * kScrollSteps};
    list->OnScroll(e);
    const Vector2 after = list->content ? list->content->anchoredPosition() : Vector2{};
    return (after - before).sqrMagnitude() > 0.01f;
  }
  return false;
}

void FocusGroup::submit(GameObject& target) {
  if (FocusSubmitHandler* h = submitHandler(target)) {
    h->OnFocusSubmit();
    return;
  }
  engine::PointerEventData e;
  e.button = engine::PointerButton::Left;
  e.position = e.pressPosition = centreOf(target);
  e.pointerPress = &target;
  e.eligibleForClick = true;
  engine::Ref<GameObject> alive = &target;
  using namespace engine::ui_events;
  execute<engine::IPointerDownHandler>(&target, [&](engine::IPointerDownHandler& h) { h.OnPointerDown(e); });
  if (alive) execute<engine::IPointerUpHandler>(alive.get(), [&](engine::IPointerUpHandler& h) { h.OnPointerUp(e); });
  if (alive) execute<engine::IPointerClickHandler>(alive.get(), [&](engine::IPointerClickHandler& h) { h.OnPointerClick(e); });
}

void FocusGroup::Update() {
  if (current() != this) {
    // A panel over this screen has the keys: its ring is the only one.
    if (GameObject* r = ring_.get(); r && r->activeSelf()) r->setActive(false);
    return;
  }
  engine::InputSystem& input = engine::InputSystem::current();
  engine::Keyboard* kb = input.keyboard();
  bool submitNow = kb && (kb->wasPressedThisFrame(Key::Enter) || kb->wasPressedThisFrame(Key::Space));
  bool backNow = kb && kb->wasPressedThisFrame(Key::Escape);
  for (engine::Gamepad* pad : input.gamepads()) {
    submitNow = submitNow || pad->buttonSouth().wasPressedThisFrame();
    backNow = backNow || pad->buttonEast().wasPressedThisFrame();
  }
  // The key that opened this screen is not also a press on it.
  if (openedFrame_ == engine::Time::frameCount()) submitNow = backNow = false;
  bool fresh = false;
  const Vector2 dir = readDirection(fresh);

  GameObject* now = focused_.get();
  if (!now || !isCandidate(*now)) focus(now = pickFocus());
  const bool shown = ringShown();
  const bool wasShown = ringWasShown_;
  ringWasShown_ = shown;
  if (backNow) {
    if (GameObject* back = backButton.get(); back && back->activeInHierarchy()) {
      submit(*back);
      return;
    }
  }
  if (!shown) {
    placeRing(false);
    return;
  }
  // The first key after the pointer shows where the focus is, and no more.
  if (!wasShown) {
    placeRing(true);
    return;
  }
  Vector2 want = fresh ? dir : pendingDir_;
  pendingDir_ = {};
  if (now && want.sqrMagnitude() > 0) {
    if (GameObject* next = neighbour(now, want)) {
      focus(now = next);
    } else if (scrollToward(*now, want)) {
      pendingDir_ = want;  // the list moved: the next one may be in view now
    }
  }
  placeRing(true);
  if (submitNow && now) submit(*now);
}

/*
 * Turns pointer events into a button's look and its presses. Pointer handlers keep two flags,
 * pressed and inside, from which currentState() picks a state and applyState() fades the target
 * graphic to that state's colour. A left click calls press(), which runs the onClick calls, then
 * this button's listeners, then the world's press observers. Handlers may change or destroy the
 * button midway, so press() works on copies and rechecks the button.
 */
#include "engine/ui/Button.hpp"

#include "engine/core/FieldCodec.hpp"

#include <algorithm>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Button, Component)

void Button::declare(TypeBuilder<Button>& t) {
  t.field("interactable", &Button::interactable)
      .field("targetGraphic", &Button::targetGraphic)
      .field("transition", &Button::transition)
      .field("normalColor", &Button::normalColor)
      .field("highlightedColor", &Button::highlightedColor)
      .field("pressedColor", &Button::pressedColor)
      .field("disabledColor", &Button::disabledColor)
      .field("fadeDuration", &Button::fadeDuration)
      .field("onClick", &Button::onClick)
      .method("press", &Button::press);
}

int Button::addListener(std::function<void()> listener) {
  int id = nextListener_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void Button::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

void Button::removeAllListeners() { listeners_.clear(); }

// Stricter than the look: currentState() tests only the field, while a press also needs the
// component active and enabled.
bool Button::isInteractable() const { return interactable && isActiveAndEnabled(); }

namespace {
// The world's press observers.
struct PressObservers : WorldService {
  explicit PressObservers(World&) {}
  std::vector<std::pair<int, std::function<void(Button*)>>> list;
  int nextId = 1;
};
}  // namespace

int Button::addPressObserver(std::function<void(Button*)> observer) {
  auto& o = World::current().service<PressObservers>();
  o.list.emplace_back(o.nextId, std::move(observer));
  return o.nextId++;
}

void Button::removePressObserver(int id) {
  auto& o = World::current().service<PressObservers>();
  o.list.erase(std::remove_if(o.list.begin(), o.list.end(), [id](const auto& e) { return e.first == id; }),
               o.list.end());
}

void Button::press() {
  if (!isInteractable()) return;
  Ref<Button> self = this;
  // Taken before any handler runs, since a handler may clear the lists. A button with nothing
  // bound is not reported to the observers.
  const bool heard = !onClick.empty() || !listeners_.empty();
  // Copies: a handler may rebind the button or destroy it.
  std::vector<PersistentCall> calls = onClick;
  for (const PersistentCall& call : calls) call.invoke();
  if (self) {
    auto listeners = listeners_;
    for (auto& l : listeners) {
      // Checked before every listener, because the previous one may have destroyed the button.
      if (!self) break;
      l.second();
    }
  }
  if (!heard) return;
  // findService is used so that a press doesn't depend on anyone having added an observer.
  // Observers also run when the check of self above failed, so they must be ready for a null
  // button.
  if (auto* o = World::current().findService<PressObservers>()) {
    auto observers = o->list;
    for (auto& e : observers) e.second(self.get());
  }
}

void Button::Awake() {
  // A graphic assigned beforehand is kept; otherwise the one on the same object is tinted.
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

void Button::OnEnable() { applyState(true); }

void Button::OnDisable() {
  pressed_ = false;
  inside_ = false;
  // A disabled button shows its graphic untinted, as it is no longer a button.
  if (Graphic* g = targetGraphic.get(); g && transition == ButtonTransition::ColorTint) g->crossFadeColor(Color::white(), 0);
  // The white above replaced the state's tint, so the next OnEnable must apply it again even if
  // the state is the same as before.
  appliedOnce_ = false;
}

// The order is the priority: a button that is held and hovered shows as pressed, and one that
// isn't interactable shows as disabled whatever the pointer does.
Button::State Button::currentState() const {
  if (!interactable) return State::Disabled;
  if (pressed_) return State::Pressed;
  if (inside_) return State::Highlighted;
  return State::Normal;
}

void Button::applyState(bool instant) {
  State s = currentState();
  // LateUpdate comes here repeatedly; without this check each call would start the fade anew.
  if (appliedOnce_ && s == applied_) return;
  applied_ = s;
  appliedOnce_ = true;
  Graphic* g = targetGraphic.get();
  if (!g || transition != ButtonTransition::ColorTint) return;
  Color c = s == State::Disabled ? disabledColor : s == State::Pressed ? pressedColor : s == State::Highlighted ? highlightedColor : normalColor;
  g->crossFadeColor(c, instant ? 0 : fadeDuration);
}

// `interactable` is a plain field the game writes; the look follows it here.
void Button::LateUpdate() { applyState(false); }

void Button::OnPointerDown(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pressed_ = true;
  applyState(false);
}

void Button::OnPointerUp(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  pressed_ = false;
  applyState(false);
}

void Button::OnPointerEnter(PointerEventData&) {
  inside_ = true;
  applyState(false);
}

void Button::OnPointerExit(PointerEventData&) {
  // pressed_ is left alone, so a button held while the pointer slides off keeps its pressed look
  // until the release.
  inside_ = false;
  applyState(false);
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != PointerButton::Left) return;
  // No check is needed here, as press() itself ignores a button that isn't interactable.
  press();
}

}  // namespace engine

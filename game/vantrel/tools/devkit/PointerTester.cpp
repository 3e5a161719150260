/*
 * Turns each pointer's screen position into a world point and a canvas point and shows all three.
 * Update handles the keys, takes one snapshot of the pointers, logs new presses and hands the same
 * snapshot to show. The markers are made once in Start and reused by index: entry i of the
 * snapshot uses cross i and ring i. Both the snapshot and the pins get their conversions from
 * locate.
 */
#include "game/vantrel/tools/devkit/PointerTester.hpp"

#include <cstdio>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "engine/input/Touchscreen.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

GRENDIVAR_DEFINE_COMPONENT(PointerTester, engine::Behaviour)

namespace {
// One for the mouse and one for each touch slot, so that a full list of pointers finds enough
// markers.
constexpr int kMostPointers = 1 + engine::Touchscreen::kSlotCount;

// The format must take exactly two floating-point values; text beyond 63 characters is cut off.
std::string pair(float x, float y, const char* format) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, static_cast<double>(x), static_cast<double>(y));
  return buf;
}
}  // namespace

void PointerTester::declare(engine::TypeBuilder<PointerTester>& t) {
  GRENDIVAR_FIELDS(t, worldCamera, canvas, marker, worldMarker, report, cameraSpeed, mostPins);
}

void PointerTester::Start() {
  // After this return no markers exist. Update still runs, but show then has nothing to walk
  // through and reports only the number of pins.
  if (!marker || !worldMarker || !canvas) {
    engine::Log::error("PointerTester: it needs its marker, its world marker and its canvas");
    return;
  }
  // Cross and ring are added in step, because show pairs them by index. Both stay hidden until a
  // pointer needs them.
  for (int i = 0; i < kMostPointers; ++i) {
    engine::GameObject* cross = marker->instantiate(&canvas->gameObject().transform());
    cross->setActive(false);
    crosses_.push_back(cross);
    engine::GameObject* ring = worldMarker->instantiate();
    ring->setActive(false);
    rings_.push_back(ring);
  }
}

PointerTester::Pointer PointerTester::locate(const std::string& name, engine::Vector2 screen) const {
  Pointer p;
  p.name = name;
  p.screen = screen;
  p.world = TransformConvert::ScreenPointToWorldPointOrthographic({screen.x, screen.y, 0}, worldCamera.get());
  // Keeps its default value when there is no canvas, so the other two positions can still be
  // reported.
  engine::Vector2 local;
  if (canvas) TransformConvert::ScreenPointToLocalPointInRectangle(*canvas, screen, nullptr, local);
  p.canvas = local;
  return p;
}

std::vector<PointerTester::Pointer> PointerTester::pointers() const {
  std::vector<Pointer> out;
  if (engine::Mouse* m = engine::Mouse::current()) out.push_back(locate("mouse", m->position()));
  if (engine::Touchscreen* t = engine::Touchscreen::current())
    for (int s = 0; s < t->slotCount(); ++s) {
      const engine::TouchControl& touch = t->touch(s);
      // Slots without a touch in progress are skipped, so a place in the list is not a slot
      // number. The name carries the touch id, which Update uses to find the touch again.
      if (touch.isInProgress()) out.push_back(locate("touch " + std::to_string(touch.touchId), touch.position));
    }
  return out;
}

std::string PointerTester::describe(const Pointer& p) {
  return p.name + "  screen " + pair(p.screen.x, p.screen.y, "(%.0f, %.0f)") + "  world " +
         pair(p.world.x, p.world.y, "(%.2f, %.2f)") + "  canvas " + pair(p.canvas.x, p.canvas.y, "(%.0f, %.0f)");
}

void PointerTester::keys() {
  using engine::Key;
  engine::Keyboard* k = engine::Keyboard::current();
  if (!k) return;
  if (engine::Camera* cam = worldCamera.get()) {
    // Opposite arrows cancel out. The sum is not normalised: at speed 3 a diagonal moves 3 units
    // per second on each axis, about 4.2 in all.
    engine::Vector3 move{};
    if (k->isPressed(Key::LeftArrow)) move.x -= 1;
    if (k->isPressed(Key::RightArrow)) move.x += 1;
    if (k->isPressed(Key::UpArrow)) move.y += 1;
    if (k->isPressed(Key::DownArrow)) move.y -= 1;
    const float d = cameraSpeed * engine::Time::deltaTime();
    cam->transform().setPosition(cam->transform().position() + engine::Vector3{move.x * d, move.y * d, 0});
  }
  if (k->wasPressedThisFrame(Key::T)) {
    engine::InputSystem& input = engine::InputSystem::current();
    input.setSimulateTouchWithMouse(!input.simulateTouchWithMouse());
    engine::Log::info(std::string("DevPointer: the mouse acts as a finger: ") +
                      (input.simulateTouchWithMouse() ? "on" : "off"));
  }
  // At mostPins further presses do nothing until C empties the list.
  if (k->wasPressedThisFrame(Key::Space) && worldMarker && static_cast<int>(pins_.size()) < mostPins) {
    if (engine::Mouse* m = engine::Mouse::current()) {
      engine::GameObject* pin = worldMarker->instantiate();
      // The same conversion as the mouse's ring, so the pin lands exactly where that ring stands.
      pin->transform().setPosition(locate("pin", m->position()).world);
      pins_.push_back(pin);
    }
  }
  if (k->wasPressedThisFrame(Key::C)) {
    // A pin that is already gone leaves an empty reference, which is passed over.
    for (auto& pin : pins_)
      if (pin) engine::Destroy(pin.get());
    pins_.clear();
  }
}

void PointerTester::Update() {
  // Comes before the snapshot, so that a camera move or a pin made in this frame already counts in
  // what is shown.
  keys();
  std::vector<Pointer> now = pointers();
  // When there is a mouse, pointers() puts it first, so entry 0 is the mouse here.
  if (engine::Mouse* m = engine::Mouse::current())
    if (m->leftButton().pressedThisFrame && !now.empty()) engine::Log::info("DevPointer: press of the " + describe(now[0]));
  if (engine::Touchscreen* t = engine::Touchscreen::current())
    for (const Pointer& p : now)
      for (int s = 0; s < t->slotCount(); ++s)
        if (t->touch(s).phase == engine::TouchPhase::Began && p.name == "touch " + std::to_string(t->touch(s).touchId))
          engine::Log::info("DevPointer: press of the " + describe(p));
  show(now);
}

void PointerTester::show(const std::vector<Pointer>& now) {
  std::string text;
  // The markers set the limit: a pointer beyond the last one is neither shown nor listed. Markers
  // beyond the last pointer are switched off.
  for (size_t i = 0; i < crosses_.size(); ++i) {
    engine::GameObject* cross = crosses_[i].get();
    engine::GameObject* ring = i < rings_.size() ? rings_[i].get() : nullptr;
    const bool used = i < now.size();
    if (cross && cross->activeSelf() != used) cross->setActive(used);
    if (ring && ring->activeSelf() != used) ring->setActive(used);
    if (!used) continue;
    const Pointer& p = now[i];
    if (cross) {
      // The canvas point is used unchanged, so the marker's anchor has to lie at the canvas's
      // local origin for the cross to sit under the pointer.
      if (auto* rt = cross->rectTransform()) rt->setAnchoredPosition(p.canvas);
      if (engine::GameObject* label = cross->findChild("label"))
        if (auto* t = label->getComponent<engine::Text>()) t->setText(p.name);
    }
    if (ring) ring->transform().setPosition(p.world);
    text += describe(p) + "\n";
  }
  text += "pins: " + std::to_string(pins_.size());
  if (report) report->setText(text);
}

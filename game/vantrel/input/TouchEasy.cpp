/*
 * Polls the primary touch in Update and turns it into a swipe. A touch that begins in the band
 * stores its start point and sets isPress; later moves are measured from that point and ignored
 * unless isPress is set, and the end raises onRelease. Start delays MeasureBand, which fills the
 * two limits that the begin test compares with.
 */
#include "game/vantrel/input/TouchEasy.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/input/Touchscreen.hpp"
#include "engine/ui/EventSystem.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"

using engine::TouchPhase;
using engine::Vector2;

GRENDIVAR_DEFINE_COMPONENT(TouchEasy, engine::Behaviour)

void TouchEasy::declare(engine::TypeBuilder<TouchEasy>& t) {
  GRENDIVAR_FIELDS(t, isPress, swipe, swipeDirection, fingerIdStart, fingerIdMove, fingerIdEnded, topLeft,
                   bottonRight);
  // Start passes the same string to Invoke, so the two names must change together.
  t.method("MeasureBand", &TouchEasy::MeasureBand);
}

// The markers sit in a layout that settles during the first second.
void TouchEasy::Start() { Invoke("MeasureBand", 1); }

void TouchEasy::MeasureBand() {
  const engine::Camera* camera = nullptr;
  if (UICamera* registry = UICamera::instance.get())
    camera = registry->uiCamera.get();
  else
    engine::Log::warning("TouchEasy: no UI camera registered; the band is measured in screen pixels");
  if (engine::GameObject* top = topLeft.get())
    topLeftV2 = TransformConvert::WorldToScreenPoint(camera, top->transform().position());
  if (engine::GameObject* bottom = bottonRight.get())
    bottonRightV2 = TransformConvert::WorldToScreenPoint(camera, bottom->transform().position());
}

void TouchEasy::Update() {
  engine::Touchscreen* screen = engine::Touchscreen::current();
  if (!screen) return;
  const engine::TouchControl& touch = screen->primaryTouch();
  switch (touch.phase) {
    case TouchPhase::Began: {
      // With limits 600 and 200, a begin at y = 700 or 150 returns early and one at 400 goes on.
      // Without topLeft there is no upper limit.
      if (topLeft && touch.position.y > topLeftV2.y) return;
      if (touch.position.y < bottonRightV2.y) return;
      if (engine::EventSystem::IsPointerOverGameObject(touch.touchId)) return;
      // A cancelled swipe left isPress set: the next one keeps its first id.
      if (!isPress) fingerIdStart = touch.touchId;
      fingerStartPosition = touch.position;
      isPress = true;
      swipeDirection = {};
      return;
    }
    case TouchPhase::Moved: {
      if (!isPress) return;
      fingerIdMove = touch.touchId;
      swipe = touch.position - fingerStartPosition;
      float length = swipe.magnitude();
      // A swipe of (3, 4) has length 5 and direction (0.6, 0.8); the threshold avoids dividing by
      // a length near zero.
      swipeDirection = length > 0.00001f ? swipe / length : Vector2{};
      return;
    }
    case TouchPhase::Ended: {
      if (isPress) {
        fingerIdEnded = touch.touchId;
        // State is settled before the event, so receivers find isPress false and can still read
        // swipeDirection.
        swipe = {};
        isPress = false;
        onRelease.raise(this);
      }
      isPress = false;
      return;
    }
    case TouchPhase::Canceled:
    case TouchPhase::Stationary:
    case TouchPhase::None:
      return;
  }
}

// Swipes of the touch screen's primary touch inside a horizontal band of the
// screen: the vector while the finger moves, its direction, and a release
// notification. The band lies between the screen heights of two markers,
// measured one second after start (before that both limits are 0); touches
// that begin outside it, or on a UI element, are ignored entirely.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"

class TouchEasy : public engine::Behaviour {
  GRENDIVAR_COMPONENT(TouchEasy)

 public:
  bool isPress = false;            // a swipe is under way
  engine::Vector2 swipe;           // finger - start, in pixels; zero after the release
  engine::Vector2 swipeDirection;  // swipe at length 1; kept after the release
  // Raised when a swipe ends, with this as sender; swipe is already zero then.
  engine::Event<> onRelease;
  int fingerIdStart = 0, fingerIdMove = 0, fingerIdEnded = 0;
  engine::Ref<engine::GameObject> topLeft;      // the band's top; may be unset
  engine::Ref<engine::GameObject> bottonRight;  // the band's bottom

  // Measures the markers' screen positions through the UI camera.
  void MeasureBand();
  engine::Vector2 topLeftScreen() const { return topLeftV2; }
  engine::Vector2 bottonRightScreen() const { return bottonRightV2; }

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<TouchEasy>& t);

 private:
  engine::Vector2 fingerStartPosition;
  engine::Vector2 topLeftV2, bottonRightV2;
};

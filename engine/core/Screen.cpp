/*
 * Keeps size, DPI and insets as a service of the current world, so one world's settings do not
 * reach another. safeArea() is worked out from them at each call, so the setters may run in any
 * order.
 */
#include "engine/core/Screen.hpp"

#include <algorithm>

#include "engine/core/World.hpp"

namespace engine {

namespace {
struct ScreenState : WorldService {
  explicit ScreenState(World&) {}
  int width = 1600;
  int height = 800;
  float dpi = 96;
  SafeAreaInsets insets;
};
ScreenState& state() { return World::current().service<ScreenState>(); }
}  // namespace

int Screen::width() { return state().width; }
int Screen::height() { return state().height; }
float Screen::dpi() { return state().dpi; }

Rect Screen::safeArea() {
  const ScreenState& s = state();
  // Each inset gets only what the opposite one leaves: at width 1600, left 1000 and right 900 give
  // right 600 and a free width of 0, never a negative one.
  int left = std::clamp(s.insets.left, 0, s.width);
  int right = std::clamp(s.insets.right, 0, s.width - left);
  int bottom = std::clamp(s.insets.bottom, 0, s.height);
  int top = std::clamp(s.insets.top, 0, s.height - bottom);
  return {static_cast<float>(left), static_cast<float>(bottom), static_cast<float>(s.width - left - right),
          static_cast<float>(s.height - bottom - top)};
}

// A minimum of 1 also keeps the upper bounds of the clamps in safeArea() valid.
void Screen::setSize(int width, int height) {
  state().width = std::max(1, width);
  state().height = std::max(1, height);
}

void Screen::setDpi(float dpi) { state().dpi = dpi; }
void Screen::setSimulatedInsets(SafeAreaInsets insets) { state().insets = insets; }
SafeAreaInsets Screen::simulatedInsets() { return state().insets; }

}  // namespace engine

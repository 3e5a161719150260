// The screen as the game sees it: size and safe area in pixels, origin at the
// bottom left. The window (or a test) sets these; a desktop has no cut-outs,
// so simulated insets can be set for testing the layout. Each world starts
// at 1600 x 800 without insets.
#pragma once

#include "engine/core/Math.hpp"

namespace engine {

struct SafeAreaInsets {
  int left = 0, right = 0, top = 0, bottom = 0;
};

class Screen {
 public:
  static int width();
  static int height();
  static float dpi();
  // The rectangle not covered by notches, rounded corners or system bars.
  static Rect safeArea();

  static void setSize(int width, int height);
  static void setDpi(float dpi);
  static void setSimulatedInsets(SafeAreaInsets insets);
  static SafeAreaInsets simulatedInsets();
};

}  // namespace engine

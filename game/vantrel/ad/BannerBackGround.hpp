// The band behind the top banner ad. It sits at the top of the screen, as
// deep as the banner needs (155 pixels, or 15 % of a short screen), and
// publishes in `yFix` how far top-aligned UI must move down to clear it.
// Its canvas must be a screen overlay: world units are screen pixels.
//
// After a screen size change it lays itself out again 0.5 s later and once
// more 0.5 s after that, which catches a layout that settles one step late.
#pragma once

#include "engine/schedule/Behaviour.hpp"

class BannerBackGround : public engine::Behaviour {
  GRENDIVAR_COMPONENT(BannerBackGround)

 public:
  // Canvas units that top-aligned elements add to their y; 0 until the first fix.
  static int yFix;

  int _width = 0, _height = 0;  // the screen size seen last
  int jsFix = 0;                // further re-fixes still owed

  // The band depth in pixels for a screen height.
  static int bandDepth(int screenHeight);
  void fix();

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<BannerBackGround>& t);
  static void reset() { yFix = 0; }
};

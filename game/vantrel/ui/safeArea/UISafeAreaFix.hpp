// Keeps a UI element clear of the display's unsafe margins (notches, rounded
// corners, system bars) on the edges it hugs, and top-aligned elements below
// the banner band. Screen pixels become canvas units by the canvas's own
// scale: 800 / screen height on a canvas scaled to a height of 800, and the
// scale that fits the layout into the safe area on one that does that.
//
// After a change of screen size or of the banner offset it lays itself out
// again 0.5 s later and once more 0.5 s after that.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/vantrel/ui/safeArea/Align.hpp"

class UISafeAreaFix : public engine::Behaviour {
  GRENDIVAR_COMPONENT(UISafeAreaFix)

 public:
  AlignX alignX = AlignX::None;
  AlignY alignY = AlignY::None;
  engine::Vector3 oldPosition{};  // the anchored position as designed, taken at start
  int _width = 0, _height = 0;    // the screen size seen last
  int _yFix = 0;                  // the banner offset seen last
  int jsFix = 0;                  // further re-fixes still owed

  // The anchored position for the current screen, safe area and banner.
  engine::Vector3 fixedPosition() const;
  void fix();

  void Start() override;
  void Update() override;
  static void declare(engine::TypeBuilder<UISafeAreaFix>& t);
};

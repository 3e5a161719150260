// The stage's follow camera: keeps the robot's camera target in view,
// easing towards it (a little ahead of it when it runs), and never shows
// anything outside the level's bounds. A level narrower or lower than the
// view is centred. It jumps straight to the target the first time it sees
// it and whenever the target has moved further than `snapDistance` (the
// robot put back after a fall).
#pragma once

#include "engine/core/Camera.hpp"
#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class StageFollowCamera : public engine::Behaviour {
  GRENDIVAR_COMPONENT(StageFollowCamera)

 public:
  engine::Ref<engine::GameObject> target;  // the robot's playerTarget
  float followX = 7;        // how fast the camera closes the gap, per second
  float followY = 4;
  float lookAhead = 0.35f;  // seconds of the target's run shown ahead of it
  float lookAheadMax = 2.5f;
  float snapDistance = 8;
  engine::Vector2 offset{0, 1.2f};  // the view's centre relative to the target

  // Where the camera's centre may be for a view of half size (hw, hh) inside
  // `bounds` (a centred point when the view is larger than the level).
  static engine::Vector2 clampToBounds(engine::Vector2 centre, engine::Rect bounds, float hw, float hh);

  void LateUpdate() override;

  static void declare(engine::TypeBuilder<StageFollowCamera>& t);

 private:
  bool placed_ = false;
  engine::Vector2 lastTarget_{};
  float ahead_ = 0;
};

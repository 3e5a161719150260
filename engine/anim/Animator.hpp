// Plays an AnimatorController on its object: keeps the parameters, moves
// between states, shows the current clip's frame on the object's
// SpriteRenderer and calls the clip's events.
//
// Animators advance once per frame, after every Update of that frame (in
// their LateUpdate, by the scaled frame time times `speed`), so parameters
// set in any Update are seen in the same frame. Each frame: the first
// transition that holds (any-state ones first) fires and consumes the
// triggers it tested; then the state's time advances and the events whose
// time was passed are called, in time order; then the frame is shown.
//
// An event calls the named operation (TypeInfo::findMethod) on every
// component of the animated object that declares it, with the event's string
// when the operation takes one. An event of a
// non-looping clip fires once, the one at its last frame included. When the
// object is enabled again the animator starts over: default state, time 0,
// parameters back to their defaults.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorController.hpp"
#include "engine/core/Component.hpp"
#include "engine/core/TypeInfo.hpp"

namespace engine {

class Animator : public Component {
  GRENDIVAR_COMPONENT(Animator)

 public:
  Animator() = default;

  const AnimatorController* controller() const { return controller_; }
  // Starts the new controller from its default state.
  void setController(const AnimatorController* controller);

  float speed() const { return speed_; }
  void setSpeed(float s) { speed_ = s; }

  // Unknown names log once per animator and change nothing.
  void setBool(const std::string& name, bool value);
  bool getBool(const std::string& name) const;
  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const;

  // The current state ("" without a controller).
  std::string currentStateName() const;
  bool isInState(const std::string& name) const { return currentStateName() == name; }
  // Time in the state over the clip's length (grows past 1 in a looping clip).
  float normalizedTime() const;
  float stateTime() const { return time_; }
  // Index of the frame shown, or -1.
  int currentFrame() const;
  // Jumps to a state at once (its events from that point on will fire).
  void play(const std::string& stateName, float normalizedTime = 0);

  void OnEnable() override;
  void LateUpdate() override;

  static void declare(TypeBuilder<Animator>& t);

 private:
  using Transition = AnimatorController::Transition;
  void rebind();
  void enter(int state, float time);
  bool holds(const Transition& t) const;
  bool exitTimeReached(const Transition& t) const;
  void advance(float dt);
  void fireEvents(float from, float to, bool fromIncluded);
  void callEvent(const AnimatorController::Event& event);
  void showFrame();
  int parameterIndex(const std::string& name, AnimatorController::ParameterType type) const;
  const AnimatorController::Clip* clip() const;

  const AnimatorController* controller_ = nullptr;
  float speed_ = 1;

  std::vector<bool> values_;
  int state_ = -1;
  float time_ = 0;
  float lastTime_ = 0;     // the state's time before the last advance
  bool freshState_ = true; // events at the state's very start are still due
  int generation_ = 0;     // counts state changes, so events notice a jump
  mutable std::vector<std::string> warned_;
};

}  // namespace engine

/*
 * Runs a controller's state machine and turns its time into sprites and event calls. LateUpdate
 * picks at most one transition, enter resets the clock for the new state, and advance moves the
 * clock, fires the events passed and shows the frame. Parameter values lie in values_ at the same
 * indices as the controller's parameters, and rebind rebuilds them whenever the controller is set
 * or the component is enabled. Event handlers may call back into the animator or destroy it, so
 * the code after a call checks a Ref and generation_ before going on.
 */
#include "engine/anim/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/core/SpriteRenderer.hpp"
#include "engine/core/Time.hpp"

namespace engine {

GRENDIVAR_DEFINE_COMPONENT(Animator, Component)

using Controller = AnimatorController;

// Only the controller and the speed are declared; state, time and parameter values are left out
// because rebind makes them anew.
void Animator::declare(TypeBuilder<Animator>& t) {
  t.field("controller", &Animator::controller_).field("speed", &Animator::speed_);
}

// With null the animator goes idle and the last sprite stays, since showFrame does nothing without
// a clip.
void Animator::setController(const AnimatorController* controller) {
  controller_ = controller;
  rebind();
  showFrame();
}

void Animator::OnEnable() {
  rebind();
  showFrame();
}

void Animator::rebind() {
  // Cleared before the null test, so no value or state index of the previous controller survives
  // without one.
  values_.clear();
  state_ = -1;
  if (!controller_) return;
  for (const Controller::Parameter& p : controller_->parameters()) values_.push_back(p.defaultValue);
  // The default state is -1 for a controller without states; clip and LateUpdate both treat that
  // as nothing to play.
  enter(controller_->defaultState(), 0);
}

// Equal times mean that no exit time counts as passed yet. Re-entering the current state also
// raises generation_, so a running fireEvents stops then too.
void Animator::enter(int state, float time) {
  state_ = state;
  time_ = lastTime_ = time;
  freshState_ = true;
  ++generation_;
}

// Null when there is no controller, no state or no clip in the state.
const AnimatorController::Clip* Animator::clip() const {
  if (!controller_ || state_ < 0) return nullptr;
  int c = controller_->states()[static_cast<size_t>(state_)].clip;
  return c < 0 ? nullptr : &controller_->clips()[static_cast<size_t>(c)];
}

// --- parameters -------------------------------------------------------------------

int Animator::parameterIndex(const std::string& name, Controller::ParameterType type) const {
  // Having no controller is silent; an unknown name or a wrong type is logged. All three give -1,
  // which the callers turn into no change or false.
  if (!controller_) return -1;
  int i = controller_->findParameter(name);
  const char* problem = nullptr;
  if (i < 0)
    problem = "does not exist";
  else if (controller_->parameters()[static_cast<size_t>(i)].type != type)
    problem = type == Controller::ParameterType::Bool ? "is a trigger, not a bool" : "is a bool, not a trigger";
  if (!problem) return i;
  // The problem is part of the key, so one name can be reported both as missing and as having the
  // wrong type.
  std::string key = name + "|" + problem;
  if (std::find(warned_.begin(), warned_.end(), key) == warned_.end()) {
    warned_.push_back(key);
    Log::warning("Animator on '" + gameObject().name() + "': parameter '" + name + "' " + problem + " in '" +
                 controller_->path() + "'");
  }
  return -1;
}

void Animator::setBool(const std::string& name, bool value) {
  int i = parameterIndex(name, Controller::ParameterType::Bool);
  if (i >= 0) values_[static_cast<size_t>(i)] = value;
}

bool Animator::getBool(const std::string& name) const {
  int i = parameterIndex(name, Controller::ParameterType::Bool);
  return i >= 0 && values_[static_cast<size_t>(i)];
}

// The trigger stays set over frames until a transition that tests it fires, resetTrigger clears it
// or rebind starts over.
void Animator::setTrigger(const std::string& name) {
  int i = parameterIndex(name, Controller::ParameterType::Trigger);
  if (i >= 0) values_[static_cast<size_t>(i)] = true;
}

void Animator::resetTrigger(const std::string& name) {
  int i = parameterIndex(name, Controller::ParameterType::Trigger);
  if (i >= 0) values_[static_cast<size_t>(i)] = false;
}

bool Animator::isTriggerSet(const std::string& name) const {
  int i = parameterIndex(name, Controller::ParameterType::Trigger);
  return i >= 0 && values_[static_cast<size_t>(i)];
}

// --- state --------------------------------------------------------------------------

std::string Animator::currentStateName() const {
  if (!controller_ || state_ < 0) return {};
  return controller_->states()[static_cast<size_t>(state_)].name;
}

float Animator::normalizedTime() const {
  const Controller::Clip* c = clip();
  // A state without a clip, or with one of no length, counts as finished.
  if (!c || c->length <= 0) return 1;
  return time_ / c->length;
}

int Animator::currentFrame() const {
  const Controller::Clip* c = clip();
  if (!c || c->frames.empty()) return -1;
  const int n = static_cast<int>(c->frames.size());
  int f = static_cast<int>(std::floor(time_ * c->frameRate));
  // With 4 frames at 12 per second, 0.5 s gives f = 6: a looping clip shows frame 2, a non-looping
  // one stays on frame 3. The second modulo keeps the index from going below 0.
  if (c->loop) return ((f % n) + n) % n;
  return std::clamp(f, 0, n - 1);
}

void Animator::play(const std::string& stateName, float normalized) {
  if (!controller_) return;
  int s = controller_->findState(stateName);
  if (s < 0) {
    Log::warning("Animator on '" + gameObject().name() + "': no state '" + stateName + "' in '" + controller_->path() + "'");
    return;
  }
  enter(s, 0);
  // enter has to come first, as clip looks at state_. Both times move to the start point, so
  // earlier events are skipped: starting a 2 s clip at 0.5 skips an event at 0.4 s but still fires
  // one at exactly 1 s.
  if (const Controller::Clip* c = clip()) time_ = lastTime_ = std::max(0.0f, normalized) * c->length;
  showFrame();
}

// --- the frame ------------------------------------------------------------------------

bool Animator::exitTimeReached(const Transition& t) const {
  const Controller::Clip* c = clip();
  if (!c || c->length <= 0 || t.exitTime <= 0) return true;
  const float now = time_ / c->length, before = lastTime_ / c->length;
  // In a looping clip an exit time below 1 comes round once per loop: it must
  // have been passed during the last advance.
  if (c->loop && t.exitTime < 1) return std::floor(before - t.exitTime) < std::floor(now - t.exitTime);
  return now >= t.exitTime - 1e-6f;
}

// All conditions must hold, and the exit time as well if there is one. With neither, the result is
// true at once.
bool Animator::holds(const Transition& t) const {
  for (const Controller::Condition& c : t.conditions) {
    bool v = values_[static_cast<size_t>(c.parameter)];
    if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == Controller::ParameterType::Trigger) {
      // A trigger only has to be set; `equals` is not looked at.
      if (!v) return false;
    } else if (v != c.equals) {
      return false;
    }
  }
  return !t.hasExitTime || exitTimeReached(t);
}

void Animator::LateUpdate() {
  if (!controller_ || state_ < 0) return;
  const Transition* fired = nullptr;
  for (const Transition& t : controller_->anyStateTransitions()) {
    // Without this, an any-state transition whose bool stays true would restart its own target
    // every frame.
    if (t.target == state_ && !t.canTransitionToSelf) continue;
    if (holds(t)) {
      fired = &t;
      break;
    }
  }
  if (!fired)
    for (const Transition& t : controller_->states()[static_cast<size_t>(state_)].transitions)
      if (holds(t)) {
        fired = &t;
        break;
      }
  if (fired) {
    // Only the triggers this transition tested are used up; others stay set for a later frame.
    for (const Controller::Condition& c : fired->conditions)
      if (controller_->parameters()[static_cast<size_t>(c.parameter)].type == Controller::ParameterType::Trigger)
        values_[static_cast<size_t>(c.parameter)] = false;
    enter(fired->target, 0);
  }
  // Read after enter, so a new state already moves at its own speed in the frame it is entered.
  const float stateSpeed = controller_->states()[static_cast<size_t>(state_)].speed;
  advance(Time::deltaTime() * speed_ * stateSpeed);
}

void Animator::advance(float dt) {
  // Written so that NaN becomes 0 as well as negative steps; time does not run backwards.
  if (!(dt > 0)) dt = 0;
  const Controller::Clip* c = clip();
  const float from = time_;
  float to = from + dt;
  // Once the time rests at the end, `from` equals `to`, so the event at the last frame does not
  // fire again.
  if (c && !c->loop && to > c->length) to = c->length;
  lastTime_ = from;
  time_ = to;
  // Taken and cleared before any handler runs: a handler that calls play sets freshState_ again,
  // and clearing it afterwards would lose the new state's first events.
  const bool fromIncluded = freshState_;
  freshState_ = false;
  Ref<Animator> self = this;
  if (c && !c->events.empty()) fireEvents(from, to, fromIncluded);
  if (self) showFrame();
}

void Animator::fireEvents(float from, float to, bool fromIncluded) {
  const Controller::Clip& c = *clip();
  const int gen = generation_;
  Ref<Animator> self = this;
  // The start of the span is normally left out, because the previous advance already covered it;
  // only a fresh state includes it.
  auto due = [&](float at) { return (fromIncluded ? at >= from : at > from) && at <= to; };
  // A handler may stop the animator, disable it or jump to another state.
  auto stillHere = [&] { return self && isActiveAndEnabled() && generation_ == gen; };
  if (!c.loop || c.length <= 0) {
    for (const Controller::Event& e : c.events) {
      if (!due(e.time)) continue;
      callEvent(e);
      if (!stillHere()) return;
    }
    return;
  }
  // Event times are shifted by whole loops: with length 1 and a step from 0.9 to 1.2, an event at
  // 0.1 is not due in loop 0 but is due in loop 1, at 1.1.
  long first = static_cast<long>(std::floor(from / c.length));
  long last = static_cast<long>(std::floor(to / c.length));
  last = std::min(last, first + 64);  // a frame never needs more loops than that
  for (long k = first; k <= last; ++k) {
    for (const Controller::Event& e : c.events) {
      if (!due(static_cast<float>(k) * c.length + e.time)) continue;
      callEvent(e);
      // Tested after each call and before `c` is read again, since a handler may have switched to
      // another controller.
      if (!stillHere()) return;
    }
  }
}

void Animator::callEvent(const Controller::Event& event) {
  const std::string& function = event.function;
  GameObject& go = gameObject();
  Ref<GameObject> alive = &go;
  bool received = false;
  // Index and size are read again on each pass because a handler may add or remove components,
  // which would break an iterator.
  for (size_t i = 0; i < go.components().size(); ++i) {
    Component* c = go.components()[i].get();
    const MethodInfo* m = c->type().findMethod(function);
    if (!m) continue;
    received = true;
    // An operation that takes no string is called without the event's text.
    if (m->argument == CallArgumentKind::String && m->invokeWith)
      m->invokeWith(*c, CallArgument::ofString(event.text));
    else
      m->invoke(*c);
    // `alive` is tested first, as `go` must not be touched once a handler has destroyed the
    // object.
    if (!alive || !go.activeInHierarchy()) return;
  }
  if (received) return;
  // The prefix keeps these keys apart from the parameter warnings in the same list.
  std::string key = "event|" + function;
  if (std::find(warned_.begin(), warned_.end(), key) != warned_.end()) return;
  warned_.push_back(key);
  Log::warning("Animator on '" + go.name() + "': no component has the operation '" + function +
               "' that an event of clip '" + (clip() ? clip()->name : std::string()) + "' calls");
}

void Animator::showFrame() {
  const Controller::Clip* c = clip();
  if (!c || c->frames.empty()) return;
  // currentFrame gives -1 only without frames, which is ruled out above, so the index is valid.
  if (auto* sr = getComponent<SpriteRenderer>()) sr->sprite = c->frames[static_cast<size_t>(currentFrame())];
}

}  // namespace engine

/*
 * Turns the state of input devices into started, performed and canceled notifications. Enabling an
 * action registers it with the input system and records what its controls read at that moment.
 * Each evaluate then reads the action's bindings into a list of sources, one for each plain
 * binding or whole composite, and hands them to the rule for the action's type. The button and
 * value rules follow the strongest source, while pass-through follows each source by itself. They
 * all notify through fire, which reads value_ and activeControl_, so these must be set before it
 * is called. Handlers may enable or disable the action while it runs.
 */
#include "engine/input/InputAction.hpp"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/input/InputActionAsset.hpp"
#include "engine/input/InputActionMap.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

// --- ActionEvent -------------------------------------------------------------------

int ActionEvent::add(Handler handler, const void* owner) {
  // Ids count up and are not handed out again after a removal, so an old id cannot remove a newer
  // handler.
  int id = nextId_++;
  handlers_.push_back({id, owner, std::move(handler)});
  return id;
}

void ActionEvent::remove(int id) {
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [id](const Entry& e) { return e.id == id; }),
                  handlers_.end());
}

void ActionEvent::removeOwner(const void* owner) {
  // Handlers added without an owner store null, so a null owner here would remove all of them.
  if (!owner) return;
  handlers_.erase(std::remove_if(handlers_.begin(), handlers_.end(), [owner](const Entry& e) { return e.owner == owner; }),
                  handlers_.end());
}

void ActionEvent::raise(CallbackContext& context) {
  // Handlers may add or remove handlers while they run, which would invalidate a loop over
  // handlers_ itself. One added during the notification is first called in the next.
  std::vector<Entry> snapshot = handlers_;
  for (const Entry& e : snapshot) {
    // Looked up again before each call, because an earlier handler may have removed this one.
    bool still = std::any_of(handlers_.begin(), handlers_.end(), [&](const Entry& h) { return h.id == e.id; });
    if (still) e.fn(context);
  }
}

// --- InputAction -------------------------------------------------------------------

InputAction::InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type)
    : map_(map), name_(std::move(name)), id_(std::move(id)), type_(type) {}

InputAction::~InputAction() {
  // system_ is set only while the action is enabled; the registration must not outlive the object.
  if (system_) system_->unregisterAction(*this);
}

namespace {
int frameNow() { return World::current().time().frameCount; }
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The casts matter: tolower is undefined for a negative char other than EOF.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
}  // namespace

// These three compare a stored frame number with the current one, so the answers lapse by
// themselves when the frame count moves on.
bool InputAction::wasPressedThisFrame() const { return pressedFrame_ == frameNow(); }
bool InputAction::wasReleasedThisFrame() const { return releasedFrame_ == frameNow(); }
bool InputAction::triggered() const { return performedFrame_ == frameNow(); }

const std::vector<int>& InputAction::bindingIndices() const {
  // The list is kept until the map's bindings version changes, which saves the name comparisons in
  // each frame.
  if (indicesKnown_ && indicesVersion_ == map_.bindingsVersion()) return indices_;
  indicesKnown_ = true;
  indicesVersion_ = map_.bindingsVersion();
  std::vector<int>& out = indices_;
  out.clear();
  const auto& bs = map_.bindings();
  for (size_t i = 0; i < bs.size(); ++i) {
    const InputBinding& b = bs[i];
    // Parts are not matched by their own action; they come in with their composite below. A
    // matching composite at 0 with parts at 1 and 2, then a matching plain binding at 3, gives 0,
    // 1, 2, 3.
    if (b.isPartOfComposite) continue;
    // A binding may name its action by id, compared exactly, or by name, ignoring case. An empty
    // id matches nothing.
    if (!(b.action == id_ && !id_.empty()) && !sameName(b.action, name_)) continue;
    out.push_back(static_cast<int>(i));
    if (b.isComposite)
      for (size_t k = i + 1; k < bs.size() && bs[k].isPartOfComposite; ++k) out.push_back(static_cast<int>(k));
  }
  return out;
}

const std::vector<InputAction::BindingFacts>& InputAction::bindingFacts() const {
  const InputActionAsset& asset = map_.asset();
  // The facts depend on the bindings and on the asset's mask, so a change of either version
  // rebuilds them.
  if (factsKnown_ && factsVersion_ == map_.bindingsVersion() && factsMaskVersion_ == asset.bindingMaskVersion())
    return facts_;
  const std::vector<int>& indices = bindingIndices();
  factsKnown_ = true;
  factsVersion_ = map_.bindingsVersion();
  factsMaskVersion_ = asset.bindingMaskVersion();
  const auto& bs = map_.bindings();
  const std::optional<InputBinding>& mask = asset.bindingMask();
  facts_.assign(indices.size(), BindingFacts{});
  for (size_t n = 0; n < indices.size(); ++n) {
    const InputBinding& b = bs[static_cast<size_t>(indices[n])];
    BindingFacts& f = facts_[n];
    // A composite is not masked as a whole; its parts are tested one by one, so a mask can leave
    // some of them working.
    f.masked = mask && !b.isComposite && !b.matches(*mask);
    f.axis = b.isComposite && sameName(b.path, "1DAxis");
    if (b.isPartOfComposite) {
      const std::string& part = b.name;
      f.part = sameName(part, "up") ? Part::Up : sameName(part, "down") ? Part::Down : sameName(part, "left") ? Part::Left
             : sameName(part, "right") ? Part::Right : sameName(part, "negative") ? Part::Negative
             : sameName(part, "positive") ? Part::Positive : Part::None;
    }
  }
  return facts_;
}

void InputAction::enable() {
  if (enabled_) return;
  InputSystem& sys = InputSystem::current();
  enabled_ = true;
  system_ = &sys;
  sys.registerAction(*this);
  phase_ = InputActionPhase::Waiting;
  pressed_ = false;
  value_ = {};
  activeControl_.clear();
  baseline_.clear();
  last_.clear();
  std::vector<Source> sources;
  // Reads the controls as they stand now, to tell a control already held from one actuated later.
  readSources(sys, sources);
  for (const Source& s : sources) {
    baseline_[s.binding] = s.value;
    // With initialStateCheck last_ stays empty, so a pass-through action sees a held control as
    // new and reports it at its first evaluate.
    if (!initialStateCheck) last_[s.binding] = s.value;
  }
  awaitingChange_ = !initialStateCheck;
}

void InputAction::disable() {
  if (!enabled_) return;
  // A pass-through action stays in Performed after its first notification, so it is canceled here
  // too. The value is cleared first, so handlers read rest.
  if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
    value_ = {};
    fire(canceled, InputActionPhase::Canceled);
  }
  // Checked again because a canceled handler may itself have called disable, which leaves system_
  // null.
  if (system_) system_->unregisterAction(*this);
  system_ = nullptr;
  enabled_ = false;
  pressed_ = false;
  value_ = {};
  phase_ = InputActionPhase::Disabled;
}

// Drops to the disabled state without notifying handlers or unregistering.
void InputAction::systemGone() {
  system_ = nullptr;
  enabled_ = false;
  pressed_ = false;
  value_ = {};
  phase_ = InputActionPhase::Disabled;
}

// Takes the strongest reading among the asset's devices of the binding's kind. A control at rest
// still returns true; false means that nothing could be read.
bool InputAction::readBinding(InputSystem& system, const InputBinding& b, ControlValue& out) const {
  if (!b.control.valid()) return false;
  const InputActionAsset& asset = map_.asset();
  bool any = false;
  for (InputDevice* d : system.devices()) {
    if (d->kind() != b.control.deviceKind() || !asset.usesDevice(*d)) continue;
    ControlValue v;
    if (!b.control.read(*d, v)) continue;
    // The first reading is taken whatever its size, so what `out` held before does not matter.
    if (!any || v.magnitude() > out.magnitude()) out = v;
    any = true;
  }
  return any;
}

void InputAction::readSources(InputSystem& system, std::vector<Source>& out) const {
  out.clear();
  const auto& bs = map_.bindings();
  const std::vector<int>& indices = bindingIndices();
  const std::vector<BindingFacts>& facts = bindingFacts();
  for (size_t n = 0; n < indices.size(); ++n) {
    const InputBinding& b = bs[static_cast<size_t>(indices[n])];
    // Parts are consumed by the loop of their composite further down.
    if (b.isPartOfComposite) continue;
    if (!b.isComposite) {
      if (facts[n].masked) continue;
      ControlValue v;
      if (readBinding(system, b, v)) out.push_back({indices[n], v});
      continue;
    }
    // A composite: the strongest part of each name, then the combination.
    float up = 0, down = 0, left = 0, right = 0, negative = 0, positive = 0;
    bool anyPart = false;
    for (size_t k = n + 1; k < indices.size() && bs[static_cast<size_t>(indices[k])].isPartOfComposite; ++k) {
      const InputBinding& p = bs[static_cast<size_t>(indices[k])];
      if (facts[k].masked) continue;
      ControlValue v;
      if (!readBinding(system, p, v)) {
        // A part with a valid control but no device to read still keeps the composite listed, at
        // rest. A masked part does not.
        anyPart = anyPart || p.control.valid();
        continue;
      }
      anyPart = true;
      float f = v.magnitude();
      // Outside analog mode a part is all or nothing: with a press point of 0.5, 0.4 counts as 0
      // and 0.6 as 1.
      if (b.mode != CompositeMode::Analog) f = f >= pressPoint ? 1.0f : 0.0f;
      float* slot = nullptr;
      switch (facts[k].part) {
        case Part::Up: slot = &up; break;
        case Part::Down: slot = &down; break;
        case Part::Left: slot = &left; break;
        case Part::Right: slot = &right; break;
        case Part::Negative: slot = &negative; break;
        case Part::Positive: slot = &positive; break;
        case Part::None: break;
      }
      // Two bindings for the same direction do not add up: both held give 1, not 2.
      if (slot) *slot = std::max(*slot, f);
    }
    if (!anyPart) continue;
    ControlValue v;
    if (facts[n].axis) {
      v.v.x = positive - negative;
    } else {
      v.isVector = true;
      v.v = {right - left, up - down};
      // Right and up together make (1, 1), which becomes about (0.71, 0.71), so a diagonal is no
      // stronger than a straight direction.
      if (b.mode == CompositeMode::DigitalNormalized) v.v = v.v.normalized();
    }
    out.push_back({indices[n], v});
  }
}

void InputAction::fire(ActionEvent& event, InputActionPhase phase) {
  phase_ = phase;
  // The context's control path is copied into the room of the last one; a
  // handler that makes this action fire again gets a context of its own.
  CallbackContext ctx = std::move(context_);
  ctx.action = this;
  ctx.phase = phase;
  ctx.value = value_;
  ctx.control = activeControl_;
  ctx.time = World::current().time().unscaledTime;
  // Stamped before the handlers run, so triggered() is already true inside them.
  if (phase == InputActionPhase::Performed) performedFrame_ = frameNow();
  event.raise(ctx);
  context_ = std::move(ctx);
}

void InputAction::evaluate(InputSystem& system) {
  if (!enabled_) return;
  // Handlers run below may enable this action again, which reads its
  // sources afresh: this frame's list is held apart meanwhile.
  std::vector<Source> sources = std::move(sources_);
  readSources(system, sources);
  // Hands the list's memory back to sources_ on every way out, early returns included.
  struct Keep {
    std::vector<Source>& room;
    std::vector<Source>& list;
    ~Keep() { room = std::move(list); }
  } keep{sources_, sources};
  // A key held at enable has baseline 1 and nothing is reported while it reads 1. Its release
  // differs and ends the wait, but a button action still in Waiting has nothing to cancel; the
  // next press is the first one reported.
  if (awaitingChange_) {
    bool changed = false;
    for (const Source& s : sources) {
      auto it = baseline_.find(s.binding);
      ControlValue base = it == baseline_.end() ? ControlValue{} : it->second;
      if (!(base == s.value)) changed = true;
    }
    // A source that appeared or vanished, such as a pad plugged in or out, also counts as a
    // change.
    if (sources.size() != baseline_.size()) changed = true;
    if (!changed) return;
    awaitingChange_ = false;
  }
  if (type_ == InputActionType::PassThrough) {
    evaluatePassThrough(sources);
    return;
  }
  const Source* driver = nullptr;
  for (const Source& s : sources)
    if (!driver || s.value.magnitude() > driver->value.magnitude()) driver = &s;
  if (type_ == InputActionType::Button)
    evaluateButton(driver, driver ? driver->value.magnitude() : 0.0f);
  else
    evaluateValue(driver);
}

void InputAction::evaluateButton(const Source* driver, float actuation) {
  const auto& bs = map_.bindings();
  value_ = driver ? driver->value : ControlValue{};
  if (driver) activeControl_ = bs[static_cast<size_t>(driver->binding)].path;
  // Releasing below the press point keeps a wavering trigger from flickering. With 0.5 the release
  // point is 0.375: a pressed control at 0.4 stays pressed, at 0.3 it is let go.
  float releasePoint = pressPoint * 0.75f;
  if (actuation <= 0) {
    if (phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed) {
      // A control that was already let go part of the way had its release stamped then, so it is
      // not stamped again.
      if (pressed_) releasedFrame_ = frameNow();
      pressed_ = false;
      fire(canceled, InputActionPhase::Canceled);
      phase_ = InputActionPhase::Waiting;
    }
    return;
  }
  // Any actuation above zero starts the action; a key that jumps straight to 1 goes on to perform
  // in the same call.
  if (phase_ == InputActionPhase::Waiting || phase_ == InputActionPhase::Canceled) fire(started, InputActionPhase::Started);
  if (!pressed_ && actuation >= pressPoint) {
    pressed_ = true;
    pressedFrame_ = frameNow();
    fire(performed, InputActionPhase::Performed);
  } else if (pressed_ && actuation < releasePoint) {
    // Let go part of the way: ready to be pressed again, still in progress.
    pressed_ = false;
    releasedFrame_ = frameNow();
    // Set without a notification. Reaching the press point again performs once more, with no
    // second started.
    phase_ = InputActionPhase::Started;
  }
}

// For a stick reading 0.3, 0.3, 0.6 and 0 in turn: started and performed, nothing, performed,
// canceled.
void InputAction::evaluateValue(const Source* driver) {
  const auto& bs = map_.bindings();
  ControlValue v = driver ? driver->value : ControlValue{};
  bool rest = v.magnitude() <= 0;
  bool inProgress = phase_ == InputActionPhase::Started || phase_ == InputActionPhase::Performed;
  if (rest) {
    if (inProgress) {
      value_ = v;
      fire(canceled, InputActionPhase::Canceled);
      phase_ = InputActionPhase::Waiting;
    }
    return;
  }
  // Set only away from rest, so a canceled notification still names the control that last drove
  // the action.
  if (driver) activeControl_ = bs[static_cast<size_t>(driver->binding)].path;
  // Compared before value_ is overwritten. Another control taking over with an equal value is
  // therefore no change.
  bool changed = !(v == value_);
  value_ = v;
  if (!inProgress) {
    fire(started, InputActionPhase::Started);
    fire(performed, InputActionPhase::Performed);
  } else if (changed) {
    fire(performed, InputActionPhase::Performed);
  }
}

void InputAction::evaluatePassThrough(const std::vector<Source>& sources) {
  const auto& bs = map_.bindings();
  // Controls that went away (a pad unplugged) report their return to rest.
  for (auto it = last_.begin(); it != last_.end();) {
    bool present = std::any_of(sources.begin(), sources.end(), [&](const Source& s) { return s.binding == it->first; });
    if (present) {
      ++it;
      continue;
    }
    bool wasActive = it->second.magnitude() > 0;
    ControlValue rest;
    // Keeps the shape of the lost value, so a vector control reports a zero vector and not a plain
    // number.
    rest.isVector = it->second.isVector;
    // Erased before the handlers run, so the return to rest is reported once; erase also gives the
    // next valid iterator.
    it = last_.erase(it);
    if (wasActive) {
      value_ = rest;
      fire(performed, InputActionPhase::Performed);
      // Disabled by a handler, the action must send nothing more in this pass.
      if (!enabled_) return;
    }
  }
  for (const Source& s : sources) {
    auto it = last_.find(s.binding);
    ControlValue before = it == last_.end() ? ControlValue{} : it->second;
    // A control first seen at rest is no change.
    if (it == last_.end() && s.value.magnitude() <= 0) {
      last_[s.binding] = s.value;
      continue;
    }
    if (before == s.value) continue;
    // Recorded before notifying, so the same value is not reported again in the next frame.
    last_[s.binding] = s.value;
    value_ = s.value;
    activeControl_ = bs[static_cast<size_t>(s.binding)].path;
    fire(performed, InputActionPhase::Performed);
    if (!enabled_) return;  // a handler disabled the action
  }
}

}  // namespace engine

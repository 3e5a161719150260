// An action of an action map, with its notifications.
//
// Kinds:
//   Button       - started when a bound control is first actuated, performed
//                  when it reaches the press point (0.5; keys and pad buttons
//                  do both at once), cancelled when it goes back to rest.
//   Value        - the most actuated bound control drives it: started and
//                  performed when it leaves rest, performed on every change
//                  after that, cancelled when it rests again.
//   PassThrough  - performed on every change of any bound control, with that
//                  control's value (a change back to rest included); no
//                  started; cancelled only when the action is disabled.
// A composite counts as one control whose value is made of its parts; a
// 2DVector adds up minus down and right minus left, so opposite parts held
// together cancel out.
//
// Without initialStateCheck a control that is already actuated when the
// action is enabled is not reported until it changes; with it, it is
// reported at the first frame start after enabling. Disabling an action that
// is in progress cancels it. Actions are evaluated at the frame start
// (InputSystem.hpp), so notifications arrive before any Update.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/input/InputBinding.hpp"
#include "engine/input/InputControlPath.hpp"

namespace engine {

class InputAction;
class InputActionMap;
class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Disabled, Waiting, Started, Performed, Canceled };

struct CallbackContext {
  InputAction* action = nullptr;
  InputActionPhase phase = InputActionPhase::Waiting;
  ControlValue value;
  std::string control;  // the path of the binding that drives the action
  double time = 0;      // real time

  bool started() const { return phase == InputActionPhase::Started; }
  bool performed() const { return phase == InputActionPhase::Performed; }
  bool canceled() const { return phase == InputActionPhase::Canceled; }
  // float: a button's or axis's value, a vector's length. Vector2: a vector,
  // or (value, 0) for a float control.
  template <typename T>
  T readValue() const;
  bool readValueAsButton() const { return value.magnitude() >= 0.5f; }
};
template <>
inline float CallbackContext::readValue<float>() const { return value.asFloat(); }
template <>
inline Vector2 CallbackContext::readValue<Vector2>() const { return value.asVector(); }

// A list of handlers. Each handler may name an owner, so that all handlers of
// one owner can be removed at once; handlers of an owner that is an engine
// object are skipped once that object is destroyed. A handler removed during
// a notification is not called later in that notification.
class ActionEvent {
 public:
  using Handler = std::function<void(CallbackContext&)>;
  int add(Handler handler, const void* owner = nullptr);
  template <typename T>
  int add(T* object, void (T::*method)(CallbackContext&)) {
    Ref<Object> alive;
    if constexpr (std::is_base_of_v<Object, T>) alive = static_cast<Object*>(object);
    bool check = std::is_base_of_v<Object, T>;
    return add(
        [object, method, alive, check](CallbackContext& c) {
          if (check && !alive) return;
          (object->*method)(c);
        },
        object);
  }
  void remove(int id);
  void removeOwner(const void* owner);
  void clear() { handlers_.clear(); }
  size_t count() const { return handlers_.size(); }
  void raise(CallbackContext& context);

 private:
  struct Entry {
    int id;
    const void* owner;
    Handler fn;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
};

class InputAction {
 public:
  InputAction(InputActionMap& map, std::string name, std::string id, InputActionType type);
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionType type() const { return type_; }
  InputActionMap& actionMap() const { return map_; }
  std::string expectedControlType;
  bool initialStateCheck = false;
  float pressPoint = 0.5f;

  ActionEvent started;
  ActionEvent performed;
  ActionEvent canceled;

  void enable();
  void disable();
  bool enabled() const { return enabled_; }
  InputActionPhase phase() const { return phase_; }

  // The current value (zero at rest).
  template <typename T>
  T readValue() const;
  bool isPressed() const { return pressed_; }
  // Performed (pressed) or released at this frame's start.
  bool wasPressedThisFrame() const;
  bool wasReleasedThisFrame() const;
  bool triggered() const;
  const std::string& activeControl() const { return activeControl_; }

  // Indices into actionMap().bindings() of this action's bindings (a
  // composite's parts included, right after it). Found once and kept until
  // the map gains a binding.
  const std::vector<int>& bindingIndices() const;

  // For the input system.
  void evaluate(InputSystem& system);
  void systemGone();

 private:
  struct Source {
    int binding;
    ControlValue value;
  };
  // What reading a binding needs beyond its control, parallel to indices_:
  // names compared ignoring case are found once, not in every frame.
  enum class Part : unsigned char { None, Up, Down, Left, Right, Negative, Positive };
  struct BindingFacts {
    Part part = Part::None;  // a composite part's name
    bool axis = false;       // a "1DAxis" composite
    bool masked = false;     // left out by the asset's binding mask
  };
  // The facts of bindingIndices(), found again when the map gains a binding
  // or the asset's mask is set.
  const std::vector<BindingFacts>& bindingFacts() const;
  // Fills `out` (emptied first) with the bindings that read a value.
  void readSources(InputSystem& system, std::vector<Source>& out) const;
  bool readBinding(InputSystem& system, const InputBinding& b, ControlValue& out) const;
  void fire(ActionEvent& event, InputActionPhase phase);
  void evaluateButton(const Source* driver, float actuation);
  void evaluateValue(const Source* driver);
  void evaluatePassThrough(const std::vector<Source>& sources);

  InputActionMap& map_;
  std::string name_;
  std::string id_;
  InputActionType type_;
  bool enabled_ = false;
  InputSystem* system_ = nullptr;
  InputActionPhase phase_ = InputActionPhase::Disabled;
  ControlValue value_;
  std::string activeControl_;
  bool pressed_ = false;
  bool awaitingChange_ = false;
  std::map<int, ControlValue> baseline_;  // by binding, at enable
  std::map<int, ControlValue> last_;      // pass-through: by binding
  int pressedFrame_ = -1, releasedFrame_ = -1, performedFrame_ = -1;
  mutable std::vector<int> indices_;
  mutable unsigned indicesVersion_ = 0;
  mutable bool indicesKnown_ = false;
  mutable std::vector<BindingFacts> facts_;
  mutable unsigned factsVersion_ = 0, factsMaskVersion_ = 0;
  mutable bool factsKnown_ = false;
  std::vector<Source> sources_;  // evaluate's, its room kept from frame to frame
  CallbackContext context_;      // fire's, likewise
};

template <>
inline float InputAction::readValue<float>() const { return value_.asFloat(); }
template <>
inline Vector2 InputAction::readValue<Vector2>() const { return value_.asVector(); }

}  // namespace engine

// A set of action maps and control schemes read from a JSON definition:
//
// {
//   "name": "Controls",
//   "maps": [{
//     "name": "GamePlay", "id": "…",
//     "actions": [{"name": "Move", "id": "…", "type": "PassThrough",
//                  "expectedControlType": "Vector2", "initialStateCheck": false}],
//     "bindings": [
//       {"name": "WASD", "id": "…", "path": "2DVector", "action": "Move", "isComposite": true},
//       {"name": "up", "id": "…", "path": "<Keyboard>/w", "action": "Move",
//        "groups": "Keys", "isPartOfComposite": true}, …]
//   }],
//   "controlSchemes": [{"name": "Keys", "bindingGroup": "Keys",
//                       "devices": [{"devicePath": "<Keyboard>", "isOptional": false}]}]
// }
//
// "type" is "Button", "Value" (the default) or "PassThrough"; a composite's
// "path" is "2DVector" (parts "up", "down", "left", "right"; optional "mode":
// "DigitalNormalized", "Digital" or "Analog") or "1DAxis" (parts "negative",
// "positive"). Mistakes are logged with the file and the entry and the rest
// still loads; a text that is not a definition gives no asset.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputActionMap.hpp"

namespace engine {

class InputDevice;

struct InputDeviceRequirement {
  std::string devicePath;  // "<Keyboard>", "<Gamepad>"
  bool isOptional = false;
};

struct InputControlScheme {
  std::string name;
  std::string bindingGroup;
  std::vector<InputDeviceRequirement> deviceRequirements;
};

class InputActionAsset {
 public:
  InputActionAsset() = default;
  ~InputActionAsset();
  InputActionAsset(const InputActionAsset&) = delete;
  InputActionAsset& operator=(const InputActionAsset&) = delete;

  // `source` names the text in log lines (a file name).
  static std::unique_ptr<InputActionAsset> fromJson(const std::string& text, const std::string& source = "definition");

  std::string name;

  const std::vector<std::unique_ptr<InputActionMap>>& actionMaps() const { return maps_; }
  InputActionMap* findActionMap(const std::string& nameOrId, bool throwIfNotFound = false) const;
  // "Action", "Map/Action" or an id. Not found: null, and an error line when
  // throwIfNotFound (nothing is thrown).
  InputAction* findAction(const std::string& nameOrId, bool throwIfNotFound = false) const;
  // Every action of every map, in order.
  std::vector<InputAction*> actions() const;
  bool contains(const InputAction* action) const;
  // Every binding of every map, in order.
  std::vector<InputBinding> bindings() const;
  // The first binding that matches the mask: its index among its action's
  // bindings, with the action; -1 and null when none matches.
  int findBinding(const InputBinding& mask, InputAction*& action) const;

  const std::vector<InputControlScheme>& controlSchemes() const { return schemes_; }
  int findControlSchemeIndex(const std::string& name) const;

  // Only bindings that match the mask are read (no mask: all of them).
  const std::optional<InputBinding>& bindingMask() const { return bindingMask_; }
  void setBindingMask(std::optional<InputBinding> mask) {
    bindingMask_ = std::move(mask);
    ++bindingMaskVersion_;
  }
  // Changes whenever the mask is set: actions keep which bindings pass it until then.
  unsigned bindingMaskVersion() const { return bindingMaskVersion_; }
  // Only these devices are read (no list: every device present). Devices
  // that go away simply drop out.
  std::optional<std::vector<InputDevice*>> devices() const;
  void setDevices(std::optional<std::vector<InputDevice*>> devices);
  bool usesDevice(const InputDevice& device) const;

  void enable();
  void disable();
  bool enabled() const;

  // For the loader.
  InputActionMap& addMap(std::string mapName, std::string id);
  void addControlScheme(InputControlScheme scheme) { schemes_.push_back(std::move(scheme)); }

 private:
  std::vector<std::unique_ptr<InputActionMap>> maps_;
  std::vector<InputControlScheme> schemes_;
  std::optional<InputBinding> bindingMask_;
  unsigned bindingMaskVersion_ = 0;
  std::optional<std::vector<int>> deviceIds_;
};

}  // namespace engine

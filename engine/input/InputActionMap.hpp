// A named set of actions and their bindings, inside an action asset.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputAction.hpp"
#include "engine/input/InputBinding.hpp"

namespace engine {

class InputActionAsset;

class InputActionMap {
 public:
  InputActionMap(InputActionAsset& asset, std::string name, std::string id);
  InputActionMap(const InputActionMap&) = delete;
  InputActionMap& operator=(const InputActionMap&) = delete;

  const std::string& name() const { return name_; }
  const std::string& id() const { return id_; }
  InputActionAsset& asset() const { return asset_; }

  const std::vector<std::unique_ptr<InputAction>>& actions() const { return actions_; }
  const std::vector<InputBinding>& bindings() const { return bindings_; }
  // By name (ignoring case) or id; null when there is none.
  InputAction* findAction(const std::string& nameOrId) const;

  void enable();
  void disable();
  // True while any of its actions is enabled.
  bool enabled() const;

  // For the loader.
  InputAction& addAction(std::string name, std::string id, InputActionType type);
  void addBinding(InputBinding binding) {
    bindings_.push_back(std::move(binding));
    ++bindingsVersion_;
  }
  // Changes whenever a binding is added: actions keep their indices until then.
  unsigned bindingsVersion() const { return bindingsVersion_; }

 private:
  InputActionAsset& asset_;
  std::string name_;
  std::string id_;
  std::vector<std::unique_ptr<InputAction>> actions_;
  std::vector<InputBinding> bindings_;
  unsigned bindingsVersion_ = 0;
};

}  // namespace engine

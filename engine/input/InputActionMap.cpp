#include "engine/input/InputActionMap.hpp"

#include <cctype>

namespace engine {

namespace {
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
std::vector<std::string> groupList(const std::string& groups) {
  std::vector<std::string> out;
  size_t start = 0;
  while (start <= groups.size()) {
    size_t semi = groups.find(';', start);
    if (semi == std::string::npos) semi = groups.size();
    if (semi > start) out.push_back(groups.substr(start, semi - start));
    start = semi + 1;
  }
  return out;
}
}  // namespace

// --- InputBinding ------------------------------------------------------------------

InputBinding InputBinding::maskByGroup(std::string group) {
  InputBinding m;
  m.groups = std::move(group);
  return m;
}

InputBinding InputBinding::maskByGroups(std::string groups) { return maskByGroup(std::move(groups)); }

bool InputBinding::hasGroup(const std::string& group) const {
  for (const std::string& g : groupList(groups))
    if (sameName(g, group)) return true;
  return false;
}

bool InputBinding::matches(const InputBinding& mask) const {
  if (!mask.groups.empty()) {
    bool shared = false;
    for (const std::string& g : groupList(mask.groups)) shared = shared || hasGroup(g);
    if (!shared) return false;
  }
  if (!mask.path.empty() && !sameName(mask.path, path)) return false;
  if (!mask.id.empty() && mask.id != id) return false;
  if (!mask.name.empty() && !sameName(mask.name, name)) return false;
  if (!mask.action.empty() && !sameName(mask.action, action)) return false;
  return true;
}

// --- InputActionMap ----------------------------------------------------------------

InputActionMap::InputActionMap(InputActionAsset& asset, std::string name, std::string id)
    : asset_(asset), name_(std::move(name)), id_(std::move(id)) {}

InputAction* InputActionMap::findAction(const std::string& nameOrId) const {
  for (const auto& a : actions_)
    if ((!a->id().empty() && a->id() == nameOrId) || sameName(a->name(), nameOrId)) return a.get();
  return nullptr;
}

void InputActionMap::enable() {
  for (const auto& a : actions_) a->enable();
}

void InputActionMap::disable() {
  for (const auto& a : actions_) a->disable();
}

bool InputActionMap::enabled() const {
  for (const auto& a : actions_)
    if (a->enabled()) return true;
  return false;
}

InputAction& InputActionMap::addAction(std::string name, std::string id, InputActionType type) {
  actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), std::move(id), type));
  return *actions_.back();
}

}  // namespace engine

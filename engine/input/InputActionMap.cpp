/*
 * Matches bindings against masks, and looks up, adds and switches the actions of one map. A mask
 * is itself an InputBinding in which only the filled fields count. Group lists stay as
 * ';'-separated text and are split during each match, without building strings.
 */
#include "engine/input/InputActionMap.hpp"

#include <cctype>
#include <string_view>

namespace engine {

namespace {
bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}
// True when `test` holds for one of the ';'-separated, non-empty groups.
// Views into the text: masks are matched against bindings every frame.
template <typename Test>
bool anyGroup(std::string_view groups, Test test) {
  // For "Keys;;Pad" the test sees "Keys" at 0, skips the empty piece at 5 and sees "Pad" at 6.
  // start then becomes 10, past the size of 9, and the loop ends.
  size_t start = 0;
  while (start <= groups.size()) {
    size_t semi = groups.find(';', start);
    if (semi == std::string_view::npos) semi = groups.size();
    if (semi > start && test(groups.substr(start, semi - start))) return true;
    start = semi + 1;
  }
  return false;
}
bool hasGroupNamed(const std::string& groups, std::string_view group) {
  return anyGroup(groups, [group](std::string_view g) { return sameName(g, group); });
}
}  // namespace

// --- InputBinding ------------------------------------------------------------------

InputBinding InputBinding::maskByGroup(std::string group) {
  InputBinding m;
  m.groups = std::move(group);
  return m;
}

// The same as maskByGroup, because the list is only split when matching.
InputBinding InputBinding::maskByGroups(std::string groups) { return maskByGroup(std::move(groups)); }

bool InputBinding::hasGroup(const std::string& group) const { return hasGroupNamed(groups, group); }

// All filled fields must agree, but one shared group is enough: mask "Keys;Pad" accepts a binding
// in "Pad;Touch". A binding without groups fails any mask that has them, and an empty mask accepts
// everything. Only the id is case-sensitive.
bool InputBinding::matches(const InputBinding& mask) const {
  if (!mask.groups.empty()) {
    if (!anyGroup(mask.groups, [this](std::string_view g) { return hasGroupNamed(groups, g); })) return false;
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

// Returns the first action that fits by exact id or by name; empty ids are passed over.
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

// Actions are held by pointer, so the reference survives later additions.
InputAction& InputActionMap::addAction(std::string name, std::string id, InputActionType type) {
  actions_.push_back(std::make_unique<InputAction>(*this, std::move(name), std::move(id), type));
  return *actions_.back();
}

}  // namespace engine

/*
 * Turns a JSON definition into action maps and control schemes, and answers lookups over the
 * result. fromJson checks the outer shape and gives null when it can't be used; past that point
 * Loader warns about bad entries and carries on. Each map loads its actions before its bindings,
 * because a binding is checked against the actions already added. The asset owns its maps and
 * passes enable and disable down to them. It remembers its device list as ids and turns them back
 * into pointers on request.
 */
#include "engine/input/InputActionAsset.hpp"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

namespace {
using json = nlohmann::json;

// The casts are needed because tolower is undefined for a negative char other than EOF. Comparing
// sizes first keeps b[i] in range.
bool sameName(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// A missing key and a value of another type both come back empty, so get never meets a wrong type
// and callers have one case to test.
std::string text(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}
// Only a JSON true counts; 1 or the string "true" reads as false.
bool flag(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_boolean() && it->get<bool>();
}

class Loader {
 public:
  explicit Loader(std::string source) : source_(std::move(source)) {}
  void warn(const std::string& where, const std::string& what) { Log::warning("InputActionAsset: " + source_ + ": " + where + ": " + what); }

  void loadMap(InputActionAsset& asset, const json& m, size_t index) {
    std::string where = "maps[" + std::to_string(index) + "]";
    if (!m.is_object()) {
      warn(where, "not an object");
      return;
    }
    std::string mapName = text(m, "name");
    // This only warns: the map is still added, and its id, if it has one, can still find it.
    if (mapName.empty()) warn(where, "map without a name");
    InputActionMap& map = asset.addMap(mapName, text(m, "id"));
    where = "map '" + mapName + "'";
    // m is const, and operator[] on a const json must not be given a missing key, so contains has
    // to come first.
    if (m.contains("actions") && m["actions"].is_array()) {
      for (const json& a : m["actions"]) {
        if (!a.is_object() || text(a, "name").empty()) {
          warn(where, "an action needs a name");
          continue;
        }
        std::string actionName = text(a, "name");
        // findAction compares ids too, so a name equal to an earlier action's id also counts as a
        // repeat.
        if (map.findAction(actionName)) {
          warn(where, "action '" + actionName + "' appears twice; the first one is used");
          continue;
        }
        std::string typeName = text(a, "type");
        // Value stands for both a missing type and an unknown one; only the unknown one is logged.
        InputActionType type = InputActionType::Value;
        if (sameName(typeName, "Button")) type = InputActionType::Button;
        else if (sameName(typeName, "PassThrough")) type = InputActionType::PassThrough;
        else if (!typeName.empty() && !sameName(typeName, "Value")) warn(where, "action '" + actionName + "': unknown type '" + typeName + "', read as Value");
        InputAction& action = map.addAction(actionName, text(a, "id"), type);
        action.expectedControlType = text(a, "expectedControlType");
        action.initialStateCheck = flag(a, "initialStateCheck");
      }
    }
    if (m.contains("bindings") && m["bindings"].is_array()) {
      // Set by a composite and cleared by the next plain binding. In the order composite, up,
      // plain, down, the up part is kept, the plain binding clears the flag and the down part is
      // dropped. Otherwise that part would sit behind a binding it doesn't belong to.
      bool inComposite = false;
      size_t n = 0;
      for (const json& b : m["bindings"]) {
        // n goes up before any entry is skipped, so the number in a message is the position in the
        // JSON list. The index in the map can be lower.
        std::string at = where + " bindings[" + std::to_string(n++) + "]";
        if (!b.is_object()) {
          warn(at, "not an object");
          continue;
        }
        InputBinding binding;
        binding.name = text(b, "name");
        binding.id = text(b, "id");
        binding.path = text(b, "path");
        binding.action = text(b, "action");
        binding.groups = text(b, "groups");
        binding.interactions = text(b, "interactions");
        binding.processors = text(b, "processors");
        binding.isComposite = flag(b, "isComposite");
        binding.isPartOfComposite = flag(b, "isPartOfComposite");
        if (binding.isPartOfComposite && !inComposite) {
          warn(at, "a composite part with no composite before it is ignored");
          continue;
        }
        if (binding.isComposite) {
          // An unknown kind is logged but still stored and still opens a composite, so the parts
          // after it are kept too.
          if (!sameName(binding.path, "2DVector") && !sameName(binding.path, "1DAxis")) {
            warn(at, "unknown composite '" + binding.path + "'");
          }
          std::string mode = text(b, "mode");
          // A missing or unknown mode leaves the default, DigitalNormalized.
          if (sameName(mode, "Digital")) binding.mode = CompositeMode::Digital;
          else if (sameName(mode, "Analog")) binding.mode = CompositeMode::Analog;
          else if (!mode.empty() && !sameName(mode, "DigitalNormalized")) warn(at, "unknown composite mode '" + mode + "'");
          inComposite = true;
        } else {
          if (!binding.isPartOfComposite) inComposite = false;
          // A composite's path names its kind, so only the other bindings are parsed. One that
          // fails to parse is stored with an invalid control, whose read returns false.
          binding.control = ControlPath::parse(binding.path);
          if (!binding.control.valid() && !binding.path.empty()) warn(at, "unknown control '" + binding.path + "'; it reads nothing");
        }
        // Parts aren't checked here, and a binding without an action is accepted silently. A wrong
        // action name only warns; the binding is added all the same.
        if (!binding.isPartOfComposite && !binding.action.empty() && !map.findAction(binding.action))
          warn(at, "no action '" + binding.action + "' in the map");
        map.addBinding(std::move(binding));
      }
    }
  }

 private:
  std::string source_;
};
}  // namespace

// maps_ is declared before the schemes, mask and device ids, so by default it would be destroyed
// after them. Clearing it here lets the maps go while the asset they refer to is still whole.
InputActionAsset::~InputActionAsset() {
  // Actions unregister themselves; nothing is notified while the set goes.
  maps_.clear();
}

std::unique_ptr<InputActionAsset> InputActionAsset::fromJson(const std::string& definition, const std::string& source) {
  // The false turns exceptions off: malformed text gives a discarded value, which the next test
  // catches.
  json j = json::parse(definition, nullptr, false);
  if (j.is_discarded() || !j.is_object()) {
    Log::error("InputActionAsset: " + source + ": not a JSON object; no actions loaded");
    return nullptr;
  }
  if (!j.contains("maps") || !j["maps"].is_array()) {
    Log::error("InputActionAsset: " + source + ": no \"maps\" list; no actions loaded");
    return nullptr;
  }
  auto asset = std::make_unique<InputActionAsset>();
  asset->name = text(j, "name");
  Loader loader(source);
  for (size_t i = 0; i < j["maps"].size(); ++i) loader.loadMap(*asset, j["maps"][i], i);
  if (j.contains("controlSchemes") && j["controlSchemes"].is_array()) {
    for (const json& s : j["controlSchemes"]) {
      if (!s.is_object() || text(s, "name").empty()) {
        loader.warn("controlSchemes", "a scheme needs a name");
        continue;
      }
      InputControlScheme scheme;
      scheme.name = text(s, "name");
      scheme.bindingGroup = text(s, "bindingGroup");
      // A scheme with just the name "Keys" gets the binding group "Keys".
      if (scheme.bindingGroup.empty()) scheme.bindingGroup = scheme.name;
      // Device entries that aren't objects are passed over without a warning, and a missing
      // isOptional makes the device required.
      if (s.contains("devices") && s["devices"].is_array())
        for (const json& d : s["devices"])
          if (d.is_object()) scheme.deviceRequirements.push_back({text(d, "devicePath"), flag(d, "isOptional")});
      asset->addControlScheme(std::move(scheme));
    }
  }
  return asset;
}

// Maps are held by pointer, so the returned reference stays good when maps_ grows. Each map gets a
// reference back to this asset.
InputActionMap& InputActionAsset::addMap(std::string mapName, std::string id) {
  maps_.push_back(std::make_unique<InputActionMap>(*this, std::move(mapName), std::move(id)));
  return *maps_.back();
}

// Ids must match exactly while names ignore case, and an empty id never matches. The first map
// that fits either way wins.
InputActionMap* InputActionAsset::findActionMap(const std::string& nameOrId, bool throwIfNotFound) const {
  for (const auto& m : maps_)
    if ((!m->id().empty() && m->id() == nameOrId) || sameName(m->name(), nameOrId)) return m.get();
  if (throwIfNotFound) Log::error("InputActionAsset: no action map '" + nameOrId + "' in '" + name + "'");
  return nullptr;
}

// "GamePlay/Move" splits at the first slash, index 8, into map "GamePlay" and action "Move". Text
// with a slash is never tried as a whole name or id. Without one, the first map holding a match
// wins, so a name used in two maps needs the map prefix to reach the second.
InputAction* InputActionAsset::findAction(const std::string& nameOrId, bool throwIfNotFound) const {
  size_t slash = nameOrId.find('/');
  if (slash != std::string::npos) {
    if (InputActionMap* m = findActionMap(nameOrId.substr(0, slash)))
      if (InputAction* a = m->findAction(nameOrId.substr(slash + 1))) return a;
  } else {
    for (const auto& m : maps_)
      if (InputAction* a = m->findAction(nameOrId)) return a;
  }
  if (throwIfNotFound) Log::error("InputActionAsset: no action '" + nameOrId + "' in '" + name + "'");
  return nullptr;
}

// The pointers are borrowed: the maps own the actions, so none may be used after the asset is
// gone.
std::vector<InputAction*> InputActionAsset::actions() const {
  std::vector<InputAction*> out;
  for (const auto& m : maps_)
    for (const auto& a : m->actions()) out.push_back(a.get());
  return out;
}

// Compares addresses only and never follows the pointer passed in.
bool InputActionAsset::contains(const InputAction* action) const {
  if (!action) return false;
  for (const auto& m : maps_)
    for (const auto& a : m->actions())
      if (a.get() == action) return true;
  return false;
}

// Returns copies, so changing them leaves the maps alone. Positions run on across maps: after a
// map with 3 bindings, the next map's first one is at index 3.
std::vector<InputBinding> InputActionAsset::bindings() const {
  std::vector<InputBinding> out;
  for (const auto& m : maps_) out.insert(out.end(), m->bindings().begin(), m->bindings().end());
  return out;
}

// bindingIndices gives positions in the map's list, but the result is the position within the
// action's own list. If an action has indices 3, 4, 5 and binding 4 matches, the result is 1. The
// search follows the order of actions, not of bindings.
int InputActionAsset::findBinding(const InputBinding& mask, InputAction*& action) const {
  for (const auto& m : maps_)
    for (const auto& a : m->actions()) {
      std::vector<int> indices = a->bindingIndices();
      for (size_t i = 0; i < indices.size(); ++i)
        if (m->bindings()[static_cast<size_t>(indices[i])].matches(mask)) {
          action = a.get();
          return static_cast<int>(i);
        }
    }
  action = nullptr;
  return -1;
}

int InputActionAsset::findControlSchemeIndex(const std::string& schemeName) const {
  for (size_t i = 0; i < schemes_.size(); ++i)
    if (sameName(schemes_[i].name, schemeName)) return static_cast<int>(i);
  return -1;
}

// nullopt means no restriction, while an empty vector means a list was set and none of its devices
// is present. Ids that no longer resolve are skipped but stay stored.
std::optional<std::vector<InputDevice*>> InputActionAsset::devices() const {
  if (!deviceIds_) return std::nullopt;
  std::vector<InputDevice*> out;
  InputSystem& sys = InputSystem::current();
  for (int id : *deviceIds_)
    if (InputDevice* d = sys.device(id)) out.push_back(d);
  return out;
}

// Null pointers are dropped. A list left empty still counts as a list, so usesDevice then refuses
// every device; only nullopt lifts the limit.
void InputActionAsset::setDevices(std::optional<std::vector<InputDevice*>> devices) {
  if (!devices) {
    deviceIds_.reset();
    return;
  }
  std::vector<int> ids;
  for (InputDevice* d : *devices)
    if (d) ids.push_back(d->deviceId());
  deviceIds_ = std::move(ids);
}

bool InputActionAsset::usesDevice(const InputDevice& device) const {
  if (!deviceIds_) return true;
  return std::find(deviceIds_->begin(), deviceIds_->end(), device.deviceId()) != deviceIds_->end();
}

void InputActionAsset::enable() {
  for (const auto& m : maps_) m->enable();
}

void InputActionAsset::disable() {
  for (const auto& m : maps_) m->disable();
}

// One enabled map is enough, so true doesn't mean that all of them are.
bool InputActionAsset::enabled() const {
  for (const auto& m : maps_)
    if (m->enabled()) return true;
  return false;
}

}  // namespace engine

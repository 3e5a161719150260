/*
 * Wraps an action asset parsed from the built-in JSON and keeps raw pointers to its GamePlay map
 * and seven actions. The whole-set methods forward to the asset and give empty results or do
 * nothing without one. GamePlayActions reads the pointers through the wrapper on each call, so it
 * sees them become null after Dispose. Receivers are kept in a list that guards against double
 * registration, while their handlers sit on the actions with the receiver as owner.
 */
#include "game/vantrel/input/VantrelInputAction.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/Object.hpp"

using engine::InputAction;

VantrelInputAction::VantrelInputAction() {
  asset_ = engine::InputActionAsset::fromJson(definitionJson(), "VantrelInputAction");
  if (!asset_) {
    engine::Log::error("VantrelInputAction: the built-in definition could not be read");
    return;
  }
  // The map and actions belong to the asset, so these pointers are valid only while asset_ lives.
  m_GamePlay = asset_->findActionMap("GamePlay", true);
  if (!m_GamePlay) return;
  // A missing action is logged and stays null while the remaining lookups go on, so users of these
  // pointers must test for null.
  auto find = [this](const char* name) {
    InputAction* a = m_GamePlay->findAction(name);
    if (!a) engine::Log::error(std::string("VantrelInputAction: the action GamePlay/") + name + " is missing");
    return a;
  };
  m_GamePlay_Move = find("Move");
  m_GamePlay_Jump = find("Jump");
  m_GamePlay_Attack = find("Attack");
  m_GamePlay_JoyStickL = find("JoyStickL");
  m_GamePlay_JoyStickR = find("JoyStickR");
  m_GamePlay_Bomb = find("Bomb");
  m_GamePlay_Pause = find("Pause");
}

VantrelInputAction::~VantrelInputAction() = default;

void VantrelInputAction::Dispose() {
  // The cached pointers lead into the asset, so they are cleared along with it. The receiver list
  // is emptied without detaching, since the actions holding the handlers go too.
  asset_.reset();
  m_GamePlay = nullptr;
  m_GamePlay_Move = m_GamePlay_Jump = m_GamePlay_Attack = m_GamePlay_JoyStickL = m_GamePlay_JoyStickR = nullptr;
  m_GamePlay_Bomb = m_GamePlay_Pause = nullptr;
  m_GamePlayActionsCallbackInterfaces.clear();
}

std::optional<engine::InputBinding> VantrelInputAction::bindingMask() const {
  return asset_ ? asset_->bindingMask() : std::nullopt;
}
void VantrelInputAction::setBindingMask(std::optional<engine::InputBinding> mask) {
  if (asset_) asset_->setBindingMask(std::move(mask));
}
std::optional<std::vector<engine::InputDevice*>> VantrelInputAction::devices() const {
  return asset_ ? asset_->devices() : std::nullopt;
}
void VantrelInputAction::setDevices(std::optional<std::vector<engine::InputDevice*>> devices) {
  if (asset_) asset_->setDevices(std::move(devices));
}
std::vector<engine::InputControlScheme> VantrelInputAction::controlSchemes() const {
  return asset_ ? asset_->controlSchemes() : std::vector<engine::InputControlScheme>{};
}
bool VantrelInputAction::Contains(const InputAction* action) const { return asset_ && asset_->contains(action); }
std::vector<InputAction*> VantrelInputAction::actions() const {
  return asset_ ? asset_->actions() : std::vector<InputAction*>{};
}
void VantrelInputAction::Enable() {
  if (asset_) asset_->enable();
}
void VantrelInputAction::Disable() {
  if (asset_) asset_->disable();
}
std::vector<engine::InputBinding> VantrelInputAction::bindings() const {
  return asset_ ? asset_->bindings() : std::vector<engine::InputBinding>{};
}
InputAction* VantrelInputAction::FindAction(const std::string& actionNameOrId, bool throwIfNotFound) const {
  return asset_ ? asset_->findAction(actionNameOrId, throwIfNotFound) : nullptr;
}
int VantrelInputAction::FindBinding(const engine::InputBinding& mask, InputAction*& action) const {
  // Cleared first so that the caller is not left with an old pointer when there is no asset; the
  // result is then -1.
  action = nullptr;
  return asset_ ? asset_->findBinding(mask, action) : -1;
}

// --- GamePlay ------------------------------------------------------------------

void VantrelInputAction::GamePlayActions::Enable() {
  if (engine::InputActionMap* map = Get()) map->enable();
}
void VantrelInputAction::GamePlayActions::Disable() {
  if (engine::InputActionMap* map = Get()) map->disable();
}
bool VantrelInputAction::GamePlayActions::enabled() const {
  engine::InputActionMap* map = Get();
  return map && map->enabled();
}

void VantrelInputAction::GamePlayActions::AddCallbacks(IGamePlayActions* instance) {
  auto& list = m_Wrapper->m_GamePlayActionsCallbackInterfaces;
  // A second registration would make each notification call the receiver twice, hence the search.
  if (!instance || std::find(list.begin(), list.end(), instance) != list.end()) return;
  list.push_back(instance);
  // A receiver that is a component is skipped once it is destroyed.
  engine::Ref<engine::Object> alive(dynamic_cast<engine::Object*>(instance));
  // Records whether the receiver was an engine object at all. For a plain receiver the cast gives
  // null and alive is empty from the start, so without this flag its handlers would never run.
  const bool checked = static_cast<bool>(alive);
  using Op = void (IGamePlayActions::*)(engine::CallbackContext&);
  auto attach = [&](InputAction* action, Op op) {
    if (!action) return;
    auto handler = [instance, op, alive, checked](engine::CallbackContext& c) {
      if (checked && !alive) return;
      (instance->*op)(c);
    };
    // The owner argument is the key by which UnregisterCallbacks finds these handlers again.
    action->started.add(handler, instance);
    action->performed.add(handler, instance);
    action->canceled.add(handler, instance);
  };
  attach(Move(), &IGamePlayActions::OnMove);
  attach(Jump(), &IGamePlayActions::OnJump);
  attach(Attack(), &IGamePlayActions::OnAttack);
  attach(JoyStickL(), &IGamePlayActions::OnJoyStickL);
  attach(JoyStickR(), &IGamePlayActions::OnJoyStickR);
  attach(Bomb(), &IGamePlayActions::OnBomb);
  attach(Pause(), &IGamePlayActions::OnPause);
}

// Leaves the receiver list alone; RemoveCallbacks and SetCallbacks take care of the list
// themselves.
void VantrelInputAction::GamePlayActions::UnregisterCallbacks(IGamePlayActions* instance) {
  for (InputAction* action : {Move(), Jump(), Attack(), JoyStickL(), JoyStickR(), Bomb(), Pause()}) {
    if (!action) continue;
    action->started.removeOwner(instance);
    action->performed.removeOwner(instance);
    action->canceled.removeOwner(instance);
  }
}

void VantrelInputAction::GamePlayActions::RemoveCallbacks(IGamePlayActions* instance) {
  auto& list = m_Wrapper->m_GamePlayActionsCallbackInterfaces;
  auto it = std::find(list.begin(), list.end(), instance);
  if (it == list.end()) return;
  list.erase(it);
  UnregisterCallbacks(instance);
}

void VantrelInputAction::GamePlayActions::SetCallbacks(IGamePlayActions* instance) {
  auto& list = m_Wrapper->m_GamePlayActionsCallbackInterfaces;
  // Detaching does not alter the list, so it can be walked here and cleared afterwards. A null
  // instance just removes everyone, as AddCallbacks ignores it.
  for (IGamePlayActions* registered : list) UnregisterCallbacks(registered);
  list.clear();
  AddCallbacks(instance);
}

// --- schemes -------------------------------------------------------------------

const engine::InputControlScheme& VantrelInputAction::scheme(int& index, const char* name) {
  static const engine::InputControlScheme none;
  if (!asset_) return none;
  if (index == -1) index = asset_->findControlSchemeIndex(name);
  if (index < 0 || index >= static_cast<int>(asset_->controlSchemes().size())) {
    engine::Log::error(std::string("VantrelInputAction: no control scheme ") + name);
    return none;
  }
  return asset_->controlSchemes()[static_cast<size_t>(index)];
}

const engine::InputControlScheme& VantrelInputAction::vntKeybordScheme() {
  return scheme(m_vntKeybordSchemeIndex, "vntKeybord");
}
const engine::InputControlScheme& VantrelInputAction::vntGamePadXboxScheme() {
  return scheme(m_vntGamePadXboxSchemeIndex, "vntGamePadXbox");
}

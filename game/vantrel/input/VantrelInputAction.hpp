// The kit's device-independent input: the action map "GamePlay" for
// keyboards and game pads, built from the definition "VantrelInputAction".
// The definition is edited in content/input/VantrelInputAction.json and is
// built into the game, so the actions exist even without the content folder.
//
//   "Move"       pass-through 2D vector: W A S D, the arrows, the left stick, the d-pad
//   "Jump"       button: J, space, W, the up arrow, the pad's south button (A)
//   "Attack"     button: K, the pad's west button (X)
//   "JoyStickL"  value: the left stick     "JoyStickR"  value: the right stick
//   "Bomb"       button: L, the pad's north and east buttons (Y, B)
//   "Pause"      button: Escape, the pad's Start
// The keys are the robot's own (PlayerRobot), so one map describes both.
// Control schemes "vntKeybord" and "vntGamePadXbox".
//
// Each wrapper owns its own action set; the whole-set operations hand
// straight to it. Nothing here throws: a missing action is an error line.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/InputActionAsset.hpp"
#include "game/vantrel/input/IGamePlayActions.hpp"

class VantrelInputAction {
 public:
  VantrelInputAction();
  ~VantrelInputAction();
  VantrelInputAction(const VantrelInputAction&) = delete;
  VantrelInputAction& operator=(const VantrelInputAction&) = delete;

  // The definition as built into the game.
  static const std::string& definitionJson();

  engine::InputActionAsset* asset() const { return asset_.get(); }

  // --- the whole set ---------------------------------------------------------
  // Destroys the action set; every action reads as gone afterwards.
  void Dispose();
  std::optional<engine::InputBinding> bindingMask() const;
  void setBindingMask(std::optional<engine::InputBinding> mask);
  std::optional<std::vector<engine::InputDevice*>> devices() const;
  void setDevices(std::optional<std::vector<engine::InputDevice*>> devices);
  std::vector<engine::InputControlScheme> controlSchemes() const;
  bool Contains(const engine::InputAction* action) const;
  std::vector<engine::InputAction*> actions() const;  // the enumeration of every action
  void Enable();
  void Disable();
  std::vector<engine::InputBinding> bindings() const;
  engine::InputAction* FindAction(const std::string& actionNameOrId, bool throwIfNotFound = false) const;
  int FindBinding(const engine::InputBinding& bindingMask, engine::InputAction*& action) const;

  // --- the "GamePlay" map ------------------------------------------------------
  class GamePlayActions {
   public:
    explicit GamePlayActions(VantrelInputAction& wrapper) : m_Wrapper(&wrapper) {}
    engine::InputAction* Move() const { return m_Wrapper->m_GamePlay_Move; }
    engine::InputAction* Jump() const { return m_Wrapper->m_GamePlay_Jump; }
    engine::InputAction* Attack() const { return m_Wrapper->m_GamePlay_Attack; }
    engine::InputAction* JoyStickL() const { return m_Wrapper->m_GamePlay_JoyStickL; }
    engine::InputAction* JoyStickR() const { return m_Wrapper->m_GamePlay_JoyStickR; }
    engine::InputAction* Bomb() const { return m_Wrapper->m_GamePlay_Bomb; }
    engine::InputAction* Pause() const { return m_Wrapper->m_GamePlay_Pause; }
    engine::InputActionMap* Get() const { return m_Wrapper->m_GamePlay; }
    void Enable();
    void Disable();
    bool enabled() const;
    // Registers the receiver and attaches its seven operations to each
    // action's started, performed and cancelled notifications. A missing or
    // already registered receiver is ignored.
    void AddCallbacks(IGamePlayActions* instance);
    // Drops the receiver from the list and detaches it; nothing when it is not listed.
    void RemoveCallbacks(IGamePlayActions* instance);
    // Detaches all twenty-one handlers of the receiver, listed or not.
    void UnregisterCallbacks(IGamePlayActions* instance);
    // Detaches every registered receiver, empties the list, then adds this one.
    void SetCallbacks(IGamePlayActions* instance);

   private:
    VantrelInputAction* m_Wrapper;
  };
  GamePlayActions GamePlay() { return GamePlayActions(*this); }
  const std::vector<IGamePlayActions*>& gamePlayCallbacks() const { return m_GamePlayActionsCallbackInterfaces; }

  // --- control schemes ---------------------------------------------------------
  // The scheme of that name; its index is looked up on first use and kept.
  const engine::InputControlScheme& vntKeybordScheme();
  const engine::InputControlScheme& vntGamePadXboxScheme();

 private:
  const engine::InputControlScheme& scheme(int& index, const char* name);

  std::unique_ptr<engine::InputActionAsset> asset_;
  engine::InputActionMap* m_GamePlay = nullptr;
  engine::InputAction* m_GamePlay_Move = nullptr;
  engine::InputAction* m_GamePlay_Jump = nullptr;
  engine::InputAction* m_GamePlay_Attack = nullptr;
  engine::InputAction* m_GamePlay_JoyStickL = nullptr;
  engine::InputAction* m_GamePlay_JoyStickR = nullptr;
  engine::InputAction* m_GamePlay_Bomb = nullptr;
  engine::InputAction* m_GamePlay_Pause = nullptr;
  std::vector<IGamePlayActions*> m_GamePlayActionsCallbackInterfaces;
  int m_vntKeybordSchemeIndex = -1;
  int m_vntGamePadXboxSchemeIndex = -1;
};

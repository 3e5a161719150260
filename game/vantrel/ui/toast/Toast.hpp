// Toasts: short message strips shown on top of everything, which stay for a
// while, drift up a little and disappear. Any code shows one with one call:
//
//   Toast::Log("Saved!", 2);
//   Toast::Log("gold", "+10", 2);   // with the icon "uiItemIcon/gold"
//
// The host is one of the first scene's singletons and survives every scene
// change. Toasts are shown at once, never queued; toasts made in quick
// succession stack downwards 80 canvas units apart, and once 1.5 s pass
// without a new one the next starts at the top again. With no host live a
// toast is not shown (a log line says so). A finished toast goes back to
// the scene's object pool, and the next toast of its kind is that one again.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/core/Template.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "game/vantrel/ui/toast/ToastInfo.hpp"

class Toast : public engine::Behaviour {
  GRENDIVAR_COMPONENT(Toast)

 public:
  static engine::Ref<Toast> instance;

  const engine::Template* ToastText = nullptr;  // a text-only toast
  const engine::Template* ToastIcon = nullptr;  // a toast with an icon and a text
  float yPos = 0;               // local y of the next toast: 0, -80, -160, ...
  float timeForYPosOffset = 0;  // seconds during which the next toast stacks under the last

  static void Log(const std::string& MessageStr, float timeDelay);
  static void Log(const std::string& IconID, const std::string& MessageStr, float timeDelay);
  static void newToast(const std::string& IconID, const std::string& MessageStr, float timeDelay);
  void createToast(const ToastInfo& info);

  void Start() override;
  void Update() override;
  void OnDestroy() override;
  static void declare(engine::TypeBuilder<Toast>& t);
  static void reset() { instance.reset(); }

 private:
  // A finished toast of this template from the pool, else a new copy.
  static engine::GameObject* takeToast(const engine::Template& prefab);
};

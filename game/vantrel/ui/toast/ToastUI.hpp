// One toast on screen: its text and optional icon. It stays `timeDelay`
// seconds (scaled time), rises 20 canvas units over 0.5 s and then goes back
// to the object pool (or is destroyed when no pool is live), where the next
// toast of its kind takes it up again.
#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/vantrel/ui/toast/ToastInfo.hpp"

class ToastUI : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ToastUI)

 public:
  engine::Ref<engine::Text> text;
  engine::Ref<engine::Image> Icon;
  float newY = 0;  // the local y at which the toast ends

  void setup(const ToastInfo& info, engine::Vector3 pos);
  void end1();
  void end2();

  static void declare(engine::TypeBuilder<ToastUI>& t);

 private:
  // The template's own picture, shown when a toast's icon has none: a toast
  // used again must not keep the last one's.
  const engine::Sprite* templateIcon_ = nullptr;
  bool setUpOnce_ = false;
};

// The curtain that hides every scene change: an upper half that slides down
// and a lower half that slides up until they meet in the middle, and a
// loading text that drops into place once they have met. The flow
// controller (GameManager) closes it, writes the loading progress into
// `loadinfo` and opens it again. It lives under the flow controller's object,
// so it survives scene loads with it.
#pragma once

#include <string>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

class ChangeScreen : public engine::Behaviour {
  GRENDIVAR_COMPONENT(ChangeScreen)

 public:
  // Where the halves start closing from (anchored positions, canvas units):
  // they start at different x on purpose.
  static constexpr float downStartX = 5, downStartY = -400;
  static constexpr float upStartX = 19, upStartY = 400;
  static constexpr float closeSeconds = 0.4f;
  static constexpr float downOpenY = -680, upOpenY = 680;
  static constexpr float openSeconds = 0.5f;
  static constexpr float textDrop = 15;  // world units above its resting place
  static constexpr float textDropSeconds = 0.6f;

  engine::Ref<engine::GameObject> imgUP;
  engine::Ref<engine::GameObject> imgDown;
  engine::Ref<engine::GameObject> TextLoading;  // carries a text component
  std::string loadinfo;                         // shown every frame while the curtain is active

  // Closes the curtain: both halves slide to y 0 in 0.4 s; when the upper
  // half arrives the text drops in (0.6 s, elastic) and, without waiting for
  // it, OnScreenChangeCloseComplete is raised, once per show.
  void show();
  // Opens it: the text disappears at once, the halves slide out in 0.5 s;
  // then OnScreenChangeOpenComplete is raised, the halves are hidden and the
  // curtain's own object is deactivated, unless a handler of that event has
  // closed the curtain again for the next change.
  void hide();

  void Update() override;

  static void declare(engine::TypeBuilder<ChangeScreen>& t);

 private:
  int shows_ = 0;  // show() calls so far
};

// A locked level's answer to a tap (or Enter): the icon shakes and a toast
// says what opens it, in the player's language: the workshop for level 1,
// the level before it for the others. Sits on the icon's button, beside the
// Button that, disabled while locked, does nothing with the tap itself.
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/UIEvents.hpp"

class uiLockedLevelHint : public engine::Behaviour, public engine::IPointerClickHandler {
  GRENDIVAR_COMPONENT(uiLockedLevelHint)

 public:
  float toastSeconds = 2;

  // What opens `level` ("Stage" table: lockedFirst, or lockedNext with the level before it).
  static std::string whatOpens(int level);

  void OnPointerClick(engine::PointerEventData& e) override;
  static void declare(engine::TypeBuilder<uiLockedLevelHint>& t);
};

#include "game/vantrel/ui/inGame/TestUI.hpp"

#include "engine/core/FieldCodec.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

GRENDIVAR_DEFINE_COMPONENT(TestUI, engine::Behaviour)

void TestUI::Update() {
  // Without the switches (a scene started on its own) the controls stay.
  if (GameDebug* debug = GameDebug::instance.get(); debug && !debug->isDebug) gameObject().setActive(false);
}

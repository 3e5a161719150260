/*
 * Start raises the shared pause flag, writes the title and schedules End, which lowers the flag
 * and destroys the whole object.
 */
#include "game/robotgame/src/robotGameUI/uiLevelInfo.hpp"

#include <string>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/robotGameUI/LevelTitle.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(uiLevelInfo, engine::Behaviour)

void uiLevelInfo::declare(engine::TypeBuilder<uiLevelInfo>& t) {
  GRENDIVAR_FIELDS(t, textLevel);
  t.method("End", &uiLevelInfo::End);
}

void uiLevelInfo::Start() {
  GameData::pause = true;
  if (engine::Text* text = textLevel.get()) text->setText(levelTitle());
  // The string must match the name under which declare registers End, since the game stays paused
  // until End runs.
  Invoke("End", 2.5f);
}

void uiLevelInfo::End() {
  GameData::pause = false;
  engine::Destroy(&gameObject());
}

// The music of a scene: when the scene starts, the music cross-fades to
// `music` (the title theme on the title and the level pages, the board's
// theme on the board). A scene whose piece depends on what it shows (the
// platform levels) picks it in code instead (LevelMusic).
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class SceneMusic : public engine::Behaviour {
  GRENDIVAR_COMPONENT(SceneMusic)

 public:
  std::string music;  // resource path, "audio/music/title"
  float fadeSeconds = 1.0f;

  void Start() override;

  static void declare(engine::TypeBuilder<SceneMusic>& t);
};

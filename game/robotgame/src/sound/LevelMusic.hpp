// The platform level's music: the loop of the level's theme. The theme name
// (PlatformLevelInfo::theme, the map's "theme" property) names the piece
// "audio/music/<theme>"; a theme without a piece of its own takes the piece
// of the part of its name before a '-' or '_' ("snow-night" -> "snow"), and
// otherwise the meadow's. A new theme so needs only a new music source.
#pragma once

#include <string>

#include "engine/schedule/Behaviour.hpp"

class LevelMusic : public engine::Behaviour {
  GRENDIVAR_COMPONENT(LevelMusic)

 public:
  std::string folder = "audio/music/";
  std::string fallback = "meadow";
  float fadeSeconds = 1.5f;

  // The piece for `theme`: the first of theme, its stem and the fallback
  // that the game has (Audio::hasSound).
  std::string musicFor(const std::string& theme) const;

  void OnEnable() override;
  void Update() override;

  static void declare(engine::TypeBuilder<LevelMusic>& t);

 private:
  bool chosen_ = false;
};

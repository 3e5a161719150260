#include "game/robotgame/src/sound/LevelMusic.hpp"

#include "engine/audio/Audio.hpp"
#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"

GRENDIVAR_DEFINE_COMPONENT(LevelMusic, engine::Behaviour)

void LevelMusic::declare(engine::TypeBuilder<LevelMusic>& t) { GRENDIVAR_FIELDS(t, folder, fallback, fadeSeconds); }

std::string LevelMusic::musicFor(const std::string& theme) const {
  // A piece still on its way in the browser's music package counts: the
  // level plays its own piece once it comes, not the fallback.
  auto have = [this](const std::string& name) { return !name.empty() && engine::Audio::current().hasSound(folder + name); };
  if (have(theme)) return folder + theme;
  const size_t cut = theme.find_first_of("-_");
  if (cut != std::string::npos && have(theme.substr(0, cut))) return folder + theme.substr(0, cut);
  if (!theme.empty()) engine::Log::info("LevelMusic: no music for the theme '" + theme + "'; " + fallback + " plays");
  return folder + fallback;
}

void LevelMusic::OnEnable() { chosen_ = false; }

void LevelMusic::Update() {
  if (chosen_) return;
  // The level template is made a little after the scene starts.
  const PlatformLevelInfo* level = PlatformLevelInfo::current.get();
  if (!level) return;
  chosen_ = true;
  engine::Audio::current().playMusic(musicFor(level->theme), fadeSeconds);
}

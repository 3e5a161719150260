#include "game/vantrel/core/data/GameData.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/platform/Application.hpp"
#include "game/vantrel/core/data/GameDataBase.hpp"
#include "game/vantrel/debug/GameDebug.hpp"

namespace {
// The Web build drops the ad, consent and birthday steps; the platform is a
// property of the build, fixed when it is compiled.
#ifdef __EMSCRIPTEN__
constexpr Platform BuildPlatform = Platform::Web;
#else
constexpr Platform BuildPlatform = Platform::SmartPhone;
#endif
}  // namespace

// The start-up values are written once, in reset(), which the registrar
// below runs before main and again for every fresh game.
std::string GameData::version;
int GameData::versionMirror;
std::string GameData::gameName;
bool GameData::pause;
bool GameData::isShowFullAD;
Platform GameData::platform;
std::unique_ptr<GameDataRobotGame> GameData::data;
bool GameData::unsavedProgress;
int GameData::levelMax;
int GameData::hp;
int GameData::hpMax;
int GameData::starLevel;
float GameData::scoreLevel;
int GameData::levelCurrent;
int GameData::specialCurrentID;
int GameData::bombCount;

namespace {
const engine::StaticReset resetGameData(&GameData::reset);
}  // namespace

bool GameData::isWeb() {
  return platform == Platform::Web || engine::Application::platform() == engine::RuntimePlatform::Web;
}

void GameData::LoadData() {
  // Whether the last save failed is only known once it is over.
  waitForSave();
  if (data && unsavedProgress) {
    data->UpdateNewProperty(GameData::levelMax);
    engine::Log::warning("GameData.LoadData() the last save failed; the progress in memory is kept");
    return;
  }
  std::unique_ptr<GameDataRobotGame> loaded = GameDataBase::LoadData(gameName);
  if (loaded) {
    data = std::move(loaded);
    data->UpdateNewProperty(GameData::levelMax);
    engine::Log::info("GameData.LoadData() 进度加载完成");
  } else {
    engine::Log::info("GameData.LoadData() 没有游戏进度!");
    createData();
  }
}

void GameData::createData() {
  data = std::make_unique<GameDataRobotGame>();
  data->UpdateNewProperty(GameData::levelMax);
  SaveData();
}

void GameData::SaveData() {
  if (GameDebug::instance && GameDebug::instance->isDebug) {
    engine::Log::info("GameData.SaveData Debug模式不存档");
    return;
  }
  if (!data) {
    engine::Log::error("GameData.SaveData(): no progress loaded yet, nothing to save");
    return;
  }
  GameDataBase::SaveData(gameName, *data, [](bool saved) { unsavedProgress = !saved; });
}

void GameData::waitForSave() { GameDataBase::waitForSave(); }

void GameData::restOnLevelStart() {
  starLevel = 0;
  scoreLevel = 0;
}

void GameData::LevelCompleteSetBestScoreUnlockLevel_SaveData() {}

void GameData::reset() {
  version = "v230926-02";
  versionMirror = 1;
  gameName = "Grendivar-v2";
  pause = false;
  isShowFullAD = false;
  platform = BuildPlatform;
  data.reset();
  unsavedProgress = false;
  levelMax = 12;
  hp = hpMax = starLevel = 0;
  scoreLevel = 0;
  levelCurrent = specialCurrentID = bombCount = 0;
}

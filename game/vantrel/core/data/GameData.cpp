#include "game/vantrel/core/data/GameData.hpp"

#include "engine/core/Log.hpp"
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

std::string GameData::version = "v230926-02";
int GameData::versionMirror = 1;
std::string GameData::gameName = "Grendivar-v2";
bool GameData::pause = false;
bool GameData::isShowFullAD = false;
Platform GameData::platform = BuildPlatform;
std::unique_ptr<GameDataRobotGame> GameData::data;
bool GameData::unsavedProgress = false;
int GameData::levelMax = 12;
int GameData::hp = 0;
int GameData::hpMax = 0;
int GameData::starLevel = 0;
float GameData::scoreLevel = 0;
int GameData::levelCurrent = 0;
int GameData::specialCurrentID = 0;
int GameData::bombCount = 0;

void GameData::LoadData() {
  if (data && unsavedProgress) {
    data->UpdateNewProperty();
    engine::Log::warning("GameData.LoadData() the last save failed; the progress in memory is kept");
    return;
  }
  std::unique_ptr<GameDataRobotGame> loaded = GameDataBase::LoadData(gameName);
  if (loaded) {
    data = std::move(loaded);
    data->UpdateNewProperty();
    engine::Log::info("GameData.LoadData() 进度加载完成");
  } else {
    engine::Log::info("GameData.LoadData() 没有游戏进度!");
    createData();
  }
}

void GameData::createData() {
  data = std::make_unique<GameDataRobotGame>();
  data->UpdateNewProperty();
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
  unsavedProgress = !GameDataBase::SaveData(gameName, *data);
}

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

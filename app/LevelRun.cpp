#include "app/LevelRun.hpp"

#include <cstdio>
#include <filesystem>
#include <random>

#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelComplete.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelFailed.hpp"
#include "game/vantrel/core/data/GameData.hpp"

namespace app {

namespace {
// The first component of that type in the active scene, inactive objects
// included, or none.
template <typename T>
T* findInScene(engine::World& world) {
  for (const auto& root : world.scenes().activeScene().rootObjects())
    if (T* c = root->getComponentInChildren<T>(true)) return c;
  return nullptr;
}
}  // namespace

LevelRun::LevelRun(int level, bool fresh) : level_(level), fresh_(fresh) {}

// A run that was begun but never finished still lets go of its world here;
// the loops always finish a run before they tear its world down.
LevelRun::~LevelRun() { detach(); }

void LevelRun::detach() {
  if (player_) player_->detach();
  if (recorder_) recorder_->stop();
  if (world_) world_->removeHook(hook_);
  world_ = nullptr;
  hook_ = 0;
}

void LevelRun::playBack(Replay replay) { player_ = std::make_unique<ReplayPlayer>(std::move(replay)); }

void LevelRun::recordTo(const std::string& path, const ReplayHeader& header) {
  recordPath_ = path;
  recordHeader_ = header;
}

void LevelRun::begin(engine::World& world) {
  world_ = &world;
  hook_ = world.addHook(engine::Phase::EndOfFrame, [this] { endOfFrame(); });
  if (player_) player_->attach(world);
  if (!recordPath_.empty()) {
    // The window is open now: the recording keeps the size it really has.
    recordHeader_.width = engine::Screen::width();
    recordHeader_.height = engine::Screen::height();
    recorder_ = std::make_unique<ReplayRecorder>();
    if (sayFrames_) recorder_->setFrameBeacon(stdout);
    std::string error;
    if (recorder_->start(world, recordPath_, recordHeader_, error)) {
      engine::Log::info(level_ >= 0 ? "grendivar: recording level " + std::to_string(level_) + " into " + recordPath_
                                    : "grendivar: recording the game into " + recordPath_);
    } else {
      engine::Log::error("grendivar: " + error);
      recorder_.reset();
    }
  }
}

ScratchFolder::~ScratchFolder() {
  if (path_.empty()) return;
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool ScratchFolder::make(std::string& error) {
  std::error_code ec;
  std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::random_device rd;
  for (int attempt = 0; attempt < 16; ++attempt) {
    std::filesystem::path p = base / ("grendivar-level-" + std::to_string(rd() % 100000000u));
    if (std::filesystem::create_directory(p, ec) && !ec) {
      path_ = p.string();
      return true;
    }
  }
  error = "cannot make a scratch folder under " + base.string();
  return false;
}

bool LevelRun::levelExists(int level) {
  if (level == 0) return engine::SceneManager::exists("AssembleRobotScene");
  if (level < 0 || level > GameData::levelMax) return false;
  const std::string path = "marvokLevels/Level" + std::to_string(level + 1);
  // Looked up without loading: a level map is read whole when it is loaded.
  if (!engine::Resources::findFile(path + ".json").empty()) return true;
  for (const auto& [extension, converter] : engine::Resources::templateFormats())
    if (!engine::Resources::findFile(path + extension).empty()) return true;
  return false;
}

int LevelRun::lastLevel() {
  int n = -1;
  while (n < GameData::levelMax && levelExists(n + 1)) ++n;
  return n;
}

std::unique_ptr<LevelRun> LevelRun::fromOptions(Options& o, ScratchFolder& scratch, std::string& error) {
  const bool taped = !o.record.empty() || !o.replay.empty();
  if (o.level < 0 && !taped) return nullptr;
  // A folder named on the command line is the caller's: its progress is
  // played on and the save stays there. Otherwise a scratch folder keeps the
  // player's own save out of it.
  const bool ownFolder = taped && o.dataDir.empty();
  auto run = std::make_unique<LevelRun>(o.level, ownFolder && o.level >= 0);
  run->lingerFrames = o.linger;
  if (o.level < 0) run->graceFrames = 120;  // the game's last scene, settled
  if (!o.replay.empty()) {
    Replay replay;
    if (!Replay::load(o.replay, replay, error)) return nullptr;
    if (replay.header.level != o.level) {
      error = o.replay + " records level " + std::to_string(replay.header.level) + ", not level " +
              std::to_string(o.level);
      return nullptr;
    }
    // The recording's own conditions: the same seed, screen and touch mode
    // make the same game.
    o.seed = replay.header.seed;
    o.width = replay.header.width;
    o.height = replay.header.height;
    o.mouseAsTouch = replay.header.mouseAsTouch;
    run->playBack(std::move(replay));
  }
  if (!o.record.empty()) {
    ReplayHeader header;
    header.level = o.level;
    header.seed = o.seed;
    header.width = o.width;
    header.height = o.height;
    header.mouseAsTouch = o.mouseAsTouch;
    run->recordTo(o.record, header);
    run->sayFrames(o.frameBeacon);
  }
  if (ownFolder) {
    if (!scratch.make(error)) return nullptr;
    o.dataDir = scratch.path();
  }
  return run;
}

void LevelRun::endOfFrame() {
  if (!entered_ && level_ >= 0) {
    enterLevel();
    return;
  }
  if (level_ >= 0) watch();
  if (player_ && player_->finished() && outcome_ == Outcome::None && ++framesAfterInput_ > graceFrames) {
    outcome_ = level_ >= 0 ? Outcome::Unfinished : Outcome::Finished;
    endScene_ = world_->scenes().activeScene().name();
  }
  if (reported_) ++framesAfterResult_;
  if (outcome_ != Outcome::None && !reported_) {
    reported_ = true;
    // The recording ends with the level; nothing after it matters to a replay.
    if (recorder_) recorder_->stop();
    std::printf("%s\n", resultLine().c_str());
    std::fflush(stdout);
  }
}

void LevelRun::enterLevel() {
  // The title scene has loaded (or made) the progress record: the game is up.
  if (world_->scenes().activeScene().name() != "Main" || !GameData::data) return;
  entered_ = true;
  if (fresh_) {
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
    GameData::data->levelUnlock = level_;
  }
  GameData::levelCurrent = level_;
  const char* scene = level_ == 0 ? "AssembleRobotScene" : "PlatformGameLevel";
  engine::Log::info(std::string("grendivar: straight to level ") + std::to_string(level_) + " (" + scene + ")");
  world_->scenes().loadScene(scene);
}

void LevelRun::watch() {
  if (outcome_ != Outcome::None) return;
  // A scene without the screens (the board has no failure screen) is looked
  // through again only when its objects change, not in every frame.
  const uint64_t structure = world_->structureVersion();
  if ((!complete_ || !failed_) && (!searched_ || structure != searchedStructure_)) {
    if (!complete_) complete_ = findInScene<uiLevelComplete>(*world_);
    if (!failed_) failed_ = findInScene<uiLevelFailed>(*world_);
    searched_ = true;
    searchedStructure_ = structure;
  }
  if (uiLevelComplete* c = complete_.get(); c && c->gameObject().activeInHierarchy()) {
    outcome_ = Outcome::Complete;
    if (const GameDataRobotGame* r = GameData::data.get()) {
      const auto i = static_cast<size_t>(level_);
      if (i < r->listStartLevel.size()) stars_ = r->listStartLevel[i];
      if (i < r->listScoreLevel.size()) score_ = r->listScoreLevel[i];
    }
  } else if (uiLevelFailed* f = failed_.get(); f && f->gameObject().activeInHierarchy()) {
    outcome_ = Outcome::Failed;
  }
}

bool LevelRun::over() const { return player_ && outcome_ != Outcome::None && framesAfterResult_ >= lingerFrames; }

int LevelRun::finish() {
  if (player_ && !reported_) {
    // The frame budget ran out before the level ended.
    outcome_ = Outcome::Unfinished;
    reported_ = true;
    std::printf("%s\n", resultLine().c_str());
  }
  // The loop tears the world down next: nothing of this run may stay in it.
  detach();
  return outcome_ == Outcome::Complete || outcome_ == Outcome::Finished || !player_ ? kExitOk : kExitNotCompleted;
}

std::string LevelRun::resultLine() const {
  if (level_ < 0) return outcome_ == Outcome::Finished ? "replay finished in " + endScene_ : "replay unfinished";
  const std::string n = "level " + std::to_string(level_);
  switch (outcome_) {
    case Outcome::Complete: return n + " complete stars " + std::to_string(stars_) + " score " + std::to_string(score_);
    case Outcome::Failed: return n + " failed";
    default: return n + " unfinished";
  }
}

}  // namespace app

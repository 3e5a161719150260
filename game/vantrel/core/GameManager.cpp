/*
 * Drives scene and level changes. LoadScene pauses the game and closes the curtain; the curtain's
 * closed event then starts the loading coroutine, which replaces the scene, may show an ad and
 * opens the curtain again. LoadLevel fades in an overlay instead and adds the level to the running
 * scene, and LoadSceneAndLevel chains the two behind one curtain. The isChanging flags turn away
 * requests made during a change and also tell the coroutine which path it is on, so the order in
 * which they are set and cleared matters.
 */
#include "game/vantrel/core/GameManager.hpp"

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "engine/schedule/Tween.hpp"
#include "engine/ui/Graphic.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/core/ChangeScreen.hpp"
#include "game/vantrel/core/Language.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"

GRENDIVAR_DEFINE_COMPONENT(GameManager, engine::Behaviour)

engine::Ref<GameManager> GameManager::instance;
std::string GameManager::LevelName;
std::string GameManager::nameLevelTarget;
int GameManager::jsFullAD;

namespace {
const engine::StaticReset resetGameManager(&GameManager::reset);
}  // namespace

namespace {
constexpr float LevelFadeSeconds = 0.2f;
constexpr float PreparingSeconds = 0.2f;

// The live controller for a static button action; null (with an error line)
// when the first scene's controller is missing.
GameManager* live(const char* action) {
  if (GameManager* gm = GameManager::instance.get()) return gm;
  engine::Log::error(std::string("GameManager.") + action + ": no GameManager is running");
  return nullptr;
}
}  // namespace

void GameManager::declare(engine::TypeBuilder<GameManager>& t) {
  GRENDIVAR_FIELDS(t, changeScreen, changeLevel, changeLevelImg);
  t.method("ChangeLevelEnd", &GameManager::ChangeLevelEnd)
   .staticMethod("ButtonMain", &GameManager::ButtonMain)
   .staticMethod("ButtonMainPauseScreen", &GameManager::ButtonMainPauseScreen)
   .staticMethod("ButtonMainGameComplete", &GameManager::ButtonMainGameComplete)
   .staticMethod("ButtonMainGameFailed", &GameManager::ButtonMainGameFailed)
   .staticMethod("ButtonPlay", &GameManager::ButtonPlay)
   .staticMethod("ButtonLevelSelectInSelectLevelScene", &GameManager::ButtonLevelSelectInSelectLevelScene)
   .staticMethod("ButtonNextLevel", &GameManager::ButtonNextLevel)
   .staticMethod("ButtonPlayAgain", &GameManager::ButtonPlayAgain)
   .staticMethod("ButtonLevelSelectAtGamePlay", &GameManager::ButtonLevelSelectAtGamePlay)
   .staticMethod("ButtonInitAdmob", &GameManager::ButtonInitAdmob)
   .staticMethod("ButtonRevive", &GameManager::ButtonRevive)
   .staticMethod("ButtonAlbum", &GameManager::ButtonAlbum)
   .staticMethod("ButtonMoreGame", &GameManager::ButtonMoreGame)
   .staticMethod("ButtonWatchAD_GotProp", &GameManager::ButtonWatchAD_GotProp);
}

// Decides whether this change shows an ad and updates the counter and the request to match. With
// an ad loaded and requested at every change, ads come at changes 1, 2, 4, 8 and 12. The counter
// also moves on changes without a request, so a multiple of four that falls on one of those passes
// unused.
bool GameManager::DecideInterstitial() {
  // L4: the counter moves on every finished change that finds an ad loaded,
  // once the first two ads have been shown.
  if (AdLayer::isFullBannerLoaded() && jsFullAD >= 2) ++jsFullAD;
  if (!GameData::isShowFullAD || !AdLayer::isFullBannerLoaded() || (jsFullAD > 1 && jsFullAD % 4 != 0)) return false;
  // L5 (its waiting part is the loading routine's)
  if (jsFullAD <= 1) ++jsFullAD;
  // The request is used up only when an ad is due; otherwise it stays set for a later change.
  GameData::isShowFullAD = false;
  return true;
}

void GameManager::reset() {
  instance.reset();
  LevelName.clear();
  nameLevelTarget.clear();
  jsFullAD = 0;
}

void GameManager::Start() {
  if (!instance) {
    instance = this;
    // The controller has to outlive the single-scene loads it starts, since its own coroutine
    // carries on after them.
    engine::DontDestroyOnLoad(&gameObject());
  } else if (instance != this) {
    engine::Destroy(&gameObject());
  }
  // A duplicate subscribes too and removes its handler when it is destroyed,
  // so the bus never holds a handler of a dead controller.
  GameEvent::OnScreenChangeCloseComplete.add(this, &GameManager::OnScreenChangeCloseComplete);
  subscribed_ = true;
}

void GameManager::OnDestroy() {
  // The flag covers a controller destroyed before its Start has subscribed.
  if (subscribed_) GameEvent::OnScreenChangeCloseComplete.remove(this, &GameManager::OnScreenChangeCloseComplete);
  subscribed_ = false;
  // A duplicate being destroyed must leave the live controller's reference alone.
  if (instance == this) instance.reset();
}

ChangeScreen* GameManager::curtain() const {
  ChangeScreen* c = changeScreen ? changeScreen->getComponent<ChangeScreen>() : nullptr;
  if (!c) engine::Log::error("GameManager: changeScreen has no ChangeScreen");
  return c;
}

// Looks the curtain up without the error line that curtain() writes, because the loading loop
// calls this every frame.
void GameManager::setLoadInfo(const std::string& text) {
  if (ChangeScreen* c = changeScreen ? changeScreen->getComponent<ChangeScreen>() : nullptr) c->loadinfo = text;
}

std::string GameManager::ProgressText(float progress, bool level) {
  // Float arithmetic on purpose: 0.9f / 0.9f is exactly 1, so a finished load reads 100%.
  float share = progress / 0.9f;
  // Progress beyond 0.9 is capped: 1.0 / 0.9 is about 1.11 and would read 111%.
  if (share > 1) share = 1;
  // The cast cuts fractions off, so 99.9 still reads 99%; a progress of 0.45 gives a share of 0.5
  // and reads 50%.
  int percent = share > 0 ? static_cast<int>(share * 100) : 0;
  return Language::GetLocalizedString(Language::tableUIBasics, level ? "level" : "scene") + " " +
         Language::GetLocalizedString(Language::tableUIBasics, "loaded") + ": " + std::to_string(percent) + "%";
}

void GameManager::LoadScene(const std::string& _nameSceneTarget) {
  // A request made during a change is dropped, not queued.
  if (isChangingScene) return;
  isChangingScene = true;
  GameData::pause = true;
  // The second copy stays behind as the scene that ButtonPlayAgain reloads and that
  // ButtonNextLevel checks.
  nameSceneTarget = lastLoadSceneName = _nameSceneTarget;
  ChangeScreen* c = curtain();
  if (!c) {
    Load(nameSceneTarget);  // no curtain to wait for
    return;
  }
  // hide leaves the curtain's object inactive, so it has to be switched on again before each show.
  c->gameObject().setActive(true);
  c->show();
}

void GameManager::LoadLevel(const std::string& _name) {
  if (isChangingLevel) return;
  isChangingLevel = true;
  GameData::pause = true;
  nameLevelTarget = _name;
  // In a combined change the curtain already covers the screen and the single-scene load has
  // removed the old level, so the fade and the unload are both skipped.
  if (isLoadSceneAndLevel) {
    Load(nameLevelTarget);
    return;
  }
  engine::Graphic* img = changeLevelImg ? changeLevelImg->getComponent<engine::Graphic>() : nullptr;
  if (changeLevel) changeLevel->setActive(true);
  if (img) {
    engine::Color c = img->color;
    c.a = 0;
    img->color = c;
  }
  // Held as a Ref, so that the fade finds null instead of a dangling pointer if the image is
  // destroyed while it runs.
  engine::Ref<engine::Graphic> image = img;
  engine::Tweens::to(this, 0, 1, LevelFadeSeconds, [image](float a) {
    if (engine::Graphic* g = image.get()) g->color.a = a;
  }).onComplete([this] {
    GameEvent::OnChangeLevelStart.raise(this);
    // LevelName still names the old level here; the coroutine replaces it once the new one has
    // loaded.
    if (!LevelName.empty()) engine::World::current().scenes().unloadSceneAsync(LevelName);
    Load(nameLevelTarget);
  });
}

void GameManager::LoadSceneAndLevel(const std::string& _nameSceneTarget, const std::string& _nameLevelTarget) {
  if (isChanging) return;
  isChanging = true;
  // Set before LoadScene, because the coroutine reads it after the scene load to learn that a
  // level follows.
  isLoadSceneAndLevel = true;
  nameLevelTarget = _nameLevelTarget;
  LoadScene(_nameSceneTarget);
}

void GameManager::Load(const std::string& _name) { StartCoroutine(loading(_name)); }

void GameManager::ChangeLevelEnd() { hideLevelOverlay(); }

void GameManager::hideLevelOverlay() {
  if (changeLevel) changeLevel->setActive(false);
}

void GameManager::OnScreenChangeCloseComplete(engine::Object*, engine::EventArgs&) { Load(nameSceneTarget); }

// Takes the name by value: the coroutine outlives the call that starts it, and a reference could
// dangle or follow a member that has since changed. A combined change runs it twice, first for the
// scene and then, through LoadLevel, for the level.
engine::Routine GameManager::loading(std::string name) {
  // L1: an additional scene for a level, else the one scene that replaces all others.
  auto op = engine::World::current().scenes().loadSceneAsync(
      name, isChangingLevel ? engine::LoadSceneMode::Additive : engine::LoadSceneMode::Single);
  // L2: the progress text, from the frame the load starts in.
  while (!op->isDone()) {
    setLoadInfo(ProgressText(op->progress(), isChangingLevel));
    co_await engine::NextFrame{};
  }
  // L3
  if (isLoadSceneAndLevel && isChangingScene) {
    isChangingScene = false;  // the scene part is done; the level part follows
    LoadLevel(nameLevelTarget);
    co_return;
  }
  if (isLoadSceneAndLevel) {
    if (!isChangingLevel) co_return;
    // Second run of a combined change: it goes on to the ad step and the opening below, as the
    // curtain is still closed.
    LevelName = nameLevelTarget;
  } else if (!isChangingScene) {
    if (isChangingLevel) {
      isChangingLevel = false;
      LevelName = nameLevelTarget;
      // A level loaded on its own has no curtain to open and no ad step. The sender here is the
      // game object, while the end of the routine passes the controller itself.
      GameEvent::OnSceneOrLevelLoaded.raise(&gameObject());
      hideLevelOverlay();
    }
    co_return;
  }
  // L4-L5: the between-scenes ad step.
  if (DecideInterstitial()) {
    setLoadInfo(Language::GetLocalizedString(Language::tableUIBasics, "waitAMoment") + "...");
    // Real time, so a time scale of 0 cannot hold the change up.
    co_await engine::WaitForSecondsRealtime(InterstitialWaitSeconds);
    AdLayer::ShowFullBanner();
  }
  // L6
  setLoadInfo(Language::GetLocalizedString(Language::tableUIBasics, "preparing") + "...");
  co_await engine::WaitForSecondsRealtime(PreparingSeconds);
  // L7
  if (ChangeScreen* c = curtain()) c->hide();
  isChangingScene = isChangingLevel = isChanging = isLoadSceneAndLevel = false;
  // Raised after the flags are cleared, so a handler can start the next change at once.
  GameEvent::OnSceneOrLevelLoaded.raise(this);
}

// --- button actions ------------------------------------------------------------

void GameManager::ButtonMain() {
  // A time scale changed during play would otherwise carry over into the title scene.
  engine::Time::setTimeScale(1);
  if (GameManager* gm = live("ButtonMain")) gm->LoadScene("Main");
}

void GameManager::ButtonMainPauseScreen() {
  GameData::isShowFullAD = true;
  ButtonMain();
}

void GameManager::ButtonMainGameComplete() {
  GameData::isShowFullAD = true;
  ButtonMain();
}

void GameManager::ButtonMainGameFailed() {
  GameData::isShowFullAD = true;
  ButtonMain();
}

void GameManager::ButtonPlay() {
  engine::Time::setTimeScale(1);
  AdLayer::InitAdmob();
  if (GameManager* gm = live("ButtonPlay")) gm->LoadScene("SelectLevel");
}

void GameManager::ButtonLevelSelectInSelectLevelScene() {
  if (GameManager* gm = live("ButtonLevelSelectInSelectLevelScene"))
    gm->LoadScene(GameData::levelCurrent != 0 ? "PlatformGameLevel" : "AssembleRobotScene");
}

void GameManager::ButtonNextLevel() {
  GameData::isShowFullAD = true;
  GameManager* gm = live("ButtonNextLevel");
  // Checked before levelCurrent moves, because LoadScene drops a request during a change. Without
  // this a double tap on level 3 would raise the number to 5 while only one load runs.
  if (!gm || gm->isChangingScene) return;  // the ad request stays set
  // Coming from the assembly scene the number goes up whatever levelMax is. Otherwise, with
  // levelMax 20, level 19 leads to 20, and 20 leads back to level selection.
  if (gm->lastLoadSceneName == "AssembleRobotScene" || GameData::levelCurrent < GameData::levelMax) {
    GameData::levelCurrent += 1;
    gm->LoadScene("PlatformGameLevel");
  } else {
    gm->LoadScene("SelectLevel");
  }
}

void GameManager::ButtonPlayAgain() {
  // LoadScene assigns this same member from the reference it is given, a self-assignment that
  // leaves the string unchanged.
  if (GameManager* gm = live("ButtonPlayAgain")) gm->LoadScene(gm->lastLoadSceneName);
}

void GameManager::ButtonLevelSelectAtGamePlay() {
  GameData::isShowFullAD = true;
  if (GameManager* gm = live("ButtonLevelSelectAtGamePlay")) gm->LoadScene("SelectLevel");
}

void GameManager::ButtonInitAdmob() { AdLayer::InitAdmob(); }

void GameManager::ButtonRevive() { engine::Log::info("GameManager.ButtonRevive()"); }
void GameManager::ButtonAlbum() {}
void GameManager::ButtonMoreGame() {}
void GameManager::ButtonWatchAD_GotProp() {}

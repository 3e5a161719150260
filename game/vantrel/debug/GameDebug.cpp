/*
 * Runs the debug panel: it keeps one GameDebug alive across scenes, flips switches from button
 * handlers and measures the frame rate. Awake settles which instance stays and applies the start
 * switches, and Start schedules init, which closes the panels. From then on Update brings the test
 * buttons, the rate text and the gizmos into line with the switches each frame, so a switch may be
 * changed from anywhere. The instance and the start switches are static and are cleared by reset.
 */
#include "game/vantrel/debug/GameDebug.hpp"

#include <cstdio>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Gizmos.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Screen.hpp"
#include "engine/core/StaticReset.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/World.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/vantrel/core/AdLayer.hpp"
#include "game/vantrel/core/ToastLayer.hpp"
#include "game/vantrel/core/data/GameData.hpp"

GRENDIVAR_DEFINE_COMPONENT(GameDebug, engine::Behaviour)

engine::Ref<GameDebug> GameDebug::instance;
// Static, so the settings can be stored before any GameDebug exists.
std::vector<GameDebug::SwitchSetting> GameDebug::startSwitches_;

namespace {
const engine::StaticReset resetGameDebug(&GameDebug::reset);

// Accepts null, so panels and buttons that were not assigned are ignored, and calls setActive only
// on a real change.
void show(engine::GameObject* go, bool on) {
  if (go && go->activeSelf() != on) go->setActive(on);
}
}  // namespace

void GameDebug::reset() {
  instance.reset();
  startSwitches_.clear();
}

void GameDebug::declare(engine::TypeBuilder<GameDebug>& t) {
  GRENDIVAR_FIELDS(t, isDebug, isDebugUIShow, FPS, dontInitUMP, dontInitAdmob, EEADebug, AdmobDebug,
                   playerHPLock, enemyOneShootKill, isUnlockAllLevel, enemyHPLock, playerOneShootKill,
                   doorOpen, isAlbumUnlock, isAssembleUnlock, isMirrorTestEnemy, isGizmosShow, textFPS,
                   buttonAdmobTest, buttonTestUIHideShow, uiAdmobTestUI, uiGameTestUI, uiSceneObjects, isPause,
                   updateInterval, accumulated, frames, timeRemaining, fps, lastSample, _isDebugUIShow);
  // These strings are the names the handlers are known by, so renaming a method in C++ must not
  // change its string unless its users change too.
  t.method("ButtonAdmobTestUI", &GameDebug::ButtonAdmobTestUI)
   .method("ButtonGameTestUI", &GameDebug::ButtonGameTestUI)
   .method("ButtonHideAllUI", &GameDebug::ButtonHideAllUI)
   .method("ButtonInitUmp", &GameDebug::ButtonInitUmp)
   .method("ButtonUmpRest", &GameDebug::ButtonUmpRest)
   .method("ButtonInitAdmob", &GameDebug::ButtonInitAdmob)
   .method("ButtonInitFullBanner", &GameDebug::ButtonInitFullBanner)
   .method("ButtonShowFullBanner", &GameDebug::ButtonShowFullBanner)
   .method("ButtonOpenAdInspector", &GameDebug::ButtonOpenAdInspector)
   .method("ButtonInitRewardBanner", &GameDebug::ButtonInitRewardBanner)
   .method("ButtonShowRewardBanner", &GameDebug::ButtonShowRewardBanner)
   .method("ButtonInitRewardFull", &GameDebug::ButtonInitRewardFull)
   .method("ButtonShowRewardFull", &GameDebug::ButtonShowRewardFull)
   .method("ButtonTestToast", &GameDebug::ButtonTestToast)
   .method("ButtonLockPlayerHP", &GameDebug::ButtonLockPlayerHP)
   .method("ButtonUnlockAllLevel", &GameDebug::ButtonUnlockAllLevel)
   .method("ButtonEnemyOneShootKilled", &GameDebug::ButtonEnemyOneShootKilled)
   .method("ButtonLevelComplete", &GameDebug::ButtonLevelComplete)
   .method("ButtonGizmos", &GameDebug::ButtonGizmos)
   .method("ButtonSceneObjects", &GameDebug::ButtonSceneObjects)
   .method("init", &GameDebug::init);
}

// --- the test panels ----------------------------------------------------------

void GameDebug::hidePanels() {
  // Covers the two test panels only; uiSceneObjects is not closed here.
  show(uiAdmobTestUI.get(), false);
  show(uiGameTestUI.get(), false);
}

// Closing both panels first keeps the two from being open together.
void GameDebug::ButtonAdmobTestUI() {
  hidePanels();
  show(uiAdmobTestUI.get(), true);
}

void GameDebug::ButtonGameTestUI() {
  hidePanels();
  show(uiGameTestUI.get(), true);
}

void GameDebug::ButtonHideAllUI() { hidePanels(); }

void GameDebug::ButtonInitUmp() { AdLayer::InitUmpManager(); }
void GameDebug::ButtonUmpRest() { AdLayer::RestAndInitUmpManagerShowToast(); }
void GameDebug::ButtonInitAdmob() { AdLayer::InitAdmob(); }
void GameDebug::ButtonInitFullBanner() { AdLayer::InitFullBanner(); }
void GameDebug::ButtonShowFullBanner() { AdLayer::ShowFullBanner(); }
void GameDebug::ButtonOpenAdInspector() { AdLayer::OpenAdInspector(); }

void GameDebug::ButtonTestToast() { ToastLayer::Log("TestGame!", 2); }

// Flips the switch and closes the panels.
void GameDebug::ButtonLockPlayerHP() {
  playerHPLock = !playerHPLock;
  hidePanels();
}

// Icons already on screen keep their look until the level pages are built again.
void GameDebug::ButtonUnlockAllLevel() {
  isUnlockAllLevel = !isUnlockAllLevel;
  hidePanels();
}

void GameDebug::ButtonEnemyOneShootKilled() {
  enemyOneShootKill = !enemyOneShootKill;
  hidePanels();
}

void GameDebug::ButtonLevelComplete() {
  GameEventRobotGame::OnLevelComplete.raise(this);
  hidePanels();
}

void GameDebug::ButtonGizmos() {
  isGizmosShow = !isGizmosShow;
  // Applied at once instead of waiting for the comparison in the next Update.
  engine::Gizmos::setEnabled(isGizmosShow);
  hidePanels();
}

void GameDebug::ButtonSceneObjects() {
  hidePanels();
  show(uiSceneObjects.get(), true);
}

// --- the lifecycle ------------------------------------------------------------

void GameDebug::Awake() {
  // Awake runs before any Start of the scene, so the switches can be read
  // from the first scene's start-up on.
  if (!instance) {
    // The first instance claims the slot. Its start switches are applied over the values its
    // fields already hold.
    instance = this;
    engine::DontDestroyOnLoad(&gameObject());
    applyStartSwitches();
  } else if (instance != this) {
    // A later copy, such as one from a reloaded scene, removes its whole game object and applies
    // no switches.
    engine::Destroy(&gameObject());
  }
}

// The string must match the name that declare registers for init.
void GameDebug::Start() { Invoke("init", 1); }

void GameDebug::init() {
  engine::Log::info("Debug init");
  hidePanels();
}

void GameDebug::Update() {
  showTestButtons();
  if (FPS) {
    sampleFrameRate();
  } else if (textFPS && textFPS->gameObject().activeSelf()) {
    // With FPS off, sampling stops and the text is hidden once.
    textFPS->gameObject().setActive(false);
  }
  // A one-way copy: anything written to isPause is overwritten here and does not pause the game.
  isPause = GameData::pause;
  // Catches changes made without the button, for example by a start switch.
  if (engine::Gizmos::enabled() != isGizmosShow) engine::Gizmos::setEnabled(isGizmosShow);
}

// Follows the switch within the frame, so it can be flipped while the game runs.
void GameDebug::showTestButtons() {
  // The toggle's own active state serves as the memory of what was last applied. The other button
  // and _isDebugUIShow change only when that state and the switch disagree; without a toggle
  // nothing happens.
  engine::GameObject* toggle = buttonTestUIHideShow.get();
  if (!toggle) return;
  if (toggle->activeSelf() && !isDebugUIShow) {
    toggle->setActive(false);
    show(buttonAdmobTest.get(), false);
    _isDebugUIShow = false;
  } else if (!toggle->activeSelf() && isDebugUIShow) {
    toggle->setActive(true);
    show(buttonAdmobTest.get(), true);
    _isDebugUIShow = true;
  }
}

// The mean of the per-frame rates (not frames over time), on the real clock.
// timeRemaining starts at 0, so the first frame closes a sample at once: the
// first value is 1 over the seconds since start-up.
void GameDebug::sampleFrameRate() {
  const float now = engine::Time::realtimeSinceStartup();
  const float d = now - lastSample;
  // Two samples at the same instant (a zero-length frame) have no rate.
  if (d > 0) {
    frames += 1;
    lastSample = now;
    timeRemaining -= d;
    accumulated += 1 / d;
    if (timeRemaining <= 0) {
      // With an updateInterval of 0.5, frames of 0.25 and 0.5 seconds have rates 4 and 2. The
      // second takes timeRemaining to -0.25 and closes the sample at 3, where frames over time
      // would give about 2.67.
      fps = accumulated / frames;
      // Starts a full interval again; the overshoot of the last frame is not carried over.
      timeRemaining = updateInterval;
      accumulated = 0;
      frames = 0;
    }
  }
  // Sampling above goes on without a text. With one, the last closed value is shown each frame, as
  // in "59.94 1920x1080".
  if (!textFPS) return;
  if (!textFPS->gameObject().activeSelf()) textFPS->gameObject().setActive(true);
  char rate[32];
  std::snprintf(rate, sizeof rate, "%.2f", static_cast<double>(fps));
  textFPS->setText(std::string(rate) + " " + std::to_string(engine::Screen::width()) + "x" +
                   std::to_string(engine::Screen::height()));
}

void GameDebug::OnDestroy() {
  // A duplicate destroyed by Awake also ends up here, and it must not clear the slot of the
  // instance that stays.
  if (instance == this) instance.reset();
}

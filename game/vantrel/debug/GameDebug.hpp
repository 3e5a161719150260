// The developer switches of the build, read by every part of the game through
// GameDebug::instance, and the debug panel that shows and flips them. A
// release build leaves them all off. The component lives in the first scene;
// the first one created becomes `instance` and survives every scene load,
// any later one destroys its own object.
//
// The panel (content: the template vantrel/debug/GameDebug) has two buttons
// that open its two test panels, shown only while `isDebugUIShow` is on; the
// ad test panel calls the ad manager's operations, the game test panel flips
// switches, completes the level, shows a toast, and opens the developer
// tools (the debug drawing, the scene-object lister). With `FPS` on, a text
// shows the frame rate and the screen size.
//
// Switches can be set without editing content: setStartSwitches (the app's
// --debug option and GRENDIVAR_DEBUG) lays a list over the content's values
// when the instance is created, before any Start of the first scene.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"

class GameDebug : public engine::Behaviour {
  GRENDIVAR_COMPONENT(GameDebug)

 public:
  static engine::Ref<GameDebug> instance;

  bool isDebug = false;            // 临时游戏 - 使存档无效: a throw-away game that never saves
  bool isDebugUIShow = false;      // 是否显示测似UI - 添加敌人 跳关 Admob测试UI: shows the test-panel buttons
  bool FPS = false;                // shows the frames-per-second text
  bool dontInitUMP = false;        // 阻止UMP初始化 方便测试: the consent flow is not started
  bool dontInitAdmob = false;      // 阻止Admob初始化 方便测试: the ad SDK is not started
  bool EEADebug = false;           // EAA 设为欧盟用户 添加设备测试ID: consent as in the EEA, with test devices
  bool AdmobDebug = false;         // Admob 添加测试设备ID: the ad SDK registers the test devices
  bool playerHPLock = false;       // the robot loses no HP when hit
  bool enemyOneShootKill = false;  // any hit kills an enemy
  bool isUnlockAllLevel = false;   // every level icon is unlocked
  // Kept for the scene editor; nothing reads them.
  bool enemyHPLock = false;
  bool playerOneShootKill = false;
  bool doorOpen = false;
  bool isAlbumUnlock = false;
  bool isAssembleUnlock = false;
  bool isMirrorTestEnemy = false;
  // The developer tools' own switch: the debug drawing (overlap circles,
  // enemy sight lines, edge markers) in every scene.
  bool isGizmosShow = false;

  // The panel.
  engine::Ref<engine::Text> textFPS;
  engine::Ref<engine::GameObject> buttonAdmobTest;       // shown only with isDebugUIShow
  engine::Ref<engine::GameObject> buttonTestUIHideShow;  // shown only with isDebugUIShow
  engine::Ref<engine::GameObject> uiAdmobTestUI;
  engine::Ref<engine::GameObject> uiGameTestUI;
  engine::Ref<engine::GameObject> uiSceneObjects;        // the scene-object lister's panel
  bool isPause = false;  // GameData::pause, copied every frame for the inspector

  // Frames per second: the mean of the per-frame rates over about
  // `updateInterval` seconds of real time.
  float updateInterval = 1;
  float accumulated = 0;
  float frames = 0;
  float timeRemaining = 0;
  float fps = 15;
  float lastSample = 0;
  bool _isDebugUIShow = false;

  // The buttons of the two test panels (bound in content).
  void ButtonAdmobTestUI();
  void ButtonGameTestUI();
  void ButtonHideAllUI();
  // The ad test panel: each calls the ad manager's operation of the same
  // name through the spine's ad seam (AdLayer). The rewarded-ad buttons do
  // nothing: the game has no rewarded ads.
  void ButtonInitUmp();
  void ButtonUmpRest();
  void ButtonInitAdmob();
  void ButtonInitFullBanner();
  void ButtonShowFullBanner();
  void ButtonOpenAdInspector();
  void ButtonInitRewardBanner() {}
  void ButtonShowRewardBanner() {}
  void ButtonInitRewardFull() {}
  void ButtonShowRewardFull() {}
  // The game test panel.
  void ButtonTestToast();
  void ButtonLockPlayerHP();
  void ButtonUnlockAllLevel();
  void ButtonEnemyOneShootKilled();
  // Completes the current level or the assembly board as if it had been won.
  void ButtonLevelComplete();
  // The developer tools.
  void ButtonGizmos();
  void ButtonSceneObjects();

  // 1 s (scaled) after the first activation: "Debug init", both panels hidden.
  void init();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // --- the switches by name -------------------------------------------------
  struct SwitchSetting {
    std::string name;
    bool on = true;
  };
  // The names of every switch, in declaration order.
  static std::vector<std::string> switchNames();
  static bool hasSwitch(const std::string& name);
  // The switch of that name on this component, or null.
  bool* findSwitch(const std::string& name);
  // "isDebugUIShow,FPS,playerHPLock=off": names, each optionally "=on" /
  // "=off" (also true/false, yes/no, 1/0); spaces and empty entries are
  // ignored. False with a message naming the first bad entry.
  static bool parseSwitchList(const std::string& text, std::vector<SwitchSetting>& out, std::string& error);
  // Laid over the content's values when the instance is created.
  static void setStartSwitches(std::vector<SwitchSetting> settings);

  static void declare(engine::TypeBuilder<GameDebug>& t);
  static void reset();

 private:
  void applyStartSwitches();
  void showTestButtons();
  void sampleFrameRate();
  void hidePanels();
  static std::vector<SwitchSetting> startSwitches_;
};

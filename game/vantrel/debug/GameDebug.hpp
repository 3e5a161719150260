// The developer switches of the build, read by every part of the game through
// GameDebug::instance. A release build leaves them all off. The component
// lives in the first scene; the first one created becomes `instance` and
// survives every scene load, any later one destroys its own object.
//
// The debug panel's ad handlers are here; the rest of the panel (the test
// panels, the frames-per-second text) is not built yet.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Behaviour.hpp"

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

  // The ad test panel's buttons: each calls the ad manager's operation of
  // the same name through the spine's ad seam (AdLayer). The rewarded-ad
  // buttons do nothing: the game has no rewarded ads.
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

  void Awake() override;
  void OnDestroy() override;

  static void declare(engine::TypeBuilder<GameDebug>& t);
  static void reset() { instance.reset(); }
};

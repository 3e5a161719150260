// Runs one platform level inside the scene "PlatformGameLevel". The scene
// holds the frame of the stage (this controller, the robot, the HUD and the
// panels); the level itself is the template "marvokLevels/Level<n+1>" for
// level n, placed in the scene when the stage starts. The controller counts
// the enemies and the gold, starts the enemies, spawn points and the robot,
// keeps the display up to date from the stage's notifications, fails the
// level when the robot's HP runs out and completes it at the end point once
// every counted enemy is dead: next level unlocked, best stars and score
// kept, progress saved, completion panel shown.
//
// Besides the design's set-up, the robot is placed at the level's start
// (PlatformLevelInfo.playerStart) before it is shown; once the level is
// complete hits are ignored (a bullet still in flight cannot fail it); and
// when its hearts run out it goes to pieces (RobotDeathShow) before the
// failure panel comes, RobotDeathShow::kTime later, the stage paused from
// the last hit on.
#pragma once

#include "engine/core/Object.hpp"
#include "engine/schedule/Event.hpp"
#include "engine/schedule/Behaviour.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/robotGameUI/HPHearts.hpp"
#include "game/robotgame/src/robotGameUI/Start3Bar.hpp"

class PlatformGameLevelManager : public engine::Behaviour {
  GRENDIVAR_COMPONENT(PlatformGameLevelManager)

 public:
  engine::Ref<PlayerRobot> playerRobot;
  engine::Ref<HPHearts> uiHPHearts;
  engine::Ref<engine::Text> textBombCount;
  engine::Ref<engine::Text> textEnemyCount;
  engine::Ref<engine::Text> textLevel;
  int goldTotal = 0;
  int goldGot = 0;
  int enemyTotal = 0;
  int enemyKilled = 0;
  engine::Ref<engine::GameObject> uiRedScreen;
  engine::Ref<engine::GameObject> uiLevelFailed;
  engine::Ref<engine::GameObject> uiLevelComplete;
  engine::Ref<Start3Bar> uiStar3Bar;
  engine::Ref<engine::GameObject> level;

  // The set-up: waits for the object pool, then counts and starts everything.
  engine::Routine Init();
  void updateUI();
  void levelComplete();
  // The failure panel, once the robot's end has played.
  void showFailed();

  // The on-screen buttons: straight to the robot, paused or not.
  void ButtonJump();
  void ButtonAttack();
  void ButtonBomb();

  void OnArriveEndPoint(engine::Object* sender, engine::EventArgs& e);
  void OnPlayerGotGold(engine::Object* sender, engine::EventArgs& e);
  void OnEnemyKilled(engine::Object* sender, engine::EventArgs& e);
  void OnPlayerHited(engine::Object* sender, engine::EventArgs& e);
  void OnUpdateUI(engine::Object* sender, engine::EventArgs& e);
  void OnAssembleComplete(engine::Object* sender, engine::EventArgs& e);

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  static void declare(engine::TypeBuilder<PlatformGameLevelManager>& t);

 private:
  bool completed_ = false;
  bool dying_ = false;
};

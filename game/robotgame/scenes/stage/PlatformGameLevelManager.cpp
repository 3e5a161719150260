/*
 * Runs one platform stage from building its level to the win or fail panel. Start() pauses the
 * game, builds the level from a template and hands over to the coroutine Init(), which counts
 * enemies and gold, wakes the robot and lifts the pause. From then on game events drive it:
 * handlers raise the counters and updateUI() copies them to the display. The stage ends through
 * levelComplete() or, after the robot's death, showFailed(); the flags completed_ and dying_ keep
 * the two from crossing.
 */
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"

#include <string>
#include <vector>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Transform.hpp"
#include "game/robotgame/src/GameEventRobotGame.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBronPoint.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/marvokPlatform/RobotDeathShow.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/marvokPlatform/stage/PlatformLevelInfo.hpp"
#include "game/robotgame/src/projectiles/FailDownBomb.hpp"
#include "game/robotgame/src/projectiles/StageEffects.hpp"
#include "game/robotgame/src/robotGameUI/LevelTitle.hpp"
#include "game/vantrel/core/Language.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"

GRENDIVAR_DEFINE_COMPONENT(PlatformGameLevelManager, engine::Behaviour)

using engine::GameObject;

void PlatformGameLevelManager::declare(engine::TypeBuilder<PlatformGameLevelManager>& t) {
  GRENDIVAR_FIELDS(t, playerRobot, uiHPHearts, textBombCount, textEnemyCount, textLevel, goldTotal, goldGot,
                   enemyTotal, enemyKilled, uiRedScreen, uiLevelFailed, uiLevelComplete, uiStar3Bar, level);
  // The names are used as strings: Invoke("showFailed") below relies on its entry here, so rename
  // both together.
  t.method("updateUI", &PlatformGameLevelManager::updateUI)
   .method("levelComplete", &PlatformGameLevelManager::levelComplete)
   .method("ButtonJump", &PlatformGameLevelManager::ButtonJump)
   .method("ButtonAttack", &PlatformGameLevelManager::ButtonAttack)
   .method("ButtonBomb", &PlatformGameLevelManager::ButtonBomb)
   .method("showFailed", &PlatformGameLevelManager::showFailed);
}

// Each handler added here has its match in OnDisable(). Change the two lists together, or an event
// could still call a manager that is disabled or gone.
void PlatformGameLevelManager::OnEnable() {
  GameEventRobotGame::OnArriveEndPoint.add(this, &PlatformGameLevelManager::OnArriveEndPoint);
  GameEvent::OnPlayerGotGold.add(this, &PlatformGameLevelManager::OnPlayerGotGold);
  GameEvent::OnEnemyKilled.add(this, &PlatformGameLevelManager::OnEnemyKilled);
  GameEvent::OnPlayerHited.add(this, &PlatformGameLevelManager::OnPlayerHited);
  GameEvent::OnUpdateUI.add(this, &PlatformGameLevelManager::OnUpdateUI);
  GameEventRobotGame::OnLevelComplete.add(this, &PlatformGameLevelManager::OnAssembleComplete);
}

void PlatformGameLevelManager::OnDisable() {
  GameEventRobotGame::OnArriveEndPoint.remove(this, &PlatformGameLevelManager::OnArriveEndPoint);
  GameEvent::OnPlayerGotGold.remove(this, &PlatformGameLevelManager::OnPlayerGotGold);
  GameEvent::OnEnemyKilled.remove(this, &PlatformGameLevelManager::OnEnemyKilled);
  GameEvent::OnPlayerHited.remove(this, &PlatformGameLevelManager::OnPlayerHited);
  GameEvent::OnUpdateUI.remove(this, &PlatformGameLevelManager::OnUpdateUI);
  GameEventRobotGame::OnLevelComplete.remove(this, &PlatformGameLevelManager::OnAssembleComplete);
}

void PlatformGameLevelManager::Start() {
  // The pause holds while the level is built and is lifted at the very end of Init().
  GameData::pause = true;
  GameData::scoreLevel = 9999;
  GameData::bombCount = 0;
  // This is static and would otherwise carry the last stage's switch state into the new one.
  PlaneSwitch::switchID = 1;

  // The title shows the icon's number; the template is numbered one higher.
  if (engine::Text* title = textLevel.get()) title->setText(levelTitle());
  // With levelCurrent at 3 this loads marvokLevels/Level4.
  const std::string number = std::to_string(GameData::levelCurrent + 1);

  if (HPHearts* hearts = uiHPHearts.get()) hearts->gameObject().setActive(false);
  PlayerRobot* robot = playerRobot.get();
  // The robot stays inactive until Init() has prepared the enemies, so it does not act in a
  // half-built level.
  if (robot) robot->gameObject().setActive(false);

  const engine::Template* prefab = engine::Template::load("marvokLevels/Level" + number);
  if (!prefab) {
    // No level of that number: the stage stays paused with its panels and menus working.
    engine::Log::error("PlatformGameLevelManager: there is no level template marvokLevels/Level" + number);
    return;
  }
  GameObject* built = prefab->instantiate(transform().parent());
  built->transform().setLocalPosition({0, 0, 0});
  built->transform().setLocalScale({1, 1, 1});
  level = built;

  // Only x and y come from the level; the robot keeps its own z. A level without PlatformLevelInfo
  // leaves it where the scene put it.
  if (robot)
    if (const PlatformLevelInfo* info = built->getComponent<PlatformLevelInfo>())
      robot->transform().setPosition({info->playerStart.x, info->playerStart.y, robot->transform().position().z});

  StartCoroutine(Init());
}

// Finishes the setup once the object pool exists, checking every 0.1 s. If the level or the robot
// is gone by then it stops early, and the pause set in Start() is not lifted here.
engine::Routine PlatformGameLevelManager::Init() {
  while (!GameObjectPool::instance) co_await engine::WaitForSeconds(0.1f);
  GameObject* root = level.get();
  PlayerRobot* robot = playerRobot.get();
  if (!root || !robot) co_return;

  // Both lists are taken before anything spawns, so a spawned enemy is never
  // counted twice.
  std::vector<engine::Ref<EnemyBase>> enemies;
  // Kept as Refs and looked up again in the loop below, so an enemy that has gone before its turn
  // is skipped, not touched through a stale pointer.
  for (EnemyBase* e : root->getComponentsInChildren<EnemyBase>(false))
    if (e->enabled()) enemies.emplace_back(e);
  std::vector<engine::Ref<EnemyBronPoint>> spawns;
  for (EnemyBronPoint* s : root->getComponentsInChildren<EnemyBronPoint>(false))
    if (s->enabled()) spawns.emplace_back(s);

  for (auto& ref : enemies) {
    if (EnemyBase* e = ref.get()) {
      enemyTotal += 1;
      e->Init();
    }
  }
  for (auto& ref : spawns) {
    EnemyBronPoint* s = ref.get();
    if (!s) continue;
    // A spawn point counts as one enemy unless it is of kind id10. Four placed enemies, one
    // ordinary point and one id10 point make a total of 5.
    if (s->enemyID != EnemyID::id10) enemyTotal += 1;
    // The target is set before Init(), so the spawn point already knows the robot when it starts.
    s->target = &robot->gameObject();
    s->Init();
  }

  goldTotal = 0;
  for (Gold* g : root->getComponentsInChildren<Gold>(false))
    if (g->enabled()) goldTotal += 1;

  if (HPHearts* hearts = uiHPHearts.get()) hearts->gameObject().setActive(true);
  robot->gameObject().setActive(true);
  robot->init();
  // Comes after robot->init(), so the hearts are built from the HP the robot has once it is set
  // up.
  if (HPHearts* hearts = uiHPHearts.get()) hearts->Init(robot->HP);

  updateUI();

  for (FailDownBomb* bomb : root->getComponentsInChildren<FailDownBomb>(true)) {
    // The bombs are given the robot while the game is still paused.
    bomb->player = &robot->gameObject();
    bomb->gameObject().setName(bomb->gameObject().name() + "111!");
  }
  // Last on purpose: by now the counters, robot, hearts and bombs are all set.
  GameData::pause = false;
}

void PlatformGameLevelManager::updateUI() {
  PlayerRobot* robot = playerRobot.get();
  HPHearts* hearts = uiHPHearts.get();
  // HP is copied before updateShow() further down, so the hearts are drawn from the new value.
  if (hearts && robot) hearts->HP = robot->HP;
  if (engine::Text* t = textEnemyCount.get()) t->setText(std::to_string(enemyKilled) + " / " + std::to_string(enemyTotal));
  if (hearts) hearts->updateShow();
  if (engine::Text* t = textBombCount.get()) t->setText("x" + std::to_string(GameData::bombCount));
  // A level without gold would divide by zero, so its bar is left as it is. With 3 of 12 pieces
  // taken the bar gets 0.25.
  if (goldTotal != 0)
    if (Start3Bar* bar = uiStar3Bar.get()) bar->value = static_cast<float>(goldGot) / static_cast<float>(goldTotal);
}

void PlatformGameLevelManager::OnPlayerGotGold(engine::Object*, engine::EventArgs&) {
  goldGot += 1;
  updateUI();
}

void PlatformGameLevelManager::OnEnemyKilled(engine::Object*, engine::EventArgs&) {
  enemyKilled += 1;
  updateUI();
}

void PlatformGameLevelManager::OnUpdateUI(engine::Object*, engine::EventArgs&) { updateUI(); }

void PlatformGameLevelManager::OnPlayerHited(engine::Object*, engine::EventArgs&) {
  // A completed level is over: a late hit neither flashes nor fails it.
  if (completed_) return;
  updateUI();
  if (GameObject* red = uiRedScreen.get()) red->setActive(true);
  PlayerRobot* robot = playerRobot.get();
  GameObject* failed = uiLevelFailed.get();
  // Only the first deadly hit gets through: dying_ blocks further ones during the delay before the
  // panel, and the activeSelf() check blocks them once it is open.
  if (robot && robot->HP <= 0 && failed && !failed->activeSelf() && !dying_) {
    GameData::pause = true;
    dying_ = true;
    // The player sees the robot go to pieces before the panel says so.
    if (const engine::Template* t = engine::Template::load("vantrel/RobotDeath")) {
      GameObject* wreck = t->instantiate(robot->transform().parent());
      if (auto* show = wreck->getComponent<RobotDeathShow>()) show->play(*robot);
    }
    stage_effects::placeAtPosition("EnemyDieGearParticle", robot->gameObject());
    stage_effects::placeAtPosition("SmokeEnemy", robot->gameObject());
    robot->gameObject().setActive(false);
    // Runs even when the wreck template could not be loaded, so the fail panel still comes after
    // the delay.
    Invoke("showFailed", RobotDeathShow::kTime);
  }
}

void PlatformGameLevelManager::showFailed() {
  // Checked again because the level may have been completed between the deadly hit and this
  // delayed call.
  if (completed_) return;
  if (GameObject* failed = uiLevelFailed.get()) failed->setActive(true);
}

void PlatformGameLevelManager::OnArriveEndPoint(engine::Object*, engine::EventArgs&) {
  // A level with no enemies passes at once, as 0 equals 0. Otherwise every counted enemy needs its
  // own kill event: at 4 of 5 the player only gets the hint.
  if (enemyTotal == enemyKilled) {
    levelComplete();
    return;
  }
  Toast::Log(Language::GetLocalizedString("RobotG", "DefeatAllEnemiesTo"), 2);
}

// This event ends the stage directly, without looking at the enemy count.
void PlatformGameLevelManager::OnAssembleComplete(engine::Object*, engine::EventArgs&) { levelComplete(); }

void PlatformGameLevelManager::levelComplete() {
  const int n = GameData::levelCurrent;
  // Set before anything else, so a hit or a waiting showFailed() from here on cannot bring up the
  // fail panel.
  completed_ = true;
  if (PlayerRobot* robot = playerRobot.get()) robot->ignoreHits();
  Start3Bar* bar = uiStar3Bar.get();
  // Gold taken in this very step has not reached the stars yet.
  if (bar) bar->refresh();
  if (GameDataRobotGame* record = GameData::data.get()) {
    // Without a star bar the level is stored with 0 stars.
    record->SetLevelComplete(n, GameData::scoreLevel, bar ? bar->star : 0, GameData::levelMax);
    GameData::SaveData();
  } else {
    engine::Log::error("PlatformGameLevelManager.levelComplete(): no progress record; nothing is stored");
  }
  // Shown even when there was no record to save to, so the player is not left stuck in a finished
  // stage.
  if (GameObject* panel = uiLevelComplete.get()) panel->setActive(true);
}

void PlatformGameLevelManager::ButtonJump() {
  // The on-screen buttons drive the robot through its own methods and do nothing when there is no
  // robot.
  if (PlayerRobot* robot = playerRobot.get()) robot->Jump();
}

void PlatformGameLevelManager::ButtonAttack() {
  if (PlayerRobot* robot = playerRobot.get()) robot->Fire();
}

void PlatformGameLevelManager::ButtonBomb() {
  if (PlayerRobot* robot = playerRobot.get()) robot->Bomb();
}

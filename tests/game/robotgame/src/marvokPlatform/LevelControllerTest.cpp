// The level controller inside the real stage scene, on two small test
// levels: counting, the display, the end point, completion and failure,
// the intro banner and the pause screen.
#include <cstdlib>
#include <filesystem>


#include "engine/core/Camera.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Template.hpp"
#include "engine/core/Time.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/Application.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/scenes/stage/PlatformGameLevelManager.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyBase.hpp"
#include "game/robotgame/src/marvokPlatform/EnemyEdge.hpp"
#include "game/robotgame/src/marvokPlatform/RobotDeathShow.hpp"
#include "game/robotgame/src/marvokPlatform/platform/PlaneSwitch.hpp"
#include "game/robotgame/src/projectiles/FailDownBomb.hpp"
#include "game/robotgame/src/robotGameUI/HPBar.hpp"
#include "game/robotgame/src/robotGameUI/uiLevelInfo.hpp"
#include "game/robotgame/src/robotGameUI/uiPauseScreen.hpp"
#include "game/vantrel/core/GameManager.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/core/event/GameEvent.hpp"
#include "game/vantrel/debug/GameDebug.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;

class LevelControllerTest : public StageTest {
 protected:
  void SetUp() override {
    StageTest::SetUp();
    dataDir_ = testing_support::scratchPath("grendivar-stage");
    std::filesystem::remove_all(dataDir_);
    std::filesystem::create_directories(dataDir_);
    ::setenv("GRENDIVAR_DATA_DIR", dataDir_.c_str(), 1);
    // The test levels are numbered high; the progress lists must reach them.
    GameData::levelMax = 99;
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
  }
  void TearDown() override {
    StageTest::TearDown();
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
  }
  // Loads the stage for level n (its template "marvokLevels/Level<n+1>").
  PlatformGameLevelManager& play(int n) {
    GameData::levelCurrent = n;
    world().scenes().loadScene("PlatformGameLevel");
    step(2);
    manager = nullptr;
    for (GameObject* go : liveObjects())
      if (auto* m = go->getComponent<PlatformGameLevelManager>()) manager = m;
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  PlayerRobot& robot() { return *manager->playerRobot; }
  std::string label(const engine::Ref<engine::Text>& t) { return t ? t->text : "<none>"; }
  GameObject* find(const std::string& name) {
    for (GameObject* go : liveObjects())
      if (go->name() == name && go->activeInHierarchy()) return go;
    return nullptr;
  }
  void touch(GameObject* go) {
    ASSERT_NE(go, nullptr);
    robot().OnTriggerEnter2D(*go->getComponent<engine::Collider2D>());
  }
  // Lets the intro banner run out.
  void skipBanner() { run(2.6f); }

  PlatformGameLevelManager* manager = nullptr;
  std::filesystem::path dataDir_;
};

TEST_F(LevelControllerTest, SpawnPointsCountButTheNailBallDoesNot) {
  PlatformGameLevelManager& m = play(98);
  EXPECT_EQ(m.enemyTotal, 5);  // three placed, two walker spawn points, no nail ball
  EXPECT_EQ(label(m.textEnemyCount), "0 / 5");
  EXPECT_EQ(m.goldTotal, 10);
  EXPECT_EQ(label(m.textBombCount), "x0");
  EXPECT_TRUE(robot().gameObject().activeSelf());
  EXPECT_EQ(robot().HP, 5);
  EXPECT_EQ(robot().transform().position().x, 2);  // at the level's start
  for (FailDownBomb* bomb : m.level->getComponentsInChildren<FailDownBomb>(true)) {
    EXPECT_EQ(bomb->player.get(), &robot().gameObject());
    EXPECT_EQ(bomb->gameObject().name(), "FailDownBomb111!");
  }
}

TEST_F(LevelControllerTest, EnemyBarsSitOnTheStageCanvasOverTheirEnemies) {
  play(98);
  int bars = 0;
  for (GameObject* go : liveObjects()) {
    auto* bar = go->getComponent<HPBar>();
    if (!bar || !go->activeInHierarchy()) continue;
    ++bars;
    ASSERT_NE(go->transform().parent(), nullptr);
    EXPECT_NE(go->transform().parent()->gameObject().getComponent<CanvasInGame>(), nullptr);
    // Just above the enemy's picture, not over its face.
    const engine::Vector3 anchor = HPBar::anchorOver(*bar->target);
    EXPECT_GT(anchor.y, bar->target->transform().position().y + 0.9f);
    const engine::Vector2 over = TransformConvert::WorldToScreenPoint(engine::Camera::main(), anchor);
    EXPECT_NEAR(go->transform().position().x, over.x, 0.5f);
    EXPECT_NEAR(go->transform().position().y, over.y, 0.5f);
  }
  EXPECT_EQ(bars, 5);  // three placed, two spawned walkers; the nail ball has none
}

// The stage's pool has its effects ready before play: every name it warms
// is a real template (no empty stand-in), parked asleep under the pool.
TEST_F(LevelControllerTest, TheStagesPoolHasItsEffectsReadyAndEveryOneIsReal) {
  play(98);
  GameObjectPool* pool = GameObjectPool::instance.get();
  ASSERT_NE(pool, nullptr);
  ASSERT_FALSE(pool->warmUp.empty());
  EXPECT_FALSE(log().contains("没找到素材"));
  int smokes = 0;
  for (const auto& parked : pool->listPoolGameObjects) {
    ASSERT_TRUE(parked);
    EXPECT_FALSE(parked->activeSelf()) << parked->name();
    EXPECT_EQ(parked->parent(), &pool->gameObject());
    EXPECT_GT(parked->components().size(), 1u) << parked->name() << " is a copy of its template";
    if (parked->name() == "SmokeExplode") ++smokes;
  }
  EXPECT_EQ(smokes, 3);
}

// The icon "n" sets levelCurrent n: the HUD and the banner both say "Level n"
// while the template built is the one numbered n + 1.
TEST_F(LevelControllerTest, TheHudAndTheBannerShowTheNumberOfTheIconPressed) {
  const struct {
    int levelCurrent;
    const char* title;
    const char* templateBuilt;
  } cases[] = {{97, "Level 97", "Level98"}, {98, "Level 98", "Level99"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.levelCurrent);
    PlatformGameLevelManager& m = play(c.levelCurrent);
    EXPECT_EQ(label(m.textLevel), c.title);
    GameObject* banner = find("LevelInfo");
    ASSERT_NE(banner, nullptr);
    EXPECT_EQ(label(banner->getComponent<uiLevelInfo>()->textLevel), c.title);
    ASSERT_NE(m.level.get(), nullptr);
    EXPECT_EQ(m.level->name(), c.templateBuilt);
  }
}

// A keyboard player on a desktop sees the level, not the touch buttons; the
// bomb count and the key names stay. A click where the bomb button sits
// still throws (recorded plays click it), and brings the buttons back.
TEST_F(LevelControllerTest, TheTouchButtonsStayOutOfAKeyboardPlayersWayButStillTakeAClick) {
  PlatformGameLevelManager& m = play(98);
  skipBanner();
  touch(find("BombPacket"));
  press(engine::Key::D);
  run(0.5f);
  release(engine::Key::D);
  GameObject* buttons = find("Buttons");
  ASSERT_NE(buttons, nullptr);
  auto* group = buttons->getComponent<engine::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_TRUE(m.textBombCount->gameObject().activeInHierarchy());
  EXPECT_FALSE(m.textBombCount->transform().isChildOf(buttons->transform())) << "the bomb count must not fade with the buttons";
  GameObject* keys = find("KeyHint");
  ASSERT_NE(keys, nullptr);
  EXPECT_FLOAT_EQ(keys->getComponent<engine::CanvasGroup>()->alpha, 1);
  EXPECT_FLOAT_EQ(find("PadHint")->getComponent<engine::CanvasGroup>()->alpha, 0);

  const engine::Vector3 bomb = find("ButtonBomb")->transform().position();
  engine::Mouse& mouse = *engine::InputSystem::current().mouse();
  mouse.queueMove(bomb.xy());
  mouse.queueButton(engine::MouseButton::Left, true);
  step();
  mouse.queueButton(engine::MouseButton::Left, false);
  step();
  EXPECT_EQ(GameData::bombCount, 4);
  run(0.5f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
}

TEST_F(LevelControllerTest, ABombPacketGivesFiveBombsAndTheLabelFollows) {
  PlatformGameLevelManager& m = play(98);
  touch(find("BombPacket"));
  EXPECT_EQ(GameData::bombCount, 5);
  EXPECT_EQ(label(m.textBombCount), "x5");
}

TEST_F(LevelControllerTest, TheShareOfGoldDecidesTheStars) {
  PlatformGameLevelManager& m = play(98);
  std::vector<GameObject*> gold;
  for (Gold* g : m.level->getComponentsInChildren<Gold>(false)) gold.push_back(&g->gameObject());
  ASSERT_EQ(gold.size(), 10u);
  struct Step {
    int upTo;
    float value;
    int stars;
  };
  size_t taken = 0;
  for (const Step s : {Step{3, 0.3f, 1}, Step{7, 0.7f, 2}, Step{10, 1.0f, 3}}) {
    for (; taken < static_cast<size_t>(s.upTo); ++taken) touch(gold[taken]);
    step();
    EXPECT_EQ(m.goldGot, s.upTo);
    EXPECT_FLOAT_EQ(m.uiStar3Bar->value, s.value);
    EXPECT_EQ(m.uiStar3Bar->star, s.stars) << s.upTo << " of 10";
  }
}

TEST_F(LevelControllerTest, TheEndPointWaitsForEveryEnemyWithAToast) {
  GameObject* host = engine::Template::load("vantrel/ToastHost")->instantiate();
  step();  // the host takes over and outlives the scene change
  PlatformGameLevelManager& m = play(98);
  skipBanner();
  ASSERT_TRUE(Toast::instance);
  auto toasts = [&] { return static_cast<int>(host->getComponentsInChildren<ToastUI>(false).size()); };
  const int before = toasts();
  touch(find("EndPoint"));
  EXPECT_EQ(toasts(), before + 1);
  EXPECT_FALSE(m.uiLevelComplete->activeSelf());

  auto* debug = object("GameDebug")->addComponent<GameDebug>();
  debug->enemyOneShootKill = true;
  step();
  engine::Collider2D& swing = *spawn("ArmWaveAttack", {0, 0, 0})->getComponent<engine::Collider2D>();
  for (EnemyBase* e : m.level->getComponentsInChildren<EnemyBase>(false))
    if (!e->isDangerNailBall) e->OnTriggerEnter2D(swing);
  step();
  EXPECT_EQ(label(m.textEnemyCount), "5 / 5");
  touch(find("EndPoint"));
  EXPECT_TRUE(m.uiLevelComplete->activeSelf());
  EXPECT_TRUE(GameData::pause);  // the panel pauses
  // It reads in full at once, its own words included.
  GameObject* title = m.uiLevelComplete->findChild("Panel/Title");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getComponent<engine::Text>()->text, "Level complete!");
  GameData::waitForSave();  // the save is written off the frame
  EXPECT_TRUE(std::filesystem::exists(dataDir_ / "Grendivar-v2.save"));
}

TEST_F(LevelControllerTest, CompletionUnlocksOnlyFromTheLastLevelAndKeepsTheBest) {
  struct Case {
    int unlockBefore;
    int levelMax;
    int starsBefore, scoreBefore;
    float score;
    int starsNow;
    int unlockAfter, starsAfter, scoreAfter;
  };
  const Case cases[] = {
      {98, 99, 0, 0, 9000.7f, 2, 99, 2, 9000},      // the newest level: the next unlocks
      {98, 98, 0, 0, 9000, 2, 98, 2, 9000},         // the last level: stays at the last
      {99, 99, 3, 9500, 9000, 1, 99, 3, 9500},      // an older level: nothing unlocks, best kept
      {98, 99, 1, 9000, 9000, 1, 99, 1, 9000},      // an equal score is stored again
  };
  for (const Case& c : cases) {
    freshGame();
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::levelMax = c.levelMax;
    GameData::data->UpdateNewProperty(GameData::levelMax);
    GameData::data->levelUnlock = c.unlockBefore;
    GameData::data->listStartLevel[98] = c.starsBefore;
    GameData::data->listScoreLevel[98] = c.scoreBefore;
    PlatformGameLevelManager& m = play(98);
    GameData::scoreLevel = c.score;
    m.uiStar3Bar->star = c.starsNow;
    m.levelComplete();
    EXPECT_EQ(GameData::data->levelUnlock, c.unlockAfter);
    EXPECT_EQ(GameData::data->listStartLevel[98], c.starsAfter);
    EXPECT_EQ(GameData::data->listScoreLevel[98], c.scoreAfter);
  }
}

TEST_F(LevelControllerTest, ALevelWithoutGoldCompletesWithNoStars) {
  PlatformGameLevelManager& m = play(97);
  EXPECT_EQ(m.goldTotal, 0);
  EXPECT_EQ(label(m.textEnemyCount), "0 / 0");
  skipBanner();
  touch(find("EndPoint"));
  EXPECT_TRUE(m.uiLevelComplete->activeSelf());
  EXPECT_EQ(m.uiStar3Bar->value, 0);
  EXPECT_EQ(GameData::data->listStartLevel[97], 0);
  for (const char* star : {"Panel/Stars/Star1", "Panel/Stars/Star3"}) {
    GameObject* s = m.uiLevelComplete->findChild(star);
    ASSERT_NE(s, nullptr) << star;
    EXPECT_TRUE(s->getComponent<engine::Image>()->isGrey()) << star;  // none earned
  }
}

TEST_F(LevelControllerTest, EveryHitFlashesAndTheLastOneFailsTheLevelOnce) {
  PlatformGameLevelManager& m = play(98);
  skipBanner();
  for (int hit = 1; hit <= 5; ++hit) {
    robot().hited();
    EXPECT_TRUE(m.uiRedScreen->activeSelf()) << "hit " << hit;
    EXPECT_FALSE(m.uiLevelFailed->activeSelf()) << "hit " << hit;
    EXPECT_EQ(GameData::pause, hit == 5);
    if (hit < 5) run(0.7f);
  }
  // The robot goes to pieces first: its wreck tumbles up and away, then the panel.
  EXPECT_FALSE(robot().gameObject().activeSelf());
  GameObject* wreck = find("RobotDeath");
  ASSERT_NE(wreck, nullptr);
  const float startY = wreck->transform().position().y;
  run(0.2f);
  EXPECT_GT(wreck->transform().position().y, startY) << "it pops up";
  run(RobotDeathShow::kTime - 0.3f);
  EXPECT_FALSE(m.uiLevelFailed->activeSelf());
  run(0.2f);
  EXPECT_TRUE(m.uiLevelFailed->activeSelf());
  EXPECT_FALSE(m.uiRedScreen->activeSelf());  // the flash hides itself
  EXPECT_FALSE(robot().gameObject().activeSelf());
  EXPECT_TRUE(GameData::pause);
  // Another hit notice changes nothing more.
  GameEvent::OnPlayerHited.raise(nullptr);
  EXPECT_TRUE(m.uiLevelFailed->activeSelf());
  run(1);
  EXPECT_EQ(find("RobotDeath"), nullptr) << "the wreck has gone";
}

TEST_F(LevelControllerTest, TheLastGoldAndTheEndPointInOneStepEarnEveryStar) {
  PlatformGameLevelManager& m = play(98);
  skipBanner();
  auto* debug = object("GameDebug")->addComponent<GameDebug>();
  debug->enemyOneShootKill = true;
  step();
  engine::Collider2D& swing = *spawn("ArmWaveAttack", {0, 0, 0})->getComponent<engine::Collider2D>();
  for (EnemyBase* e : m.level->getComponentsInChildren<EnemyBase>(false))
    if (!e->isDangerNailBall) e->OnTriggerEnter2D(swing);
  std::vector<GameObject*> gold;
  for (Gold* g : m.level->getComponentsInChildren<Gold>(false)) gold.push_back(&g->gameObject());
  ASSERT_EQ(gold.size(), 10u);
  for (size_t i = 0; i < 9; ++i) touch(gold[i]);
  step();
  ASSERT_EQ(m.uiStar3Bar->star, 2);
  // The same physics step: the bar has had no frame to see the tenth.
  touch(gold[9]);
  touch(find("EndPoint"));
  ASSERT_TRUE(m.uiLevelComplete->activeSelf());
  EXPECT_EQ(GameData::data->listStartLevel[98], 3);
  EXPECT_EQ(m.uiStar3Bar->star, 3);
}

TEST_F(LevelControllerTest, HitsAfterCompletionAreIgnored) {
  PlatformGameLevelManager& m = play(97);
  skipBanner();
  robot().HP = 1;  // the next hit would be the last
  touch(find("EndPoint"));
  ASSERT_TRUE(m.uiLevelComplete->activeSelf());
  // Enemy bullets and falling bombs fly on while the panel pauses the game.
  GameObject* bullet = spawn("BulletEnemy2", robot().transform().position());
  ASSERT_EQ(bullet->tag(), "BulletEnemy");
  touch(bullet);
  robot().hited();
  run(0.7f);
  robot().takeHit();
  EXPECT_EQ(robot().HP, 1);
  EXPECT_FALSE(m.uiLevelFailed->activeSelf());
  EXPECT_FALSE(m.uiRedScreen->activeSelf());
  EXPECT_TRUE(robot().gameObject().activeSelf());
  EXPECT_TRUE(m.uiLevelComplete->activeSelf());
  // A hit told by anyone else does not fail a completed level either.
  robot().HP = 0;
  GameEvent::OnPlayerHited.raise(nullptr);
  EXPECT_FALSE(m.uiLevelFailed->activeSelf());
  EXPECT_TRUE(robot().gameObject().activeSelf());
}

TEST_F(LevelControllerTest, TheIntroBannerHoldsTheGameForTwoAndAHalfSeconds) {
  play(98);
  EXPECT_TRUE(GameData::pause);
  run(2.3f);
  EXPECT_TRUE(GameData::pause);
  EXPECT_NE(find("LevelInfo"), nullptr);
  run(0.3f);
  EXPECT_FALSE(GameData::pause);
  EXPECT_EQ(find("LevelInfo"), nullptr);
  EXPECT_EQ(PlaneSwitch::switchID, 1);
  EXPECT_GT(GameData::scoreLevel, 9999 - 50 * 0.2f);  // counted only since the banner went
}

TEST_F(LevelControllerTest, EscapeStopsTheWholeGameAndLetsItGoAgain) {
  play(98);
  skipBanner();
  auto* pause = find("HUD")->getComponent<uiPauseScreen>();
  press(engine::Key::Escape);
  step();
  release(engine::Key::Escape);
  step();
  EXPECT_TRUE(pause->isOpen);
  EXPECT_TRUE(GameData::pause);
  EXPECT_EQ(engine::Time::timeScale(), 0);
  const float score = GameData::scoreLevel;
  run(1);
  EXPECT_EQ(GameData::scoreLevel, score);
  press(engine::Key::Escape);
  step();
  EXPECT_FALSE(pause->isOpen);
  EXPECT_FALSE(GameData::pause);
  EXPECT_EQ(engine::Time::timeScale(), 1);
}

TEST_F(LevelControllerTest, ThePadsStartButtonPausesAndResumesLikeEscape) {
  play(98);
  skipBanner();
  auto* pause = find("HUD")->getComponent<uiPauseScreen>();
  engine::Gamepad& pad = engine::InputSystem::current().addGamepad(5, "Pad");
  for (bool openAfter : {true, false}) {
    pad.queueButton(engine::GamepadButton::Start, true);
    step();
    pad.queueButton(engine::GamepadButton::Start, false);
    step();
    EXPECT_EQ(pause->isOpen, openAfter);
    EXPECT_EQ(GameData::pause, openAfter);
  }
}

// The window losing the player's attention pauses the level: at once while
// it is played, or as soon as the intro banner lets it go; the pause screen
// then waits for the player, also after the focus has come back.
TEST_F(LevelControllerTest, LosingTheWindowsFocusOpensThePauseScreenAndItStaysOpen) {
  for (bool duringBanner : {false, true}) {
    SCOPED_TRACE(duringBanner ? "during the banner" : "while playing");
    play(98);
    if (!duringBanner) skipBanner();
    auto* pause = find("HUD")->getComponent<uiPauseScreen>();
    engine::Application::setFocused(false);
    step();
    EXPECT_EQ(pause->isOpen, !duringBanner);
    run(3);
    EXPECT_TRUE(pause->isOpen);
    EXPECT_TRUE(GameData::pause);
    const float score = GameData::scoreLevel;
    engine::Application::setFocused(true);
    run(1);
    EXPECT_TRUE(pause->isOpen);
    EXPECT_EQ(GameData::scoreLevel, score) << "the timer waits for the player";
    press(engine::Key::Escape);
    step();
    release(engine::Key::Escape);
    EXPECT_FALSE(pause->isOpen);
  }
}

TEST_F(LevelControllerTest, AMissingLevelLeavesTheStageHeldWithTheRobotHidden) {
  PlatformGameLevelManager& m = play(60);
  run(3);
  EXPECT_FALSE(m.level);
  EXPECT_FALSE(robot().gameObject().activeSelf());
  EXPECT_TRUE(log().contains("marvokLevels/Level61"));
}

// A level map made to hurt (a tile layer of 0 x 2000000000 cells, which once
// ran the game out of memory) is refused by the map reader with one line
// naming the file and the key, and the stage goes on as for a missing level.
TEST_F(LevelControllerTest, AHostileLevelMapIsRefusedAndTheStageGoesOnAsForAMissingLevel) {
  PlatformGameLevelManager& m = play(96);
  run(3);
  EXPECT_FALSE(m.level);
  EXPECT_FALSE(robot().gameObject().activeSelf());
  int mapLines = 0;
  for (const auto& line : log().lines)
    if (line.text.find("Level97.tmj") != std::string::npos) {
      ++mapLines;
      EXPECT_EQ(line.level, engine::LogLevel::Error);
      EXPECT_NE(line.text.find("Level97.tmj: layer 'Ground': 'height' must be a whole number from 0 to 4096"),
                std::string::npos)
          << line.text;
    }
  EXPECT_EQ(mapLines, 1);
  EXPECT_TRUE(log().contains("there is no level template marvokLevels/Level97"));
}

TEST_F(LevelControllerTest, ThePanelsButtonsLeadToTheFlowsScenes) {
  world().scenes().loadScene("Boot");
  step(3);
  ASSERT_TRUE(GameManager::instance);
  auto loadVia = [&](const std::string& scene) {
    for (int i = 0; i < 400 && GameManager::instance->isChangingScene; ++i) step();
    EXPECT_EQ(world().scenes().activeScene().name(), scene);
  };
  GameData::levelCurrent = 98;
  GameManager::instance->LoadScene("PlatformGameLevel");
  loadVia("PlatformGameLevel");
  for (GameObject* go : liveObjects())
    if (auto* m = go->getComponent<PlatformGameLevelManager>()) manager = m;
  ASSERT_NE(manager, nullptr);
  skipBanner();
  for (int i = 0; i < 5; ++i) {
    robot().hited();
    run(0.7f);
  }
  run(RobotDeathShow::kTime);
  ASSERT_TRUE(manager->uiLevelFailed->activeSelf());
  GameObject* levels = manager->uiLevelFailed->findChild("Panel/ButtonLevels");
  ASSERT_NE(levels, nullptr);
  levels->getComponent<engine::Button>()->press();
  EXPECT_TRUE(GameData::isShowFullAD);
  loadVia("SelectLevel");
}

TEST_F(LevelControllerTest, LeavingALevelInTheMiddleOfEverythingLeavesNothingBehind) {
  // Each way out starts while routines, tweens and a toast are running: the
  // intro banner's timed end, the set-up, a flying boomerang and an arm
  // swing, the blink and red flash of a hit, the toast of the end point.
  struct Case {
    const char* when;
    bool pastTheBanner;
  };
  for (const Case c : {Case{"during the intro banner", false}, Case{"in the middle of play", true}}) {
    SCOPED_TRACE(c.when);
    freshGame();
    GameData::levelMax = 99;
    world().scenes().loadScene("Boot");
    step(3);
    ASSERT_TRUE(GameManager::instance);
    ASSERT_TRUE(Toast::instance);
    auto settle = [&](const std::string& scene) {
      for (int i = 0; i < 400 && GameManager::instance->isChangingScene; ++i) step();
      ASSERT_EQ(world().scenes().activeScene().name(), scene);
    };
    GameData::levelCurrent = 98;
    GameManager::instance->LoadScene("PlatformGameLevel");
    settle("PlatformGameLevel");
    manager = nullptr;
    for (GameObject* go : liveObjects())
      if (auto* m = go->getComponent<PlatformGameLevelManager>()) manager = m;
    ASSERT_NE(manager, nullptr);
    if (c.pastTheBanner) skipBanner();
    robot().Fire();
    step(10);
    touch(find("EndPoint"));  // enemies are alive: a toast
    robot().hited();
    ASSERT_FALSE(Toast::instance->gameObject().getComponentsInChildren<ToastUI>(false).empty());

    GameManager::ButtonMainPauseScreen();
    settle("Main");
    GameManager::ButtonPlay();  // a second change at once
    settle("SelectLevel");
    run(3);  // the toast's time runs out on the level pages
    EXPECT_TRUE(Toast::instance->gameObject().getComponentsInChildren<ToastUI>(false).empty());
    for (const auto& line : log().lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  }
}

}  // namespace
}  // namespace stage_test

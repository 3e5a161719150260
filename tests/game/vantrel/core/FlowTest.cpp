// Scene and level flow: the curtain, the loading routine with its progress
// text, the button actions and the singleton rule.
#include <gtest/gtest.h>

#include "engine/core/Time.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/core/FlowFixture.hpp"

namespace {

using spine_test::FlowTest;

// Follows one complete change. The request raises the flag, the pause and the curtain at once; the
// load waits for the curtain's closed event, and the opening waits for the load.
TEST_F(FlowTest, ASceneChangeClosesLoadsWithProgressAndOpens) {
  gm->LoadScene("SelectLevel");
  EXPECT_TRUE(gm->isChangingScene);
  EXPECT_TRUE(GameData::pause);
  EXPECT_EQ(gm->lastLoadSceneName, "SelectLevel");
  EXPECT_TRUE(curtain->gameObject().activeSelf());

  // Collect every text the curtain shows until it opens.
  std::vector<std::string> texts;
  // The condition runs once before each frame, so it doubles as a sampler: it stores the curtain's
  // text whenever it differs from the last one stored.
  int frames = stepUntil([&] {
    if (texts.empty() || texts.back() != curtain->loadinfo) texts.push_back(curtain->loadinfo);
    return recorder->count("opened") > 0;
  });
  EXPECT_GT(frames, 0);
  EXPECT_EQ(activeScene(), "SelectLevel");
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"closed", "loaded", "opened"}));
  // The curtain sends its own two events, while the controller component sends the loaded event
  // between them.
  EXPECT_EQ(recorder->senders[0], curtain);
  EXPECT_EQ(recorder->senders[1], gm);
  EXPECT_EQ(recorder->senders[2], curtain);
  // The controller and its curtain survived the load that replaced everything else.
  EXPECT_EQ(GameManager::instance.get(), gm);

  std::vector<std::string> progress(texts.begin() + 1, texts.end() - 1);  // between "" and "Preparing..."
  ASSERT_GE(progress.size(), 2u);
  EXPECT_EQ(progress.front(), "Scene loading: 0%");
  EXPECT_EQ(progress.back(), "Scene loading: 100%");
  EXPECT_EQ(texts.back(), "Preparing...");

  // After the curtain has opened, every flag is down and a new change can start at once.
  EXPECT_TRUE(idle());
  EXPECT_FALSE(curtain->gameObject().activeSelf());
  EXPECT_TRUE(GameData::pause);  // the controller never clears it; the new scene does
  gm->LoadScene("Main");
  EXPECT_TRUE(gm->isChangingScene);
  finishChange();
  EXPECT_EQ(activeScene(), "Main");
}

TEST_F(FlowTest, ProgressTextIsAFullHundredAtNinetyPercentAndNeverMore) {
  struct Case {
    float progress;
    bool level;
    const char* text;
  };
  // The percentage is the progress divided by 0.9, held between 0 and 100: 0.45 gives 50, 0.3
  // gives 33, and 1.0 would give 111 but stays at 100.
  const Case cases[] = {
      {-0.5f, false, "Scene loading: 0%"}, {0, false, "Scene loading: 0%"},     {0.45f, false, "Scene loading: 50%"},
      {0.3f, true, "Level loading: 33%"},  {0.9f, false, "Scene loading: 100%"}, {1.0f, true, "Level loading: 100%"},
  };
  for (const Case& c : cases) EXPECT_EQ(GameManager::ProgressText(c.progress, c.level), c.text) << c.progress;
}

TEST_F(FlowTest, WithoutAnAdTheCurtainOpensAPreparingPauseAfterTheLoad) {
  // An ad is wanted, but the fixture has installed an empty ad layer, so none can be shown.
  GameData::isShowFullAD = true;
  gm->LoadScene("SelectLevel");
  stepUntil([&] { return curtain->loadinfo == "Preparing..."; });
  const float shownAt = engine::Time::unscaledTime();
  stepUntil([&] { return !gm->isChangingScene; });
  // The pause lasts 0.2 s; the tolerance is one and a half frames at 60 frames a second, since
  // start and end are both seen at whole frames.
  EXPECT_NEAR(engine::Time::unscaledTime() - shownAt, 0.2f, 1.5f / 60);
  EXPECT_TRUE(GameData::isShowFullAD);  // no ad was shown: the request stays
}

TEST_F(FlowTest, AnAdHoldsTheCurtainWithAWaitingTextInRealTimeThenShows) {
  int shown = 0;
  // Fills in just the two operations this path needs: one reports an ad as ready, the other counts
  // how often it is shown.
  AdLayerOps ads;
  ads.isFullBannerLoaded = [] { return true; };
  ads.ShowFullBanner = [&] { ++shown; };
  AdLayer::install(ads);
  GameData::isShowFullAD = true;
  gm->LoadScene("SelectLevel");
  stepUntil([&] { return curtain->loadinfo == "Just a moment..."; });
  EXPECT_FALSE(GameData::isShowFullAD);  // asked for and answered
  const float heldAt = engine::Time::unscaledTime();
  // With scaled time stopped, a hold measured in scaled time would not end and stepUntil would run
  // to its frame limit.
  engine::Time::setTimeScale(0);  // the hold is real time
  stepUntil([&] { return curtain->loadinfo == "Preparing..."; });
  EXPECT_NEAR(engine::Time::unscaledTime() - heldAt, 3.5f, 1.5f / 60);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(GameManager::jsFullAD, 1);
  engine::Time::setTimeScale(1);
  finishChange();
  EXPECT_EQ(recorder->count("opened"), 1);
}

TEST_F(FlowTest, AMissingSceneOpensTheCurtainAgainOnTheOldOne) {
  // The failed load must still lead to an opening. If it did not, the curtain would stay closed
  // with its flags up and each later request would be refused.
  gm->LoadScene("NoSuchScene");
  finishChange();
  EXPECT_TRUE(idle());
  EXPECT_EQ(recorder->count("opened"), 1);
  EXPECT_TRUE(log().contains("NoSuchScene"));
  gm->LoadScene("Main");  // and the next change works
  finishChange();
  EXPECT_EQ(activeScene(), "Main");
}

TEST_F(FlowTest, TheAdStepRunsAfterSceneChangesOnly) {
  int asked = 0;  // with no ad wanted the step asks the ad layer once
  AdLayerOps ads;
  // The comma expression counts the question, then answers that no ad is ready, so the flow goes
  // on without one.
  ads.isFullBannerLoaded = [&] { return ++asked, false; };
  AdLayer::install(ads);
  gm->LoadLevel("Level1");  // a plain level change has no ad step
  stepUntil([&] { return idle(); });
  EXPECT_EQ(asked, 0);
  gm->LoadScene("SelectLevel");
  finishChange();
  EXPECT_EQ(asked, 1);
  // The counter moves from 1 to 2, so loading a scene together with its level does not ask once
  // for each part.
  gm->LoadSceneAndLevel("PlatformGameLevel", "Level2");  // one step for the pair
  finishChange();
  EXPECT_EQ(asked, 2);
}

TEST_F(FlowTest, RepeatedRequestsDuringAChangeAreIgnored) {
  GameManager::ButtonMain();
  GameManager::ButtonMain();
  GameManager::ButtonPlay();
  // Five frames are about 0.08 s, so the next press arrives while the curtain is still closing. A
  // request taken at either moment would change the final scene or add a second close.
  step(5);
  GameManager::ButtonLevelSelectAtGamePlay();
  finishChange();
  EXPECT_EQ(activeScene(), "Main");
  EXPECT_EQ(recorder->count("closed"), 1);
  EXPECT_EQ(recorder->count("opened"), 1);
}

// Asks for one more scene change from inside a flow event, the way a
// handler of the ad layer or a scene's own start-up might.
class ChangeOnEvent : public engine::Behaviour {
 public:
  std::string scene;
  bool asked = false;
  void on(engine::Object*, engine::EventArgs&) {
    // The requested change raises the same event again when it gets there. Without this guard the
    // handler would keep asking for further changes.
    if (asked) return;
    asked = true;
    GameManager::instance->LoadScene(scene);
  }
};

// Asks for a second change from inside an event of the first, at the two moments when the
// controller is nearly but not quite finished. The flags of the ending change must not wipe out
// those of the new one.
TEST_F(FlowTest, AChangeAskedForAsTheLastOneEndsRunsToItsOwnEnd) {
  struct Case {
    const char* when;
    GameEvent::Event* event;
  };
  const Case cases[] = {{"as the load is told (the curtain still opening)", &GameEvent::OnSceneOrLevelLoaded},
                        {"as the curtain is told open", &GameEvent::OnScreenChangeOpenComplete}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.when);
    finishChange();
    auto* asker = world().createGameObject("asker")->addComponent<ChangeOnEvent>();
    // The asker has to outlive the scene load, because in both cases its event comes after the old
    // scene has been replaced.
    engine::DontDestroyOnLoad(&asker->gameObject());
    asker->scene = "Main";
    c.event->add(asker, &ChangeOnEvent::on);
    recorder->events.clear();
    gm->LoadScene("SelectLevel");
    stepUntil([&] { return asker->asked; });
    ASSERT_TRUE(asker->asked);
    // Taken off as soon as it has asked, before the second change runs to its end and raises the
    // event again.
    c.event->remove(asker, &ChangeOnEvent::on);
    finishChange();
    EXPECT_EQ(activeScene(), "Main");
    EXPECT_TRUE(idle());
    EXPECT_FALSE(curtain->gameObject().activeSelf());
    // The second change closed, loaded and opened the curtain as any other.
    ASSERT_GE(recorder->events.size(), 3u);
    // Compares the last three events, since what the first change records before them depends on
    // the moment at which it was overtaken.
    EXPECT_EQ(std::vector<std::string>(recorder->events.end() - 3, recorder->events.end()),
              (std::vector<std::string>{"closed", "loaded", "opened"}));
    engine::Destroy(&asker->gameObject());
  }
}

TEST_F(FlowTest, TwoChangesOneFrameApartEndInTheFirstThenTheSecondRuns) {
  gm->LoadScene("SelectLevel");
  step();
  gm->LoadScene("Main");  // ignored: the first is under way
  finishChange();
  EXPECT_EQ(activeScene(), "SelectLevel");
  gm->LoadScene("Main");
  step();
  GameManager::ButtonPlayAgain();  // ignored too
  finishChange();
  EXPECT_EQ(activeScene(), "Main");
  // Four requests were made and two of them refused, so the curtain opened twice.
  EXPECT_EQ(recorder->count("opened"), 2);
}

TEST_F(FlowTest, NextLevel) {
  struct Case {
    const char* what;
    std::string lastScene;
    int levelCurrent;
    const char* scene;
    int levelAfter;
  };
  const Case cases[] = {
      {"from the board always to level 1", "AssembleRobotScene", 0, "PlatformGameLevel", 1},
      {"from a middle level to the next", "PlatformGameLevel", 5, "PlatformGameLevel", 6},
      {"from the last level back to the pages", "PlatformGameLevel", 12, "SelectLevel", 12},
  };
  // The level and last scene are written directly, so each case starts from a known state without
  // playing up to it. Level 12 is the last: the press leaves the number as it is and goes to
  // SelectLevel.
  for (const Case& c : cases) {
    GameData::isShowFullAD = false;
    GameData::levelCurrent = c.levelCurrent;
    gm->lastLoadSceneName = c.lastScene;
    GameManager::ButtonNextLevel();
    EXPECT_TRUE(GameData::isShowFullAD) << c.what;
    EXPECT_EQ(GameData::levelCurrent, c.levelAfter) << c.what;
    finishChange();
    EXPECT_EQ(activeScene(), c.scene) << c.what;
  }
  // During a change the press only leaves its ad request.
  gm->LoadScene("Main");
  GameData::isShowFullAD = false;
  GameData::levelCurrent = 3;
  GameManager::ButtonNextLevel();
  EXPECT_TRUE(GameData::isShowFullAD);
  EXPECT_EQ(GameData::levelCurrent, 3);
}

TEST_F(FlowTest, PlayAgainReloadsTheLastSceneWithoutAskingForAnAd) {
  // A level above 0 opens PlatformGameLevel, which becomes the last loaded scene and so the one to
  // be reloaded.
  GameData::levelCurrent = 4;
  GameManager::ButtonLevelSelectInSelectLevelScene();
  finishChange();
  ASSERT_EQ(activeScene(), "PlatformGameLevel");
  // Cleared after the first change, so that a request found below can come only from the
  // play-again press.
  GameData::isShowFullAD = false;
  GameManager::ButtonPlayAgain();
  EXPECT_FALSE(GameData::isShowFullAD);
  finishChange();
  EXPECT_EQ(activeScene(), "PlatformGameLevel");
  EXPECT_EQ(recorder->count("opened"), 2);
}

TEST_F(FlowTest, TheActionsAskForAnAdExceptPlayAndPlayAgain) {
  struct Case {
    const char* what;
    // The actions are static functions without arguments, so a plain function pointer is enough to
    // run them from a table.
    void (*action)();
    bool asksForAd;
    const char* scene;
  };
  const Case cases[] = {
      {"main", GameManager::ButtonMain, false, "Main"},
      {"main from pause", GameManager::ButtonMainPauseScreen, true, "Main"},
      {"main after completion", GameManager::ButtonMainGameComplete, true, "Main"},
      {"main after failure", GameManager::ButtonMainGameFailed, true, "Main"},
      {"level pages from a level", GameManager::ButtonLevelSelectAtGamePlay, true, "SelectLevel"},
      {"play", GameManager::ButtonPlay, false, "SelectLevel"},
  };
  for (const Case& c : cases) {
    GameData::isShowFullAD = false;
    // Each action starts from slowed time, so that a scale left behind by the scene before it
    // would show.
    engine::Time::setTimeScale(0.25f);
    c.action();
    EXPECT_EQ(GameData::isShowFullAD, c.asksForAd) << c.what;
    finishChange();
    EXPECT_EQ(activeScene(), c.scene) << c.what;
  }
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);  // play and main set it back to 1
}

TEST_F(FlowTest, LevelIconsOpenTheBoardForLevelZeroAndTheStageOtherwise) {
  // 0 selects the board; 1 and 12 are the first and last of the stages.
  for (int level : {0, 1, 12}) {
    GameData::levelCurrent = level;
    GameManager::ButtonLevelSelectInSelectLevelScene();
    finishChange();
    EXPECT_EQ(activeScene(), level == 0 ? "AssembleRobotScene" : "PlatformGameLevel") << level;
  }
}

TEST_F(FlowTest, PlayStartsTheAdLayerOnce) {
  int started = 0;
  AdLayerOps ads;
  ads.InitAdmob = [&] { ++started; };
  AdLayer::install(ads);
  GameManager::ButtonPlay();
  EXPECT_EQ(started, 1);
  // Starting the ad layer is not limited to one call: a press of its own button starts it again
  // after play has done so.
  GameManager::ButtonInitAdmob();
  EXPECT_EQ(started, 2);
  GameManager::ButtonRevive();
  // The log line is what this test expects of the revive action.
  EXPECT_TRUE(log().contains("GameManager.ButtonRevive()"));
}

// A plain level change uses the overlay instead of the curtain, so neither closed nor opened is
// recorded and the level is loaded beside the running scene.
TEST_F(FlowTest, ALevelChangeFadesTheOverlayAndLoadsOnTop) {
  gm->LoadLevel("Level1");
  EXPECT_TRUE(gm->isChangingLevel);
  EXPECT_TRUE(overlay->activeSelf());
  EXPECT_EQ(overlayImage->color.a, 0);
  step(6);  // 0.1 s of the 0.2 s fade
  // Halfway through the fade the opacity must lie well between its ends; the wide bounds do not
  // depend on the exact easing curve.
  EXPECT_GT(overlayImage->color.a, 0.2f);
  EXPECT_LT(overlayImage->color.a, 1);
  EXPECT_FLOAT_EQ(overlayImage->color.r, 0.1f);  // only the opacity fades
  stepUntil([&] { return !gm->isChangingLevel; });
  EXPECT_EQ(recorder->events, (std::vector<std::string>{"levelStart", "loaded"}));
  EXPECT_EQ(recorder->senders[0], gm);
  // Here the sender is the controller's game object, whereas a scene change sends the controller
  // component. A handler that inspects the sender must accept both.
  EXPECT_EQ(recorder->senders[1], &gm->gameObject());
  EXPECT_EQ(GameManager::LevelName, "Level1");
  EXPECT_FALSE(overlay->activeSelf());
  EXPECT_NE(world().scenes().getSceneByName("Level1"), nullptr);

  // The next level replaces the previous one.
  gm->LoadLevel("Level2");
  stepUntil([&] { return !gm->isChangingLevel; });
  EXPECT_EQ(GameManager::LevelName, "Level2");
  // Levels are added on top of the main scene, so the previous one has to be unloaded explicitly
  // or both would be present.
  EXPECT_EQ(world().scenes().getSceneByName("Level1"), nullptr);
  EXPECT_NE(world().scenes().getSceneByName("Level2"), nullptr);
}

TEST_F(FlowTest, ASceneAndLevelChangeUsesOneCloseAndOneOpen) {
  gm->LoadSceneAndLevel("PlatformGameLevel", "Level1");
  // The combined change has its own flag, apart from isChangingScene and isChangingLevel; idle()
  // has to look at all of them.
  EXPECT_TRUE(gm->isChanging);
  // Both names differ from the first request, so the scene and level checks below would show if
  // any part of it were taken.
  gm->LoadSceneAndLevel("Main", "Level2");  // ignored
  finishChange();
  EXPECT_EQ(activeScene(), "PlatformGameLevel");
  EXPECT_EQ(GameManager::LevelName, "Level1");
  EXPECT_NE(world().scenes().getSceneByName("Level1"), nullptr);
  EXPECT_EQ(recorder->count("closed"), 1);
  EXPECT_EQ(recorder->count("opened"), 1);
  // The pair is reported once, after which handlers can rely on both the scene and its level being
  // there.
  EXPECT_EQ(recorder->count("loaded"), 1);
  EXPECT_TRUE(idle());
}

TEST_F(FlowTest, ASecondControllerDestroysItselfAndLeavesNoHandler) {
  // Taken as the baseline: the same number must be found after the second controller has come and
  // gone.
  ASSERT_EQ(GameEvent::OnScreenChangeCloseComplete.count(), 2u);  // the controller and the recorder
  engine::GameObject* dup = world().createGameObject("GameManager (2)");
  dup->addComponent<GameManager>();
  // The duplicate removes itself during this frame and must take its subscription along. A handler
  // left behind would also answer the curtain's closed event in the change that follows.
  step();
  EXPECT_EQ(GameManager::instance.get(), gm);
  EXPECT_EQ(GameEvent::OnScreenChangeCloseComplete.count(), 2u);
  gm->LoadScene("SelectLevel");
  finishChange();
  EXPECT_EQ(recorder->count("closed"), 1);
  EXPECT_EQ(activeScene(), "SelectLevel");
}

}  // namespace

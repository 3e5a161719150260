// The ending: the last level's next button leads to it (the stage's panel
// is bound to that button), its lines come up
// one after another with the buttons last, it shows the totals of the
// progress record, and its fireworks burst in turn.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.hpp"
#include "engine/core/PersistentCall.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/scenes/ending/EndingSceneManager.hpp"
#include "game/robotgame/src/GameDataRobotGame.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/vantrel/core/FlowFixture.hpp"

namespace {

using engine::GameObject;

// The tests reach the ending in two ways. Some go through ButtonNextLevel and finishChange, which
// loads the real scene; others put a bare EndingSceneManager on an object and fill in just the
// fields under test.
class EndingTest : public spine_test::FlowTest {
 protected:
  // A record with the given best stars for levels 0 (the board) to 12 and the
  // given best scores.
  void record(const std::vector<int>& stars, const std::vector<int>& scores) {
    // Replaces the global record. UpdateNewProperty has to come before the loops, which write by
    // index without a bounds check; the vectors passed in must not be longer than the record's
    // lists. Levels not given keep what UpdateNewProperty left there.
    GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::data->UpdateNewProperty(GameData::levelMax);
    for (size_t i = 0; i < stars.size(); ++i) GameData::data->listStartLevel[i] = stars[i];
    for (size_t i = 0; i < scores.size(); ++i) GameData::data->listScoreLevel[i] = scores[i];
  }
  // Looks at root objects only and returns the first match, or null. The scene keeps ownership of
  // the object.
  GameObject* rootNamed(const std::string& name) {
    for (const auto& root : world().scenes().activeScene().rootObjects())
      if (root->name() == name) return root.get();
    return nullptr;
  }
};

TEST_F(EndingTest, TheLastLevelsNextButtonOpensTheEndingAndEveryOtherGoesOn) {
  struct Case {
    const char* what;
    std::string lastScene;
    int levelCurrent;
    const char* scene;
    int levelAfter;
    bool adAsked;
  };
  // The ending takes both the stage scene and level 12. It is also the one case that leaves the
  // level number alone and asks for no ad.
  const Case cases[] = {
      {"from the board to level 1", "AssembleRobotScene", 0, "PlatformGameLevel", 1, true},
      {"from level 11 to level 12", "PlatformGameLevel", 11, "PlatformGameLevel", 12, true},
      {"from the last level to the ending", "PlatformGameLevel", 12, "Ending", 12, false},
  };
  for (const Case& c : cases) {
    // The cases before the last one leave this flag true, so it is cleared each time; otherwise
    // the last case, which expects false, would fail.
    GameData::isShowFullAD = false;
    GameData::levelCurrent = c.levelCurrent;
    gm->lastLoadSceneName = c.lastScene;
    EndingSceneManager::ButtonNextLevel();
    // The ad flag and the level number are checked before finishChange because the button call
    // sets them at once, while the new scene becomes active only when the change is through.
    EXPECT_EQ(GameData::isShowFullAD, c.adAsked) << c.what;
    EXPECT_EQ(GameData::levelCurrent, c.levelAfter) << c.what;
    finishChange();
    EXPECT_EQ(activeScene(), c.scene) << c.what;
  }
}

TEST_F(EndingTest, TheStagesCompletionPanelGoesOnThroughTheEndingsGate) {
  // The stage scene as shipped: its completion panel's Next is bound to the
  // gate, and the gate is an operation content can call.
  std::ifstream in(std::string(GRENDIVAR_CONTENT_DIR) + "/scenes/PlatformGameLevel.json");
  ASSERT_TRUE(in.good());
  const nlohmann::json scene = nlohmann::json::parse(in);
  std::vector<std::string> nextBindings;
  // The lambda calls itself, so it needs a named std::function captured by reference. It descends
  // into every object value and array item, and so finds a ButtonNext at any depth.
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& node) {
    if (node.is_object()) {
      if (node.value("name", "") == "ButtonNext" && node.contains("fields"))
        for (const auto& call : node["fields"].value("Button.onClick", nlohmann::json::array())) nextBindings.push_back(call);
      for (const auto& item : node.items()) walk(item.value());
    } else if (node.is_array()) {
      for (const auto& item : node) walk(item);
    }
  };
  walk(scene);
  // Comparing the whole list catches a missing binding as well as an extra one.
  EXPECT_EQ(nextBindings, (std::vector<std::string>{"EndingSceneManager.ButtonNextLevel"}));
  // Content names the operation as "Type.method" text, so both halves must be found in the
  // registry. Renaming either in the code alone would leave the button bound to nothing.
  const engine::TypeInfo* type = engine::TypeRegistry::global().find("EndingSceneManager");
  ASSERT_NE(type, nullptr);
  EXPECT_NE(type->findStaticMethod("ButtonNextLevel"), nullptr);
}

TEST_F(EndingTest, LinesComeUpInTurnFadingInAndTheButtonsComeLast) {
  GameObject* root = world().createGameObject("Ending", nullptr, true);
  auto* ending = root->addComponent<EndingSceneManager>();
  std::vector<engine::Text*> texts;
  for (int i = 0; i < 3; ++i) {
    GameObject* line = world().createGameObject("Line" + std::to_string(i), &root->transform(), true);
    auto* t = line->addComponent<engine::Text>();
    t->color.a = i == 2 ? 0.5f : 1.0f;  // a line drawn see-through keeps its own opacity
    texts.push_back(t);
    ending->lines.emplace_back(line);
  }
  GameObject* buttons = world().createGameObject("Buttons", &root->transform(), true);
  ending->buttons = buttons;
  // With these values line i starts at 0.5 + i seconds: 0.5, 1.5 and 2.5, with the buttons at 3.5.
  // Each fade lasts half a second, so the last line is at full strength at 3.0.
  ending->firstLine = 0.5f;
  ending->lineDelay = 1.0f;
  ending->fadeTime = 0.5f;
  step();  // started: everything hidden
  for (engine::Text* t : texts) EXPECT_FALSE(t->gameObject().activeSelf());
  EXPECT_FALSE(buttons->activeSelf());

  step(30);  // 0.5 s: the first line starts
  EXPECT_TRUE(texts[0]->gameObject().activeSelf());
  // Not compared with zero, since a frame of the fade may already have passed.
  EXPECT_LT(texts[0]->color.a, 0.1f);
  EXPECT_FALSE(texts[1]->gameObject().activeSelf());
  step(15);  // half its fade
  EXPECT_NEAR(texts[0]->color.a, 0.5f, 0.05f);
  step(30);
  EXPECT_FLOAT_EQ(texts[0]->color.a, 1.0f);
  step(60 * 2);  // 3.25 s: all three lines, the last at its own opacity
  EXPECT_FLOAT_EQ(texts[2]->color.a, 0.5f);
  EXPECT_FALSE(buttons->activeSelf());
  step(20);  // 3.5 s: the buttons, as a fourth line
  EXPECT_TRUE(buttons->activeSelf());
}

TEST_F(EndingTest, TheTotalsAreTheRecordsScoreAndTheStarsOfTheTwelveLevels) {
  GameObject* root = world().createGameObject("Ending", nullptr, true);
  auto* ending = root->addComponent<EndingSceneManager>();
  auto* score = world().createGameObject("Score", &root->transform(), true)->addComponent<engine::Text>();
  auto* stars = world().createGameObject("Stars", &root->transform(), true)->addComponent<engine::Text>();
  ending->textTotalScore = score;
  ending->textStars = stars;
  // The board's entry has no stars of its own; a count above three is three.
  record({3, 3, 2, 1, 0, 5, 3, 3, 3, 3, 3, 3, 3}, {9000, 100, 200, 300});
  step();
  EXPECT_EQ(score->text, std::to_string(GameData::data->GetTotalScore()));
  // Levels 1 to 12 give 3 + 2 + 1 + 0 = 6, then 3 for the capped 5, then seven times 3: 6 + 3 + 21
  // = 30 of 12 x 3 = 36. Counting the board would give 33, and leaving out the cap 32.
  EXPECT_EQ(stars->text, "30 / 36");

  GameData::data.reset();  // no record at all: nothing won, and nothing breaks
  GameObject* again = world().createGameObject("Ending2", nullptr, true);
  auto* second = again->addComponent<EndingSceneManager>();
  // The same two texts are used again. They still hold the first totals, so the zeros below must
  // have been written after the record was gone.
  second->textTotalScore = score;
  second->textStars = stars;
  step();
  EXPECT_EQ(score->text, "0");
  EXPECT_EQ(stars->text, "0 / 36");
}

TEST_F(EndingTest, ABurstGrowsAndFadesOverMostOfItsPeriodAndIsOutForTheRest) {
  struct Case {
    float phase;
    float scale;
    float alpha;
  };
  // The values fit a burst that lives for the first 0.7 of its period. With t = phase / 0.7 the
  // scale is 0.2 + 0.9 * (1 - (1 - t)^2), so phase 0.35 gives t = 0.5 and 0.2 + 0.9 * 0.75 =
  // 0.875. Alpha stays 1 up to t = 0.5 and then falls in a straight line to 0, which makes it 0.5
  // at phase 0.525.
  const Case cases[] = {
      {0.0f, 0.2f, 1.0f}, {0.175f, 0.59375f, 1.0f}, {0.35f, 0.875f, 1.0f}, {0.525f, 1.04375f, 0.5f},
      {0.7f, 1.1f, 0.0f}, {0.95f, 1.1f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EndingSceneManager::burstScale(c.phase), c.scale, 1e-4f) << c.phase;
    EXPECT_NEAR(EndingSceneManager::burstAlpha(c.phase), c.alpha, 1e-4f) << c.phase;
  }
}

TEST_F(EndingTest, TheSceneIsWiredAndEndsWithItsTwoWaysOut) {
  record({3, 3, 3}, {9500, 8000, 7000});
  // Level and previous scene together make the gate choose the ending, as in the last case of the
  // first test.
  GameData::levelCurrent = 12;
  gm->lastLoadSceneName = "PlatformGameLevel";
  EndingSceneManager::ButtonNextLevel();
  finishChange();
  ASSERT_EQ(activeScene(), "Ending");
  GameObject* managerObject = rootNamed("EndingSceneManager");
  ASSERT_NE(managerObject, nullptr);
  auto* ending = managerObject->getComponent<EndingSceneManager>();
  ASSERT_NE(ending, nullptr);
  EXPECT_EQ(ending->lines.size(), 6u);
  // The size alone would pass with references that resolve to nothing, so each one is checked.
  for (auto& line : ending->lines) EXPECT_TRUE(line) << "a line of the ending names nothing";
  ASSERT_EQ(ending->fireworks.size(), 4u);
  for (auto& burst : ending->fireworks) EXPECT_TRUE(burst);
  ASSERT_TRUE(ending->textTotalScore);
  EXPECT_EQ(ending->textTotalScore->text, std::to_string(GameData::data->GetTotalScore()));
  ASSERT_TRUE(ending->buttons);
  EXPECT_FALSE(GameData::pause);

  // Waits at most 600 frames; the assert after it tells buttons that came up from a wait that ran
  // out.
  stepUntil([&] { return ending->buttons->activeSelf(); }, 60 * 10);
  ASSERT_TRUE(ending->buttons->activeSelf());
  std::vector<std::string> bound;
  for (engine::Button* b : ending->buttons->getComponentsInChildren<engine::Button>(false))
    for (const engine::PersistentCall& call : b->onClick) bound.push_back(call.typeName + "." + call.method);
  // The order counts too: level select first, then the main menu.
  EXPECT_EQ(bound, (std::vector<std::string>{"GameManager.ButtonLevelSelectAtGamePlay", "GameManager.ButtonMain"}));
}

}  // namespace

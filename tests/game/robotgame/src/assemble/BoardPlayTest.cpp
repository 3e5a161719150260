// Playing the board: hand-out, drops that fit and drops that do not, layers
// opening, refills and completion, and what a fill shows.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/UIColorEffect.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "tests/game/robotgame/src/assemble/BoardFixture.hpp"

namespace {

using engine::Vector3;
using Strings = std::set<std::string>;

class BoardPlayTest : public board_test::BoardFixture {};

const Strings kSix{"head", "body", "arm_left", "arm_right", "leg_left", "leg_right"};

TEST_F(BoardPlayTest, OneLayerOfSixCompletesOnTheSixthFillAndTheClawsComeBackEmpty) {
  build({"robot/test_one_layer"});
  EXPECT_EQ(carried(), kSix);
  EXPECT_TRUE(board->listItemData.empty());
  EXPECT_EQ(activeOutlines(), 6);
  EXPECT_EQ(board->_partCurrentCount, 6);
  for (const auto& layer : board->listPart)
    for (const auto& p : layer) EXPECT_FALSE(p->activeSelf());

  int filled = 0;
  for (const char* name : {"head", "body", "arm_left", "arm_right", "leg_left", "leg_right"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(completions->count, 0);
    Zhuazi* z = place(name);
    ASSERT_NE(z, nullptr);
    EXPECT_FALSE(z->carriesPart());
    ++filled;
    EXPECT_EQ(board->_partCurrentCount, 6 - filled);
    step();
  }
  EXPECT_EQ(completions->count, 1);
  EXPECT_TRUE(board->isComplete());
  for (const auto& p : board->listPart[0]) EXPECT_TRUE(p->activeSelf());
  step(90);  // every fetch cycle is over
  for (size_t i = 0; i < claws.size(); ++i) {
    EXPECT_FALSE(claws[i]->carriesPart());
    EXPECT_EQ(claws[i]->gameObject().rectTransform()->anchoredPosition(),
              engine::Vector2(kHomes[i][0], kHomes[i][1]));
  }
  EXPECT_EQ(activeOutlines(), 0);
}

TEST_F(BoardPlayTest, SecondLayerStaysShutUntilTheFirstIsFilledThenOpensAtOnce) {
  build({"robot/test_two_layers"});
  EXPECT_EQ(carried(), kSix);
  EXPECT_EQ(activeOutlines(), 2);
  for (engine::GameObject* o : outlinesOf("body")) EXPECT_FALSE(o->activeSelf());

  // The body's claw over its (hidden) outline: nothing fits, the claw goes home with it.
  Zhuazi* body = place("body");
  EXPECT_TRUE(body->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 2);
  step(30);
  EXPECT_EQ(body->gameObject().rectTransform()->anchoredPosition3D(), body->_posOrgRectTransform);

  place("leg_left");
  step();
  EXPECT_EQ(activeOutlines(), 1);
  place("leg_right");
  EXPECT_EQ(activeOutlines(), 4);
  EXPECT_EQ(board->_partCurrentCount, 4);
  EXPECT_TRUE(board->listPartOutline.empty());
  step();
  EXPECT_FALSE(place("body")->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 3);
  EXPECT_EQ(completions->count, 0);
}

TEST_F(BoardPlayTest, ADropFitsCloserThan120LayoutUnits) {
  // A 3200 x 1600 screen on a canvas of 800 units: one unit is two pixels,
  // so the rule is measured in the board's units, not in pixels.
  engine::Screen::setSize(3200, 1600);
  build({"robot/test_one_layer"}, false);
  auto* scaler = root->addComponent<engine::CanvasScaler>();
  scaler->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
  scaler->referenceHeight = 800;
  step();
  struct Case {
    const char* name;
    Vector3 offsetUnits;
    bool fits;
  } cases[] = {
      {"head", {119, 0, 0}, true},
      {"body", {120, 0, 0}, false},
      {"body", {0, -119.5f, 0}, true},
      {"arm_left", {84, 84, 0}, true},    // 118.8 units away on the diagonal
      {"arm_right", {85, 85, 0}, false},  // 120.2 units
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.name << " " << c.offsetUnits.x << "," << c.offsetUnits.y);
    Zhuazi* z = place(c.name, c.offsetUnits * 2);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(!z->carriesPart(), c.fits);
    step(80);
  }
}

TEST_F(BoardPlayTest, AnotherPartOrAnEmptyClawFitsNothing) {
  build({"robot/test_one_layer"});
  Zhuazi* head = clawWith("head");
  drag(head, outlinesOf("body")[0]->transform().position());
  EXPECT_TRUE(head->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 6);
  // An empty claw over an outline: its name is empty and never fits.
  place("body");
  step(90);
  Zhuazi* empty = nullptr;
  for (Zhuazi* z : claws)
    if (!z->carriesPart()) empty = z;
  ASSERT_NE(empty, nullptr);
  drag(empty, outlinesOf("head")[0]->transform().position());
  EXPECT_EQ(Zhuazi::currentPartName, "");
  EXPECT_EQ(board->_partCurrentCount, 5);
}

TEST_F(BoardPlayTest, AClawThatFilledComesBackWithTheNextQueuedPart) {
  build({"robot/test_eight_parts"});
  ASSERT_EQ(board->listItemData.size(), 2u);
  EXPECT_EQ(board->listItemData[0].libname, "body");
  Zhuazi* z = place("leg_left");
  step(20);  // not there yet
  EXPECT_FALSE(z->carriesPart());
  step(5);  // 0.35 s: arrived
  ASSERT_TRUE(z->carriesPart());
  EXPECT_EQ(z->assembleRobotPart->itemData.libname, "body");
  EXPECT_EQ(z->assembleRobotPart->gameObject().rectTransform()->anchoredPosition3D(), Vector3(0, 0, 0));
  EXPECT_EQ(board->listItemData.size(), 1u);
  EXPECT_EQ(board->listItemData[0].libname, "head");
}

TEST_F(BoardPlayTest, AFillFlashesTheSolidPartShakesTheBoardAndSparks) {
  build({"robot/test_one_layer"});
  engine::GameObject* outline = outlinesOf("arm_left")[0];
  const Vector3 where = outline->transform().position();
  place("arm_left");
  engine::GameObject* solid = board->listPart[0][2].get();
  ASSERT_TRUE(solid->activeSelf());
  auto* effect = solid->getComponentInChildren<engine::UIColorEffect>(true);
  ASSERT_NE(effect, nullptr);
  EXPECT_EQ(effect->colorFactor, 1);
  EXPECT_TRUE(parts->getComponent<RectTransformShake>()->isShaking);
  EXPECT_TRUE(outlines->getComponent<RectTransformShake>()->isShaking);
  EXPECT_FALSE(outline->activeSelf());

  engine::GameObject* spark = nullptr;
  for (const auto& c : root->children())
    if (c->name() == "spark2DRobotPartDrop") spark = c.get();
  ASSERT_NE(spark, nullptr);
  EXPECT_TRUE(spark->activeSelf());
  EXPECT_LT((spark->transform().position() - where).magnitude(), 1e-3f);
  Vector3 e = spark->transform().eulerAngles();
  EXPECT_NEAR(std::fmod(e.x + 360.0f, 360.0f), 290.0f, 0.05f);

  step(15);
  EXPECT_GT(effect->colorFactor, 0);
  EXPECT_LT(effect->colorFactor, 1);
  step(16);  // 0.5 s after the fill
  EXPECT_EQ(effect->colorFactor, 0);
  EXPECT_EQ(outlinesOf("arm_left").size(), 0u);  // destroyed at the end of the frame
}

TEST_F(BoardPlayTest, TwoClawsLetGoOnOneOutlineInOneFrameFillItOnce) {
  build({"robot/test_twin_heads"});
  std::vector<Zhuazi*> heads;
  for (Zhuazi* z : claws)
    if (z->assembleRobotPart && z->assembleRobotPart->itemData.libname == "head") heads.push_back(z);
  ASSERT_EQ(heads.size(), 2u);
  Vector3 first = outlinesOf("head")[0]->transform().position();
  drag(heads[0], first);
  drag(heads[1], first);
  EXPECT_FALSE(heads[0]->carriesPart());
  EXPECT_TRUE(heads[1]->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 5);
  step();
  // The second head still fits its own place.
  drag(heads[1], outlinesOf("head")[0]->transform().position());
  EXPECT_FALSE(heads[1]->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 4);
}

TEST_F(BoardPlayTest, TheSecondFileIsForLevelThreeWithAProgressRecord) {
  struct Case {
    bool record;
    int level;
    std::vector<std::string> files;
    size_t expectedParts;  // one layer: 6 open; two layers: 2 open
  } cases[] = {
      {false, 3, {"robot/test_one_layer", "robot/test_two_layers"}, 6},
      {true, 0, {"robot/test_one_layer", "robot/test_two_layers"}, 6},
      {true, 3, {"robot/test_one_layer", "robot/test_two_layers"}, 2},
      {true, 3, {"robot/test_one_layer"}, 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.record << " " << c.level << " " << c.files.size());
    freshGame();
    claws.clear();
    if (c.record) GameData::data = std::make_unique<GameDataRobotGame>();
    GameData::levelCurrent = c.level;
    build(c.files);
    EXPECT_EQ(static_cast<size_t>(activeOutlines()), c.expectedParts);
  }
}

TEST_F(BoardPlayTest, ABrokenFileStillBuildsWhatItCan) {
  // A part on layer 0 is skipped, the empty layer 2 is passed over, and the
  // three claws that find the queue empty stay empty.
  build({"robot/test_gaps"});
  EXPECT_TRUE(log().contains("part 'head' has layer 0"));
  EXPECT_EQ(carried(), (Strings{"body", "leg_left", "leg_right"}));
  EXPECT_EQ(activeOutlines(), 1);
  place("body");
  EXPECT_EQ(activeOutlines(), 2);
  step();
  place("leg_left");
  step();
  place("leg_right");
  EXPECT_EQ(completions->count, 1);
}

TEST_F(BoardPlayTest, ALayerPastTheLimitAndAPlaceOffTheFloatsAreRefusedAndTheRestBuilds) {
  // Found by fuzzing: the board made one list per layer up to the highest
  // layer named, so layer 2000000000 asked for 48 GB; x = 1e300 read as an
  // infinite place.
  build({"robot/fuzz_huge_layer"});
  EXPECT_TRUE(log().contains("\"layername\" is not a whole number up to 100"));
  EXPECT_TRUE(log().contains("\"x\" is not a number a float can hold"));
  EXPECT_TRUE(log().contains("part 'head' has layer 0"));
  EXPECT_EQ(board->listPart.size(), 2u);
  EXPECT_EQ(carried(), (Strings{"body", "leg_left"}));
  place("body");
  step();
  place("leg_left");
  EXPECT_EQ(completions->count, 1);
}

}  // namespace

namespace {

TEST_F(BoardPlayTest, TwoFingersOnTwoClawsKeepTheirOwnParts) {
  build({"robot/test_one_layer"});
  Zhuazi* head = clawWith("head");
  Zhuazi* body = clawWith("body");
  engine::PointerEventData e;
  // The head's drag starts, then the body's: the shared name is now "body".
  head->OnBeginDrag(e);
  body->OnBeginDrag(e);
  EXPECT_EQ(Zhuazi::currentPartName, "body");
  // The head let go over the body's outline fills nothing.
  head->transform().setPosition(outlinesOf("body")[0]->transform().position());
  head->OnEndDrag(e);
  EXPECT_TRUE(head->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 6);
  EXPECT_FALSE(board->listPart[0][1]->activeSelf());
  // Over its own outline it fits.
  step(30);
  head->OnBeginDrag(e);
  body->OnBeginDrag(e);
  head->transform().setPosition(outlinesOf("head")[0]->transform().position());
  head->OnEndDrag(e);
  EXPECT_FALSE(head->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 5);
}

}  // namespace

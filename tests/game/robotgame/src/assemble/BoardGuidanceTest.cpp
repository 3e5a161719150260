// What the board tells a new player: a wrong drop flashes what the part waits
// for, the arms' and legs' outlines say their side, the first visit shows a
// hand doing it, and keys or a pad build the robot too.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/robotgame/src/robotGameUI/board/uiBoardHint.hpp"
#include "game/vantrel/core/data/GameData.hpp"
#include "game/vantrel/ui/focus/FocusGroup.hpp"
#include "tests/game/robotgame/src/assemble/BoardFixture.hpp"
#include "tests/game/robotgame/src/assemble/ScenePlay.hpp"

namespace {

using engine::GameObject;

bool flashing(GameObject* outline) {
  engine::Image* img = outline->getComponent<AssembleRobotPart>()->imageAssembleRobotPart.get();
  return img->color.b < 0.9f;  // the flash turns it yellow
}

class BoardGuidanceTest : public board_test::BoardFixture {};

TEST_F(BoardGuidanceTest, AWrongDropFlashesTheOutlineThePartBelongsToOrTheOnesThatComeFirst) {
  build({"robot/test_two_layers"});
  // The left leg dropped on the right leg's outline: its own outline flashes.
  Zhuazi* left = clawWith("leg_left");
  drag(left, outlinesOf("leg_right").at(0)->transform().position());
  step(10);
  EXPECT_TRUE(flashing(outlinesOf("leg_left").at(0)));
  EXPECT_FALSE(flashing(outlinesOf("leg_right").at(0)));
  step(60);  // the flash is over and leaves the outline as it was
  EXPECT_FALSE(flashing(outlinesOf("leg_left").at(0)));
  // The body, whose layer is shut: the open outlines (the legs) flash, its own stays hidden.
  place("body");
  step(10);
  EXPECT_TRUE(flashing(outlinesOf("leg_left").at(0)));
  EXPECT_TRUE(flashing(outlinesOf("leg_right").at(0)));
  EXPECT_FALSE(outlinesOf("body").at(0)->activeSelf());
  // A drop that fits flashes nothing.
  step(60);
  place("leg_left");
  step(10);
  EXPECT_FALSE(flashing(outlinesOf("leg_right").at(0)));
}

TEST_F(BoardGuidanceTest, ArmsAndLegsSayTheirSideOnTheOutlinesAndInTheClawsButNotOnTheRobot) {
  build({"robot/test_one_layer"});
  auto badge = [](GameObject* part) -> std::string {
    for (engine::Text* t : part->getComponentsInChildren<engine::Text>(false)) return t->text;
    return "";
  };
  const struct {
    const char* part;
    const char* side;
  } rows[] = {{"arm_left", "L"}, {"arm_right", "R"}, {"leg_left", "L"}, {"leg_right", "R"}, {"head", ""}, {"body", ""}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.part);
    EXPECT_EQ(badge(outlinesOf(r.part).at(0)), r.side);
    EXPECT_EQ(badge(&clawWith(r.part)->assembleRobotPart->gameObject()), r.side);
  }
  place("arm_left");
  for (const auto& layer : board->listPart)
    for (const auto& solid : layer) EXPECT_EQ(badge(solid.get()), "") << "the built robot carries no badge";
}

TEST_F(BoardGuidanceTest, EnterOnAClawCarriesItsPartHomeAndAShutLayerOnlyFlashes) {
  build({"robot/test_two_layers"});
  Zhuazi* body = clawWith("body");
  body->OnFocusSubmit();
  step(30);
  EXPECT_TRUE(body->carriesPart()) << "its layer is shut";
  EXPECT_TRUE(flashing(outlinesOf("leg_left").at(0)));
  Zhuazi* leg = clawWith("leg_right");
  leg->OnFocusSubmit();
  leg->OnFocusSubmit();  // a second press while it travels changes nothing
  EXPECT_EQ(board->_partCurrentCount, 2) << "it flies there first";
  step(25);
  EXPECT_FALSE(leg->carriesPart());
  EXPECT_EQ(board->_partCurrentCount, 1);
  EXPECT_EQ(completions->count, 0);
}

// The shipped scene: the lesson of the first visit, and a board built with keys.
class BoardSceneGuidanceTest : public board_test::BoardTest {
 protected:
  void open() {
    world().scenes().loadScene("AssembleRobotScene");
    step(2);
    board = board_test::findInScene<AssembleRobot>();
    hint = board_test::findInScene<uiBoardHint>();
  }
  void tap(engine::Key k) {
    engine::Keyboard& kb = *engine::InputSystem::current().keyboard();
    kb.queueKey(k, true);
    step();
    kb.queueKey(k, false);
    step();
  }
  AssembleRobot* board = nullptr;
  uiBoardHint* hint = nullptr;
};

TEST_F(BoardSceneGuidanceTest, TheFirstVisitShowsAHandCarryingAPartUntilAClawIsPickedUp) {
  GameData::LoadData();
  open();
  ASSERT_NE(hint, nullptr);
  EXPECT_TRUE(hint->showing());
  step(40);  // into the stroke: on its way from a leg's claw to its outline
  GameObject* hand = hint->hand.get();
  ASSERT_TRUE(hand->activeInHierarchy());
  Zhuazi* from = nullptr;
  for (const auto& z : board->listZhuazi)
    if (z->assembleRobotPart && board->openOutline(z->assembleRobotPart->itemData.libname)) {
      from = z.get();
      break;
    }
  ASSERT_NE(from, nullptr);
  GameObject* to = board->openOutline(from->assembleRobotPart->itemData.libname);
  const engine::Vector3 a = from->transform().position(), b = to->transform().position(), h = hand->transform().position();
  EXPECT_GT((h - a).magnitude(), 10) << "it has left the claw";
  EXPECT_LT((h - b).magnitude(), (a - b).magnitude()) << "towards the outline";
  EXPECT_FALSE(hand->getComponent<engine::Image>()->raycastTarget);
  board_test::ScenePlay play{[this](int n) { step(n); }};
  play.press(from->transform().position(), from->transform().position() + engine::Vector3{60, 0, 0});
  play.release();
  EXPECT_FALSE(hint->showing());
  EXPECT_FALSE(hand->activeInHierarchy());
}

TEST_F(BoardSceneGuidanceTest, OnceTheRobotIsBuiltTheLessonIsNotShownAgain) {
  GameData::LoadData();
  GameData::data->levelUnlock = 1;
  GameData::data->listScoreLevel[0] = 9100;
  open();
  ASSERT_NE(hint, nullptr);
  EXPECT_FALSE(hint->showing());
  step(40);
  EXPECT_FALSE(hint->hand->activeInHierarchy());
}

TEST_F(BoardSceneGuidanceTest, TheKeysAloneBuildTheRobot) {
  GameData::LoadData();
  open();
  FocusGroup* group = FocusGroup::current();
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->focused(), nullptr);
  Zhuazi* first = group->focused()->getComponent<Zhuazi>();
  ASSERT_NE(first, nullptr) << "the keys start on a claw";
  EXPECT_NE(board->openOutline(first->assembleRobotPart->itemData.libname), nullptr) << "whose part fits now";
  // As a player would: the arrows towards a claw whose part fits, then Enter.
  auto arrowsTo = [&](GameObject* target) {
    for (int i = 0; i < 8 && group->focused() != target; ++i) {
      const engine::Vector3 d = target->transform().position() - group->focused()->transform().position();
      tap(std::fabs(d.x) > std::fabs(d.y) ? (d.x > 0 ? engine::Key::RightArrow : engine::Key::LeftArrow)
                                          : (d.y > 0 ? engine::Key::UpArrow : engine::Key::DownArrow));
    }
    return group->focused() == target;
  };
  for (int round = 0; round < 12 && !board->isComplete(); ++round) {
    Zhuazi* next = nullptr;
    for (const auto& z : board->listZhuazi)
      if (z->assembleRobotPart && board->openOutline(z->assembleRobotPart->itemData.libname)) next = z.get();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(arrowsTo(&next->gameObject())) << "the arrows reach every claw that holds a part";
    tap(engine::Key::Enter);
    step(80);  // carried over, filled, and home again with the next part
  }
  EXPECT_TRUE(board->isComplete());
  EXPECT_EQ(GameData::data->levelUnlock, 1);
}

}  // namespace

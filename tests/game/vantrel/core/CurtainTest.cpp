// The curtain on its own: positions, times, its two events and its text.
#include <gtest/gtest.h>

#include "engine/schedule/Tween.hpp"
#include "tests/game/vantrel/core/FlowFixture.hpp"

namespace {

class CurtainTest : public spine_test::FlowTest {
 protected:
  engine::Vector3 anchored(engine::GameObject* go) { return go->rectTransform()->anchoredPosition3D(); }
  std::string shownText() { return text->getComponent<engine::Text>()->text; }
  // A curtain closed and opened by hand, without the flow controller.
  void SetUp() override {
    FlowTest::SetUp();
    GameEvent::OnScreenChangeCloseComplete.remove(gm, &GameManager::OnScreenChangeCloseComplete);
  }
};

TEST_F(CurtainTest, ClosesFromItsStartPositionsAndReportsClosedOnce) {
  text->rectTransform()->setAnchoredPosition({19, 30});
  const float rest = text->transform().position().y;
  curtain->gameObject().setActive(true);
  curtain->show();
  EXPECT_EQ(anchored(down), engine::Vector3(5, -400, 0));
  EXPECT_EQ(anchored(up), engine::Vector3(19, 400, 0));
  EXPECT_FALSE(text->activeSelf());
  step(23);  // 0.383 s
  EXPECT_EQ(recorder->count("closed"), 0);
  EXPECT_GT(anchored(up).y, 0);
  step(1);  // 0.4 s
  EXPECT_EQ(recorder->count("closed"), 1);
  EXPECT_EQ(anchored(up), engine::Vector3(19, 0, 0));
  EXPECT_EQ(anchored(down), engine::Vector3(5, 0, 0));
  // The text shows, 15 units high, and bounces down for 0.6 s after the event.
  EXPECT_TRUE(text->activeSelf());
  EXPECT_NEAR(text->transform().position().y - rest, 15, 1e-3f);
  step(12);
  EXPECT_TRUE(engine::Tweens::isTweening(&text->transform()));
  step(30);
  EXPECT_FALSE(engine::Tweens::isTweening(&text->transform()));
  EXPECT_NEAR(text->transform().position().y, rest, 1e-3f);
  EXPECT_EQ(recorder->count("closed"), 1);
}

TEST_F(CurtainTest, ShowsEveryChangeOfItsTextWithinAFrame) {
  curtain->gameObject().setActive(true);
  curtain->show();
  step(25);
  for (const char* t : {"Scene loading: 0%", "Scene loading: 50%", "准备中..."}) {
    curtain->loadinfo = t;
    step();
    EXPECT_EQ(shownText(), t);
  }
}

TEST_F(CurtainTest, OpensWithTheTextGoneAtOnceThenDeactivatesItself) {
  const float rest = text->transform().position().y;
  curtain->gameObject().setActive(true);
  curtain->show();
  step(30);  // closed, the text still bouncing
  curtain->loadinfo = "Preparing...";
  step();
  curtain->hide();
  EXPECT_FALSE(text->activeSelf());
  step(29);
  EXPECT_EQ(recorder->count("opened"), 0);
  EXPECT_TRUE(curtain->gameObject().activeSelf());
  step(1);  // 0.5 s
  EXPECT_EQ(recorder->count("opened"), 1);
  EXPECT_EQ(anchored(down).y, -680);
  EXPECT_EQ(anchored(up).y, 680);
  EXPECT_FALSE(up->activeSelf());
  EXPECT_FALSE(down->activeSelf());
  EXPECT_FALSE(curtain->gameObject().activeSelf());
  // Inactive, it no longer copies the text.
  curtain->loadinfo = "later";
  step();
  EXPECT_EQ(shownText(), "Preparing...");

  // The interrupted bounce landed, so the next drop starts from the resting place.
  curtain->gameObject().setActive(true);
  curtain->show();
  step(24);
  EXPECT_NEAR(text->transform().position().y - rest, 15, 1e-3f);
}

}  // namespace

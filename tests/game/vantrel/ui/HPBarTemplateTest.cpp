// The enemies' health bar comes from the pool as "HPBar" and sits on the
// stage canvas; its green fill shrinks towards its left end.
#include <gtest/gtest.h>

#include "engine/core/RectTransform.hpp"
#include "engine/core/Transform.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasScaler.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/src/robotGameUI/HPBar.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;

class HPBarTemplateTest : public kit_test::KitTest {};

TEST_F(HPBarTemplateTest, TheFillShrinksTowardsTheLeftEnd) {
  object("Pool")->addComponent<GameObjectPool>();
  GameObject* canvasObject = object("StageCanvas", nullptr, true);
  canvasObject->addComponent<engine::CanvasScaler>()->uiScaleMode = engine::ScaleMode::ScaleWithScreenHeight;
  canvasObject->addComponent<engine::Canvas>();
  step();

  GameObject* go = GameObjectPool::getGameObjet("HPBar");
  go->transform().setParent(&canvasObject->transform(), false);
  go->transform().setLocalScale({1, 1, 1});
  go->rectTransform()->setAnchoredPosition3D({0, 0, 0});
  go->setActive(true);
  auto* bar = go->getComponent<HPBar>();
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->barGreen);
  EXPECT_EQ(bar->barGreen->name(), "barGreen");
  ASSERT_NE(bar->barGreen->getComponent<engine::Image>(), nullptr);
  EXPECT_FALSE(log().contains("Resources: missing"));

  const float leftBefore = bar->barGreen->transform().position().x;
  bar->value = 0.5f;
  step();
  EXPECT_EQ(bar->barGreen->transform().localScale().x, 0.5f);
  EXPECT_FLOAT_EQ(bar->barGreen->transform().position().x, leftBefore);  // the left end stays put
  // The fill's right end is now half way along.
  engine::RectTransform* fill = bar->barGreen->rectTransform();
  float width = fill->rect().width * bar->barGreen->transform().lossyScale().x;
  float fullWidth = fill->rect().width * canvasObject->transform().lossyScale().x;
  EXPECT_NEAR(width, fullWidth * 0.5f, 1e-3);
}

}  // namespace

// The kit's developer scene loads without a content error and its driver
// keeps everything going for a while.
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Scene.hpp"
#include "game/vantrel/pool/GameObjectPool.hpp"
#include "game/vantrel/tools/devkit/KitShowcase.hpp"
#include "game/vantrel/ui/toast/Toast.hpp"
#include "game/vantrel/ui/toast/ToastUI.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

class DevKitSceneTest : public kit_test::KitTest {};

TEST_F(DevKitSceneTest, LoadsCleanlyAndRunsItsRounds) {
  world().scenes().loadScene("DevKit");
  step(1);
  ASSERT_EQ(world().scenes().activeScene().name(), "DevKit");
  for (const auto& line : log().lines)
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
  step(60);  // the first round has run
  ASSERT_TRUE(Toast::instance);
  EXPECT_EQ(Toast::instance->gameObject().getComponentsInChildren<ToastUI>().size(), 2u);
  step(600);  // two more rounds: effects and toasts come and go through the pool
  ASSERT_TRUE(GameObjectPool::instance);
  EXPECT_GE(GameObjectPool::instance->listPoolGameObjects.size(), 2u);
  for (const auto& line : log().lines)
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

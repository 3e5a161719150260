// The kit's developer scene loads without a content error and its driver
// keeps everything going for a while.
#include <algorithm>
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
  // Two more rounds: effects and toasts come and go through the pool, and a
  // toast back in it is the next round's toast again.
  size_t mostFree = 0;
  for (int i = 0; i < 600; ++i) {
    step(1);
    ASSERT_TRUE(GameObjectPool::instance);
    mostFree = std::max(mostFree, GameObjectPool::instance->listPoolGameObjects.size());
  }
  EXPECT_GE(mostFree, 2u);
  size_t strips = 0;
  for (const auto& root : world().scenes().activeScene().rootObjects())
    strips += root->getComponentsInChildren<ToastUI>(true).size();
  for (const auto& root : world().scenes().survivorScene().rootObjects())
    strips += root->getComponentsInChildren<ToastUI>(true).size();
  EXPECT_EQ(strips, 2u) << "three rounds of two toasts use the first round's two";
  for (const auto& line : log().lines)
    EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

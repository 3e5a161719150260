// The camera and canvas registries: the last one started is published, and
// a scene change hands over to the new scene's.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Resources.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/Canvas.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/objects/MainCamera.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

class RegistryTest : public spine_test::SpineTest {};

TEST_F(RegistryTest, TheLastOneActivatedIsPublished) {
  engine::GameObject* a = world().createGameObject("A");
  auto* camA = a->addComponent<engine::Camera>();
  a->addComponent<UICamera>();
  engine::GameObject* b = world().createGameObject("B");
  b->setActive(false);
  auto* camB = b->addComponent<engine::Camera>();
  b->addComponent<UICamera>();
  step();
  EXPECT_EQ(UICamera::instance->uiCamera.get(), camA);
  b->setActive(true);
  step();
  EXPECT_EQ(UICamera::instance->uiCamera.get(), camB);
  // A's registry was first activated long ago; enabling it again changes nothing.
  a->setActive(false);
  a->setActive(true);
  step();
  EXPECT_EQ(UICamera::instance->uiCamera.get(), camB);
  // Once B is gone nothing is published: the registry never points at a dead camera.
  engine::Destroy(b);
  step();
  EXPECT_FALSE(UICamera::instance);
}

TEST_F(RegistryTest, EachRegistryPublishesTheCameraOfItsOwnObject) {
  engine::GameObject* go = world().createGameObject("Main Camera");
  auto* cam = go->addComponent<engine::Camera>();
  go->addComponent<MainCamera>();
  go->addComponent<SceneCamera>();
  EXPECT_FALSE(MainCamera::instance);  // not before it is first activated
  step();
  EXPECT_EQ(MainCamera::instance->mainCamera.get(), cam);
  EXPECT_EQ(SceneCamera::instance->sceneCamera.get(), cam);
}

TEST_F(RegistryTest, AfterASceneChangeTheNewStageCanvasIsPublished) {
  engine::Resources::setRoots({std::string(GRENDIVAR_SOURCE_DIR) + "/tests/game/vantrel/objects/data", GRENDIVAR_CONTENT_DIR});
  world().scenes().loadScene("StageA");
  step(2);
  ASSERT_TRUE(CanvasInGame::instance);
  engine::Canvas* first = CanvasInGame::instance->canvas.get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject().scene()->name(), "StageA");
  world().scenes().loadScene("StageB");
  step(2);
  ASSERT_TRUE(CanvasInGame::instance);
  EXPECT_EQ(CanvasInGame::instance->canvas->gameObject().scene()->name(), "StageB");
  EXPECT_EQ(UICamera::instance->gameObject().scene()->name(), "StageB");
}

}  // namespace

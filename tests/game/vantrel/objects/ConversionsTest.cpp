// Points between screen, UI and world; facing tests; vector helpers.
#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/RectTransform.hpp"
#include "engine/core/Transform.hpp"
#include "game/vantrel/objects/SceneCamera.hpp"
#include "game/vantrel/objects/UICamera.hpp"
#include "game/vantrel/utility/PositionConvert.hpp"
#include "game/vantrel/utility/TransformConvert.hpp"
#include "game/vantrel/utility/TransformExtension.hpp"
#include "tests/game/vantrel/core/SpineTest.hpp"

namespace {

using engine::Vector2;
using engine::Vector3;

// Compares axis by axis, so a failure shows which coordinate is off as well as the case text. The
// 1e-3 margin absorbs float rounding from rotated cameras.
void expectNear(Vector3 a, Vector3 b, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, 1e-3f) << what;
  EXPECT_NEAR(a.y, b.y, 1e-3f) << what;
  EXPECT_NEAR(a.z, b.z, 1e-3f) << what;
}

class ConversionsTest : public spine_test::SpineTest {
 protected:
  // The default screen is 1600 x 800; a size-5 camera sees 20 x 10 units.
  engine::Camera* camera(Vector3 position, Vector3 euler, const char* name = "Camera") {
    engine::GameObject* go = world().createGameObject(name);
    go->transform().setPosition(position);
    go->transform().setEulerAngles(euler);
    return go->addComponent<engine::Camera>();
  }
  engine::RectTransform* rect(Vector3 position) {
    engine::GameObject* go = world().createGameObject("Rect", nullptr, true);
    go->transform().setPosition(position);
    return go->rectTransform();
  }
};

TEST_F(ConversionsTest, OrthographicScreenToWorldMeetsThePlaneZeroOrNothing) {
  struct Case {
    const char* what;
    Vector3 position, euler, screen, expected;
  };
  // With 1600 pixels across 20 units, one unit is 80 pixels. The corner (1600, 800) lies 800 and
  // 400 pixels from the centre, hence (10, 5). The last two cases expect zero because the ray
  // misses the plane z = 0. Their off-centre point matters: a line wrongly followed backwards from
  // the turned-away camera would give about (-1.25, 1.25, 0), which the check can tell from a
  // miss.
  const Case cases[] = {
      {"centre, looking along z", {2, 1, -10}, {0, 0, 0}, {800, 400, 0}, {2, 1, 0}},
      {"top right corner", {0, 0, -10}, {0, 0, 0}, {1600, 800, 0}, {10, 5, 0}},
      {"the screen point's z is not a depth", {0, 0, -10}, {0, 0, 0}, {0, 0, 7}, {-10, -5, 0}},
      {"from behind, looking back along -z", {0, 0, 10}, {0, 180, 0}, {800, 400, 0}, {0, 0, 0}},
      {"looking along x: parallel to the plane", {0, 0, -10}, {0, 90, 0}, {900, 500, 0}, {0, 0, 0}},
      {"looking away from the plane", {0, 0, -10}, {0, 180, 0}, {900, 500, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    engine::Camera* cam = camera(c.position, c.euler);
    expectNear(TransformConvert::ScreenPointToWorldPointOrthographic(c.screen, cam), c.expected, c.what);
    engine::Destroy(&cam->gameObject());
    step();
  }
  // From behind, the ray meets the plane at the screen point's mirror image.
  engine::Camera* back = camera({0, 0, 10}, {0, 180, 0});
  // Pixel 1600 is 10 units along the camera's right, and the half turn makes that world -x, so x
  // is -10. The centred case in the table can't show this, as its hit and a miss both give zero.
  Vector3 p = TransformConvert::ScreenPointToWorldPointOrthographic({1600, 400, 0}, back);
  EXPECT_NEAR(p.x, -10, 1e-3f);
  EXPECT_NEAR(p.z, 0, 1e-4f);
  EXPECT_EQ(TransformConvert::ScreenPointToWorldPointOrthographic({1, 2, 3}, nullptr), Vector3::zero());
}

TEST_F(ConversionsTest, WorldAndScreenRoundTrip) {
  engine::Camera* cam = camera({3, -2, -10}, {0, 0, 0});
  // The point is (1, 0.5) from the camera's axis; at 80 pixels a unit that is (80, 40) from the
  // centre (800, 400).
  Vector2 s = TransformConvert::WorldToScreenPoint(cam, {4, -1.5f, 0});
  EXPECT_NEAR(s.x, 880, 1e-2f);
  EXPECT_NEAR(s.y, 440, 1e-2f);
  // The 99 must not matter: depth comes from the second argument, and 10 units ahead of z = -10 is
  // z = 0.
  expectNear(TransformConvert::ScreenPointToWorldPoint({s.x, s.y, 99}, 10, cam), {4, -1.5f, 0}, "back at depth 10");
  EXPECT_EQ(TransformConvert::ScreenPointToWorldPoint({1, 2, 0}, 10, nullptr), Vector3::zero());
  EXPECT_TRUE(log().contains("no camera"));
}

TEST_F(ConversionsTest, UIPointsOnAnOverlayCanvasArePixels) {
  engine::RectTransform* rt = rect({100, 50, 0});
  // A null camera stands for an overlay canvas here, where a pixel is a unit, so the point comes
  // back unchanged.
  expectNear(TransformConvert::ScreenPointToUIPoint(*rt, {130, 70, 0}, nullptr), {130, 70, 0}, "overlay");
  Vector2 local;
  EXPECT_TRUE(TransformConvert::ScreenPointToLocalPointInRectangle(*rt, {130, 70}, nullptr, local));
  // Local points are measured from the rect's position: (130 - 100, 70 - 50) is (30, 20).
  EXPECT_NEAR(local.x, 30, 1e-3f);
  EXPECT_NEAR(local.y, 20, 1e-3f);
  Vector2 back = TransformConvert::UIPointToScreenPoint({130, 70, 0}, nullptr);
  EXPECT_EQ(back, Vector2(130, 70));
}

TEST_F(ConversionsTest, UIPointsThroughACamera) {
  engine::Camera* cam = camera({0, 0, -10}, {0, 0, 0});
  engine::RectTransform* rt = rect({1, 1, 5});
  rt->transform().setLocalScale({0.5f, 0.5f, 1});
  // Pixel (880, 440) is (1, 0.5) units from the centre, and z is that of the rect, not the plane z
  // = 0.
  expectNear(TransformConvert::ScreenPointToUIPoint(*rt, {880, 440, 0}, cam), {1, 0.5f, 5}, "on the rect's plane");
  Vector2 local;
  ASSERT_TRUE(TransformConvert::ScreenPointToLocalPointInRectangle(*rt, {880, 440}, cam, local));
  EXPECT_NEAR(local.x, 0, 1e-3f);
  EXPECT_NEAR(local.y, -1, 1e-3f);  // half a unit below, at half scale

  // A rect turned edge-on to the camera cannot be hit.
  rt->transform().setEulerAngles({0, 90, 0});
  EXPECT_EQ(TransformConvert::ScreenPointToUIPoint(*rt, {880, 440, 0}, cam), Vector3::zero());
  EXPECT_FALSE(TransformConvert::ScreenPointToLocalPointInRectangle(*rt, {880, 440}, cam, local));
  // The earlier hit left (0, -1) in local, so zero here shows that a miss overwrites the output.
  EXPECT_EQ(local, Vector2::zero());
}

TEST_F(ConversionsTest, RegisteredCamerasDriveThePositionConversions) {
  // Before any registration: zero, quietly for the scene camera, with the
  // error line for the UI camera.
  EXPECT_EQ(PositionConvert::WorldPointToScreenPoint({1, 2, 3}), Vector2::zero());
  // Checked before the first UI conversion, since that one does write to the log.
  EXPECT_TRUE(log().lines.empty());
  engine::RectTransform* bar = rect({0, 0, 0});
  EXPECT_EQ(PositionConvert::ScreenPointToUIPoint(*bar, {5, 5}), Vector3::zero());
  EXPECT_EQ(log().count("UICamera.instance == null"), 1);

  engine::Camera* world = camera({0, 0, -10}, {0, 0, 0}, "WorldCamera");
  world->gameObject().addComponent<SceneCamera>();
  engine::GameObject* canvas = engine::World::current().createGameObject("Canvas");
  canvas->addComponent<UICamera>();  // no camera on it: an overlay canvas
  // The registries publish themselves during the step, so instance is read only after it.
  step();
  ASSERT_TRUE(SceneCamera::instance);
  EXPECT_EQ(SceneCamera::instance->sceneCamera.get(), world);
  EXPECT_FALSE(UICamera::instance->uiCamera);

  engine::GameObject* enemy = engine::World::current().createGameObject("Enemy");
  enemy->transform().setPosition({2, 1, 0});
  engine::RectTransform* healthBars = rect({0, 0, 0});
  // (2, 1) + (0, 1) is 2 units right and 2 up of the centre: 160 px each way.
  expectNear(PositionConvert::getUIPoint(*enemy, {0, 1, 0}, healthBars->gameObject()), {960, 560, 0}, "over the enemy");
  EXPECT_EQ(PositionConvert::ScreenPointToUILocalPoint(*healthBars, {10, 20}), Vector2(10, 20));
  EXPECT_EQ(PositionConvert::UIPointToScreenPoint({7, 8, 0}), Vector2(7, 8));
}

TEST_F(ConversionsTest, FacingIsWithinSixtyDegreesOfForward) {
  struct Case {
    const char* what;
    Vector3 euler, target;
    bool faced;
  };
  // The table tries both sides of 60 degrees, where the cosine is 0.5: it is about 0.515 at 59 and
  // 0.485 at 61. A target at the same spot has no direction and counts as not faced. In the last
  // case a yaw of 90 turns forward from +z to +x.
  const Case cases[] = {
      {"straight ahead", {0, 0, 0}, {0, 0, 5}, true},
      {"90 degrees off", {0, 0, 0}, {5, 0, 0}, false},
      {"behind", {0, 0, 0}, {0, 0, -5}, false},
      {"at the same spot", {0, 0, 0}, {0, 0, 0}, false},
      {"59 degrees off", {0, 0, 0}, {std::sin(59 * engine::mathf::Deg2Rad), 0, std::cos(59 * engine::mathf::Deg2Rad)}, true},
      {"61 degrees off", {0, 0, 0}, {std::sin(61 * engine::mathf::Deg2Rad), 0, std::cos(61 * engine::mathf::Deg2Rad)}, false},
      {"turned towards it", {0, 90, 0}, {5, 0, 0}, true},
  };
  for (const Case& c : cases) {
    engine::GameObject* me = world().createGameObject("Me");
    engine::GameObject* it = world().createGameObject("It");
    me->transform().setEulerAngles(c.euler);
    it->transform().setPosition(c.target);
    EXPECT_EQ(TransformExtension::IsFacingTarget(me->transform(), it->transform()), c.faced) << c.what;
  }
}

TEST_F(ConversionsTest, VectorHelpers) {
  expectNear(Vector3Extension::Rotate({1, 0, 0}, 90, {0, 0, 1}), {0, 1, 0}, "a quarter turn about z");
  expectNear(Vector3Extension::Rotate({0, 2, 0}, 180, {1, 0, 0}), {0, -2, 0}, "a half turn about x");
  // Whole numbers print without a decimal point, and the fractions used are exact in binary, so
  // the strings can be compared exactly.
  EXPECT_EQ(Vector3Ser(1, 2, -3).ToString(), "[1, 2, -3]");
  EXPECT_EQ(Vector3Ser(0.5f, -0.25f, 0).ToString(), "[0.5, -0.25, 0]");
  Vector3 v = Vector3Ser(Vector3(4, 5, 6));
  EXPECT_EQ(v, Vector3(4, 5, 6));
}

}  // namespace

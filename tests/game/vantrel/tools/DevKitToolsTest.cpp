// The kit's developer tools by their keys: the pool tester's counts (what is
// out, waits free, was made new) and the pointer tester's three positions of
// the mouse, which must agree with each other wherever the camera is.
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/Camera.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Screen.hpp"
#include "engine/input/InputSystem.hpp"
#include "engine/input/Keyboard.hpp"
#include "engine/input/Mouse.hpp"
#include "game/vantrel/tools/devkit/PointerTester.hpp"
#include "game/vantrel/tools/devkit/PoolTester.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"
#include "tests/support/SceneDriving.hpp"

namespace {

using engine::Key;

class DevKitToolsTest : public testing_support::SceneDriving<kit_test::KitTest> {
 protected:
  void load(const std::string& scene) {
    engine::Screen::setSize(1280, 640);
    SceneDriving::load(scene);
  }
};

TEST_F(DevKitToolsTest, ThePoolTesterCountsWhatIsOutFreeAndMadeNew) {
  load("DevPool");
  PoolTester* t = driver<PoolTester>();
  ASSERT_TRUE(t);
  ASSERT_GE(t->names.size(), 2u);
  const std::string first = t->names[0], second = t->names[1];
  struct Step {
    Key key;
    int out, free, made;  // of the first name, after the key
  };
  const Step steps[] = {
      {Key::Space, 1, 0, 1},      {Key::Space, 2, 0, 2},  {Key::Space, 3, 0, 3},
      {Key::Backspace, 2, 1, 3},  // the last one taken goes back
      {Key::Space, 3, 0, 3},      // and is the next one taken: none made new
      {Key::R, 0, 3, 3},          // all back
      {Key::Space, 1, 2, 3},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    tap(steps[i].key);
    const PoolTester::Count c = t->countOf(first);
    EXPECT_EQ(c.out, steps[i].out) << "step " << i;
    EXPECT_EQ(c.free, steps[i].free) << "step " << i;
    EXPECT_EQ(c.made, steps[i].made) << "step " << i;
  }
  tap(Key::Digit2);
  EXPECT_EQ(t->selected, 1);
  tap(Key::Space);
  EXPECT_EQ(t->countOf(second).out, 1);
  EXPECT_EQ(t->countOf(first).out, 1);  // the other name is untouched
  EXPECT_EQ(log().count("DevPool: took " + second), 1);
}

TEST_F(DevKitToolsTest, ThePointerTesterAgreesWithTheCameraAndTheCanvas) {
  load("DevPointer");
  PointerTester* t = driver<PointerTester>();
  ASSERT_TRUE(t && t->worldCamera);
  engine::Mouse* mouse = engine::InputSystem::current().mouse();
  struct Case {
    engine::Vector2 screen;
    float worldX, worldY;    // with the camera at its start
    float canvasX, canvasY;  // the canvas is 800 high, centred
  };
  const Case cases[] = {
      {{640, 320}, 0, 0, 0, 0},
      {{0, 0}, -8, -4, -800, -400},
      {{1280, 640}, 8, 4, 800, 400},
      {{960, 160}, 4, -2, 400, -200},
  };
  for (const Case& c : cases) {
    mouse->queueMove(c.screen);
    step(1);
    const auto now = t->pointers();
    ASSERT_FALSE(now.empty());
    const PointerTester::Pointer& p = now[0];
    EXPECT_EQ(p.name, "mouse");
    EXPECT_NEAR(p.world.x, c.worldX, 1e-3);
    EXPECT_NEAR(p.world.y, c.worldY, 1e-3);
    EXPECT_NEAR(p.canvas.x, c.canvasX, 0.5);
    EXPECT_NEAR(p.canvas.y, c.canvasY, 0.5);
  }
  EXPECT_EQ(PointerTester::describe({"mouse", {960, 160}, {4, -2, 0}, {400, -200}}),
            "mouse  screen (960, 160)  world (4.00, -2.00)  canvas (400, -200)");

  // The camera moves right for a second: the same screen point is 3 units
  // further right in the world, and the ring drawn there is under the mouse.
  auto* keyboard = engine::InputSystem::current().keyboard();
  keyboard->queueKey(Key::RightArrow, true);
  step(60);
  keyboard->queueKey(Key::RightArrow, false);
  step(1);
  const float moved = t->worldCamera->transform().position().x;
  EXPECT_NEAR(moved, 3, 0.1);
  const PointerTester::Pointer p = t->pointers()[0];
  EXPECT_NEAR(p.world.x, 4 + moved, 1e-3);
  const engine::Vector3 back = t->worldCamera->worldToScreenPoint(p.world);
  EXPECT_NEAR(back.x, 960, 0.5);
  EXPECT_NEAR(back.y, 160, 0.5);

  tap(Key::Space);
  tap(Key::Space);
  EXPECT_EQ(t->pinCount(), 2u);
  tap(Key::C);
  EXPECT_EQ(t->pinCount(), 0u);
  for (const auto& line : log().lines) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

}  // namespace

// The door of the boss's hall: the robot passing it brings the boss's banner
// once, and only the robot does.
#include <string>
#include <vector>

#include "engine/core/Asset.hpp"
#include "engine/core/Transform.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/robotgame/src/marvokPlatform/PlayerRobot.hpp"
#include "game/robotgame/src/marvokPlatform/stage/BossGate.hpp"
#include "game/vantrel/objects/CanvasInGame.hpp"
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"
#include "tests/game/robotgame/src/marvokPlatform/StageTest.hpp"

namespace stage_test {
namespace {

using engine::GameObject;

// Tests the gate in two ways: by running a robot through it with the keys, and by calling its
// trigger or ShowBanner directly. The gate finds the in-game canvas, makes a banner from a named
// template and puts it under that canvas, so the tests count the canvas's children that carry a
// UIBossInfo. The canvas has to run its start before the gate looks for it, which is why
// makeCanvas steps once.
class BossGateTest : public StageTest {
 protected:
  GameObject* makeCanvas() {
    GameObject* go = world().createGameObject("CanvasInGame", nullptr, true);
    go->addComponent<engine::Canvas>();
    go->addComponent<CanvasInGame>();
    step();  // it publishes itself when it starts
    return go;
  }
  std::vector<UIBossInfo*> banners(GameObject* canvas) {
    std::vector<UIBossInfo*> found;
    for (int i = 0; i < canvas->transform().childCount(); ++i)
      if (auto* b = canvas->transform().getChild(i)->gameObject().getComponent<UIBossInfo>()) found.push_back(b);
    return found;
  }
};

TEST_F(BossGateTest, TheRobotRunningThroughBringsOneBannerThatFliesAndGoes) {
  GameObject* canvas = makeCanvas();
  ground({0, -0.5f}, {40, 1});
  GameObject* gateObject = spawn("BossGate", {3, 3, 0});
  auto* gate = gateObject->getComponent<BossGate>();
  ASSERT_NE(gate, nullptr);
  makeRobot({0, 0, 0});

  press(engine::Key::D);
  run(1.2f);  // through the door and on
  release(engine::Key::D);
  EXPECT_TRUE(gate->passed);
  std::vector<UIBossInfo*> shown = banners(canvas);
  ASSERT_EQ(shown.size(), 1u);
  engine::Image* portrait = shown[0]->ImageBoss.get();
  ASSERT_NE(portrait, nullptr);
  EXPECT_EQ(portrait->sprite, engine::Sprite::load("image/EnemyBoss"));

  press(engine::Key::A);  // back out through the door and in again: nothing more
  run(1.2f);
  release(engine::Key::A);
  press(engine::Key::D);
  run(0.8f);
  release(engine::Key::D);
  // Counted while the first banner is still flying, so a second one would make two. Any later, a
  // new banner could be mistaken for the old one.
  EXPECT_EQ(banners(canvas).size(), 1u);

  run(1.5f);  // 3.3 s of flight from the first pass: the banner took itself away
  EXPECT_TRUE(banners(canvas).empty());
}

TEST_F(BossGateTest, OnlyTheRobotOpensIt) {
  GameObject* canvas = makeCanvas();
  GameObject* gateObject = spawn("BossGate", {0, 3, 0});
  auto* gate = gateObject->getComponent<BossGate>();
  for (const char* tag : {"Danger", "BulletPlayer", "BulletEnemy", "Ground", "Untagged"}) {
    GameObject* other = object(std::string("other-") + tag);
    other->setTag(tag);
    auto* box = other->addComponent<engine::BoxCollider2D>();
    // The trigger is called by hand, so where the boxes stand does not matter and the tag is what
    // differs between the cases.
    gate->OnTriggerEnter2D(*box);
    EXPECT_FALSE(gate->passed) << tag;
  }
  step();
  EXPECT_TRUE(banners(canvas).empty());
}

TEST_F(BossGateTest, WithoutItsTemplateOrACanvasTheBossComesWithoutBannerAndNothingBreaks) {
  struct Case {
    const char* name;
    bool canvas;
    const char* banner;
    const char* line;
  };
  // Each case stops at a later stage than the one before: finding the canvas, loading the
  // template, then finding UIBossInfo on it. The log line tells which stage was reached.
  const Case cases[] = {
      {"no canvas", false, "RobotGameUI/BossBanner", "BossGate: no in-game canvas"},
      {"no template", true, "RobotGameUI/NoSuchBanner", "BossGate: no banner template RobotGameUI/NoSuchBanner"},
      {"a template that is no banner", true, "vantrel/Gold", "BossGate: the banner template vantrel/Gold has no UIBossInfo"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh game for each case gives a gate that has not been passed and leaves no canvas over
    // from the case before.
    freshGame();
    GameObject* canvas = c.canvas ? makeCanvas() : nullptr;
    auto* gate = spawn("BossGate", {0, 3, 0})->getComponent<BossGate>();
    gate->banner = c.banner;
    EXPECT_FALSE(gate->ShowBanner());
    // The gate counts as passed even when no banner could be shown, so a missing template does not
    // hold up the boss or bring another attempt at the next crossing.
    EXPECT_TRUE(gate->passed);
    EXPECT_TRUE(log().contains(c.line));
    step(2);
    if (canvas) EXPECT_TRUE(banners(canvas).empty());
  }
}

}  // namespace
}  // namespace stage_test

// The kit's operations that take an argument, bound from content the way a
// button or an event trigger binds them: a blink with its count, a looping
// blink with its spacing, a boss card with its boss, a particle effect
// fast-forwarded by a time.
#include <gtest/gtest.h>

#include "engine/core/FieldCodec.hpp"
#include "engine/core/Template.hpp"
#include "engine/ui/Button.hpp"
#include "game/vantrel/behaviours/ImageTwinkle.hpp"
#include "game/vantrel/behaviours/ParticleControl.hpp"
#include "game/vantrel/behaviours/SpriteRenderersTwinkle.hpp"
#include "game/vantrel/ui/inGame/UIBossInfo.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

class ContentBindingsTest : public kit_test::KitTest {
 protected:
  engine::GameObject* build(const char* json) {
    const engine::Template* t = engine::Template::fromJson("test/Bindings", nlohmann::json::parse(json));
    return t ? t->instantiate() : nullptr;
  }
};

TEST_F(ContentBindingsTest, ButtonsPassTheirArgumentToTheKitsOperations) {
  engine::GameObject* root = build(R"({
    "name": "Root", "rect": {},
    "components": [{"type": "Canvas"}],
    "children": [
      {"name": "Badge", "rect": {}, "components": [{"type": "Image"}, {"type": "ImageTwinkle", "timeSpace": 0.1}]},
      {"name": "Sign", "rect": {}, "components": [{"type": "Image"}, {"type": "ImageTwinkle"}]},
      {"name": "Boss", "rect": {}, "components": [{"type": "UIBossInfo"}]},
      {"name": "Robot", "components": [{"type": "SpriteRenderer"}, {"type": "SpriteRenderersTwinkle"}]},
      {"name": "Smoke", "components": [{"type": "ParticleSystem"}, {"type": "ParticleControl"}]},
      {"name": "Go", "rect": {}, "components": [{"type": "Image"}, {"type": "Button", "onClick": [
        {"target": "Badge", "call": "ImageTwinkle.Twinkle", "number": 2},
        {"target": "Sign", "call": "ImageTwinkle.TwinkleLoop", "number": 0.05},
        {"target": "Boss", "call": "UIBossInfo.SetUp", "string": "boss1"},
        {"target": "Robot", "call": "SpriteRenderersTwinkle.Twinkle", "number": 3},
        {"target": "Smoke", "call": "ParticleControl.Play", "number": 0.5}]}]}
    ]})");
  ASSERT_NE(root, nullptr);
  step();
  EXPECT_FALSE(log().contains("PersistentCall")) << "every binding is known";
  root->findChild("Go")->getComponent<engine::Button>()->press();
  EXPECT_FALSE(log().contains("PersistentCall"));
  auto* badge = root->findChild("Badge")->getComponent<ImageTwinkle>();
  auto* sign = root->findChild("Sign")->getComponent<ImageTwinkle>();
  EXPECT_TRUE(badge->isTwinkling);
  EXPECT_TRUE(sign->isTwinkling);
  EXPECT_TRUE(root->findChild("Robot")->getComponent<SpriteRenderersTwinkle>()->isTwinkling);
  EXPECT_FLOAT_EQ(root->findChild("Boss")->transform().localPosition().y, -1200) << "the card starts below the screen";
  // Two flips 0.1 s apart end the badge's blink; the loop goes on.
  step(20, 0.01f);
  step(20, 0.01f);
  EXPECT_FALSE(badge->isTwinkling);
  EXPECT_TRUE(sign->isTwinkling);
}

}  // namespace

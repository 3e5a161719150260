/*
 * Drives two image behaviours frame by frame on a bare canvas and reads the results back from the
 * image and its object. The blink tests start ImageTwinkle by a direct call, by its loop flag or
 * by its automatic flag, then follow the image's enabled state, the object's active state and
 * isTwinkling. The flip-book tests feed ImageSequenceAnimation a list of sprites and record what
 * the image shows after each frame. Times are built from small fixed steps, so each expectation is
 * a frame count times the step.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Asset.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/behaviours/ImageSequenceAnimation.hpp"
#include "game/vantrel/behaviours/ImageTwinkle.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;

class ImageBehaviourTest : public kit_test::KitTest {
 protected:
  engine::Image* image(const std::string& name) {
    // The canvas is made on the first call and shared by later images of the same test, which
    // become its children.
    if (!canvas) canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
    return object(name, &canvas->transform(), true)->addComponent<engine::Image>();
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(ImageBehaviourTest, ABlinkShowsTheObjectFlipsTheImageAndHidesTheObjectAtTheEnd) {
  engine::Image* img = image("Badge");
  GameObject* go = &img->gameObject();
  auto* twinkle = go->addComponent<ImageTwinkle>();
  step(1, 0.01f);
  EXPECT_FALSE(img->enabled());  // off until asked
  go->setActive(false);

  // The call has to wake the object itself, since it was hidden just before. Four flips 0.08 s
  // apart end the blink at 0.32 s.
  twinkle->Twinkle(4, 0.08f);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(twinkle->isTwinkling);
  EXPECT_TRUE(img->enabled());
  // Had this call been taken, the first flip would come at 0.5 s and the image would still be on
  // at 0.12 s, where the test expects it off.
  twinkle->Twinkle(2, 0.5f);  // ignored while blinking
  step(4, 0.01f);
  EXPECT_TRUE(img->enabled());
  step(8, 0.01f);
  EXPECT_FALSE(img->enabled());
  step(24, 0.01f);  // 0.36 s
  EXPECT_FALSE(go->activeSelf());
  EXPECT_FALSE(twinkle->isTwinkling);
}

TEST_F(ImageBehaviourTest, ALoopingBlinkLastsAsLongAsTheObjectIsShown) {
  engine::Image* img = image("Warning");
  GameObject* go = &img->gameObject();
  go->setActive(false);
  // Added while the object is inactive, so that both fields are set before the activation that
  // starts the loop.
  auto* twinkle = go->addComponent<ImageTwinkle>();
  twinkle->autoTwinkleLoop = true;
  twinkle->timeSpace = 0.1f;
  go->setActive(true);
  step(1, 0.01f);
  int flips = 0;
  bool last = img->enabled();
  for (int f = 0; f < 300; ++f) {
    step(1, 0.01f);
    if (img->enabled() != last) ++flips;
    last = img->enabled();
  }
  // 300 frames of 0.01 s at 0.1 s a flip give about 30 flips; the bound leaves room for rounding
  // to whole frames.
  EXPECT_GE(flips, 28);
  EXPECT_TRUE(go->activeSelf());
  EXPECT_TRUE(twinkle->isTwinkling);
  go->setActive(false);
  EXPECT_FALSE(twinkle->isTwinkling);
}

TEST_F(ImageBehaviourTest, AnAutomaticBlinkStartsEachTimeTheObjectIsShown) {
  engine::Image* img = image("Hint");
  GameObject* go = &img->gameObject();
  go->setActive(false);
  auto* twinkle = go->addComponent<ImageTwinkle>();
  twinkle->autoTwinkle = true;
  for (int round = 0; round < 2; ++round) {
    go->setActive(true);
    EXPECT_TRUE(twinkle->isTwinkling);
    step(40, 0.01f);
    EXPECT_FALSE(go->activeSelf()) << "round " << round;
  }
}

TEST_F(ImageBehaviourTest, AFlipBookShowsEachPictureInTurn) {
  engine::Image* img = image("Lamp");
  auto* anim = img->gameObject().addComponent<ImageSequenceAnimation>();
  for (const char* p : {"vantrel/lamp_1", "vantrel/lamp_2", "vantrel/lamp_3"}) anim->ImageList.push_back(engine::Sprite::load(p));
  ASSERT_NE(anim->ImageList[2], nullptr);
  std::vector<std::string> seen;
  for (int f = 0; f < 16; ++f) {
    step(1, 0.03f);
    seen.push_back(img->sprite ? img->sprite->path() : "-");
  }
  // Each picture shows for the frame that crosses 0.1 s: every fourth frame here.
  EXPECT_EQ(seen[2], "-");
  // The timer restarts from zero at each change. Carrying the spare 0.02 s over (0.12 - 0.1) would
  // bring lamp_2 up one frame early, at index 6.
  EXPECT_EQ(seen[3], "vantrel/lamp_1");
  EXPECT_EQ(seen[6], "vantrel/lamp_1");
  EXPECT_EQ(seen[7], "vantrel/lamp_2");
  EXPECT_EQ(seen[11], "vantrel/lamp_3");
  EXPECT_EQ(seen[15], "vantrel/lamp_1");
  // The index points at the picture to show next: lamp_1 at index 0 has just been shown again, so
  // it is 1.
  EXPECT_EQ(anim->frame, 1);
}

TEST_F(ImageBehaviourTest, AnEmptyFlipBookDoesNothing) {
  engine::Image* img = image("Still");
  img->sprite = engine::Sprite::load("vantrel/lamp_4");
  img->gameObject().addComponent<ImageSequenceAnimation>();
  // 1.5 s, long enough for many picture changes if an empty list were not skipped.
  step(50, 0.03f);
  EXPECT_EQ(img->sprite->path(), "vantrel/lamp_4");
}

}  // namespace

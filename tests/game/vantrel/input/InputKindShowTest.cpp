// Controls shown to the players who can use them: which kind of input is in
// use, how a group fades to it, and that a faded-out button still takes a press.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/input/InputSystem.hpp"
#include "engine/platform/Application.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "game/vantrel/input/InputKindShow.hpp"
#include "tests/game/vantrel/support/KitTest.hpp"

namespace {

using engine::GameObject;

class InputKindShowTest : public kit_test::KitTest {
 public:  // the table's rows act through the fixture
  engine::InputSystem& input() { return engine::InputSystem::current(); }
  // A canvas with a 200 x 200 button at its centre (640, 320), shown to pointer players.
  InputKindShow& touchButton() {
    auto* canvas = object("Canvas", nullptr, true)->addComponent<engine::Canvas>();
    GameObject* go = object("Buttons", &canvas->transform(), true);
    go->rectTransform()->setSizeDelta({200, 200});
    go->transform().setPosition({640, 320, 0});
    go->addComponent<engine::Image>();
    button = go->addComponent<engine::Button>();
    button->addListener([this] { ++presses; });
    auto* show = go->addComponent<InputKindShow>();
    show->pointer = true;
    return *show;
  }
  float alpha(InputKindShow& s) { return s.getComponent<engine::CanvasGroup>()->alpha; }
  void key(engine::Key k) {
    input().keyboard()->queueKey(k, true);
    step();
    input().keyboard()->queueKey(k, false);
    step();
  }
  void click(engine::Vector2 at) {
    input().mouse()->queueMove(at);
    input().mouse()->queueButton(engine::MouseButton::Left, true);
    step();
    input().mouse()->queueButton(engine::MouseButton::Left, false);
    step();
  }
  void frame() { step(); }
  // Whole frames for `seconds` of real time.
  void run(float seconds) { step(static_cast<int>(seconds * 60 + 0.5f)); }
  engine::Button* button = nullptr;
  int presses = 0;
};

// Before anything is used the platform decides; afterwards what was used last.
TEST_F(InputKindShowTest, TheKindInUseFollowsThePlatformUntilTheFirstUseThenTheLastUse) {
  struct Row {
    const char* what;
    engine::RuntimePlatform os;
    bool mouseAsTouch;
    std::function<void(InputKindShowTest&)> act;
    InputKind kind;
  };
  const Row rows[] = {
      {"a desktop, nothing used", engine::RuntimePlatform::Linux, false, [](auto&) {}, InputKind::Keys},
      {"a phone, nothing used", engine::RuntimePlatform::Android, false, [](auto&) {}, InputKind::Pointer},
      {"an iPhone, nothing used", engine::RuntimePlatform::IOS, false, [](auto&) {}, InputKind::Pointer},
      {"the mouse plays a touch", engine::RuntimePlatform::Windows, true, [](auto&) {}, InputKind::Pointer},
      {"a phone with a keyboard typed on", engine::RuntimePlatform::Android, false,
       [](auto& t) { t.key(engine::Key::J); }, InputKind::Keys},
      {"a desktop clicked on", engine::RuntimePlatform::Linux, false, [](auto& t) { t.click({10, 10}); },
       InputKind::Pointer},
      {"a pad after the keys", engine::RuntimePlatform::Linux, false,
       [](auto& t) {
         t.key(engine::Key::J);
         t.input().addGamepad(3, "Pad").queueButton(engine::GamepadButton::South, true);
         t.frame();
       },
       InputKind::Pad},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    freshGame();
    engine::Application::setPlatform(r.os);
    input().setSimulateTouchWithMouse(r.mouseAsTouch);
    r.act(*this);
    EXPECT_EQ(InputKindShow::current(), r.kind);
  }
}

TEST_F(InputKindShowTest, AGroupOpensAtOnceAndFadesWhenThePlayerChangesHands) {
  engine::Application::setPlatform(engine::RuntimePlatform::Android);
  InputKindShow& show = touchButton();
  step();
  EXPECT_FLOAT_EQ(alpha(show), 1) << "shown at once on a phone";
  show.fadeTime = 0.2f;
  input().keyboard()->queueKey(engine::Key::D, true);
  run(0.1f);  // the key's frame and five more
  EXPECT_GT(alpha(show), 0.2f);
  EXPECT_LT(alpha(show), 0.8f);
  run(0.2f);
  EXPECT_FLOAT_EQ(alpha(show), 0);
  // Shown again (a screen opened later) it takes the right look without a fade.
  show.gameObject().setActive(false);
  click({10, 10});
  show.gameObject().setActive(true);
  EXPECT_FLOAT_EQ(alpha(show), 1);
}

// A keyboard player who reaches for the screen finds the button there: the
// press lands, and the buttons come back.
TEST_F(InputKindShowTest, AFadedOutButtonStillTakesAPressAndComesBack) {
  engine::Application::setPlatform(engine::RuntimePlatform::Linux);
  InputKindShow& show = touchButton();
  key(engine::Key::D);
  run(0.5f);
  ASSERT_FLOAT_EQ(alpha(show), 0);
  click({640, 320});
  EXPECT_EQ(presses, 1);
  run(0.5f);
  EXPECT_FLOAT_EQ(alpha(show), 1);
}

}  // namespace
